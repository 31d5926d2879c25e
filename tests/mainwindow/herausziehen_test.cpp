// Dragging a document or an article out of the main list (its PDF onto the desktop, opened there) and the
// company menu (switch by starting the program again, refresh after the company window).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "core/einstellungsgeltung.h"
#include "core/fenster.h"
#include "core/prozessende.h"
#include "hauptformfixture.h"
#include "mainwindow/herausziehen.h"
#include "output/formulardatei.h"
#include "output/zavevoz_formulare.h"
#include "output/zavevozsdokument.h"
#include "platform/einstellungen.h"
#include "platform/neustart.h"
#include "platform/system.h"

using namespace hauptformtest;

namespace {

QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A mouse event of a drag with the left button: moves carry no button of their own.
void ziehmaus(QWidget* ziel, QEvent::Type art, QPoint stelle, Qt::MouseButtons gedrueckt) {
    QMouseEvent e(art, QPointF(stelle), ziel->mapToGlobal(QPointF(stelle)),
                  art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
}

}  // namespace

class HerausziehenTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        auto& z = zustand();
        setzeDesktopordner(desktop_.path());
        vorher_ = systemdienste::setzeOeffner(std::make_unique<Oeffnungen>(geoeffnet));
        ausgabe_ =
            std::make_unique<OeffnerErsatz<Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>>>(
                GibZavevozAus(),
                [this](NummernkreisSatz& kreis, QString& nummer, qint16& modus, qint16& kopien) {
                    EXPECT_EQ(zustand().NurPdfErzeugen, 1);
                    ausgaben << kreis.bezeichnung + u' ' + nummer;
                    Zavevoz_Formulare::GibZavevozAus(kreis, nummer, modus, kopien);
                });
        for (qint16 art = 0; art < BelegartAnzahl; ++art)
            z.GeladeneNummernkreise[art + 1].bezeichnung = Belegartname(art);
        // The PDF is only written (no viewer of the output's own).
        z.VorschauAdobe = 1;
        z.GeladeneFormularelemente = {};
        EXPECT_TRUE(SpeichereFormular(Formularpfad(QStringLiteral("Rechnung"))));
        speichereBelege({beleg("RE-17", Rechnung, 1), beleg("RE/../../17", Rechnung, 2)},
                        {position("RE-17", 1, "A-1")});
        fenster().resize(1400, 900);
        fenster().AktualisiereListe();
    }
    void TearDown() override {
        setzeDesktopordner(QString());
        systemdienste::setzeOeffner(std::move(vorher_));
        ausgabe_.reset();
        HauptformFixture::TearDown();
    }

    QPoint mitte(int zeile) { return liste()->visualRect(liste()->model()->index(zeile, 1)).center(); }
    int zeileVon(const QString& nummer) {
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i, 3) == nummer) return i;
        ADD_FAILURE() << "keine Zeile " << nummer.toStdString();
        return -1;
    }
    void klickeZeile(int zeile) {
        ziehmaus(liste()->viewport(), QEvent::MouseButtonPress, mitte(zeile), Qt::LeftButton);
        ziehmaus(liste()->viewport(), QEvent::MouseButtonRelease, mitte(zeile), Qt::NoButton);
    }
    QString arbeitsdatei() { return zustand().Datenpfad + zustand().ArbeitsplatzKennung + "tmp.pdf"; }
    QString aufDemDesktop(const QString& name) { return QDir(desktop_.path()).filePath(name); }

    QTemporaryDir desktop_;
    QStringList geoeffnet, ausgaben;
    std::unique_ptr<systemdienste::Oeffner> vorher_;
    std::unique_ptr<OeffnerErsatz<Oeffner<void(NummernkreisSatz&, QString&, qint16&, qint16&)>>> ausgabe_;
};

