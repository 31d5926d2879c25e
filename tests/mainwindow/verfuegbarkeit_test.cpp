// Entries of the main window whose window is not built yet: each says "nicht verfügbar" and changes nothing
// (view, selection, counters, questions); once the window's opener is installed, the entry opens it.
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <vector>

#include "core/fenster.h"
#include "core/verfuegbarkeit.h"
#include "hauptformfixture.h"

using namespace hauptformtest;

namespace {

// Before each test the fixture stores an invoice RE-1, an offer AN-2 and article A-1 in group WG1,
// then rebuilds the main list so that every test starts from a filled documents list.
class VerfuegbarkeitTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        speichereBelege({beleg("RE-1", Rechnung, 1), beleg("AN-2", Angebot, 2)});
        speichereArtikel({artikel("A-1", "Hammer", "WG1")});
        fenster().AktualisiereListe();
    }

    // Reads a setting from the Deduziz section of Zavevoz; a missing key gives an empty string, so
    // comparisons with "9" or "4" fail rather than pass by default.
    QString lies(const char* schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                               QString());
    }
};

}  // namespace

TEST_F(VerfuegbarkeitTest, EintraegeOhneFensterSagenEsUndAendernNichts) {
    auto& z = zustand();
    struct Fall {
        QString bezeichnung;
        std::function<void()> ausloesen;
    };
    // Returns a closure instead of triggering at once, so that each case fires only inside the
    // loop, after the state is reset and the expected message is registered.
    auto menue = [this](const char* feld, int index) {
        return [this, feld, index] {
            eintrag(feld, index)->setEnabled(true);  // as a click on a row leaves it
            eintrag(feld, index)->trigger();
        };
    };
    // Each named element is used as a button; the cast leaves the click to the widget's own
    // handler.
    auto klick = [this](const char* name) {
        return [this, name] { static_cast<QAbstractButton*>(element(name))->click(); };
    };
    // Each label must appear in the message text (checked below), so it has to match the entry's
    // caption exactly, including "...".
    const Fall faelle[] = {
        {"Lagerstandsliste / Bestellvorschlag", menue("lagermenue", 1)},
        {"Lagerzugang buchen", menue("lagermenue", 2)},
        {"Seriennummern- und Lieferscheinsuche", menue("lagermenue", 3)},
        {"Lagerwerte", menue("lagermenue", 4)},
        {"Inventuranleitung ...", menue("lagermenue", 5)},
        {"Artikelkatalog detailliert mit VK Preisen", menue("katalogdruckmenue", 0)},
        {"Artikeletiketten drucken ...", menue("artikelstamm", 7)},
        {"Touchtasten für Schnellsuche bearbeiten", menue("artikelstamm", 8)},
        {"Kassenbuch öffnen", menue("kbmenue", 0)},
        {"Kassenbuch konfigurieren", menue("kbmenue", 1)},
        {"Datensicherung durchführen", menue("datei", 4)},
        {"Artikeldaten importieren / exportieren", menue("datei", 0)},
        {"Email-Newsletter", menue("sonderfunktionsmenue", 1)},
        {"Email Logfile (Suche im Postausgang)", menue("sonderfunktionsmenue", 3)},
        {"Kassenlade öffnen", menue("sonderfunktionsmenue", 6)},
        {"Fiscal Nullbeleg / Monatsbeleg / Jahresbeleg", menue("sonderfunktionsmenue", 11)},
        {"Schnellbeleg", klick("Command36")},
        {"Webshop Admin", klick("Command2")},
        {"Mahnwesen", klick("Command8")},
        {"Firmenübersicht", klick("Command11")},
    };
    // None of these windows is installed here.
    OeffnerErsatz o1(OeffneLagerbestand(), nullptr), o2(OeffneLagerzugang(), nullptr),
        o3(OeffneSeriennummernsuche(), nullptr), o4(OeffneLagerwert(), nullptr),
        o5(OeffneInventur(), nullptr), o6(StarteKatalog(), nullptr),
        o7(ZeichneKatalogArtikelMitBildern(), nullptr), o9(OeffneKasse(), nullptr),
        o10(OeffneArtikeletiketten(), nullptr), o11(OeffneKassenbuch(), nullptr),
        o12(OeffneKassenbuchKonfiguration(), nullptr), o13(FuehreDatensicherungDurch(), nullptr),
        o14(OeffneEmaillog(), nullptr), o15(OeffneGeldlade(), nullptr), o16(OeffneWebshop(), nullptr);
    // Kept in its own declaration because all declarators of one declaration must deduce the same
    // OeffnerErsatz type under class template argument deduction.
    OeffnerErsatz o8(BeendeKatalog(), nullptr);
    // Every case starts from the same state: documents view, no document chosen, article A-1
    // chosen, direct label print off, Command3 enabled. Any change the entry makes therefore shows
    // up in the checks below.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bezeichnung.toStdString());
        z.AktuelleListenansicht = Zavevozsliste;
        z.GewaehlteZavevozsnummer.clear();
        z.GewaehlteArtikelnummer = QStringLiteral("A-1");
        z.EtikettendruckDirekt = 0;
        knopf("Command3")->setEnabled(true);
        // Baselines for the list-rebuild counter and the message count are taken per case, since
        // earlier cases have already added messages.
        const int aufbauten = fenster().listenaufbauten();
        const std::size_t meldungen = dlg().aufrufe(SkriptDialoge::Art::Meldung).size();
        dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("nicht verfügbar"));
        f.ausloesen();
        const auto aufrufe = dlg().aufrufe(SkriptDialoge::Art::Meldung);
        // Exactly one new message: the entry reports once and asks nothing else.
        ASSERT_EQ(aufrufe.size(), meldungen + 1);
        EXPECT_TRUE(aufrufe.back().text.contains(f.bezeichnung)) << aufrufe.back().text.toStdString();
        EXPECT_EQ(aufrufe.back().titel, "Nicht verfügbar");
        EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste) << "the view stays";
        EXPECT_EQ(z.GewaehlteArtikelnummer, "A-1") << "the selection stays";
        EXPECT_TRUE(knopf("Command3")->isEnabled());
        // An unchanged rebuild count means the entry did not reload or switch the list behind the
        // message.
        EXPECT_EQ(fenster().listenaufbauten(), aufbauten);
    }

    // The label entries and an article row dragged out, with an article chosen in the articles view.
    {
        // These entries act on an article row, so they run in the articles view with a row chosen
        // rather than in the loop above.
        const Fall artikelfaelle[] = {
            {"Labeldruck / Etikettendruck", menue("artikelmenu", 5)},
            {"Labeldruck / Etikettendruck (Anzahl)", menue("artikelmenu", 6)},
            {"Artikel als PDF auf den Desktop legen", [this] { fenster().ListView1_OLECompleteDrag(); }},
        };
        // Command3 switches to the articles view, which the checks below expect as Artikelliste.
        knopf("Command3")->click();
        for (const Fall& f : artikelfaelle) {
            SCOPED_TRACE(f.bezeichnung.toStdString());
            // The row is chosen again each time so that no case relies on the selection left by
            // the one before.
            waehle(zeileMit(QStringLiteral("Artikelnummer"), QStringLiteral("A-1")));
            const int aufbauten = fenster().listenaufbauten();
            dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("nicht verfügbar"));
            f.ausloesen();
            EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().text.contains(f.bezeichnung));
            EXPECT_EQ(z.AktuelleListenansicht, Artikelliste) << "the view stays";
            EXPECT_EQ(z.GewaehlteArtikelnummer, "A-1") << "the selection stays";
            EXPECT_EQ(fenster().listenaufbauten(), aufbauten);
        }
        // Leaves the articles view before the search below.
        knopf("Command1")->click();
    }

    // The window still works as before: a search lists documents, "neu" makes a new document.
    QStringList editor;
    // Both forms record their name, so the check after "neu" can tell the document editor from the
    // article editor.
    OeffnerErsatz e(OeffneZavevozform(), [&] { editor << QStringLiteral("Editor"); });
    OeffnerErsatz a(OeffneArtikelform(), [&] { editor << QStringLiteral("Artikel"); });
    fenster().Text1()->setText(QStringLiteral("RE-1"));
    // Return on key-up runs the search; its hit RE-1 must be in column 3 of the first row.
    fenster().Text1_KeyUp(Qt::Key_Return);
    EXPECT_EQ(spalte(3).first(), "RE-1");
    knopf("Command4")->click();
    EXPECT_EQ(editor, QStringList{"Editor"});
}

