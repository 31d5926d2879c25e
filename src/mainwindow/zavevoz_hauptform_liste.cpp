// Zavevoz_Hauptform: the user's work in the main list (row clicks with the marks, the info box and the
// selection line, context menus, sorting, double clicks, dragging out), the search box, the calendar, the key
// badges, the product-group side list, the detail pane and the clipboard copies.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/uebersichtsbereich.h"
#include "core/verfuegbarkeit.h"
#include "core/zahlen.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/detailbereich.h"
#include "mainwindow/editoraufruf.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/herausziehen.h"
#include "mainwindow/kundenliste.h"
#include "mainwindow/listenauswahl.h"
#include "mainwindow/listenwaechter.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

using hauptform::Sanduhr;

namespace {

Zavevoz_Hauptform::Kontextmenue& kontextmenue() {
    static Zavevoz_Hauptform::Kontextmenue k;
    return k;
}

QLabel* alsBeschriftung(QWidget* w) {
    return static_cast<QLabel*>(w);
}

// Every click on a column header or a sort arrow turns the direction round; the arrows show it.
void wechsleSortierrichtung(Zavevoz_Hauptform& f) {
    auto& z = zustand();
    const bool absteigend = z.SortierungAbsteigend != 1;
    z.SortierungAbsteigend = absteigend ? 1 : 0;
    f.element(QStringLiteral("Image15"))->setVisible(!absteigend);
    f.element(QStringLiteral("Image16"))->setVisible(absteigend);
}

// Puts a text on the clipboard in place of whatever it held.
void insClipboard(const QString& text) {
    QClipboard* c = QApplication::clipboard();
    c->clear();
    c->setText(text);
}

}  // namespace

Zavevoz_Hauptform::Kontextmenue Zavevoz_Hauptform::setzeKontextmenue(Kontextmenue zeigen) {
    return std::exchange(kontextmenue(), std::move(zeigen));
}

void Zavevoz_Hauptform::zeigeKontextmenue(QMenu* m, const QPoint& global) {
    if (kontextmenue())
        kontextmenue()(m, global);
    else
        m->exec(global);
}

// ---------------------------------------------------------------- Klick auf eine Zeile

