// Every action of the main window on the record chosen in its lists (a document, a customer, an article),
// with that record deleted by another workstation after the user chose it: the action tells so ("gelöscht",
// "nicht mehr vorhanden", "nicht gefunden") before any window opens for it, and does nothing with it. The
// sweep finds the actions from the window: every entry of the record menus of each view, the list's buttons,
// Enter and a double-click in the list. Each runs twice from the same files: with the record stored, to see
// whether it acts on the chosen record (a window opened for it, a message naming it), then with it deleted.
#include <QAbstractButton>
#include <QMenu>
#include <QTimer>

#include "core/listenwahl.h"
#include "platform/datenbank.h"
#include "rundgang.h"
#include "support/listenbedienung.h"

using namespace programmtest;

namespace geloeschtesaetze {

// A view of the main window, the record the sweep chooses in it and how another workstation deletes it.
struct Ansicht {
    const char* name;
    std::function<void(Zavevoz_Hauptform&)> zeige;
    std::function<bool(Zavevoz_Hauptform&)> waehle;  // a click on the record's row; false: no such row
    QString schluessel;
    QString datei;
    QStringList loeschen;  // statements of the other workstation, the key bound to each
    QStringList menues;
    QStringList knoepfe;
};

// Every data file of the folder by its bytes, written back as it was (the program holds no file open between
// its operations).
class Dateistand {
  public:
    explicit Dateistand(const QString& ordner) {
        for (const QFileInfo& f : QDir(ordner).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files)) {
            QFile d(f.filePath());
            if (d.open(QIODevice::ReadOnly)) dateien_[f.filePath()] = d.readAll();
        }
    }
    void stelleWiederHer() const {
        for (const auto& [pfad, bytes] : dateien_) {
            QFile d(pfad);
            if (d.open(QIODevice::WriteOnly | QIODevice::Truncate)) d.write(bytes);
        }
    }

  private:
    std::map<QString, QByteArray> dateien_;
};

QAbstractButton* knopf(Zavevoz_Hauptform& h, const char* name) {
    return static_cast<QAbstractButton*>(h.element(QString::fromLatin1(name)));
}

void warte(int runden = 6) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What a road did: the windows that opened (noted with the record they were opened for) and the dialogs.
struct Verlauf {
    QStringList fenster;
    QStringList dialoge;
    QString text() const { return (fenster + dialoge).join(QStringLiteral(" | ")); }
};

// The records a window opened now works on: the chosen ones of the shared state and the working records.
QString bearbeitet() {
    const auto& z = zustand();
    return QStringList{z.GewaehlteZavevozsnummer, z.GewaehlteKundennummer, z.GewaehlteArtikelnummer,
                       std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer,
                       std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].auftragsnummer}
        .join(u' ');
}

Verlauf fuehreAus(Zavevoz_Hauptform& h, Wegdialoge& weg, const std::function<void()>& ausloesen) {
    Verlauf a;
    std::set<QWidget*> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) offen.insert(w);
    auto schliesse = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &h || !w->isVisible() || offen.count(w) || w->inherits("QMenu") || !w->isWindow())
                continue;
            a.fenster << QStringLiteral("Fenster %1 für %2").arg(fensterName(w), bearbeitet());
            offen.insert(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    };
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, schliesse);
    takt.start();
    const qsizetype vorher = weg.log.size();
    // A user's action of its own, as a click or key begins one (its messages are told anew).
    dialoge::beginneVorgang();
    ausloesen();
    warte();
    schliesse();
    a.dialoge = weg.log.mid(vorher);
    return a;
}

bool sagtGeloescht(const QString& text) {
    for (const char* wort : {"gelöscht", "nicht mehr vorhanden", "nicht gefunden"})
        if (text.contains(QString::fromUtf8(wort))) return true;
    return false;
}

}  // namespace geloeschtesaetze

namespace gs = geloeschtesaetze;

