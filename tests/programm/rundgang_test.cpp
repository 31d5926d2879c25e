// A walk through the whole program as a user takes it: the program starts on a fresh data folder (with a few
// records), then every entry of every menu of the main window and every button of its toolbar and side is
// used, each with the view and selection it needs. Each opens its window (closed again by the walk) or does
// its work; none says "nicht verfügbar". "Beenden" ends the walk and the program. The walk runs twice more
// with the data lost before each step (the data folder gone, the files damaged): each step is told, none ends
// the program or makes anything in place of the data, and with the data back each does its work. Buttons
// inside windows lose their data while their window is open: the cause is told once and names the data
// folder.
#include "rundgang.h"
#include "core/einstellungsgeltung.h"

using namespace programmtest;

namespace {

// One step of the walk.
struct Schritt {
    QString name = {};                  // the entry ("lagermenue(2)") or button ("Command5")
    std::function<void()> vorher = {};  // view, selection and dialog answers it needs
    QStringList fenster = {};           // the windows it opens, in order
    QString meldung = {};               // part of a message or prompt it shows, when it opens no window
    std::function<void()> pruefe = {};  // what its work left behind
    // A button inside the window the step opens (its objectName; none: the window is only closed again).
    // With a loss, the data goes once that window is open, just before the button is used.
    QString imFenster = {};
    QString knopf = {};
};

// Calls back once when the window hides.
class Verbergenswaechter : public QObject {
  public:
    Verbergenswaechter(QWidget* fenster, std::function<void()> beimVerbergen)
        : fenster_(fenster), beimVerbergen_(std::move(beimVerbergen)) {
        fenster_->installEventFilter(this);
    }
    ~Verbergenswaechter() override {
        if (fenster_) fenster_->removeEventFilter(this);
    }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == fenster_ && ereignis->type() == QEvent::Hide && beimVerbergen_)
            std::exchange(beimVerbergen_, nullptr)();
        return false;
    }

  private:
    QPointer<QWidget> fenster_;
    std::function<void()> beimVerbergen_;
};

// Closes the windows that a button inside a window opens (the walk's closer waits while that button runs) and
// notes their names; the window itself and frameless progress frames stay.
class Nebenschliesser : public QObject {
  public:
    Nebenschliesser(const QWidget* hauptfenster, const QWidget* fenster, QStringList* namen)
        : hauptfenster_(hauptfenster), fenster_(fenster), namen_(namen) {
        takt_.setInterval(5);
        connect(&takt_, &QTimer::timeout, this, [this] { schliesse(); });
        takt_.start();
    }

    // The window in front of the window itself, if any.
    QWidget* vorne() const {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != hauptfenster_ && modal != fenster_) return modal;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != hauptfenster_ && w != fenster_ && w->isVisible() && w->isWindow() &&
                !w->inherits("QMenu") && !w->windowFlags().testFlag(Qt::FramelessWindowHint))
                return w;
        return nullptr;
    }

  private:
    void schliesse() {
        QWidget* w = vorne();
        if (!w || imGange_) return;
        imGange_ = true;
        if (std::find(gesehen_.begin(), gesehen_.end(), w) == gesehen_.end()) {
            gesehen_.emplace_back(w);
            *namen_ << fensterName(w);
        }
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        imGange_ = false;
    }

    const QWidget* hauptfenster_;
    const QWidget* fenster_;
    QStringList* namen_;
    QTimer takt_;
    std::vector<QPointer<QWidget>> gesehen_;
    bool imGange_ = false;
};

// Takes the data of the data folder away and gives it back whole; tells what the program made in its place.
class Datenverlust {
  public:
    Datenverlust(Verlust art, const QString& datenpfad)
        : art_(art), ordner_(QDir::cleanPath(datenpfad)), weg_(ordner_ + QStringLiteral("-weg")) {
        QRandomGenerator zufall(55);
        muell_.resize(8192);
        for (char& c : muell_) c = char(zufall.bounded(256));
    }

    void herbei() {
        if (art_ == Verlust::OrdnerWeg) {
            ASSERT_TRUE(QDir().rename(ordner_, weg_)) << ordner_.toStdString();
            return;
        }
        vorher_ = QDir(ordner_).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : QDir(ordner_).entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
            QFile f(QDir(ordner_).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << name.toStdString();
            dateien_[name] = f.readAll();
            f.seek(0);
            f.resize(0);
            f.write(muell_);
        }
    }

    // Gives the data back; returns what was made in place of the folder or of a damaged file ("" when
    // nothing), which is removed, as is every file made meanwhile.
    QString zurueck() {
        QStringList anstelle;
        if (art_ == Verlust::OrdnerWeg) {
            if (QFileInfo::exists(ordner_)) {
                QDirIterator i(ordner_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                               QDirIterator::Subdirectories);
                anstelle << QDir::toNativeSeparators(ordner_);
                while (i.hasNext()) anstelle << QDir(ordner_).relativeFilePath(i.next());
                QDir(ordner_).removeRecursively();
            }
            EXPECT_TRUE(QDir().rename(weg_, ordner_));
            return anstelle.join(u", ");
        }
        for (const auto& [name, bytes] : dateien_) {
            QFile f(QDir(ordner_).filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadWrite)) << name.toStdString();
            if (f.readAll() != muell_) anstelle << name + QStringLiteral(" (ersetzt)");
            f.seek(0);
            f.resize(0);
            f.write(bytes);
        }
        // A file that was missing may be made in the folder, which is there: it goes again, so that the walk
        // goes on as without loss.
        for (const QString& name : QDir(ordner_).entryList(QDir::Files | QDir::Hidden))
            if (!vorher_.contains(name)) QFile::remove(QDir(ordner_).filePath(name));
        return anstelle.join(u", ");
    }

  private:
    Verlust art_;
    QString ordner_, weg_;
    QByteArray muell_;
    QStringList vorher_;
    std::map<QString, QByteArray> dateien_;
};

// The bytes of every file below a folder, written back as they were (files and folders made meanwhile go).
class Ordnerstand {
  public:
    explicit Ordnerstand(QString ordner) : ordner_(std::move(ordner)) {
        QDirIterator i(ordner_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QFileInfo info(i.next());
            const QString name = QDir(ordner_).relativeFilePath(info.filePath());
            QFile f(info.filePath());
            if (info.isDir())
                unterordner_.insert(name);
            else if (f.open(QIODevice::ReadOnly))
                dateien_[name] = f.readAll();
        }
    }
    void stelleWiederHer() const {
        QDirIterator i(ordner_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
        QStringList neu;
        while (i.hasNext()) {
            const QFileInfo info(i.next());
            const QString name = QDir(ordner_).relativeFilePath(info.filePath());
            if (info.isDir() ? !unterordner_.count(name) : !dateien_.count(name)) neu << info.filePath();
        }
        for (const QString& pfad : neu)
            QFileInfo(pfad).isDir() ? void(QDir(pfad).removeRecursively()) : void(QFile::remove(pfad));
        for (const auto& [name, bytes] : dateien_) {
            QFile f(QDir(ordner_).filePath(name));
            if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes) continue;
            f.close();
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
        }
    }