void Zavevoz_Hauptform::ListView1_ItemClick() {
    auto& z = zustand();
    auto* info = static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")));
    auto* label9 = alsBeschriftung(element(QStringLiteral("Label9")));
    // The row that holds the selection: the row clicked or reached with the keys last, unless a control-click
    // took its mark away; -1 when nothing is selected.
    const Listenwahl* wahl = Listenwahl::von(listView1_);
    const int zeile = wahl->zeile();
    const std::vector<int> markiert = wahl->zeilen();
    ++auswahllaeufe_;
    auto eintrag = [this](const char* feld, int i) { return menueeintrag(QString::fromLatin1(feld), i); };
    auto knoepfe = [this](bool an) {
        knopf(QStringLiteral("Command9"))->setEnabled(an);
        knopf(QStringLiteral("Command18"))->setEnabled(an);
    };
    auto knoepfeEin = [&knoepfe] { knoepfe(true); };

    switch (z.AktuelleListenansicht) {
        case Zavevozsliste: {
            z.GewaehlteKundennummer.clear();
            z.GewaehlteArtikelnummer.clear();
            int n = 0;
            // The row that holds the selection, or the first marked document when that row is a totals row.
            int auswahl = zeile;
            if (listView1_->selectionMode() == QAbstractItemView::ExtendedSelection) {
                z.GewaehlteZavevozsnummer.clear();
                info->clear();
                // The marked document rows in list order (totals rows carry no document).
                QStringList nummern, arten;
                std::vector<int> belegzeilen;
                for (int r : markiert) {
                    if (listView1_->text(r).isEmpty()) continue;
                    belegzeilen.push_back(r);
                    nummern << listView1_->text(r, QStringLiteral("Belegnr."));
                    arten << listView1_->text(r, QStringLiteral("Art"));
                }
                n = MarkiereBelege(nummern, arten);
                // More marked than the actions on marked documents take: the hint line says which they take.
                if (nummern.size() > MaxMarkierteBelege)
                    label6_->setText(
                        QStringLiteral("Markiert sind %1 Aufträge; gedruckt und zusammengeführt werden "
                                       "nur die ersten %2. Markieren Sie höchstens %2 auf einmal.")
                            .arg(nummern.size())
                            .arg(MaxMarkierteBelege));
                // The user took the last mark away: the menus keep their state (the actions find no
                // document chosen).
                if (n == 0 && markiert.empty() && listView1_->currentIndex().isValid()) return knoepfeEin();
                if (n == 0) {
                    // A rebuilt list, or only a totals row (the list selects its last row after a rebuild):
                    // no document is chosen, and nothing acts as if one were.
                    label9->clear();
                    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12})
                        eintrag("auftragmenue", i)->setEnabled(false);
                    return knoepfe(false);
                }
                z.GewaehlteZavevozsnummer = z.MarkierteZavevozsnummern[1];
                if (std::find(belegzeilen.begin(), belegzeilen.end(), zeile) == belegzeilen.end())
                    auswahl = belegzeilen.front();
            } else {
                n = 1;
                z.GewaehlteZavevozsnummer = listView1_->text(zeile, QStringLiteral("Belegnr."));
                if (zeile < 0) {
                    label9->clear();
                    info->clear();
                    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12})
                        eintrag("auftragmenue", i)->setEnabled(false);
                    return knoepfe(false);
                }
            }
            if (!z.GewaehlteZavevozsnummer.isEmpty()) {
                label9->setText(listView1_->text(auswahl, QStringLiteral("Art")) + u' ' +
                                listView1_->text(auswahl, QStringLiteral("Belegnr.")) + u' ' +
                                listView1_->text(auswahl, QStringLiteral("Kunde")));
                for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
                    eintrag("auftragmenue", i)->setEnabled(true);
                ZeigeZavevozDetails();
                if (n == 1) {
                    bool ok = false;
                    const int element = listView1_->text(auswahl).toInt(&ok);
                    if (ok && element >= 1 && element <= Programmzustand::Arbeitsbeleg) {
                        const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[element];
                        z.AdressblockXML = AdressblockXmlFuer(b);
                        info->setPlainText(BelegInfotext(b));
                    }
                    eintrag("auftragmenue", 10)->setEnabled(false);
                    eintrag("auftragmenue", 11)->setEnabled(true);
                    eintrag("auftragmenue", 12)->setEnabled(true);
                } else {
                    for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 11, 12})
                        eintrag("auftragmenue", i)->setEnabled(false);
                    eintrag("auftragmenue", 4)->setEnabled(true);
                    eintrag("auftragmenue", 10)->setEnabled(true);
                }
            } else {
                for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11, 12}) eintrag("auftragmenue", i)->setEnabled(false);
                info->clear();
            }
            // Several documents are taken from the marked arrays, never from the single selection.
            if (n > 1) z.GewaehlteZavevozsnummer.clear();
            break;
        }
        case Kundenliste: {
            if (zeile < 0) {
                // The mark taken away (Ctrl-click): no customer is chosen.
                z.GewaehlteKundennummer.clear();
                z.KundennummerFuerNeuenBeleg.clear();
                label9->clear();
                info->clear();
                eintrag("kundenmenu", 1)->setEnabled(false);
                eintrag("kundenmenu", 2)->setEnabled(false);
                return knoepfe(false);
            }
            auto zelle = [this, zeile](int s) { return listView1_->text(zeile, s); };
            label9->setText(zelle(0));
            z.GewaehlteKundennummer = zelle(0);
            z.KundennummerFuerNeuenBeleg = zelle(0);
            eintrag("kundenmenu", 1)->setEnabled(true);
            eintrag("kundenmenu", 2)->setEnabled(true);
            info->clear();
            info->setPlainText(KundenInfotext(
                {zelle(1), zelle(2), zelle(3), zelle(4), zelle(7), zelle(5), zelle(6), zelle(9), zelle(10)}));
            ZeigeAuftraegeDesKunden();
            break;
        }
        case Artikelliste: {
            QAction* bearbeiten = eintrag("artikelmenu", 1);
            if (zeile < 0) {
                // The mark taken away (Ctrl-click): no article is chosen.
                z.GewaehlteArtikelnummer.clear();
                z.GewaehlterArtikelindex.clear();
                label9->clear();
                info->clear();
                bearbeiten->setText(QStringLiteral("Artikel bearbeiten ..."));
                for (int i : {1, 2, 4, 5, 6, 7}) eintrag("artikelmenu", i)->setEnabled(false);
                return knoepfe(false);
            }
            bearbeiten->setEnabled(true);
            if (listView1_->text(zeile) == u"0") {
                label9->clear();
                bearbeiten->setText(QStringLiteral("Warengruppe bearbeiten ..."));
                for (int i : {2, 4, 5, 6, 7}) eintrag("artikelmenu", i)->setEnabled(false);
            } else {
                label9->setText(listView1_->text(zeile, 1) + u' ' + listView1_->text(zeile, 2));
                z.GewaehlteArtikelnummer = listView1_->text(zeile, 1);
                const int element = listView1_->text(zeile).toInt();
                z.GewaehlterArtikelindex = QString::number(element);
                bearbeiten->setText(QStringLiteral("Artikel bearbeiten ..."));
                for (int i : {2, 4, 5, 6, 7}) eintrag("artikelmenu", i)->setEnabled(true);
                if (element >= 1 && element <= Programmzustand::Arbeitsartikel) {
                    const ArtikelSatz& a = std::as_const(z.GeladeneArtikel)[element];
                    const QString& text = a.zusatztext.isEmpty() ? a.webtext : a.zusatztext;
                    // A supplier's import fills these texts: shown bounded, reading nothing they name.
                    info->zeigeText(text);
                }
            }
            break;
        }
        default:
            break;
    }
    knoepfeEin();
}

