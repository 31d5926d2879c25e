// Zavevoz_Hauptform: the article, settings, cash-book and catalogue menus, the buttons beside the main list
// ("löschen", "drucken", "CSV-Export") and "Webshop Admin"; the wiring of every menu entry and button.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/listentabelle.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/platzhalterbeleg.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/systempasswort.h"
#include "core/verfuegbarkeit.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/komprimierung.h"
#include "datastore/kunden.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/listenwaechter.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/browser.h"
#include "platform/dateileser.h"
#include "platform/dialoge.h"

using hauptform::Sanduhr;

namespace {

const QString WarengruppeBearbeiten = QStringLiteral("Warengruppe bearbeiten ...");

}  // namespace

void Zavevoz_Hauptform::verbindeAktionen() {
    auto menue = [this](const char* feld, void (Zavevoz_Hauptform::*handler)(int)) {
        const QString name = QString::fromLatin1(feld);
        const auto& liste = eintraege_.value(name);
        for (int i = 0; i < liste.size(); ++i) {
            QAction* a = liste[i];
            if (!a || a->isSeparator() || a->menu()) continue;
            connect(a, &QAction::triggered, this, [this, handler, i] { (this->*handler)(i); });
        }
    };
    menue("datei", &Zavevoz_Hauptform::datei_Click);
    menue("auftragmenue", &Zavevoz_Hauptform::auftragmenue_Click);
    menue("auftragsubmenue", &Zavevoz_Hauptform::auftragsubmenue_Click);
    menue("artikelmenu", &Zavevoz_Hauptform::artikelmenu_Click);
    menue("artikelstamm", &Zavevoz_Hauptform::artikelstamm_Click);
    menue("kbmenue", &Zavevoz_Hauptform::kbmenue_Click);
    menue("katalogdruckmenue", &Zavevoz_Hauptform::katalogdruckmenue_Click);
    menue("kundenmenu", &Zavevoz_Hauptform::kundenmenu_Click);
    menue("lagermenue", &Zavevoz_Hauptform::lagermenue_Click);
    menue("reparaturmenue", &Zavevoz_Hauptform::reparaturmenue_Click);
    menue("sonderfunktionsmenue", &Zavevoz_Hauptform::sonderfunktionsmenue_Click);
    // The company entries keep their check mark as the window set it; a click only chooses.
    for (int i = 0; i < 10; ++i) {
        QAction* a = menueeintrag(QStringLiteral("MandantMenue"), i);
        if (!a || a->isSeparator()) continue;
        connect(a, &QAction::triggered, this, [this, a, i] {
            if (i < 8) a->setChecked(mandantMarkiert_[std::size_t(i)]);
            MandantMenue_Click(i);
        });
    }
    // Opening "Deduziz weiterführen" (from the menu bar or the list's context menu) runs the document menu's
    // common steps and offers the conversions of the document chosen now.
    connect(menues_.value(QStringLiteral("auftragsubmenue")), &QMenu::aboutToShow, this, [this] {
        auftragmenue_Click(8);
        setzeWeiterfuehrungsziele();
    });

    auto klick = [this](const char* name, void (Zavevoz_Hauptform::*handler)()) {
        connect(static_cast<QAbstractButton*>(element(QString::fromLatin1(name))), &QAbstractButton::clicked,
                this, handler);
    };
    klick("Command12", &Zavevoz_Hauptform::Command12_Click);
    klick("Command3", &Zavevoz_Hauptform::Command3_Click);
    klick("Check1", &Zavevoz_Hauptform::Check1_Click);
    klick("Command4", &Zavevoz_Hauptform::Command4_Click);
    klick("Command5", &Zavevoz_Hauptform::Command5_Click);
    klick("Command6", &Zavevoz_Hauptform::Command6_Click);
    klick("Command7", &Zavevoz_Hauptform::Command7_Click);
    klick("Command9", &Zavevoz_Hauptform::Command9_Click);
    klick("Command22", &Zavevoz_Hauptform::Command22_Click);
    klick("Command36", &Zavevoz_Hauptform::Command36_Click);
    klick("Command18", &Zavevoz_Hauptform::Command18_Click);
    klick("Command34", &Zavevoz_Hauptform::Command34_Click);
    klick("Command40", &Zavevoz_Hauptform::Command40_Click);
    klick("Command19", &Zavevoz_Hauptform::Command19_Click);
    klick("Command20", &Zavevoz_Hauptform::Command20_Click);
    klick("Command23", &Zavevoz_Hauptform::Command23_Click);
    klick("Command24", &Zavevoz_Hauptform::Command24_Click);
    klick("Command35", &Zavevoz_Hauptform::Command35_Click);
    klick("Command37", &Zavevoz_Hauptform::Command37_Click);
    klick("Command38", &Zavevoz_Hauptform::Command38_Click);
    klick("Command39", &Zavevoz_Hauptform::Command39_Click);
    // The dunning and the company overview are the overview panel's; without it they say so.
    for (const char* name : {"Command8", "Command11", "Command21"}) {
        auto* k = static_cast<QAbstractButton*>(element(QString::fromLatin1(name)));
        connect(k, &QAbstractButton::clicked, this, [this, k] {
            if (!uebersicht_) MeldeNichtVerfuegbar(QString(k->text()).remove(QChar(0x00AD)));
        });
    }
    connect(combo6_, &Kombinationsfeld::geklickt, this, &Zavevoz_Hauptform::Command38_Click);
    BeiTaste(combo6_, eingaberegel::Enter, [this](int) { Command38_Click(); });
    connect(webBrowser1_, &browser::Ansicht::fortschritt, this,
            &Zavevoz_Hauptform::WebBrowser1_ProgressChange);
    // The address box follows the page from the moment it is reached, not only as it loads.
    connect(webBrowser1_, &browser::Ansicht::adresseGeaendert, combo6_, &Kombinationsfeld::setzeText);

    // The lists, the calendar and the product-group side list.
    // The chosen record follows the list's selection, however it changes (core/listenwahl); a click on the
    // row that is already selected chooses it again.
    FolgeListenwahl(listView1_, this, [this](int) { ListView1_ItemClick(); });
    connect(listView1_, &QAbstractItemView::clicked, this, [this] {
        if (auswahllaeufe_ == laeufeBeimDruck_) ListView1_ItemClick();
    });
    connect(listView1_->header(), &QHeaderView::sectionClicked, this,
            &Zavevoz_Hauptform::ListView1_ColumnClick);
    // A document of the detail pane is chosen as its row is chosen, by a click or with the keys; a rebuilt
    // pane has none.
    FolgeListenwahl(listView3_, this, [this](int) { ListView3_ItemClick(); });
    connect(static_cast<QCalendarWidget*>(element(QStringLiteral("MonthView1"))), &QCalendarWidget::activated,
            this, &Zavevoz_Hauptform::MonthView1_DblClick);
    // The article list shows the group the side list shows chosen, however it got there (a click, the keys,
    // type-ahead, Tab into the list); with none chosen, all groups. A click on the group already chosen
    // rebuilds it too.
    auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
    Listenwahl* gruppenwahl = FolgeListenwahl(list3, this, [this, list3](int) {
        if (!list3->isVisibleTo(this) || list3Fuellen_) return;
        list3Gewechselt_ = true;
        List3_Click();
    });
    connect(gruppenwahl, &Listenwahl::angeklickt, this, [this] {
        if (!std::exchange(list3Gewechselt_, false)) List3_Click();
    });
    // Its context menu is the settings menu: a right-click leaves the group shown.
    gruppenwahl->setzeRechtsklickWaehlt(false);
    // Command2, Command10, Command13, Command14 act on the release of any mouse button: the left one, the
    // keys and a screen reader's press through their click, the others in eventFilter.
    auto loslassen = [this](const char* name, void (Zavevoz_Hauptform::*handler)(Qt::MouseButton)) {
        connect(static_cast<QAbstractButton*>(element(QString::fromLatin1(name))), &QAbstractButton::clicked,
                this, [this, handler] { (this->*handler)(Qt::LeftButton); });
    };
    loslassen("Command2", &Zavevoz_Hauptform::Command2_MouseUp);
    loslassen("Command10", &Zavevoz_Hauptform::Command10_MouseUp);
    loslassen("Command13", &Zavevoz_Hauptform::Command13_MouseUp);
    loslassen("Command14", &Zavevoz_Hauptform::Command14_MouseUp);
}