TEST_F(HerausziehenTest, BelegWirdPdfAufDemDesktopUndGeoeffnet) {
    auto& z = zustand();
    const int zeile = zeileVon("RE-17");
    klickeZeile(zeile);

    // Pressed on the selected row and moved away: the drag runs until the button is released (offscreen
    // it ends at once).
    QWidget* flaeche = liste()->viewport();
    ziehmaus(flaeche, QEvent::MouseButtonPress, mitte(zeile), Qt::LeftButton);
    const QPoint los = mitte(zeile) + QPoint(0, 80);
    QTimer::singleShot(0, flaeche,
                       [flaeche, los] { ziehmaus(flaeche, QEvent::MouseButtonRelease, los, Qt::NoButton); });
    const int aufbauten = fenster().listenaufbauten();
    ziehmaus(flaeche, QEvent::MouseMove, mitte(zeile) + QPoint(0, 40), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(ausgaben, QStringList{"Rechnung RE-17"});
    const QString pdf = aufDemDesktop("RE-17.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(inhalt(pdf).startsWith("%PDF"));
    EXPECT_EQ(inhalt(pdf), inhalt(arbeitsdatei()));
    EXPECT_EQ(geoeffnet, QStringList{pdf});
    EXPECT_EQ(z.NurPdfErzeugen, 0);
    EXPECT_EQ(z.AktuellerAusgabemodus, KeineAusgabe);
    // Then the search box's Enter: the list as the user left it.
    EXPECT_GT(fenster().listenaufbauten(), aufbauten);
    EXPECT_EQ(liste()->text(zeile, 3), "RE-17");

    // Again (the rebuilt list has nothing chosen: the row is clicked anew): the desktop file is replaced.
    QFile::resize(pdf, 3);
    klickeZeile(zeile);
    fenster().ListView1_OLECompleteDrag();
    EXPECT_EQ(inhalt(pdf), inhalt(arbeitsdatei()));
    EXPECT_EQ(geoeffnet.size(), 2);

    // A number with separators and ".." stays a file name inside the desktop folder.
    klickeZeile(zeileVon("RE/../../17"));
    fenster().ListView1_OLECompleteDrag();
    EXPECT_EQ(QDir(desktop_.path()).entryList(QDir::Files),
              (QStringList{"RE-17.pdf", "RE~2F..~2F..~2F17.pdf"}));
    EXPECT_EQ(geoeffnet.last(), aufDemDesktop("RE~2F..~2F..~2F17.pdf"));
}

TEST_F(HerausziehenTest, FehlgeschlagenesKopierenWirdGemeldetUndOeffnetNichts) {
    QDir(desktop_.path()).mkdir("RE-17.pdf");  // in the way, cannot be replaced by a file
    klickeZeile(zeileVon("RE-17"));
    dlg().erwarteMeldung(dialoge::Antwort::OK,
                         "Die PDF-Datei für RE-17 konnte nicht auf den Desktop gelegt werden.");
    fenster().ListView1_OLECompleteDrag();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(zustand().NurPdfErzeugen, 0);

    // Nothing selected: the drag end does nothing.
    fenster().AktualisiereListe();
    fenster().ListView1_OLECompleteDrag();
    EXPECT_EQ(ausgaben.size(), 1);
}

TEST_F(HerausziehenTest, ArtikelWirdKatalogseiteAufDemDesktop) {
    auto& z = zustand();
    QStringList katalog;
    OeffnerErsatz<Oeffner<void()>> starte(
        StarteKatalog(), [&] { katalog << QStringLiteral("start %1").arg(z.AktuelleKatalogart); });
    OeffnerErsatz<Oeffner<void()>> zeichne(ZeichneKatalogArtikelMitBildern(),
                                           [&] { katalog << "artikel " + z.KatalogArtikelnummer; });
    OeffnerErsatz<Oeffner<bool()>> beende(BeendeKatalog(), [&] {
        QFile f(z.Datenpfad + "Katalog.pdf");
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Katalog");
        katalog << QStringLiteral("ende");
        return true;
    });
    fuelleWarengruppen({{"WG1", "Werkzeug"}});
    speichereArtikel({artikel("A/1", "Hammer", "WG1")});
    knopf("Command3")->click();
    klickeZeile(1);
    ASSERT_EQ(z.GewaehlteArtikelnummer, "A/1");
    z.AktuelleKatalogart = 3;

    fenster().ListView1_OLECompleteDrag();
    EXPECT_EQ(katalog, (QStringList{"start 0", "artikel A/1", "ende"}));
    EXPECT_EQ(inhalt(aufDemDesktop("A~2F1.pdf")), "%PDF-1.4 Katalog");
    EXPECT_EQ(geoeffnet, QStringList{aufDemDesktop("A~2F1.pdf")});
    EXPECT_TRUE(ausgaben.isEmpty());
    EXPECT_EQ(liste()->text(1, 1), "A/1");
}

TEST(SichererDateiname, BleibtImOrdner) {
    const std::pair<const char*, const char*> faelle[] = {
        {"RE-17", "RE-17"},
        {"RE/17", "RE~2F17"},
        {"RE_17", "RE_17"},
        {"..", "~2E~2E"},
        {".", "~2E"},
        {"", "_"},
        {"C:\\x", "C~3A~5Cx"},
        {"a*b?c\"d<e>f|g", "a~2Ab~3Fc~22d~3Ce~3Ef~7Cg"},
        {"RE 2026.1", "RE 2026.1"},
        {"Zeile\nzwei", "Zeile~0Azwei"},
    };
    for (const auto& [name, erwartet] : faelle)
        EXPECT_EQ(SichererDateiname(QString::fromUtf8(name)), QString::fromUtf8(erwartet)) << name;
}

// ---------------------------------------------------------------- Mandant

class MandantenmenueTest : public HauptformFixture {
  protected:
    void SetUp() override {
        HauptformFixture::SetUp();
        vorigesEnde_ = SetzeProzessende([](int code) { throw Prozessende{code}; });
        vorigerStarter_ = neustart::setzeStarter([this](QString&) {
            ++starts_;
            return true;
        });
        // Company 1 exists (its folder holds the global file), company 2 has a folder without one.
        QDir(wurzel_.path()).mkpath("filiale");
        QDir(wurzel_.path()).mkpath("leer");
        filiale_ = wurzel_.filePath("filiale") + QDir::separator();
        QFile f(filiale_ + "Zavevoz_Global.mdb");
        f.open(QIODevice::WriteOnly);
        mandant("MandantPfad", 1, filiale_);
        mandant("MandantBezeichnung", 1, "Filiale Graz");
        mandant("MandantKuerzel", 1, "GZ");
        mandant("MandantPfad", 2, wurzel_.filePath("leer") + QDir::separator());
        mandant("MandantPfad", 0, zustand().Datenpfad);
    }
    void TearDown() override {
        neustart::setzeStarter(vorigerStarter_);
        SetzeProzessende(vorigesEnde_);
        HauptformFixture::TearDown();
    }
    static void mandant(const char* schluessel, int i, const QString& wert) {
        SchreibeGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten,
                                   QString::fromLatin1(schluessel) + QString::number(i), wert);
    }
    static QString gelesen(const char* schluessel) {
        return LeseGlobaleEinstellung(AnwendungZavevoz, AbschnittMandanten, QString::fromLatin1(schluessel),
                                      QStringLiteral("<fehlt>"));
    }
    // Chooses a company entry; the exit code when the process ended, -1 when it went on.
    int waehle(int i) {
        try {
            // The signal itself: the end of the process is thrown through the signal only, not through the
            // action's own code (Qt's GUI modules are built without exceptions).
            emit eintrag("MandantMenue", i)->triggered(false);
        } catch (const Prozessende& ende) {
            return ende.code;
        }
        return -1;
    }

    QTemporaryDir wurzel_;
    QString filiale_;
    int starts_ = 0;
    Prozessendebehandler vorigesEnde_;
    neustart::Starter vorigerStarter_;
};

TEST_F(MandantenmenueTest, AktiverMandantNichtsAndererStartetNeu) {
    ASSERT_TRUE(eintrag("MandantMenue", 0)->isChecked());
    EXPECT_EQ(waehle(0), -1);
    EXPECT_EQ(starts_, 0);
    EXPECT_TRUE(eintrag("MandantMenue", 0)->isChecked());
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "<fehlt>");

    ASSERT_TRUE(eintrag("MandantMenue", 1)->isVisible());
    EXPECT_EQ(waehle(1), 0);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(gelesen("MandantKuerzelAktiv"), "GZ");
    EXPECT_EQ(gelesen("MandantBezeichnungAktiv"), "Filiale Graz");
    EXPECT_EQ(gelesen("MandantPfadAktiv"), filiale_);
    EXPECT_EQ(zustand().MandantKuerzel, "GZ");
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz + "GZ", AbschnittDeduziz, "programmverzeichnis"),
              filiale_);

    // A company that already names its folder keeps it.
    zustand().MandantKuerzel.clear();
    einstellungen::schreibe(AnwendungZavevoz + "GZ", AbschnittDeduziz, "programmverzeichnis", "/netz/gz/");
    EXPECT_EQ(waehle(1), 0);
    EXPECT_EQ(einstellungen::lies(AnwendungZavevoz + "GZ", AbschnittDeduziz, "programmverzeichnis"),
              "/netz/gz/");
}