  private:
    QString ordner_;
    std::set<QString> unterordner_;
    std::map<QString, QByteArray> dateien_;
};

}  // namespace

// The walk: every step with what it needs, used as a user uses it, with the windows it opens closed again.
// With a loss, each step runs twice: first with the data lost after its view and selection were made (no
// exception may leave a handler, a step that needs data says so, nothing is made in place of the data), then
// with the data back, where it does its work as in the walk without loss. Returns the steps by what they did
// while the data was lost.
std::map<Ausgang, QStringList> Rundgang::geheRundgang(Verlust verlust) {
    SeriellesPaar lade;
    EXPECT_TRUE(lade.laeuft()) << lade.fehler().toStdString();
    std::map<Ausgang, QStringList> ausgaenge;
    int schritte = 0;
    const int code = starte([&](Zavevoz_Hauptform& h) {
        auto& z = zustand();
        Fensterschliesser schliesser(&h);
        Listenfeld* liste = h.ListView1();
        auto knopf = [&h](const char* name) {
            return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
        };
        auto sichtbar = [&h](const char* name) { return h.element(QString::fromLatin1(name))->isVisible(); };
        auto dokumente = [&] {
            knopf("Command3")->click();  // from another view, so that the documents view is built anew
            knopf("Command1")->click();
        };
        auto beleg = [&](const char* nummer) {
            return [&, nummer] {
                dokumente();
                ASSERT_TRUE(klickeZeile(liste, QStringLiteral("Belegnr."), QString::fromLatin1(nummer)))
                    << nummer;
            };
        };
        auto kunde = [&] {
            knopf("Command1")->click();
            knopf("Command12")->click();
            ASSERT_TRUE(klickeZeile(liste, 0, QStringLiteral("10001")));
        };
        auto artikel = [&] {
            knopf("Command1")->click();
            knopf("Command3")->click();
            ASSERT_TRUE(klickeZeile(liste, 1, QStringLiteral("A-100")));
        };
        auto katalog = [&] {
            geoeffnet_.clear();
            artikel();
        };
        auto katalogGeoeffnet = [&] {
            EXPECT_EQ(geoeffnet_, QStringList{z.Datenpfad + QStringLiteral("Katalog.pdf")});
        };
        auto sql = [](const QString& datei, const char* anweisung, const char* wert = nullptr) {
            return zeile(datei, QString::fromUtf8(anweisung), wert ? QString::fromUtf8(wert) : QString());
        };
        // A program outside the data folder (nothing is started from there).
        const QString mailprogramm = ablage(QStringLiteral("mailprogramm"));
        {
            QFile programm(mailprogramm);
            programm.open(QIODevice::WriteOnly);
            programm.setPermissions(programm.permissions() | QFileDevice::ExeOwner);
        }
        if (hauptfenster && verlust == Verlust::Keiner) hauptfenster(h);

        const std::vector<Schritt> weg_ = {
            // Datei
            {"datei(0)", {}, {"Zavevoz_Artikelimport"}, {}},
            {"datei(1)", {}, {"Zavevoz_Kundenimport"}, {}},
            {"datei(2)",
             [&] {
                 QDir().mkpath(ablage(QStringLiteral("export")));
                 weg().wert(QStringLiteral("Verzeichnis für den Export"), ablage(QStringLiteral("export")));
             },
             {},
             QStringLiteral("Die Datenbank wurde nun ohne Passwort gespeichert"),
             [&] { EXPECT_FALSE(QDir(ablage(QStringLiteral("export"))).isEmpty()); }},
            {"datei(4)",
             [&] {
                 QDir().mkpath(ablage(QStringLiteral("sicherung")));
                 weg().wert(QStringLiteral("Verzeichnis für die Datensicherung"),
                            ablage(QStringLiteral("sicherung")));
             },
             {"Frame2"},
             QStringLiteral("Datensicherung abgeschlossen!"),
             [&] {
                 EXPECT_EQ(
                     QDir(ablage(QStringLiteral("sicherung"))).entryList({QStringLiteral("*.zip")}).size(),
                     1);
             }},
            {"datei(6)", {}, {}, QStringLiteral("Bitte geben Sie ein neues Systempasswort ein!")},
            // Einstellungen
            {"artikelstamm(0)", {}, {"Zavevoz_Warengruppen"}, {}},
            {"artikelstamm(1)", {}, {"Zavevoz_Optionen"}, {}},
            {"artikelstamm(2)", {}, {"Zavevoz_Settings"}, {}},
            {"artikelstamm(4)", {}, {}, QStringLiteral("Optimierung erfolgreich abgeschlossen!")},
            {"artikelstamm(5)", {}, {"Zavevoz_Grundeinstellungen"}, {}},
            {"artikelstamm(6)", {}, {"Zavevoz_Formular"}, {}},
            {"artikelstamm(7)", {}, {"Zavevoz_Artikeletiketten"}, {}},
            {"artikelstamm(8)", {}, {"Zavevoz_Kasse"}, {}},
            // Kunde
            {"kundenmenu(0)", {}, {"Zavevoz_Kundenform"}, {}},
            {"kundenmenu(1)", kunde, {"Zavevoz_Kundenform"}, {}},
            {"kundenmenu(2)", kunde, {}, QStringLiteral("Möchten Sie folgenden Datensatz wirklich löschen?")},
            // Artikel
            {"artikelmenu(0)", {}, {"Zavevoz_Artikelform"}, {}},
            {"artikelmenu(1)", artikel, {"Zavevoz_Artikelform"}, {}},
            {"artikelmenu(2)",
             artikel,
             {},
             QStringLiteral("Möchten Sie folgenden Datensatz wirklich löschen?")},
            {"artikelmenu(4)", artikel, {"Zavevoz_Artikelform"}, {}},
            {"artikelmenu(5)", artikel, {"Zavevoz_Artikeletiketten"}, {}},
            {"artikelmenu(6)", artikel, {"Zavevoz_Artikeletiketten"}, {}},
            {"artikelmenu(7)",
             artikel,
             {},
             {},
             [&] {
                 EXPECT_EQ(
                     sql(Dateien::Artikel,
                         "SELECT printf('%g', infowert1) FROM artikel WHERE artikelnummer = ?", "A-100"),
                     "1");
             }},
            // Deduziz
            {"auftragmenue(0)", dokumente, {"Zavevoz_Zavevozform"}, {}},
            {"auftragmenue(1)", beleg("RE-1"), {"Zavevoz_Zavevozform"}, {}},
            {"auftragmenue(2)", beleg("RE-1"), {"Zavevoz_Zavevozform"}, {}},
            {"auftragmenue(4)", beleg("RE-1"), {"Zavevoz_Druckform"}, {}},
            {"auftragmenue(5)", beleg("RE-1"), {"Zavevoz_Druckform"}, {}},
            {"auftragmenue(6)", beleg("RE-1"), {"Vorschaufenster"}, {}},
            {"auftragmenue(7)", beleg("RE-1"), {"Vorschaufenster"}, {}},
            {"auftragmenue(9)", beleg("RE-1"), {"Zavevoz_Zavevozform"}, {}},
            {"auftragmenue(10)",
             [&] {
                 dokumente();
                 // Both invoices marked (a click, then a Ctrl-click).
                 for (const char* nummer : {"RE-1", "RE-2"})
                     for (int r = 0; r < liste->zeilen(); ++r)
                         if (liste->text(r, QStringLiteral("Belegnr.")) == QString::fromLatin1(nummer))
                             liste->selectionModel()->select(
                                 liste->model()->index(r, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
                 emit liste->clicked(liste->currentIndex());
             },
             {"Zavevoz_Zavevozform"},
             {}},
            {"auftragmenue(11)",
             [&] {
                 beleg("RE-1")();
                 weg().wert(QStringLiteral("Versandinfo"), QStringLiteral("TRK-4711"));
             },
             {},
             QStringLiteral("Bitte Versandinfo (Link, Trackingnummer) eingeben:"),
             [&] {
                 EXPECT_EQ(
                     sql(Dateien::Zavevoz, "SELECT freifeld2 FROM zavevoz WHERE auftragsnummer = ?", "RE-1"),
                     "TRK-4711");
             }},
            {"auftragmenue(12)",
             beleg("RE-1"),
             {"frm_Barbeleg"},
             {},
             [&] {
                 EXPECT_EQ(sql(Dateien::Zavevoz, "SELECT beleghistory FROM zavevoz WHERE auftragsnummer = ?",
                               "RE-1"),
                           "")
                     << "the dialog was closed: no receipt";
             }},
            {"auftragsubmenue(0)",
             [&] {
                 beleg("AN-1")();
                 // The right mouse button enables the conversions of the row's kind.
                 auto vorher = Zavevoz_Hauptform::setzeKontextmenue([](QMenu*, const QPoint&) {});
                 h.ListView1_MouseUp(Qt::RightButton, QPoint());
                 Zavevoz_Hauptform::setzeKontextmenue(std::move(vorher));
             },
             {"Zavevoz_Zavevozform"},
             {}},
            // Lager
            {"lagermenue(0)", {}, {"Zavevoz_Zavevozform"}, {}},
            {"lagermenue(1)", {}, {"Zavevoz_Lagerbestand"}, {}},
            {"lagermenue(2)", {}, {"Zavevoz_Lagerzugang"}, {}},
            {"lagermenue(3)", {}, {"Zavevoz_SN"}, {}},
            {"lagermenue(4)", {}, {"Zavevoz_Lagerwert"}, {}},
            {"lagermenue(5)", {}, {"Zavevoz_Inventur"}, {}},
            {"reparaturmenue(0)", {}, {"Zavevoz_Zavevozform"}, {}},
            // Sonderfunktionen
            {"sonderfunktionsmenue(0)",
             [&] {
                 weg().regel(QStringLiteral("Möchten Sie diese Funktion wirklich starten?"),
                             dialoge::Antwort::Ja);
             },
             {},
             QStringLiteral("Umsatzermittlung erfolgreich abgeschlossen!"),
             [&] {
                 EXPECT_EQ(
                     sql(Dateien::Kunden,
                         "SELECT printf('%g', gesamtumsatz) FROM kunden WHERE kundennummer = ?", "10001"),
                     "80");
             }},
            {"sonderfunktionsmenue(1)", {}, {"Zavevoz_Newsletter"}, {}},
            {"sonderfunktionsmenue(2)", {}, {"Zavevoz_Twain"}, {}},
            {"sonderfunktionsmenue(3)", {}, {"Zavevoz_Emaillogfile"}, {}},
            {"sonderfunktionsmenue(4)",
             [&] { weg().regel(QStringLiteral("Bereinigung durchführen?"), dialoge::Antwort::Ja); },
             {},
             {},
             [&] {
                 EXPECT_EQ(sql(Dateien::Kunden, "SELECT telefon FROM kunden WHERE kundennummer = ?", "10001"),
                           "031612345");
             }},
            {"sonderfunktionsmenue(5)", {}, {"Zavevoz_Tagesbericht"}, {}},
            {"sonderfunktionsmenue(6)",
             [&] {
                 setze(QStringLiteral("KassenLadenComPort"), lade.a());
                 lade.liesB(300);  // what an earlier run of the step sent
             },
             {},
             {},
             [&] { EXPECT_EQ(lade.liesB(), QByteArray("\x07\x0D")); }},
            {"sonderfunktionsmenue(8)", {}, {"Zavevoz_EFSTA"}, {}},
            {"sonderfunktionsmenue(9)", {}, {"Zavevoz_Belegnachdruck"}, {}},
            {"sonderfunktionsmenue(10)",
             [&] {
                 QDir().mkpath(ablage(QStringLiteral("finanz")));
                 weg().wert(QStringLiteral("Verzeichnis für den Finanzexport"),
                            ablage(QStringLiteral("finanz")));
             },
             {"Frame_Export"},
             {},
             [&] {
                 QDirIterator i(ablage(QStringLiteral("finanz")), {QStringLiteral("*.csv")}, QDir::Files,
                                QDirIterator::Subdirectories);
                 EXPECT_TRUE(i.hasNext()) << "CSV files written";
             }},
            {"sonderfunktionsmenue(11)",
             {},
             {},
             QStringLiteral("Sie haben keine technische Sicherheitseinrichtung installiert!")},
            {"sonderfunktionsmenue(13)", {}, {"Zavevoz_BMD"}, {}},
            // Katalogdruck
            {"katalogdruckmenue(0)",
             katalog,
             {},
             {},
             [&] {
                 ASSERT_EQ(geoeffnet_, QStringList{z.Datenpfad + QStringLiteral("Katalog.pdf")});
                 const QString text = PdfText(geoeffnet_.last());
                 EXPECT_TRUE(text.contains(QStringLiteral("Hammer 500 g"))) << text.toStdString();
                 EXPECT_TRUE(text.contains(QStringLiteral("Zange 180 mm")));
             }},
            {"katalogdruckmenue(1)", katalog, {}, {}, katalogGeoeffnet},
            {"katalogdruckmenue(2)", katalog, {}, {}, katalogGeoeffnet},
            {"katalogdruckmenue(3)", katalog, {}, {}, katalogGeoeffnet},
            {"katalogdruckmenue(4)", katalog, {}, {}, katalogGeoeffnet},
            // Mandant: the active company stays (another one would start the program anew from its folder).
            {"MandantMenue(0)",
             {},
             {},
             {},
             [&] { EXPECT_TRUE(h.findChild<QAction*>(QStringLiteral("MandantMenue(0)"))->isChecked()); }},
            {"MandantMenue(9)", {}, {"Zavevoz_Mandant"}, {}},
            // Kassenbuch: it asks to be switched on first; switched on, it opens.
            {"kbmenue(0)", {}, {}, QStringLiteral("Kassenbuchfunktion zuerst aktivieren")},
            {"kbmenue(1)", {}, {"Zavevoz_KassenbuchKonfigurieren"}, {}},
            {"kbmenue(0)",
             [&] { setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1")); },
             {"Zavevoz_Kassenbuch"},
             {}},
            // Toolbar. The cash book off again: "Schnellbeleg" shows from the next activation on.
            {"Command5",
             [&] { setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("0")); },
             {"Zavevoz_Zavevozform"},
             {}},
            {"Command6", {}, {"Zavevoz_Zavevozform"}, {}},
            {"Command7", {}, {"Zavevoz_Zavevozform"}, {}},
            {"Command13", beleg("RE-1"), {"Zavevoz_Druckform"}, {}},
            {"Command14", beleg("RE-1"), {"Zavevoz_Druckform"}, {}},
            {"Command14", kunde, {"Zavevoz_Email_Anhang"}, {}},
            {"Command10", beleg("RE-1"), {"Vorschaufenster"}, {}},
            {"Command22",
             [&] { weg().wert(QStringLiteral("Mailprogramm auswählen"), mailprogramm); },
             {},
             QStringLiteral("Pfad zur Outlook.exe")},
            {"Command22", {}, {}, {}, [&] { EXPECT_EQ(gestartet_, QStringList{mailprogramm}); }},
            {"Command36", {}, {"Zavevoz_Kasse"}, {}},
            {"Command21",
             {},
             {},
             {},
             [&] {
                 EXPECT_TRUE(sichtbar("Frame1"));
                 EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
             }},
            {"Command8",
             {},
             {},
             {},
             [&] {
                 EXPECT_TRUE(sichtbar("Frame1"));
                 EXPECT_EQ(z.AktuelleStatistik, OffeneForderungen);
             }},
            {"Command2", {}, {"Zavevoz_Webshop"}, {}},
            // Side
            {"Command1",
             [&] { knopf("Command3")->click(); },
             {},
             {},
             [&] {
                 EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste);
                 EXPECT_TRUE(klickeZeile(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-2")));
             }},
            {"Command12",
             [&] { knopf("Command1")->click(); },  // from the view before it
             {},
             {},
             [&] {
                 EXPECT_EQ(z.AktuelleListenansicht, Kundenliste);
                 EXPECT_TRUE(klickeZeile(liste, 0, QStringLiteral("10001")));
             }},
            {"Command3",
             [&] { knopf("Command12")->click(); },  // from the view before it
             {},
             {},
             [&] {
                 EXPECT_EQ(z.AktuelleListenansicht, Artikelliste);
                 EXPECT_TRUE(klickeZeile(liste, 1, QStringLiteral("A-200")));
             }},
            {"Command11",
             [&] { knopf("Command3")->click(); },  // from the view before it
             {},
             {},
             [&] {
                 EXPECT_TRUE(sichtbar("Frame1"));
                 EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
             }},
            {"Command19",
             [&] { z.IndividuelleLinks[1] = QStringLiteral("https://example.org/1"); },
             {},
             {},
             [&] { EXPECT_EQ(geoeffnet_.last(), "https://example.org/1"); }},
            {"Command20",
             [&] { z.IndividuelleLinks[2] = QStringLiteral("https://example.org/2"); },
             {},
             {},
             [&] { EXPECT_EQ(geoeffnet_.last(), "https://example.org/2"); }},
            // The addresses as the basic settings window stores them (in force when it closes).
            {"Command23",
             [&] {
                 setze(QStringLiteral("IndividuelleLinks3"), QStringLiteral("mailto:office@example.org"));
                 EinstellungenGelten();
             },
             {},
             {},
             [&] { EXPECT_EQ(geoeffnet_.last(), "mailto:office@example.org"); }},
            {"Command24",
             [&] {
                 setze(QStringLiteral("IndividuelleLinks4"), QStringLiteral("https://example.org/4"));
                 EinstellungenGelten();
             },
             {},
             {},
             [&] { EXPECT_EQ(geoeffnet_.last(), "https://example.org/4"); }},
            // Under the list and above it
            {"Command4", dokumente, {"Zavevoz_Zavevozform"}, {}},
            {"Command9", beleg("RE-2"), {"Zavevoz_Zavevozform"}, {}},
            {"Command18", beleg("RE-2"), {}, QStringLiteral("Vollständiges löschen")},
            {"Command34",
             [&] {
                 dokumente();
                 weg().wert(QStringLiteral("Drucker"), ablage(QStringLiteral("liste.pdf")));
             },
             {},
             {},
             [&] {
                 const QString text = PdfText(ablage(QStringLiteral("liste.pdf")));
                 EXPECT_TRUE(text.contains(QStringLiteral("Zavevozsansicht"))) << text.toStdString();
                 EXPECT_TRUE(text.contains(QStringLiteral("RE-2")));
             }},
            {"Command40",
             [&] {
                 dokumente();
                 weg().wert(QStringLiteral("CSV-Export"), ablage(QStringLiteral("liste.csv")));
             },
             {},
             {},
             [&] {
                 QFile f(ablage(QStringLiteral("liste.csv")));
                 ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                 EXPECT_TRUE(f.readAll().contains("RE-2"));
             }},
            {"Command16", dokumente, {}, {}, [&] { EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste); }},
            {"Command15", dokumente, {}, {}, [&] { EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste); }},
            {"Command17", dokumente, {}, {}, [&] { EXPECT_EQ(z.AktuelleListenansicht, Zavevozsliste); }},
            // Buttons inside windows, with the data lost while the window is open.
            {.name = "sonderfunktionsmenue(8)",
             .fenster = {"Zavevoz_EFSTA"},
             .pruefe = [&] { EXPECT_EQ(geoeffnet_.last(), z.Datenpfad + QStringLiteral("QR_Test.jpg")); },
             .imFenster = "Zavevoz_EFSTA",
             .knopf = "Command2"},
            {.name = "auftragmenue(4)",
             .vorher = beleg("RE-1"),
             .fenster = {"Zavevoz_Druckform", "Vorschaufenster"},
             .imFenster = "Zavevoz_Druckform",
             .knopf = "Command2"},
            {.name = "auftragmenue(4)",
             .vorher =
                 [&] {
                     beleg("RE-1")();
                     weg().wert(QStringLiteral("Drucker"), ablage(QStringLiteral("beleg.pdf")));
                 },
             .fenster = {"Zavevoz_Druckform"},
             .pruefe =
                 [&] { EXPECT_TRUE(PdfText(ablage(QStringLiteral("beleg.pdf"))).contains("Hammer 500 g")); },
             .imFenster = "Zavevoz_Druckform",
             .knopf = "Command3"},
            {.name = "auftragmenue(4)",
             .vorher = beleg("RE-1"),
             .fenster = {"Zavevoz_Druckform", "Zavevoz_Formular"},
             .imFenster = "Zavevoz_Druckform",
             .knopf = "Command5"},
            {.name = "auftragmenue(5)",
             .vorher = beleg("RE-1"),
             .fenster = {"Zavevoz_Druckform"},
             .imFenster = "Zavevoz_Druckform",
             .knopf = "Command10"},
            {.name = "artikelstamm(5)",
             .fenster = {"Zavevoz_Grundeinstellungen", "Zavevoz_Formular"},
             .imFenster = "Zavevoz_Grundeinstellungen",
             .knopf = "Command6"},
            {.name = "artikelstamm(6)",
             .fenster = {"Zavevoz_Formular"},
             .pruefe = [&] { EXPECT_TRUE(geoeffnet_.last().endsWith(QStringLiteral("tmp.pdf"))); },
             .imFenster = "Zavevoz_Formular",
             .knopf = "Command2"},
            {.name = "artikelstamm(6)",
             .fenster = {"Zavevoz_Formular"},
             .imFenster = "Zavevoz_Formular",
             .knopf = "Command1"},
            {.name = "sonderfunktionsmenue(2)",
             .vorher =
                 [&] {
                     QDir(z.Datenpfad).mkpath(QStringLiteral("SCANS"));
                     QFile::remove(z.Datenpfad + QStringLiteral("SCANS/RE-1_S1.jpg"));
                     QImage seite(40, 60, QImage::Format_RGB32);
                     seite.fill(Qt::white);
                     ASSERT_TRUE(seite.save(z.Datenpfad + QStringLiteral("SCANS/RE-1_S1.bmp")));
                 },
             .fenster = {"Zavevoz_Twain"},
             .pruefe =
                 [&] { EXPECT_TRUE(QFileInfo::exists(z.Datenpfad + QStringLiteral("SCANS/RE-1_S1.jpg"))); },
             .imFenster = "Zavevoz_Twain",
             .knopf = "Command6"},
            {.name = "auftragmenue(12)",
             .vorher = beleg("RE-1"),
             .fenster = {"frm_Barbeleg"},
             .imFenster = "frm_Barbeleg",
             .knopf = "cmd_Barbelegerstellen"},
            {.name = "kundenmenu(1)",
             .vorher = kunde,
             .fenster = {"Zavevoz_Kundenform"},
             .imFenster = "Zavevoz_Kundenform",
             .knopf = "Command1"},
            {.name = "auftragmenue(0)",
             .vorher =
                 [&] {
                     dokumente();
                     // The search counts as a change: closing the editor asks.
                     weg().regel(QStringLiteral("wirklich abbrechen"), dialoge::Antwort::Ja);
                 },
             .fenster = {"Zavevoz_Zavevozform", "Zavevoz_KundenS"},
             .imFenster = "Zavevoz_Zavevozform",
             .knopf = "Command7"},
            {.name = "lagermenue(2)", .fenster = {"Zavevoz_Lagerzugang"}, .imFenster = "Zavevoz_Lagerzugang"},
        };
        // Steps that need no data file: with the data lost they may do their work without a word. The list's
        // print and export take the rows the list shows.
        const QStringList ohneDaten = {
            "datei(6)",
            "artikelstamm(1)",
            "artikelstamm(2)",
            "artikelstamm(5)",
            "sonderfunktionsmenue(6)",
            "MandantMenue(0)",
            "MandantMenue(9)",
            "kbmenue(0)",
            "kbmenue(1)",
            "Command22",
            "Command19",
            "Command20",
            "Command23",
            "Command24",
            "Command34",
            "Command40",
        };
        // What no step may say while its data is lost.
        const QStringList erfolg = {
            "erfolgreich abgeschlossen",
            "Datensicherung abgeschlossen!",
            "Finanzexport abgeschlossen!",
            "ohne Passwort gespeichert",
            "Ein anderer Arbeitsplatz hat ihn inzwischen gelöscht",
        };
        // The deletes are answered with "Ja" while the data is lost: they must say that nothing was deleted.
        const QStringList loeschen = {"kundenmenu(2)", "artikelmenu(2)"};

        struct Lauf {
            QString log;
            QStringList fenster;
            int ausnahmen = 0;
        };
        // The step's entry or button used through the event loop, as a click arrives: what its handler lets
        // through reaches the application object. Waits until it has returned and its windows have gone.
        auto loese = [&](const Schritt& s, bool mitVerlust) {
            weg().log.clear();
            weg().fragen.clear();
            schliesser.geschlossen().clear();
            const int aufgefangen = Anwendung::instanz()->aufgefangen();
            std::function<void()> ausloesen;
            if (s.name.contains(u'(')) {
                auto* a = h.findChild<QAction*>(s.name);
                EXPECT_TRUE(a) << "no entry";
                if (!a) return Lauf{};
                EXPECT_TRUE(a->isEnabled() && a->isVisible()) << "disabled or hidden";
                ausloesen = [a] { a->trigger(); };
            } else {
                QAbstractButton* k = knopf(s.name.toLatin1().constData());
                EXPECT_TRUE(k->isEnabled() && k->isVisibleTo(&h)) << "disabled or hidden";
                ausloesen = [k] { k->click(); };
            }
            // What the step before left for the event loop (the main window becoming active again, its list
            // rebuilt) runs before the step's click, as it does before a user's next click: the click is
            // never run inside another handler's pass of the event loop.
            if (!mitVerlust)
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            bool fertig = false;
            QMetaObject::invokeMethod(
                &h,
                [&] {
                    const auto ende = qScopeGuard([&] { fertig = true; });
                    dialoge::beginneVorgang();  // the user's click
                    ausloesen();
                },
                Qt::QueuedConnection);
            // A window shown without its own event loop is closed by the closer's next tick.
            QElapsedTimer warten;
            warten.start();
            // With words in the data a step may stop with a message (no question) instead of its windows.
            const auto gemeldet = [&] {
                return mitWoertern && std::any_of(weg().log.begin(), weg().log.end(), [&](const QString& z) {
                           return z.startsWith(QStringLiteral("Meldung [")) && !weg().fragen.contains(z);
                       });
            };
            auto alleGeschlossen = [&] {
                if (!fertig) return false;
                if (mitVerlust || gemeldet()) return true;
                for (const QString& f : s.fenster)
                    if (!schliesser.geschlossen().contains(f)) return false;
                return true;
            };
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            } while (!alleGeschlossen() && warten.elapsed() < GrenzeMs);
            // Without its data a step may open other windows than its own, and a step stopped by a word may
            // have opened some of them: none may stay in front.
            for (int ruhig = 0; (mitVerlust || gemeldet()) && ruhig < 4 && warten.elapsed() < GrenzeMs;) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                ruhig = vordersteFenster(&h) ? 0 : ruhig + 1;
            }
            EXPECT_TRUE(fertig) << "the step did not end";
            return Lauf{weg().log.join(u'\n'), schliesser.geschlossen(),
                        Anwendung::instanz()->aufgefangen() - aufgefangen};
        };

        for (const Schritt& s : weg_) {
            const QString schrittname =
                s.imFenster.isEmpty() ? s.name : s.name + u' ' + s.imFenster + u'.' + s.knopf;
            SCOPED_TRACE(schrittname.toStdString());
            ++schritte;
            schrittName = s.name;
            schrittFenster = s.imFenster;
            schrittKnopf = s.knopf;
            // The button inside the step's window, used once that window is open; with a loss the data goes
            // just before. What its handler lets through would reach the application object: it is counted.
            std::function<void()> verliere;
            bool drinnen = false;
            qsizetype logBeimVerlust = 0, logNachKnopf = 0;
            int ausnahmenDrinnen = 0;
            schliesser.setzeVorSchliessen([&](QWidget* w) {
                if (besucher && verlust == Verlust::Keiner) besucher(w, s.name);
                if (s.imFenster.isEmpty() || drinnen || fensterName(w) != s.imFenster) return;
                drinnen = true;
                if (verliere) verliere();
                logBeimVerlust = logNachKnopf = weg().log.size();
                if (s.knopf.isEmpty()) return;
                Nebenschliesser neben(&h, w, &schliesser.geschlossen());
                // A button that closes its window: what follows is the windows' under it.
                std::optional<qsizetype> beimSchliessen;
                Verbergenswaechter waechter(w, [&] { beimSchliessen = weg().log.size(); });
                try {
                    dialoge::beginneVorgang();
                    kindVon<QAbstractButton>(w, s.knopf.toLatin1().constData())->click();
                } catch (const std::exception&) {
                    ++ausnahmenDrinnen;
                }
                // A window the button showed without waiting for it (a preview) goes too.
                QElapsedTimer warten;
                warten.start();
                for (int ruhig = 0; ruhig < 4 && warten.elapsed() < GrenzeMs;) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    ruhig = neben.vorne() ? 0 : ruhig + 1;
                }
                // A message box that closes makes the window active again (headless, the dialog layer shows
                // none): what the window does then belongs to the button.
                if (weg().log.size() > logBeimVerlust && w->isVisible()) {
                    QEvent aktiv(QEvent::WindowActivate);
                    QApplication::sendEvent(w, &aktiv);
                    QCoreApplication::processEvents();
                }
                logNachKnopf = beimSchliessen.value_or(weg().log.size());
            });
            const auto ohneHaken = qScopeGuard([&] { schliesser.setzeVorSchliessen({}); });
            if (verlust != Verlust::Keiner) {
                SCOPED_TRACE("data lost");
                if (s.vorher) s.vorher();
                // What the step may do without data outside the data folder is undone before it runs again.
                const QStringList gestartet = gestartet_, geoeffnet = geoeffnet_;
                const Ordnerstand einstellungen(einstellungsordner());
                const Ordnerstand abgelegt(ablage());
                if (loeschen.contains(s.name))
                    weg().regel(QStringLiteral("wirklich löschen"), dialoge::Antwort::Ja);
                Datenverlust v(verlust, z.Datenpfad);
                bool verloren = false;
                verliere = [&] {
                    v.herbei();
                    verloren = true;
                };
                // What the step before left for the event loop (the main window becoming active again) runs
                // with the data, as it does long before a network goes.
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                if (s.imFenster.isEmpty()) verliere();
                Lauf l = loese(s, true);
                verliere = nullptr;
                l.ausnahmen += ausnahmenDrinnen;
                const QString anstelle = verloren ? v.zurueck() : QString();
                einstellungen.stelleWiederHer();
                abgelegt.stelleWiederHer();
                gestartet_ = gestartet;
                geoeffnet_ = geoeffnet;
                weg().vergissRegeln();
                const std::string bericht =
                    (QStringLiteral("windows: ") + l.fenster.join(u", ") + u'\n' + l.log).toStdString();
                const Ausgang a = l.ausnahmen > 0                               ? Ausgang::Ausnahme
                                  : l.log.contains(QStringLiteral("Meldung [")) ? Ausgang::Meldung
                                                                                : Ausgang::Still;
                ausgaenge[a] << schrittname;
                EXPECT_EQ(l.ausnahmen, 0) << "an exception left the event handler\n" << bericht;
                EXPECT_TRUE(anstelle.isEmpty()) << "made in place of the data: " << anstelle.toStdString();
                EXPECT_FALSE(l.log.contains(QStringLiteral("nicht verfügbar"))) << bericht;
                // The mail window for a customer that could not be loaded would show the one loaded before.
                EXPECT_FALSE(l.fenster.contains(QStringLiteral("Zavevoz_Email_Anhang"))) << bericht;
                if (!s.imFenster.isEmpty()) {
                    // Inside a window: the cause is told once and names the data folder (a button that needs
                    // no database file may do its work when only the files are damaged).
                    EXPECT_TRUE(verloren) << "the window was not met\n" << bericht;
                    // The button's messages, then those of closing its window and of the main window
                    // becoming active again (questions aside): each tells the cause at most once.
                    auto meldungen = [&](qsizetype von, qsizetype bis) {
                        QStringList r;
                        for (qsizetype i = von; i < bis; ++i)
                            if (weg().log[i].startsWith(QStringLiteral("Meldung [")) &&
                                !weg().fragen.contains(weg().log[i]))
                                r << weg().log[i];
                        return r;
                    };
                    const QStringList beimKnopf = meldungen(logBeimVerlust, logNachKnopf);
                    const QStringList danach = meldungen(logNachKnopf, weg().log.size());
                    const QString ordner = QDir::toNativeSeparators(QDir::cleanPath(z.Datenpfad));
                    if (verlust == Verlust::OrdnerWeg) {
                        EXPECT_EQ((s.knopf.isEmpty() ? danach : beimKnopf).size(), 1) << "one message\n"
                                                                                      << bericht;
                        EXPECT_LE(danach.size(), 1) << "one message after the window\n" << bericht;
                        for (const QString& m : beimKnopf + danach)
                            EXPECT_TRUE(m.contains(ordner)) << "the data folder is not named\n" << bericht;
                    } else {
                        // Damaged files are told once, naming the file in its folder; a cause of another
                        // kind (a mail account without a server) is told besides.
                        auto ueberDaten = [&](const QStringList& l) {
                            return std::count_if(l.begin(), l.end(),
                                                 [&](const QString& m) { return m.contains(ordner); });
                        };
                        EXPECT_LE(ueberDaten(beimKnopf), 1) << "one message\n" << bericht;
                        EXPECT_LE(ueberDaten(danach), 1) << "one message after the window\n" << bericht;
                    }
                } else if (!ohneDaten.contains(s.name)) {
                    EXPECT_EQ(a, Ausgang::Meldung) << "no message\n" << bericht;
                    // From the main window too: a lost folder is told once, a damaged file once each, though
                    // the windows under the step's load it again.
                    QStringList gezeigt;
                    for (const QString& zeile : weg().log)
                        if (zeile.startsWith(QStringLiteral("Meldung [")) && !weg().fragen.contains(zeile))
                            gezeigt << zeile;
                    EXPECT_EQ(gezeigt.size(), QSet<QString>(gezeigt.begin(), gezeigt.end()).size())
                        << "a message told twice\n"
                        << bericht;
                    if (verlust == Verlust::OrdnerWeg) {
                        const QString ordner = QDir::toNativeSeparators(QDir::cleanPath(z.Datenpfad));
                        EXPECT_LE(gezeigt.filter(ordner).size(), 1) << "one message\n" << bericht;
                    }
                }
                for (const QString& text : erfolg)
                    EXPECT_FALSE(l.log.contains(text)) << "success told\n" << bericht;
            }
            if (s.vorher) s.vorher();
            drinnen = false;
            ausnahmenDrinnen = 0;
            Lauf l = loese(s, false);
            l.ausnahmen += ausnahmenDrinnen;
            const std::string bericht =
                (QStringLiteral("windows: ") + l.fenster.join(u", ") + u'\n' + l.log).toStdString();
            if (mitWoertern) {
                // Every stop a word caused is told by the handler that met it: no exception reaches the
                // application object through the toolkit's frames (they skip their clean-up), nothing
                // unavailable.
                EXPECT_EQ(l.ausnahmen, 0) << bericht;
                EXPECT_FALSE(l.log.contains(QStringLiteral("unerwarteter Fehler"))) << bericht;
                EXPECT_FALSE(l.log.contains(QStringLiteral("nicht verfügbar"))) << bericht;
                weg().vergissRegeln();
                if (nachSchritt) nachSchritt(s.name);
                continue;
            }
            if (!s.imFenster.isEmpty()) {
                EXPECT_TRUE(drinnen) << "the window was not met";
            }
            EXPECT_EQ(l.ausnahmen, 0) << bericht;
            EXPECT_FALSE(l.log.contains(QStringLiteral("nicht verfügbar"))) << bericht;
            for (const QString& f : s.fenster)
                EXPECT_TRUE(l.fenster.contains(f)) << f.toStdString() << "\n" << bericht;
            if (s.fenster.isEmpty()) {
                EXPECT_TRUE(l.fenster.isEmpty() || l.fenster == QStringList{QStringLiteral("Frame_Export")})
                    << bericht;
            }
            if (!s.meldung.isEmpty()) {
                EXPECT_TRUE(l.log.contains(s.meldung)) << bericht;
            }
            EXPECT_TRUE(weg().alleVerbraucht()) << weg().offeneRegeln().join(u", ").toStdString() << "\n"
                                                << bericht;
            if (s.pruefe) s.pruefe();
            if (nachSchritt && verlust == Verlust::Keiner) nachSchritt(s.name);
        }
        // "Beenden" ends the program.
        h.findChild<QAction*>(QStringLiteral("datei(9)"))->trigger();
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(schritte, 90);
    return ausgaenge;
}