// With openers installed, each entry calls its opener instead of showing the "nicht verfügbar"
// message.
TEST_F(VerfuegbarkeitTest, MitFensterOeffnenDieEintraegeEs) {
    auto& z = zustand();
    QStringList geoeffnet;
    OeffnerErsatz lager(OeffneLagerzugang(), [&] { geoeffnet << QStringLiteral("Lagerzugang"); });
    OeffnerErsatz sicherung(FuehreDatensicherungDurch(), [&] { geoeffnet << QStringLiteral("Sicherung"); });
    OeffnerErsatz lade(OeffneGeldlade(), [&] { geoeffnet << QStringLiteral("Lade"); });
    OeffnerErsatz log(OeffneEmaillog(), [&] {
        geoeffnet << QStringLiteral("Log ") + z.EmaillogZavevozsnummer + z.EmaillogKundennummer +
                         z.EmaillogSuchtext;
    });
    // "alt" is set so the check below shows that the log entry clears the search text: the log
    // opener records "Log " with empty number, customer and search text.
    z.EmaillogSuchtext = QStringLiteral("alt");
    eintrag("lagermenue", 2)->trigger();
    // Stock intake leaves no list view, so the main window rebuilds the documents list when it is
    // next activated.
    EXPECT_EQ(z.AktuelleListenansicht, KeineListe) << "the next activation shows the documents";
    eintrag("datei", 4)->trigger();
    eintrag("sonderfunktionsmenue", 6)->trigger();
    eintrag("sonderfunktionsmenue", 3)->trigger();
    // The order shows that each entry called its own opener once, in the order triggered.
    EXPECT_EQ(geoeffnet, (QStringList{"Lagerzugang", "Sicherung", "Lade", "Log "}));

    // "Systempasswort setzen / löschen" asks for the new password; a cancel changes nothing.
    dlg().erwarteEingabe(std::nullopt, QStringLiteral("Bitte geben Sie ein neues Systempasswort ein!"));
    // The input is answered with nullopt (cancel); the test expects no further dialog or change.
    eintrag("datei", 6)->trigger();
}