QString Zavevoz_Hauptform::gewaehlterZeilentext(int spalte) const {
    const int zeile = GewaehlteZeile(listView1_);
    return zeile < 0 ? QString() : listView1_->text(zeile, spalte);
}

// ---------------------------------------------------------------- Artikelmenü

void Zavevoz_Hauptform::artikelmenu_Click(int index) {
    auto& z = zustand();
    nimmWahlDerListen();
    // Label printing without the label window changes nothing, not even the view.
    if ((index == 5 || index == 6) && !z.GewaehlteArtikelnummer.isEmpty() &&
        !Verfuegbar(menueeintrag(QStringLiteral("artikelmenu"), index)->text(), OeffneArtikeletiketten()))
        return;
    AlleButtonsEin();
    combo3_->setzeText(QStringLiteral("Warengruppe"));
    knopf(QStringLiteral("Command3"))->setEnabled(false);
    Sanduhr sanduhr;
    z.GewaehlteZavevozsnummer.clear();
    z.AktuelleListenansicht = Artikelliste;

    const bool gruppeGewaehlt =
        menueeintrag(QStringLiteral("artikelmenu"), 1)->text() == WarengruppeBearbeiten;
    const bool artikelGewaehlt = !z.GewaehlteArtikelnummer.isEmpty();
    switch (index) {
        case 0:
            z.GewaehlteArtikelnummer.clear();
            z.DatensatzBearbeiten = 0;
            z.ArtikelhistorieZeigen = 0;
            OeffneArtikelform()();
            break;
        case 1:
            if (gruppeGewaehlt) {
                OeffneWarengruppenform()();
                Command3_Click();
            } else if (artikelGewaehlt) {
                z.DatensatzBearbeiten = 1;
                z.ArtikelhistorieZeigen = 0;
                OeffneArtikelform()();
                z.DatensatzBearbeiten = 0;
            }
            break;
        case 2:
            if (gewaehlterZeilentext() == u"0")
                OeffneWarengruppenform()();
            else if (artikelGewaehlt)
                loescheArtikel(false);
            break;
        case 4:
            if (gruppeGewaehlt) {
                OeffneWarengruppenform()();
                Command3_Click();
            } else if (artikelGewaehlt) {
                z.DatensatzBearbeiten = 1;
                z.ArtikelhistorieZeigen = 1;
                OeffneArtikelform()();
                z.ArtikelhistorieZeigen = 0;
                z.DatensatzBearbeiten = 0;
            }
            break;
        case 5:
        case 6:
            if (!artikelGewaehlt) break;
            // Deleted by another workstation since the list was shown: told, no label window opens.
            try {
                if (!IstArtikelnummerVorhanden(z.GewaehlteArtikelnummer)) {
                    MeldeArtikelGeloescht(z.GewaehlteArtikelnummer);
                    z.GewaehlteArtikelnummer.clear();
                    break;
                }
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
                break;
            }
            z.EtikettenanzahlFragen = index == 6 ? 1 : 0;
            z.EtikettendruckDirekt = 1;
            OeffneArtikeletiketten()();
            z.EtikettendruckDirekt = 0;
            z.EtikettenanzahlFragen = 0;
            z.GewaehlteArtikelnummer.clear();
            break;
        case 7: {
            if (!artikelGewaehlt) break;
            try {
                WechsleArtikelmarkierung(z.GewaehlteArtikelnummer);
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
                break;
            }
            bool ok = false;
            const int stelle = z.GewaehlterArtikelindex.toInt(&ok);
            // The row of the list shows the new mark at once, if it still holds that article.
            if (ok && stelle >= 1 && stelle <= Programmzustand::Arbeitsartikel) {
                ArtikelSatz& a = z.GeladeneArtikel[stelle];
                if (a.artikelnummer == z.GewaehlteArtikelnummer)
                    a.infowert1 = a.infowert1.zahl() == 1.0 ? 0 : 1;
            }
            AktualisiereListe();
            break;
        }
        default:  // 3: the separator
            break;
    }
}