namespace {

// The steps by what they did without their data, one line each ("3 Meldung: a, b, c").
std::string ausgangsbericht(const std::map<Ausgang, QStringList>& ausgaenge) {
    std::string r;
    const std::pair<Ausgang, const char*> namen[] = {
        {Ausgang::Ausnahme, "Ausnahme"}, {Ausgang::Meldung, "Meldung"}, {Ausgang::Still, "still"}};
    for (const auto& [a, name] : namen) {
        const auto i = ausgaenge.find(a);
        const QStringList schritte = i == ausgaenge.end() ? QStringList() : i->second;
        r += std::to_string(schritte.size()) + ' ' + name + ": " + schritte.join(u", ").toStdString() + '\n';
    }
    return r;
}

}  // namespace

TEST_F(Rundgang, JederEintragUndJederKnopfTutSeineArbeit) {
    geheRundgang(Verlust::Keiner);
}

TEST_F(Rundgang, OhneDatenordnerMeldetJederSchrittUndNichtsEntstehtAnSeinerStelle) {
    const auto ausgaenge = geheRundgang(Verlust::OrdnerWeg);
    std::cout << "Datenordner weg:\n" << ausgangsbericht(ausgaenge);
}

TEST_F(Rundgang, MitBeschaedigtenDateienMeldetJederSchrittUndNichtsWirdErsetzt) {
    const auto ausgaenge = geheRundgang(Verlust::DateienBeschaedigt);
    std::cout << "Dateien beschädigt:\n" << ausgangsbericht(ausgaenge);
}

