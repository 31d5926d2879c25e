// Zavevoz_Hauptform: the customer view and the article view (view switches, side list, list builders).
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

#include "core/dateiwege.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "mainwindow/artikelliste.h"
#include "mainwindow/belegliste.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/kundenliste.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/textdokument.h"

namespace {

// Treats the widget as a QLabel without any check, so callers pass only elements that are labels
// (Label1, Label3, Label8, Label9 here).
QLabel* beschriftung(QWidget* w) {
    return static_cast<QLabel*>(w);
}

}  // namespace

// Both view switches call this right after they give Command15 and Command16 new texts, so the
// captions are fitted to the texts of the view just chosen.
void Zavevoz_Hauptform::passeFilterknoepfeEin() {
    for (const char* name : {"Command15", "Command16"})
        hauptform::passeBeschriftungEin(knopf(QString::fromLatin1(name)));
}

// Converts the stored width of ListView1 into the list's own column units by scaling it with the
// ratio of pixels per 10000 twips to the list's pixels for 10000 units. For example, 9000 twips
// with TwipsZuPixel(10000) at 667 and bezug at 1334 gives 9000 * 667 / 1334 = 4500. The product is
// formed in qint64 so large widths cannot overflow. A bezug of 0 or less returns the twips
// unchanged.
int Zavevoz_Hauptform::listenbreiteFuerSpalten() const {
    const int twips = lage_.value(QStringLiteral("ListView1")).width();
    const int bezug = listView1_->spaltenbreitePixel(10000);
    return bezug > 0 ? int(qint64(twips) * TwipsZuPixel(10000) / bezug) : twips;
}

// ---------------------------------------------------------------- Kunden

void Zavevoz_Hauptform::Command12_Click() {
    auto& z = zustand();
    listView1_->setzeMehrfachauswahl(false);
    AlleButtonsEin();
    combo3_->setzeText(QString());
    knopf(QStringLiteral("Command12"))->setEnabled(false);
    knopf(QStringLiteral("Command15"))->setText(QStringLiteral("Nur Lieferanten"));
    knopf(QStringLiteral("Command16"))->setText(QStringLiteral("Alle Kunden"));
    passeFilterknoepfeEin();
    combo3_->clear();
    combo3_->addItems(Kundensortierung());
    combo3_->setzeText(QString());
    beschriftung(element(QStringLiteral("Label1")))->setText(QStringLiteral("Alle Aufträge dieses Kunden:"));
    beschriftung(element(QStringLiteral("Label8")))->setText(QStringLiteral("Zavevozsadresse:"));
    // The address box ends where the customer's documents begin.
    QRect& adresse = lage_[QStringLiteral("RichTextBox1")];
    // Worked case: ListView3 left at 6000 and the address box left at 500 gives 6000 - 40 - 500 =
    // 5460, capped to 5000; with ListView3 at 4000 the width is 3460.
    adresse.setWidth(std::min(5000, lage_.value(QStringLiteral("ListView3")).left() - 40 - adresse.left()));
    wendeLageAn(QStringLiteral("RichTextBox1"));
    listView3_->show();
    static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")))->clear();
    // The customer view shows short lines in this box; the article view turns them off again.
    static_cast<Kurzzeilenfeld*>(element(QStringLiteral("RichTextBox1")))->setzeKurzzeilen(true);
    // The info line names what is chosen in this view: nothing yet.
    beschriftung(element(QStringLiteral("Label9")))->clear();
    listView3_->leeren();
    beschriftung(element(QStringLiteral("Label3")))->setText(QStringLiteral("Allgemein"));
    element(QStringLiteral("List3"))->hide();
    combo1_->hide();
    combo5_->hide();
    text1_->clear();
    z.Sortierspalte.clear();
    z.AktuelleListenansicht = Kundenliste;
    z.GewaehlteArtikelnummer.clear();
    z.GewaehlteZavevozsnummer.clear();
    z.AktuellerListenfilter = Standard;
    baueAnsichtAuf();
    text1_->setFocus();
    frame1_->hide();
    element(QStringLiteral("Check1"))->hide();
    element(QStringLiteral("Check3"))->hide();
    listView3_->leeren();
    listView3_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The side list gets the columns for a customer's documents, which depend on check4 just like
    // the main list's columns.
    listView3_->setzeInhalt(std::make_shared<Tabelleninhalt>(Kundenbelegspalten(check4_->isChecked())));
}