void Zavevoz_Hauptform::nimmWahlDerListen() {
    auto& z = zustand();
    if (uebersicht_ && frame1_->isVisible()) {
        const Belegwahl b = uebersicht_->gewaehlterBeleg();
        z.GewaehlteZavevozsnummer = b.nummer;
        MarkiereBelege(b.nummer.isEmpty() ? QStringList() : QStringList{b.nummer}, {b.art});
        z.GewaehlteKundennummer.clear();
        z.GewaehlteArtikelnummer.clear();
        return;
    }
    const Listenwahl* wahl = Listenwahl::von(listView1_);
    const int zeile = wahl->zeile();
    z.GewaehlteZavevozsnummer.clear();
    z.GewaehlteKundennummer.clear();
    z.GewaehlteArtikelnummer.clear();
    switch (z.AktuelleListenansicht) {
        case Zavevozsliste: {
            // The marked documents (totals rows carry none); one of them is the document chosen.
            QStringList nummern, arten;
            for (int r : wahl->zeilen()) {
                const QString nummer = listView1_->text(r, QStringLiteral("Belegnr."));
                if (listView1_->text(r).isEmpty() || nummer.isEmpty()) continue;
                nummern << nummer;
                arten << listView1_->text(r, QStringLiteral("Art"));
            }
            MarkiereBelege(nummern, arten);
            if (nummern.size() == 1) z.GewaehlteZavevozsnummer = nummern.front();
            break;
        }
        case Kundenliste: {
            if (zeile >= 0) z.GewaehlteKundennummer = listView1_->text(zeile);
            // The document the detail pane shows chosen (the pane lists the customer's documents, and keeps
            // them when the customer's mark is taken away): the document entries act on it, printing too.
            const int beleg = GewaehlteZeile(listView3_);
            z.GewaehlteZavevozsnummer = listView3_->text(beleg, 3);
            if (z.GewaehlteZavevozsnummer.isEmpty())
                MarkiereBelege({}, {});
            else
                MarkiereBelege({z.GewaehlteZavevozsnummer}, {listView3_->text(beleg, 2)});
            break;
        }
        case Artikelliste:
            if (zeile >= 0 && listView1_->text(zeile) != u"0")
                z.GewaehlteArtikelnummer = listView1_->text(zeile, 1);
            MarkiereBelege({}, {});
            break;
        default:
            MarkiereBelege({}, {});
            break;
    }
}

// ---------------------------------------------------------------- Kontextmenüs, Sortierung

void Zavevoz_Hauptform::ListView1_MouseUp(Qt::MouseButton taste, const QPoint& global) {
    if (taste != Qt::RightButton) return;
    auto& z = zustand();
    if (z.AktuelleListenansicht == Zavevozsliste) {
        nimmWahlDerListen();
        setzeWeiterfuehrungsziele();
        zeigeKontextmenue(menue(QStringLiteral("auftragmenue")), global);
    } else if (z.AktuelleListenansicht == Kundenliste) {
        zeigeKontextmenue(menue(QStringLiteral("kundenmenu")), global);
    } else {
        zeigeKontextmenue(menue(QStringLiteral("artikelmenu")), global);
    }
}