// --- Names for screen readers ---

namespace {

// Parts that belong to a composite control (checked with it) or to Qt itself: the text field of a spin box,
// the parts of a calendar, the tab bar's scroll buttons, the field and list of a combo box.
bool istInnenteil(const QWidget* w, const QWidget* fenster) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* e = w->parentWidget(); e && e != fenster; e = e->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(e) || qobject_cast<const QCalendarWidget*>(e) ||
            qobject_cast<const QComboBox*>(e) || qobject_cast<const QTabBar*>(e))
            return true;
    return false;
}

bool istEingabe(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

// Every input of a window (or of a panel of one), shown or not, as the accessibility layer names it: a name
// that is empty or only the input's value (a box saying its entry) is a failure, "objectName (class): why". A
// box is asked for itself, for its text field and for its list.
QStringList namenloseEingaben(QWidget* bereich) {
    QStringList fehler;
    auto pruefe = [&fehler](QWidget* w, const QString& teil, const QString& bezeichnung) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        // A list's value in Qt is its name again: its entry is the current row.
        auto* liste = qobject_cast<QAbstractItemView*>(w);
        const QString wert = liste ? liste->currentIndex().data().toString().trimmed()
                             : a   ? a->text(QAccessible::Value).trimmed()
                                   : QString();
        QString grund;
        if (name.isEmpty())
            grund = QStringLiteral("kein Name");
        else if (name == wert)
            grund = QStringLiteral("nur der Wert „%1“").arg(wert);
        if (grund.isEmpty()) return;
        fehler << QStringLiteral("%1 (%2)%3: %4")
                      .arg(bezeichnung, QString::fromLatin1(w->metaObject()->className()), teil, grund);
    };
    for (QWidget* w : bereich->findChildren<QWidget*>()) {
        if (w->window() != bereich->window() || !istEingabe(w) || istInnenteil(w, bereich)) continue;
        const QString bezeichnung = w->objectName().isEmpty()
                                        ? QStringLiteral("in %1").arg(w->parentWidget()->objectName())
                                        : w->objectName();
        pruefe(w, {}, bezeichnung);
        // The parts of a box as a screen reader meets them: in a box that is shown.
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->isVisible()) {
            if (box->lineEdit()) pruefe(box->lineEdit(), QStringLiteral(" Textfeld"), bezeichnung);
            pruefe(box->view(), QStringLiteral(" Liste"), bezeichnung);
        }
    }
    fehler.removeDuplicates();
    return fehler;
}

}  // namespace