void Zavevoz_Hauptform::Show_Kunden() {
    auto& z = zustand();
    // 1. A clicked column decides the sort field.
    if (!z.Sortierspalte.isEmpty()) {
        const QString feld = KundensortierfeldFuer(z.Sortierspalte);
        if (!feld.isEmpty()) combo3_->setzeText(feld);
    }
    // 2.-5. Selection and load.
    const Kundenauswahl auswahl{text1_->text(), z.AktuellerListenfilter, combo3_->text(),
                                z.SortierungAbsteigend};
    const Kundenfilter filter = KundenfilterFuer(auswahl);
    Listenumfang umfang;
    try {
        umfang = LadeKunden(filter, QString());
    } catch (const datenbank::Fehler& f) {
        // A damaged or locked file: the message, then an empty list.
        z.GeladeneKunden.leeren();
        z.AnzahlKunden = 0;
        MeldeDatenbankfehler(f);
    }
    // 6.-9. Columns, rows and status. A list cut at the capacity says so; its print and export read every
    // customer of the selection from the file.
    const bool kostenAus = check4_->isChecked();
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    // The columns are rebuilt on every load, so a change to check4 or to the list width takes
    // effect on the next Show_Kunden.
    listView1_->setzeInhalt(std::make_shared<Kundenlisteninhalt>(listenbreiteFuerSpalten(), kostenAus));
    zeigeListengrenze(listengrenze::Kundenliste, umfang);
    // alleZeilen_ is set only for a cut list. It captures the filter by value, so a later print or
    // export reads the same selection even after the search box has changed.
    if (umfang.gekuerzt())
        alleZeilen_ = [filter, kostenAus] { return Kundenlistenzeilen(filter, kostenAus); };
    // Worked case: 500 customers loaded out of 1234 found shows "500 von 1234 Kunden" and widens
    // panel 3 to 4000; an uncut list shows "500 Kunden" at its current width.
    statusBar1_->panel(3)->setText(
        umfang.gekuerzt() ? QStringLiteral("%1 von %2 Kunden").arg(z.AnzahlKunden).arg(umfang.gefunden)
                          : QString::number(z.AnzahlKunden) + QStringLiteral(" Kunden"));
    if (umfang.gekuerzt()) statusBar1_->setzeBreite(3, 4000);
    statusBar1_->panel(4)->setText(AuslastungText(z.AnzahlKunden, Programmzustand::Arbeitskunde));
}

void Zavevoz_Hauptform::zeigeListengrenze(const Listengrenze& grenze, const Listenumfang& umfang) {
    // A cut list colours the search field; suchfeldIstRot reads this colour back when the document
    // list is restored.
    faerbeSuchfeld(umfang.gekuerzt());
    zeigeHinweis(grenzhinweis_, Listengrenzentext(grenze, umfang));
}

// Sets label6 to a non-empty text. An empty text clears label6 only while it still shows this
// caller's last text, so a message another step wrote in the meantime stays; gezeigt always ends
// up holding the new text.
void Zavevoz_Hauptform::zeigeHinweis(QString& gezeigt, const QString& text) {
    if (!text.isEmpty())
        label6_->setText(text);
    else if (!gezeigt.isEmpty() && label6_->text() == gezeigt)
        label6_->clear();
    gezeigt = text;
}

// ---------------------------------------------------------------- Artikel

void Zavevoz_Hauptform::Command3_Click() {
    auto& z = zustand();
    listView1_->setzeMehrfachauswahl(false);
    AlleButtonsEin();
    knopf(QStringLiteral("Command3"))->setEnabled(false);
    knopf(QStringLiteral("Command15"))->setText(QStringLiteral("Lagerartikel"));
    knopf(QStringLiteral("Command16"))->setText(QStringLiteral("Alle Artikel"));
    passeFilterknoepfeEin();
    combo3_->clear();
    combo3_->addItems(Artikelsortierung());
    combo3_->setzeText(QStringLiteral("Warengruppe"));
    beschriftung(element(QStringLiteral("Label3")))->setText(QStringLiteral("Warengruppen"));
    element(QStringLiteral("List3"))->show();
    beschriftung(element(QStringLiteral("Label1")))->setText(QString());
    beschriftung(element(QStringLiteral("Label8")))->setText(QStringLiteral("Zusatzinformationen:"));
    // In the article view the info box takes the full width of ListView1, because ListView3 is
    // hidden here.
    lage_[QStringLiteral("RichTextBox1")].setWidth(lage_.value(QStringLiteral("ListView1")).width());
    wendeLageAn(QStringLiteral("RichTextBox1"));
    listView3_->hide();
    static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")))->clear();
    static_cast<Kurzzeilenfeld*>(element(QStringLiteral("RichTextBox1")))->setzeKurzzeilen(false);
    // The info line names what is chosen in this view: nothing yet.
    beschriftung(element(QStringLiteral("Label9")))->clear();
    combo1_->hide();
    combo5_->hide();
    text1_->clear();
    z.Sortierspalte.clear();
    z.GewaehlteZavevozsnummer.clear();
    z.AktuellerListenfilter = Standard;
    z.AktuelleListenansicht = Artikelliste;
    z.GewaehlteKundennummer.clear();
    // The groups filled anew have none chosen: the list shows all groups' articles.
    ZeigeWGListe();
    baueAnsichtAuf();
    text1_->setFocus();
    frame1_->hide();
    element(QStringLiteral("Check1"))->show();
    element(QStringLiteral("Check3"))->show();
}