QString Zavevoz_Hauptform::gewaehlteBelegart() const {
    const auto& z = zustand();
    for (std::size_t i = 1; i < z.MarkierteZavevozsnummern.size() && !z.MarkierteZavevozsnummern[i].isEmpty();
         ++i)
        if (z.MarkierteZavevozsnummern[i] == z.GewaehlteZavevozsnummer) return z.MarkierteBelegarten[i];
    return {};
}

void Zavevoz_Hauptform::setzeWeiterfuehrungsziele() {
    const auto ziele = Weiterfuehrungsziele(gewaehlteBelegart());
    for (int i = 0; i < 5; ++i)
        menueeintrag(QStringLiteral("auftragsubmenue"), i)->setEnabled(!ziele || (*ziele)[std::size_t(i)]);
}

void Zavevoz_Hauptform::ListView1_ColumnClick(int spalte) {
    wechsleSortierrichtung(*this);
    zustand().Sortierspalte = listView1_->model()->headerData(spalte, Qt::Horizontal).toString();
    AktualisiereListe();
}

void Zavevoz_Hauptform::Image15_Click() {
    wechsleSortierrichtung(*this);
    AktualisiereListe();
}

void Zavevoz_Hauptform::Image16_Click() {
    Image15_Click();
}

// ---------------------------------------------------------------- Doppelklick