// The question before a record is deleted; true for Yes.
bool Zavevoz_Hauptform::fragLoeschen(const QString& schluessel, const QString& name, bool kritisch) {
    return dialoge::meldung(QStringLiteral("Möchten Sie folgenden Datensatz wirklich löschen?\r\n\r\n") +
                                schluessel + u' ' + name +
                                QStringLiteral("\r\n\r\nEin gelöschter Datensatz kann nicht mehr "
                                               "wiederhergestellt werden!"),
                            dialoge::Knoepfe::JaNein,
                            kritisch ? dialoge::Symbol::Kritisch : dialoge::Symbol::Frage,
                            QStringLiteral("Eintrag löschen")) == dialoge::Antwort::Ja;
}

namespace {

// A record that another workstation deleted meanwhile.
void meldeBereitsGeloescht(const QString& schluessel) {
    dialoge::meldung(
        QStringLiteral("Der Datensatz %1 ist nicht mehr vorhanden. Ein anderer Arbeitsplatz hat ihn "
                       "inzwischen gelöscht.")
            .arg(schluessel),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Eintrag löschen"));
}

}  // namespace

// Asks (the question icon from the article menu, the critical-stop icon from "löschen"), deletes and
// rebuilds. False for the answer No, and when the file could not be changed (told; the selection and the list
// stay as they were).
bool Zavevoz_Hauptform::loescheArtikel(bool kritisch) {
    auto& z = zustand();
    const QString nummer = z.GewaehlteArtikelnummer;
    // Question and deletion name the article of the row that holds the selection, never another one.
    if (nummer.isEmpty() || gewaehlterZeilentext(0) == u"0" || gewaehlterZeilentext(1) != nummer)
        return false;
    if (!fragLoeschen(nummer, gewaehlterZeilentext(2), kritisch)) return false;
    try {
        if (!LoescheArtikel(nummer)) meldeBereitsGeloescht(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    z.GewaehlteArtikelnummer.clear();
    AktualisiereListe();
    return true;
}

bool Zavevoz_Hauptform::loescheKunde(bool kritisch) {
    auto& z = zustand();
    const QString nummer = z.GewaehlteKundennummer;
    // Question and deletion name the customer of the row that holds the selection, never another one.
    if (nummer.isEmpty() || gewaehlterZeilentext(0) != nummer) return false;
    if (!fragLoeschen(nummer, gewaehlterZeilentext(1), kritisch)) return false;
    try {
        if (!LoescheKunde(nummer)) meldeBereitsGeloescht(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    }
    z.GewaehlteKundennummer.clear();
    AktualisiereListe();
    return true;
}

// ---------------------------------------------------------------- Einstellungen

void Zavevoz_Hauptform::artikelstamm_Click(int index) {
    auto& z = zustand();
    switch (index) {
        case 0:
            OeffneWarengruppenform()();
            Command3_Click();
            break;
        case 1:
            OeffneListenschrift()();
            break;
        case 2:
            OeffneProgrammeinstellungen()();
            break;
        case 4:
            komprimiereDatenbanken();
            break;
        case 5:
            OeffneGrundeinstellungen()();
            break;
        case 6:
            oeffneFormulardesigner();
            break;
        case 7:
            if (!Verfuegbar(menueeintrag(QStringLiteral("artikelstamm"), 7)->text(),
                            OeffneArtikeletiketten()))
                break;
            z.EtikettendruckDirekt = 0;
            z.EtikettenanzahlFragen = 0;
            OeffneArtikeletiketten()();
            z.GewaehlteArtikelnummer.clear();
            break;
        case 8:
            // The whole register in key editing: it sells and saves as "Schnellbeleg" does, and edits the
            // keys only while the receipt obligation or the cash book keep its sales from being saved.
            if (!Verfuegbar(menueeintrag(QStringLiteral("artikelstamm"), 8)->text(), OeffneKasse())) break;
            z.GewaehlteZavevozsnummer.clear();
            z.NeueBelegart = Rechnung;
            z.TouchtastenBearbeiten = Wahr;
            OeffneKasse()();
            z.TouchtastenBearbeiten = Falsch;
            break;
        default:
            break;
    }
}

// The pictures of the four web buttons from their icon files; no file, or one that cannot be read, shows the
// button's designed picture.
void Zavevoz_Hauptform::ladeWebknopfbilder() {
    const char* knoepfe[] = {"Command19", "Command20", "Command23", "Command24"};
    for (int k = 1; k <= 4; ++k) {
        const QString datei = zustand().IndividuelleIcons[std::size_t(k)];
        QIcon symbol = KnopfSymbol(Knopfbild::Weblink);
        if (!datei.isEmpty()) {
            const QPixmap bild = QPixmap::fromImage(dateileser::liesBild(datei, nullptr, QSize(256, 256)));
            if (!bild.isNull()) symbol = QIcon(bild);
        }
        knopf(QString::fromLatin1(knoepfe[k - 1]))->setIcon(symbol);
    }
}

// Compacts the five files. A file that is not there yet has nothing to compact; a file that could not be
// compacted is named at the end (the compaction has told why), and success is reported only when all were. A
// data folder that cannot be reached is told, and nothing is compacted.
void Zavevoz_Hauptform::komprimiereDatenbanken() {
    Sanduhr sanduhr;
    QCoreApplication::processEvents();
    const QString dateien[] = {Dateien::Artikel, Dateien::Kunden, Dateien::Global, Dateien::Bestellung,
                               Dateien::Zavevoz};
    QStringList fehlgeschlagen;
    try {
        PruefeDatenordner();
        for (const QString& datei : dateien) {
            if (!IstDatenbankVorhanden(datei)) continue;
            if (!KomprimiereDatenbank(Datenbankpfad(datei), Datenbankschluessel(datei)))
                fehlgeschlagen << datei;
        }
    } catch (const datenbank::Fehler& f) {
        sanduhr.aus();
        MeldeDatenbankfehler(f);
        return;
    }
    QCoreApplication::processEvents();
    sanduhr.aus();
    if (fehlgeschlagen.isEmpty())
        dialoge::meldung(QStringLiteral("Optimierung erfolgreich abgeschlossen!"), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, QStringLiteral("Datenbanken optimieren"));
    else
        dialoge::meldung(
            QStringLiteral("Folgende Datenbanken wurden nicht optimiert:\r\n\r\n") +
                fehlgeschlagen.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nSchließen Sie das Programm an den anderen Arbeitsplätzen und "
                               "versuchen Sie es erneut. Alle übrigen Datenbanken wurden optimiert."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Datenbanken optimieren"));
}

// The template designer draws from the working document: it gets a sample document of kind "Rechnung" whose
// texts name the fields. Afterwards no document stays loaded and none is selected.
void Zavevoz_Hauptform::oeffneFormulardesigner() {
    auto& z = zustand();
    Listenwaechter waechter(*this);
    waechter.erzwinge();
    SetzePlatzhalterbeleg(DatumZeit::heute(), false);
    OeffneFormular()();
    z.GeladeneAuftraege.leeren();
    z.GewaehlteZavevozsnummer.clear();
}

// ---------------------------------------------------------------- Kassenbuch und Katalog

void Zavevoz_Hauptform::kbmenue_Click(int index) {
    if (index == 0) {
        if (!Verfuegbar(menueeintrag(QStringLiteral("kbmenue"), 0)->text(), OeffneKassenbuch())) return;
        if (LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("KassenbuchAktiv"),
                            QString()) != u"1")
            dialoge::meldung(
                QStringLiteral("Sie müssen die Kassenbuchfunktion zuerst aktivieren und konfigurieren!"),
                dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Bitte zuerst konfigurieren"));
        else
            OeffneKassenbuch()();
    } else if (index == 1) {
        if (!Verfuegbar(menueeintrag(QStringLiteral("kbmenue"), 1)->text(), OeffneKassenbuchKonfiguration()))
            return;
        OeffneKassenbuchKonfiguration()();
    }
}

// The catalogue holds the articles the list shows, in its order, without the product-group header rows; of a
// list cut at its limit every article of its selection, read from the file.
void Zavevoz_Hauptform::katalogdruckmenue_Click(int index) {
    auto& z = zustand();
    if (!Verfuegbar(menueeintrag(QStringLiteral("katalogdruckmenue"), index)->text(), StarteKatalog(),
                    ZeichneKatalogArtikelMitBildern(), BeendeKatalog()))
        return;
    const qint16 ansicht = z.AktuelleListenansicht;
    z.AktuelleListenansicht = KeineListe;
    Sanduhr sanduhr;
    z.AktuelleKatalogart = qint16(index);
    // The numbers first: drawing a block may load articles into the array the list reads.
    QStringList nummern;
    for (const QStringList& zeile : ausgabeliste().zeilen)
        if (zeile.value(0) != u"0") nummern << zeile.value(1);
    StarteKatalog()();
    for (const QString& nummer : nummern) {
        z.KatalogArtikelnummer = nummer;
        ZeichneKatalogArtikelMitBildern()();
    }
    const bool geschrieben = BeendeKatalog()();
    // Drawing emptied the article array the list reads its rows from: the list is built again as it was,
    // until the next activation shows the documents.
    z.AktuelleListenansicht = ansicht;
    AktualisiereListe();
    z.AktuelleListenansicht = KeineListe;
    sanduhr.aus();
    if (geschrieben) {
        OeffneDatei(z.Datenpfad + QStringLiteral("Katalog.pdf"), systemdienste::Oeffnungsziel::Dokument);
        // Coming back from the viewer is the next activation: it shows the documents.
        anderesFensterAktiv_ = true;
    }
}

// ---------------------------------------------------------------- Knöpfe an der Liste

void Zavevoz_Hauptform::Command2_MouseUp(Qt::MouseButton) {
    if (!Verfuegbar(QStringLiteral("Webshop Admin"), OeffneWebshop())) return;
    OeffneWebshop()();
    frame1_->hide();
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command18_Click() {
    auto& z = zustand();
    nimmWahlDerListen();
    switch (z.AktuelleListenansicht) {
        case Zavevozsliste:
            dialoge::meldung(
                QStringLiteral("Vollständiges löschen eines bereits erstellten Zavevozes nicht möglich.\r\n"
                               "Benutzen Sie stattdessen den Menüpunkt 'Zavevozsstatus' um den Deduziz "
                               "zu archivieren."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Nicht möglich!"));
            break;
        case Kundenliste:
            if (z.GewaehlteKundennummer.isEmpty() || !loescheKunde(true)) return;
            break;
        default:
            if (gewaehlterZeilentext() == u"0") {
                OeffneWarengruppenform()();
                AktualisiereListe();
            } else if (z.GewaehlteArtikelnummer.isEmpty() || !loescheArtikel(true)) {
                return;
            }
            break;
    }
    text1_->setFocus();
}

void Zavevoz_Hauptform::Command34_Click() {
    QString titel;
    switch (zustand().AktuelleListenansicht) {
        case Zavevozsliste:
            titel = QStringLiteral("Zavevozsansicht");
            break;
        case Kundenliste:
            titel = QStringLiteral("Kundenansicht");
            break;
        case Artikelliste:
            titel = QStringLiteral("Artikelansicht");
            break;
        default:
            return;
    }
    ListeDrucken()(ausgabeliste(), titel, false, QString());
}

Listentabelle Zavevoz_Hauptform::ausgabeliste() const {
    if (!alleZeilen_) return ListentabelleAus(*listView1_->model(), listView1_->header());
    // The view is cut: its captions and widths, and every row of its selection read from the files.
    Listentabelle t;
    const QAbstractItemModel& modell = *listView1_->model();
    const QHeaderView* kopf = listView1_->header();
    for (int c = 0; c < modell.columnCount(); ++c)
        t.spalten.push_back({modell.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                             double(kopf->isSectionHidden(c) ? 0 : kopf->sectionSize(c))});
    try {
        Sanduhr sanduhr;
        t.zeilen = alleZeilen_();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return ListentabelleAus(modell, kopf);
    }
    return t;
}

void Zavevoz_Hauptform::Command40_Click() {
    QString datei;
    switch (zustand().AktuelleListenansicht) {
        case Zavevozsliste:
            datei = QStringLiteral("ZavevozExport.csv");
            break;
        case Kundenliste:
            datei = QStringLiteral("KundenExport.csv");
            break;
        case Artikelliste:
            datei = QStringLiteral("ArtikelExport.csv");
            break;
        default:
            return;
    }
    ListeExportieren()(ausgabeliste(), datei);
}