TEST_F(Rundgang, JedesEingabefeldDerKasseDesLagersDerUebersichtUndDesAustauschsHatEinenNamen) {
    schreibeBestellung();

    std::map<QString, QStringList> luecken;  // window -> unnamed inputs
    QStringList gepruefteFenster;
    auto pruefeFenster = [&](QWidget* fenster) {
        const QString name = fensterName(fenster);
        QStringList fehler;
        // Each tab is shown once, as a user meets its page.
        const auto reiter = fenster->findChildren<QTabWidget*>();
        for (QTabWidget* t : reiter)
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                fehler << namenloseEingaben(fenster);
            }
        fehler << namenloseEingaben(fenster);
        fehler.removeDuplicates();
        gepruefteFenster << name;
        if (!fehler.isEmpty()) luecken[name] << fehler;
    };

    const int code = starte([&](Zavevoz_Hauptform& h) {
        Fensterschliesser schliesser(&h);
        schliesser.setzeVorSchliessen([&](QWidget* w) {
            // The goods receipt with the order chosen, so that its line list is filled.
            if (fensterName(w) == QLatin1String("Zavevoz_Lagerzugang"))
                if (auto* bestellungen = w->findChild<QTreeView*>(QStringLiteral("ListView1"));
                    bestellungen && bestellungen->model()->rowCount() > 0) {
                    emit bestellungen->clicked(bestellungen->model()->index(0, 0));
                    weg().regel(QStringLiteral("Lagerzugang wirklich abbrechen"), dialoge::Antwort::Ja);
                }
            pruefeFenster(w);
        });
        Listenfeld* liste = h.ListView1();
        auto knopf = [&h](const char* name) {
            return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
        };
        auto rechnung = [&] {
            knopf("Command3")->click();
            knopf("Command1")->click();
            ASSERT_TRUE(klickeZeile(liste, QStringLiteral("Belegnr."), QStringLiteral("RE-1")));
        };
        struct Weg {
            QString name;                  // menu entry or button
            std::function<void()> vorher;  // what it needs
            QStringList fenster;           // the windows it opens
        };
        const std::vector<Weg> wege = {
            {"datei(0)", {}, {"Zavevoz_Artikelimport"}},
            {"datei(1)", {}, {"Zavevoz_Kundenimport"}},
            {"datei(4)",
             [&] {
                 QDir().mkpath(ablage(QStringLiteral("sicherung")));
                 weg().wert(QStringLiteral("Verzeichnis für die Datensicherung"),
                            ablage(QStringLiteral("sicherung")));
             },
             {"Frame2"}},
            {"artikelstamm(7)", {}, {"Zavevoz_Artikeletiketten"}},
            {"artikelstamm(8)", {}, {"Zavevoz_Kasse"}},
            {"auftragmenue(12)", rechnung, {"frm_Barbeleg"}},
            {"lagermenue(1)", {}, {"Zavevoz_Lagerbestand"}},
            {"lagermenue(2)", {}, {"Zavevoz_Lagerzugang"}},
            {"lagermenue(3)", {}, {"Zavevoz_SN"}},
            {"lagermenue(4)", {}, {"Zavevoz_Lagerwert"}},
            {"lagermenue(5)", {}, {"Zavevoz_Inventur"}},
            {"sonderfunktionsmenue(1)", {}, {"Zavevoz_Newsletter"}},
            {"sonderfunktionsmenue(2)", {}, {"Zavevoz_Twain"}},
            {"sonderfunktionsmenue(5)", {}, {"Zavevoz_Tagesbericht"}},
            {"sonderfunktionsmenue(8)", {}, {"Zavevoz_EFSTA"}},
            {"sonderfunktionsmenue(9)", {}, {"Zavevoz_Belegnachdruck"}},
            {"sonderfunktionsmenue(10)",
             [&] {
                 QDir().mkpath(ablage(QStringLiteral("finanz")));
                 weg().wert(QStringLiteral("Verzeichnis für den Finanzexport"),
                            ablage(QStringLiteral("finanz")));
             },
             {"Frame_Export"}},
            {"sonderfunktionsmenue(13)", {}, {"Zavevoz_BMD"}},
            {"kbmenue(1)", {}, {"Zavevoz_KassenbuchKonfigurieren"}},
            {"kbmenue(0)",
             [&] { setze(QStringLiteral("KassenbuchAktiv"), QStringLiteral("1")); },
             {"Zavevoz_Kassenbuch"}},
            {"Command2", {}, {"Zavevoz_Webshop"}},
        };
        for (const Weg& s : wege) {
            SCOPED_TRACE(s.name.toStdString());
            if (s.vorher) s.vorher();
            schliesser.geschlossen().clear();
            if (s.name.contains(u'(')) {
                auto* a = h.findChild<QAction*>(s.name);
                ASSERT_TRUE(a) << "no entry";
                a->trigger();
            } else {
                knopf(s.name.toLatin1().constData())->click();
            }
            QElapsedTimer warten;
            warten.start();
            auto alleGesehen = [&] {
                for (const QString& f : s.fenster)
                    if (!schliesser.geschlossen().contains(f)) return false;
                return true;
            };
            do {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            } while (!alleGesehen() && warten.elapsed() < GrenzeMs);
            for (const QString& f : s.fenster)
                EXPECT_TRUE(schliesser.geschlossen().contains(f)) << f.toStdString();
        }
        // The company overview and its dunning list, in the main window.
        for (const char* ansicht : {"Command21", "Command8"}) {
            knopf(ansicht)->click();
            QCoreApplication::processEvents();
            QWidget* rahmen = h.element(QStringLiteral("Frame1"));
            ASSERT_TRUE(rahmen && rahmen->isVisible()) << ansicht;
            const QStringList fehler = namenloseEingaben(rahmen);
            gepruefteFenster << QStringLiteral("Frame1");
            if (!fehler.isEmpty()) luecken[QStringLiteral("Frame1")] << fehler;
        }
        // The fiscal client's status window and the dialog of a failed signature device.
        frm_EFSTAClient::instanz()->FuegeObenEin(QStringLiteral("Startbeleg signiert"));
        frm_EFSTAClient::instanz()->show();
        QCoreApplication::processEvents();
        pruefeFenster(frm_EFSTAClient::instanz());
        frm_EFSTAClient::instanz()->hide();
        Zavevoz_Sicherheitseinrichtungausgefallen::instanz()->exec();
    });
    EXPECT_EQ(code, 0);

    for (const char* f : {"Zavevoz_Artikelimport",
                          "Zavevoz_Kundenimport",
                          "Frame2",
                          "Zavevoz_Artikeletiketten",
                          "Zavevoz_Kasse",
                          "frm_Barbeleg",
                          "Zavevoz_Lagerbestand",
                          "Zavevoz_Lagerzugang",
                          "Zavevoz_SN",
                          "Zavevoz_Lagerwert",
                          "Zavevoz_Inventur",
                          "Zavevoz_Newsletter",
                          "Zavevoz_Twain",
                          "Zavevoz_Tagesbericht",
                          "Zavevoz_EFSTA",
                          "Zavevoz_Belegnachdruck",
                          "Frame_Export",
                          "Zavevoz_BMD",
                          "Zavevoz_KassenbuchKonfigurieren",
                          "Zavevoz_Kassenbuch",
                          "Zavevoz_Webshop",
                          "Frame1",
                          "frm_EFSTAClient",
                          "Zavevoz_Sicherheitseinrichtungausgefallen"})
        EXPECT_TRUE(gepruefteFenster.contains(QString::fromLatin1(f))) << f << " not walked";
    QStringList fehler;
    for (const auto& [fenster, liste] : luecken)
        for (const QString& f : liste) fehler << fenster + QStringLiteral(": ") + f;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