// Closing with the counter at 9 would be the tenth closing; without a backup opener there is no
// question and the counter stays 9. From 3 a closing counts up to 4 as usual.
TEST_F(VerfuegbarkeitTest, OhneDatensicherungFragtDasSchliessenNicht) {
    // The tenth closing asks only when a backup can run: without it no question, and the count stays where
    // it asks, so that the reminder comes once the backup exists.
    OeffnerErsatz ohne(FuehreDatensicherungDurch(), nullptr);
    setze("Backup_Zaehler", "9");
    {
        // The window is built and closed inside a scope, so its destructor has run before the
        // counter is read.
        Zavevoz_Hauptform f;
        f.close();
    }
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());
    EXPECT_EQ(lies("Backup_Zaehler"), "9");
    setze("Backup_Zaehler", "3");
    {
        Zavevoz_Hauptform f;
        f.close();
    }
    EXPECT_EQ(lies("Backup_Zaehler"), "4") << "the other closings count as ever";
}

// Every opener is emptied first and its previous function saved, so
// InstalliereNichtVerfuegbareFenster sees known states; the saved functions are restored at the
// end.
TEST_F(VerfuegbarkeitTest, DerErsatzSagtEsAuchWoOhneNachfrageGeoeffnetWird) {
    // Windows of other folders open the drawer or the labels straight away (the drawer "Test" of the basic
    // settings, "Label / Etikette drucken" of the article editor): the program's stand-in answers them.
    std::vector<std::pair<Oeffner<void()>*, Oeffner<void()>::Funktion>> vorher;
    for (Oeffner<void()>* o : {&OeffneArtikeletiketten(),
                               &OeffneLagerbestand(),
                               &OeffneLagerzugang(),
                               &OeffneSeriennummernsuche(),
                               &OeffneLagerwert(),
                               &OeffneInventur(),
                               &OeffneKasse(),
                               &OeffneKassenbuch(),
                               &OeffneKassenbuchKonfiguration(),
                               &OeffneGeldlade(),
                               &OeffneWebshop(),
                               &FuehreDatensicherungDurch(),
                               &OeffneBarbeleg(),
                               &OeffneEmaillog(),
                               &OeffneMaillink(),
                               &OeffneDruckform(),
                               &OeffneFormular(),
                               &OeffneZavevozform(),
                               &OeffneKundenform(),
                               &OeffneArtikelform(),
                               &OeffneWarengruppenform(),
                               &OeffneGrundeinstellungen(),
                               &OeffneMandanten(),
                               &OeffneProgrammeinstellungen(),
                               &OeffneListenschrift()})
        vorher.emplace_back(o, o->installiere(nullptr));
    int kunden = 0;
    OeffneKundenform().installiere([&] { ++kunden; });  // a window that is built keeps its entry

    // Installs the "not available" message as the function of every opener that is still empty;
    // the Geldlade and Kundenform checks below show both outcomes.
    InstalliereNichtVerfuegbareFenster();
    EXPECT_FALSE(IstVerfuegbar(OeffneGeldlade()));
    EXPECT_TRUE(IstVerfuegbar(OeffneKundenform()));
    OeffneKundenform()();
    EXPECT_EQ(kunden, 1);

    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„Kassenlade öffnen“ ist"));
    OeffneGeldlade()();
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„Artikeletiketten“ ist"));
    OeffneArtikeletiketten()();
    EXPECT_TRUE(OeffneGeldlade().installiert()) << "the stand-in stays after the look";

    // The main window still asks first: one message, nothing changed.
    auto& z = zustand();
    knopf("Command3")->click();
    waehle(zeileMit(QStringLiteral("Artikelnummer"), QStringLiteral("A-1")));
    dlg().erwarteMeldung(dialoge::Antwort::OK, QStringLiteral("„Labeldruck / Etikettendruck“ ist"));
    eintrag("artikelmenu", 5)->trigger();
    EXPECT_EQ(z.AktuelleListenansicht, Artikelliste);
    EXPECT_EQ(z.GewaehlteArtikelnummer, "A-1");
    setze("Backup_Zaehler", "9");
    {
        Zavevoz_Hauptform f;
        f.close();
    }
    EXPECT_EQ(lies("Backup_Zaehler"), "9") << "no question for a backup that is not there";
    // Three messages in total: drawer, labels and label print; closing added none.
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).size(), 3u);

    // Puts back each opener's earlier function so that later tests are unaffected.
    for (auto& [oeffner, eintrag] : vorher) oeffner->installiere(std::move(eintrag));
}