TEST_F(Rundgang, AktionAufAnderswoGeloeschtemSatzSagtEsVorJedemFenster) {
    const std::vector<gs::Ansicht> ansichten = {
        {"Dokumente",
         [](Zavevoz_Hauptform& h) {
             gs::knopf(h, "Command3")->click();
             gs::knopf(h, "Command1")->click();
         },
         [](Zavevoz_Hauptform& h) {
             return klickeZeile(h.ListView1(), QStringLiteral("Belegnr."), QStringLiteral("RE-1"));
         },
         "RE-1",
         Dateien::Zavevoz,
         {"DELETE FROM zavevoz WHERE auftragsnummer = ?", "DELETE FROM artikel WHERE auftragsnummer = ?"},
         {"auftragmenue", "auftragsubmenue"},
         {"Command9", "Command14", "Command22"}},
        {"Kunden",
         [](Zavevoz_Hauptform& h) {
             gs::knopf(h, "Command1")->click();
             gs::knopf(h, "Command12")->click();
         },
         [](Zavevoz_Hauptform& h) { return klickeZeile(h.ListView1(), 0, QStringLiteral("10001")); },
         "10001",
         Dateien::Kunden,
         {"DELETE FROM kunden WHERE kundennummer = ?"},
         {"kundenmenu"},
         {"Command9", "Command14", "Command18"}},
        {"Artikel",
         [](Zavevoz_Hauptform& h) {
             gs::knopf(h, "Command1")->click();
             zustand().Sortierspalte = QStringLiteral("Artikelnummer");
             zustand().SortierungAbsteigend = 0;
             gs::knopf(h, "Command3")->click();
         },
         [](Zavevoz_Hauptform& h) { return klickeZeile(h.ListView1(), 1, QStringLiteral("A-100")); },
         "A-100",
         Dateien::Artikel,
         {"DELETE FROM artikel WHERE artikelnummer = ?"},
         {"artikelmenu"},
         {"Command9", "Command18"}},
    };
    QStringList fehler, gesehen;
    starte([&](Zavevoz_Hauptform& h) {
        // The files as they are before each road, put back after it.
        const gs::Dateistand anfang(zustand().Datenpfad);
        for (const gs::Ansicht& a : ansichten) {
            struct Weg {
                QString name;
                std::function<void()> tun;
            };
            std::vector<Weg> wege;
            for (const QString& m : a.menues) {
                auto* menue = h.findChild<QMenu*>(m);
                if (!menue) {
                    fehler << QStringLiteral("kein Menü ") + m;
                    continue;
                }
                for (QAction* e : menue->actions()) {
                    if (e->isSeparator() || e->menu()) continue;
                    const QString objekt = e->objectName();
                    wege.push_back({QStringLiteral("Menü ") + e->text().remove(u'&'), [&h, objekt, m] {
                                        auto* eintrag = h.findChild<QAction*>(objekt);
                                        auto* menue = h.findChild<QMenu*>(m);
                                        if (eintrag && eintrag->isEnabled() && eintrag->isVisible() &&
                                            menue && menue->menuAction()->isEnabled())
                                            eintrag->trigger();
                                    }});
                }
            }
            // A button as a user clicks it: once the window has enabled it for the row chosen.
            for (const QString& k : a.knoepfe)
                wege.push_back({k, [&h, k] {
                                    auto* b = gs::knopf(h, k.toLatin1().constData());
                                    QElapsedTimer t;
                                    t.start();
                                    while (b && !b->isEnabled() && t.elapsed() < 2000)
                                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                                    if (b && b->isEnabled()) b->click();
                                }});
            wege.push_back({QStringLiteral("Enter"), [&h] {
                                listenbedienung::taste(h.ListView1(), Qt::Key_Return, QStringLiteral("\r"));
                            }});
            wege.push_back({QStringLiteral("Doppelklick"), [&h] {
                                const int z = GewaehlteZeile(h.ListView1());
                                if (z >= 0) listenbedienung::doppelklicke(h.ListView1(), z);
                            }});
            for (const Weg& w : wege) {
                const QString wo = QStringLiteral("%1/%2").arg(QString::fromLatin1(a.name), w.name);
                gs::Verlauf mit, ohne;
                for (const bool geloescht : {false, true}) {
                    anfang.stelleWiederHer();
                    a.zeige(h);
                    gs::warte();
                    if (!a.waehle(h)) {
                        fehler << wo + QStringLiteral(": keine Zeile ") + a.schluessel;
                        break;
                    }
                    gs::warte(2);
                    if (geloescht) {
                        datenbank::Verbindung v = OeffneDatenbank(a.datei);
                        for (const QString& sql : a.loeschen) v.fuehreAus(sql, {a.schluessel});
                    }
                    // A user who goes on: questions answered "Ja", inputs with their proposal.
                    weg().weiter = Wegdialoge::Weiter{ablage(QStringLiteral("gibt-es-nicht.png")), ablage()};
                    (geloescht ? ohne : mit) = gs::fuehreAus(h, weg(), w.tun);
                    weg().weiter.reset();
                    weg().vergissRegeln();
                }
                // An action that only refuses (the record's kind takes no such step) refuses alike without
                // the record: it does nothing with it either way.
                const bool nurAbgelehnt =
                    mit.fenster.isEmpty() && ohne.fenster.isEmpty() && mit.text() == ohne.text();
                const bool handelt = mit.text().contains(a.schluessel) && !nurAbgelehnt;
                if (handelt) gesehen << wo;
                QStringList fuer;
                for (const QString& f : ohne.fenster)
                    if (f.contains(a.schluessel)) fuer << f;
                if (!fuer.isEmpty())
                    fehler
                        << QStringLiteral("%1: ein Fenster für den gelöschten Satz: %2").arg(wo, ohne.text());
                else if (handelt && !gs::sagtGeloescht(ohne.dialoge.join(u'\n')))
                    fehler << QStringLiteral(
                                  "%1: sagt nicht, dass der Satz gelöscht ist: „%2“ (mit ihm: „%3“)")
                                  .arg(wo, ohne.text(), mit.text());
            }
        }
        anfang.stelleWiederHer();
    });
    std::cout << "Wege auf dem gewählten Satz (" << gesehen.size() << "):\n  "
              << gesehen.join(QStringLiteral("\n  ")).toStdString() << "\n";
    // The roads of the cases are among them.
    for (const char* weg :
         {"Kunden/Command14", "Kunden/Menü Kunde bearbeiten ...", "Artikel/Command9", "Dokumente/Command9"})
        EXPECT_TRUE(gesehen.contains(QString::fromUtf8(weg))) << weg;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// A customer without an address, a copy typed in the mail-link window, "Email senden": the mail program gets
// the link with the copy only ("mailto:?cc=…"), as the window builds it.
TEST_F(Rundgang, MaillinkMitNurEinerKopieWirdGeoeffnet) {
    KundeSatz k;
    k.kundennummer = QStringLiteral("10002");
    k.firma = QStringLiteral("Ohne Adresse KG");
    k.nachname = QStringLiteral("Ohne");
    speichereKunden({k});
    starte([&](Zavevoz_Hauptform& h) {
        gs::knopf(h, "Command1")->click();
        gs::knopf(h, "Command12")->click();
        gs::warte();
        ASSERT_TRUE(klickeZeile(h.ListView1(), 0, QStringLiteral("10002")));
        Fensterarbeit mail(&h, QStringLiteral("Zavevoz_Email_Anhang"), [](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("versand@firma.at"));
            w->findChild<QAbstractButton*>(QStringLiteral("Command10"))->click();
        });
        gs::knopf(h, "Command14")->click();
        gs::warte();
        EXPECT_TRUE(mail.getan());
    });
    EXPECT_EQ(geoeffnet_, QStringList{"mailto:?cc=versand@firma.at"}) << weg().log.join(u'\n').toStdString();
}