void Zavevoz_Hauptform::ListView1_DblClick() {
    auto& z = zustand();
    if (listView1_->zeilen() == 0) return;
    nimmWahlDerListen();
    // A double-click or Enter opens the record of the row chosen; with none chosen (below the rows, a
    // rebuilt list, a totals row) nothing opens: a new record is made through its own entry.
    const int zeile = GewaehlteZeile(listView1_);
    if (zeile < 0) return;
    hauptform::Fenstersanduhr sanduhr(this);
    switch (z.AktuelleListenansicht) {
        case Zavevozsliste: {
            const QString nummer = listView1_->text(zeile, QStringLiteral("Belegnr."));
            if (nummer.isEmpty()) return;
            // With several marked rows the selection was empty: the row double-clicked counts.
            z.GewaehlteZavevozsnummer = nummer;
            OeffneBelegZumBearbeiten(z.GewaehlteZavevozsnummer);
            break;
        }
        case Kundenliste:
            if (z.GewaehlteKundennummer.isEmpty()) return;
            z.DatensatzBearbeiten = 1;
            OeffneKundenform()();
            z.DatensatzBearbeiten = 0;
            z.GewaehlteKundennummer.clear();
            break;
        case Artikelliste:
            if (listView1_->text(zeile) == u"0") {
                OeffneWarengruppenform()();
            } else {
                if (z.GewaehlteArtikelnummer.isEmpty()) return;
                z.DatensatzBearbeiten = 1;
                z.ArtikelhistorieZeigen = 0;
                OeffneArtikelform()();
                z.DatensatzBearbeiten = 0;
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- Suchfeld, Kalender, Tastenschilder

void Zavevoz_Hauptform::Text1_KeyUp(int taste) {
    auto& z = zustand();
    const QString text = text1_->text();
    const QString sauber = OhneAnfuehrungszeichen(text);
    if (sauber != text) {
        const int stelle = text1_->cursorPosition();
        const int davor = int(OhneAnfuehrungszeichen(text.left(stelle)).size());
        text1_->setText(sauber);
        text1_->setCursorPosition(davor);
    }
    z.SuchausweitungLaeuft = 0;
    if (z.AktuelleListenansicht == Kundenliste && z.AktuellerListenfilter == Alternativ) Command16_Click();
    switch (SuchschrittFuer(taste, text1_->text(), z.ListeOhneSuche != Falsch)) {
        case Suchschritt::LeerenUndNeuaufbau:
            text1_->clear();
            AktualisiereListe();
            z.ListeOhneSuche = Wahr;
            break;
        case Suchschritt::NeuaufbauOhneSuche:
            AktualisiereListe();
            z.ListeOhneSuche = Wahr;
            break;
        case Suchschritt::Suchen:
            AktualisiereListe();
            z.ListeOhneSuche = Falsch;
            break;
        case Suchschritt::Nichts:
            break;
    }
}

void Zavevoz_Hauptform::MonthView1_DblClick(const QDate& datum) {
    text1_->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    Text1_KeyUp(Qt::Key_Return);
    text1_->setFocus();
}

void Zavevoz_Hauptform::MonthView1_MouseUp(Qt::MouseButton taste) {
    if (taste != Qt::RightButton) return;
    Command17_Click();
    text1_->setFocus();
}

void Zavevoz_Hauptform::Text2_Click() {
    Command14_MouseUp(Qt::LeftButton);
}

void Zavevoz_Hauptform::Text3_Click() {
    Command13_MouseUp(Qt::LeftButton);
}

void Zavevoz_Hauptform::Text4_Click() {
    Command10_MouseUp(Qt::LeftButton);
}

void Zavevoz_Hauptform::Label9_Click() {
    insClipboard(alsBeschriftung(element(QStringLiteral("Label9")))->text());
}

// ---------------------------------------------------------------- Warengruppenliste

void Zavevoz_Hauptform::List3_Click() {
    AktualisiereListe();
    text1_->setFocus();
}

void Zavevoz_Hauptform::List3_MouseUp(Qt::MouseButton taste, const QPoint& global) {
    if (taste != Qt::RightButton) return;
    // Only the entries that belong to the articles stay available in this context menu.
    const int gesperrt[] = {2, 3, 4, 5, 1};
    for (int i : gesperrt) menueeintrag(QStringLiteral("artikelstamm"), i)->setEnabled(false);
    zeigeKontextmenue(menue(QStringLiteral("artikelstamm")), global);
    for (int i : gesperrt) menueeintrag(QStringLiteral("artikelstamm"), i)->setEnabled(true);
}

// ---------------------------------------------------------------- Detailbereich

void Zavevoz_Hauptform::ZeigeZavevozDetails() {
    auto& z = zustand();
    Listenumfang umfang;
    try {
        umfang = LadeZavevozsPositionen(z.GewaehlteZavevozsnummer);
    } catch (const datenbank::Fehler& f) {
        z.Positionen.leeren();
        z.AnzahlPositionen = 0;
        MeldeDatenbankfehler(f);
    }
    listView3_->setzeInhalt(Positionsdetails());
    zeigeHinweis(bereichshinweis_,
                 umfang.gekuerzt() ? PositionsgrenzeText(z.GewaehlteZavevozsnummer, umfang) : QString());
}

void Zavevoz_Hauptform::ZeigeAuftraegeDesKunden() {
    auto& z = zustand();
    if (ZahlAusText(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Zavevozsvorschau"),
                                    QString())) == 1)
        return;
    const QString nummer = z.GewaehlteKundennummer;
    z.Ladefilter = QStringLiteral("WHERE kundennummer = '") +
                   QString(nummer).replace(u'\'', QStringLiteral("''")) + u'\'';
    Listenumfang umfang;
    try {
        Belegfilter filter;
        filter.gleich(u"kundennummer", nummer);
        umfang = LadeAuftraege(filter, QString());
    } catch (const datenbank::Fehler& f) {
        z.GeladeneAuftraege.leeren();
        z.AnzahlAuftraege = 0;
        MeldeDatenbankfehler(f);
    }
    listView3_->setzeInhalt(Kundenbelegdetails(z.AktuellerListenfilter == Alternativ, check4_->isChecked()));
    // More documents than the pane holds: the hint line says so.
    zeigeHinweis(bereichshinweis_, Listengrenzentext(listengrenze::Belegliste, umfang));
}

void Zavevoz_Hauptform::ListView3_ItemClick() {
    auto& z = zustand();
    if (z.AktuelleListenansicht != Kundenliste) return;
    // The document of the row chosen in the pane; a pane rebuilt for another customer has none.
    z.GewaehlteZavevozsnummer = listView3_->text(GewaehlteZeile(listView3_), 3);
    const bool gewaehlt = !z.GewaehlteZavevozsnummer.isEmpty();
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11})
        menueeintrag(QStringLiteral("auftragmenue"), i)->setEnabled(gewaehlt);
}