TEST_F(MandantenmenueTest, KonfigurierenFrischtDasMenueAuf) {
    int mandantenfenster = 0;
    OeffnerErsatz<Oeffner<void()>> ersatz(OeffneMandanten(), [&] {
        ++mandantenfenster;
        // In the company window: company 2 gets its global file, company 1 loses its name.
        QFile f(wurzel_.filePath("leer") + QDir::separator() + "Zavevoz_Global.mdb");
        f.open(QIODevice::WriteOnly);
        mandant("MandantBezeichnung", 1, "");
        mandant("MandantBezeichnung", 2, "Lager Wien");
        // What the window stored is in force when it closes.
        EinstellungenGelten();
    });
    EXPECT_FALSE(eintrag("MandantMenue", 2)->isVisible());
    eintrag("MandantMenue", 9)->trigger();
    EXPECT_EQ(mandantenfenster, 1);
    EXPECT_EQ(eintrag("MandantMenue", 1)->text(), "Mandant1");
    EXPECT_TRUE(eintrag("MandantMenue", 2)->isVisible());
    EXPECT_EQ(eintrag("MandantMenue", 2)->text(), "Lager Wien");
    EXPECT_FALSE(eintrag("MandantMenue", 3)->isVisible());
    EXPECT_TRUE(eintrag("MandantMenue", 0)->isChecked());
    EXPECT_EQ(starts_, 0);
}