void Zavevoz_Hauptform::ZeigeWGListe() {
    auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
    // Filled anew it has no group chosen; the caller rebuilds the article list.
    const QScopedValueRollback fuellen(list3Fuellen_, true);
    list3->clear();
    list3->addItems(
        Warengruppeneintraege(static_cast<QCheckBox*>(element(QStringLiteral("Check1")))->isChecked()));
    SetzeEintragstooltips(list3);
}

// Check1 changes which groups are offered, so the group list is refilled first and the articles
// are loaded again after it.
void Zavevoz_Hauptform::Check1_Click() {
    ZeigeWGListe();
    AktualisiereListe();
}

void Zavevoz_Hauptform::Show_Artikel() {
    auto& z = zustand();
    // 1. A clicked column decides the sort field.
    const QString feld = ArtikelsortierfeldFuer(z.Sortierspalte);
    if (!feld.isEmpty()) combo3_->setzeText(feld);

    // 2.-6. Selection.
    auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
    Artikelauswahl auswahl;
    auswahl.suchtext = text1_->text();
    // The group the side list shows chosen; its first entry is all groups.
    if (const int gruppe = GewaehlteZeile(list3); gruppe >= 1)
        auswahl.warengruppe = list3->item(gruppe)->text();
    auswahl.filter = z.AktuellerListenfilter;
    auswahl.fremdartikelZeigen = static_cast<QCheckBox*>(element(QStringLiteral("Check1")))->isChecked();
    auswahl.sortierung = combo3_->text();
    auswahl.absteigend = z.SortierungAbsteigend;

    // 7.-9. Cap and load.
    if (static_cast<QCheckBox*>(element(QStringLiteral("Check3")))->isChecked()) z.ArtikelLadeLimit = 1000;
    const Artikelfilter filter = ArtikelfilterFuer(auswahl);
    Listenumfang umfang;
    try {
        umfang = LadeArtikel(filter, 0);
    } catch (const datenbank::Fehler& f) {
        // A damaged or locked file: the message, then an empty list.
        z.GeladeneArtikel.leeren();
        z.AnzahlArtikel = 0;
        z.ArtikelLadeLimitErreicht = 0;
        MeldeDatenbankfehler(f);
    }
    // With Check3 on, the message names 1000. Without a cap it names the number of articles
    // actually loaded.
    if (z.ArtikelLadeLimitErreicht == 1)
        label6_->setText(QStringLiteral("Es wurden zu viele Artikel gefunden. Es werden nur %1 angezeigt!")
                             .arg(z.ArtikelLadeLimit > 0 ? z.ArtikelLadeLimit : z.AnzahlArtikel));
    else
        label6_->clear();
    // This reset comes after the message because the message still reads the cap.
    z.ArtikelLadeLimit = 0;

    // 10.-13. Columns, rows and status. The print and the export of a cut list read every article of the
    // selection from the file.
    const Artikellistenform form =
        ArtikellistenformAusZustand(listenbreiteFuerSpalten(), check4_->isChecked(), combo3_->text());
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setzeInhalt(std::make_shared<Artikellisteninhalt>(form));
    // The article list never colours the search field, even when it is cut; only alleZeilen_
    // records the cut.
    faerbeSuchfeld(false);
    if (umfang.gekuerzt()) alleZeilen_ = [filter, form] { return Artikellistenzeilen(filter, form); };
    statusBar1_->panel(3)->setText(QString::number(z.AnzahlArtikel) + QStringLiteral(" Artikel"));
    statusBar1_->panel(4)->setText(AuslastungText(z.AnzahlArtikel, Programmzustand::Arbeitsartikel));
}