void Zavevoz_Hauptform::ListView3_DblClick() {
    auto& z = zustand();
    if (listView3_->zeilen() == 0 || z.AktuelleListenansicht != Kundenliste) return;
    nimmWahlDerListen();
    if (z.GewaehlteZavevozsnummer.isEmpty()) return;
    hauptform::Fenstersanduhr sanduhr(this);
    OeffneBelegZumBearbeiten(z.GewaehlteZavevozsnummer);
    ZeigeAuftraegeDesKunden();
    z.AktuelleListenansicht = Kundenliste;
}

// ---------------------------------------------------------------- Zwischenablage und Herausziehen

void Zavevoz_Hauptform::RichTextBox1_MouseMove(Qt::MouseButtons knoepfe) {
    auto& z = zustand();
    if (z.AktuelleListenansicht != Zavevozsliste) return;
    if (knoepfe == Qt::RightButton)
        insClipboard(z.AdressblockXML);
    else
        insClipboard(
            static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")))->toPlainText());
}

void Zavevoz_Hauptform::beginneZiehen() {
    // The drag carries nothing: the file on the desktop is the result, written when the drag has ended.
    auto* ziehen = new QDrag(listView1_);
    ziehen->setMimeData(new QMimeData);
    ziehen->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    ListView1_OLECompleteDrag();
}

namespace {

// Copies a PDF onto the desktop under the number and opens the copy; a failed copy is told and opens nothing.
void legeAufDesktop(const QString& quelle, const QString& nummer) {
    QString fehler;
    const QString pfad = KopiereAlsPdf(quelle, Desktopordner(), nummer, fehler);
    if (pfad.isEmpty()) {
        dialoge::meldung(
            QStringLiteral("Die PDF-Datei für %1 konnte nicht auf den Desktop gelegt werden. Ist "
                           "eine Datei dieses Namens noch in einem anderen Programm geöffnet?\n")
                    .arg(nummer) +
                fehler,
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Auf den Desktop legen"));
        return;
    }
    OeffneDatei(pfad, systemdienste::Oeffnungsziel::Dokument);
}

}  // namespace

void Zavevoz_Hauptform::ListView1_OLECompleteDrag() {
    auto& z = zustand();
    // The row dragged is the list's chosen row: an article in the articles view, a document in the documents
    // view; a customer row writes nothing.
    nimmWahlDerListen();
    if (z.AktuelleListenansicht == Kundenliste) z.GewaehlteZavevozsnummer.clear();
    if (!z.GewaehlteArtikelnummer.isEmpty() &&
        Verfuegbar(QStringLiteral("Artikel als PDF auf den Desktop legen"), StarteKatalog(),
                   ZeichneKatalogArtikelMitBildern(), BeendeKatalog())) {
        const QString nummer = z.GewaehlteArtikelnummer;
        bool geschrieben = false;
        {
            hauptform::Fenstersanduhr sanduhr(this);
            z.AktuelleKatalogart = DetailliertVK;
            StarteKatalog()();
            z.KatalogArtikelnummer = nummer;
            ZeichneKatalogArtikelMitBildern()();
            geschrieben = BeendeKatalog()();
        }
        if (geschrieben) legeAufDesktop(z.Datenpfad + QStringLiteral("Katalog.pdf"), nummer);
        // Drawing the block loads articles into the array the article list reads.
        if (z.AktuelleListenansicht == Artikelliste) AktualisiereListe();
    }
    if (!z.GewaehlteZavevozsnummer.isEmpty()) {
        Listenwaechter waechter(*this);
        if (ladeGewaehltenBeleg(true)) {
            const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
            auto& kreise = z.GeladeneNummernkreise;
            NummernkreisSatz& kreis = kreise[b.art >= 0 && b.art + 1 <= kreise.obergrenze ? b.art + 1 : 0];
            const QString belegnummer = b.auftragsnummer;
            z.AktuellerAusgabemodus = Vorschau;
            z.NurPdfErzeugen = 1;
            z.AusgabeErfolgreich = 0;
            QString nummer = z.GewaehlteZavevozsnummer;
            qint16 modus = z.AktuellerAusgabemodus;
            qint16 kopien = 1;
            GibZavevozAus()(kreis, nummer, modus, kopien);
            // Only a document the output has written goes onto the desktop.
            if (z.AusgabeErfolgreich == 1)
                legeAufDesktop(z.Datenpfad + z.ArbeitsplatzKennung + QStringLiteral("tmp.pdf"), belegnummer);
            z.NurPdfErzeugen = 0;
        }
        Text1_KeyUp(Qt::Key_Return);
    }
}
