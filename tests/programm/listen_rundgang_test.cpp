// Every list of every window acts on the row the user sees chosen. The walk through the whole program
// (rundgang_test.cpp) opens every window; this sweep meets every item view in them, and in the windows opened
// from inside them (the pick dialogs, opened from the order editor), and proves for each, from a table that
// names its actions: after a click on row A, then Down, type-ahead, or a rebuild and Tab into the list, each
// action acts on the row the list shows chosen, and on nothing when the list shows none. A list the table
// does not name fails the sweep, as does a table entry the walk never meets. Actions that would change data
// answer their question with "Nein" or put back what they changed; windows they would open are replaced by
// recorders of what they were handed. Besides the actions the table names, every entry of the menus that act
// on the list's records (the window's record menus and the list's context menu) is triggered after every way:
// an enabled entry must act on the row the list shows chosen, never do nothing or say that nothing is chosen
// while a row shows chosen. One more way takes the mark of the row chosen in the other list of the window (a
// Ctrl-click there): the list keeps its own row, and its actions act on it.
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

#include "core/listenwahl.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/artikelstuecklistenseite.h"
#include "masterdata/stueckliste.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "register/zavevoz_kasse.h"
#include "rundgang.h"
#include "stock/dokumentenscan.h"
#include "stock/zavevoz_lagerzugang.h"
#include "support/listenbedienung.h"

using namespace programmtest;
using namespace listenbedienung;

namespace {

// How the highlight moves after a click on row A: to row B (Down, type-ahead, Tab into the list, a
// right-click on B, Down and then the Delete key or a double-click below the rows, which change nothing), to
// no row (a Ctrl-click on A), or where the list shows it (a real rebuild as the user makes one, Page Down,
// Home after a click on B, End).
enum class Weg {
    Runter,
    Tippen,
    Tab,
    Nichts,
    Rechtsklick,
    Neuaufbau,
    BildRunter,
    Pos1,
    Ende,
    Entf,
    UntenDoppelklick,
    AndereListe
};

const char* name(Weg w) {
    switch (w) {
        case Weg::Runter:
            return "Runter";
        case Weg::Tippen:
            return "Tippen";
        case Weg::Tab:
            return "Tab";
        case Weg::Nichts:
            return "Strg-Klick";
        case Weg::Rechtsklick:
            return "Rechtsklick";
        case Weg::Neuaufbau:
            return "Neuaufbau";
        case Weg::BildRunter:
            return "Bild runter";
        case Weg::Pos1:
            return "Pos1";
        case Weg::Ende:
            return "Ende";
        case Weg::Entf:
            return "Entf";
        case Weg::UntenDoppelklick:
            return "Doppelklick unter den Zeilen";
        case Weg::AndereListe:
            return "Strg-Klick in der anderen Liste";
    }
    return "";
}

struct Lauf;

// An action on a list: does it and tells what it acted on (the numbers handed to the windows it opens, the
// questions and messages it shows); "" when nothing.
struct Aktion {
    QString name;
    std::function<QString(Lauf&)> tun;
    bool nieEtwas = false;  // acts on no row by design (a customer row dragged out)
    // An entry of a menu (Aus: it was off): acts on the row shown chosen, may act on no row of its own (a new
    // record), never does nothing or says nothing is chosen while a row shows chosen.
    bool menue = false;
};

// What a menu entry gives back when it is off.
const QString Aus = QStringLiteral("<aus>");

// One list of one window, as the table names it.
struct Eintrag {
    QString fenster, liste;  // window and list (objectName)
    QString was;             // what its rows are
    std::vector<Aktion> aktionen = {};
    // No action of the list acts on a row: why (the list is shown only, or acts on all its rows).
    QString ohneZeilenaktion = {};
    // Makes the rows the sweep needs, once before it (e.g. a search); false: not yet (a later visit of the
    // window has them).
    std::function<bool(Lauf&)> vorbereiten = {};
    // Before each run: the list as the user finds it (a panel shown again).
    std::function<void(Lauf&)> jeLauf = {};
    // The record of a row, as the actions name it (default: the text of its first cell that shows).
    std::function<QString(Lauf&, int)> schluessel = {};
    int a = 0, b = 1;  // row A clicked, row B (the row after it)
    std::function<void(Lauf&)> aufraeumen = {};
    // What the actions act on while no row is chosen, when that is a record too (a group list: all groups).
    QString ohneWahl = {};
    // The list is rebuilt only where no row can be acted on: why the sweep leaves out the rebuild and Tab.
    QString keinNeuaufbau = {};
    // A real rebuild as the user makes it (a search, a filter, another view); default: a click on the header
    // of the first column shown (sorting).
    std::function<void(Lauf&)> neuaufbau = {};
    // Its context menu does not act on its rows: why a right-click leaves the choice as it is.
    QString keinRechtsklick = {};
    // The user has no road that fills the list anew while the window is open: why.
    QString ohneNeuaufbau = {};
    // The window is opened anew for every run, from the order editor (an action closes it): see
    // `Neuoeffnung`.
    bool jeLaufNeu = false;
    // The menus (objectNames, space-separated) whose entries act on the list's records: every entry is
    // triggered after every way.
    QString menues = {};
};

struct Lauf {
    Rundgang* test;
    Wegdialoge* weg;
    QWidget* fenster;
    QAbstractItemView* liste;
    const Eintrag* eintrag;
};

// The text of a row's first cell that shows (not a check box: the cell a click chooses the row by).
QString sichtbarerText(QAbstractItemView* liste, int zeile) {
    const QAbstractItemModel* m = liste->model();
    auto* baum = qobject_cast<QTreeView*>(liste);
    for (int s = 0; s < m->columnCount(liste->rootIndex()); ++s) {
        const QModelIndex i = m->index(zeile, s, liste->rootIndex());
        const bool kaestchen =
            (m->flags(i) & Qt::ItemIsUserCheckable) && i.data(Qt::CheckStateRole).isValid();
        if ((baum && (baum->isColumnHidden(s) || baum->columnWidth(s) < 4)) || kaestchen) continue;
        return i.data().toString();
    }
    return {};
}

QString schluessel(Lauf& l, int zeile) {
    return l.eintrag->schluessel ? l.eintrag->schluessel(l, zeile) : sichtbarerText(l.liste, zeile);
}

// The row the list shows chosen to the eye: its current row while highlighted; -1 when none.
int sichtbarGewaehlt(QAbstractItemView* liste) {
    const QModelIndex i = liste->currentIndex();
    return i.isValid() && liste->selectionModel()->isRowSelected(i.row(), i.parent()) ? i.row() : -1;
}

void warte(int runden = 4) {
    for (int i = 0; i < runden; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs `ausloesen` with the windows it would open replaced by recorders of what they are handed; returns that
// and the dialogs it showed (questions with their default answer, "Nein"), joined by " | ".
QString aufgezeichnet(Lauf& l, const std::function<void()>& ausloesen) {
    QStringList r;
    auto merke = [&r](const QString& was) { r << was; };
    OeffnerErsatz e1(OeffneZavevozform(),
                     [&] { merke(QStringLiteral("Beleg ") + zustand().GewaehlteZavevozsnummer); });
    OeffnerErsatz e2(OeffneKundenform(),
                     [&] { merke(QStringLiteral("Kunde ") + zustand().GewaehlteKundennummer); });
    OeffnerErsatz e3(OeffneArtikelform(),
                     [&] { merke(QStringLiteral("Artikel ") + zustand().GewaehlteArtikelnummer); });
    OeffnerErsatz e4(OeffneArtikeletiketten(),
                     [&] { merke(QStringLiteral("Etiketten ") + zustand().GewaehlteArtikelnummer); });
    OeffnerErsatz e5(OeffneDruckform(),
                     [&] { merke(QStringLiteral("Druck ") + zustand().GewaehlteZavevozsnummer); });
    OeffnerErsatz e6(GibZavevozAus(), [&](NummernkreisSatz&, QString& nummer, qint16&, qint16&) {
        merke(QStringLiteral("Ausgabe ") + nummer + QStringLiteral(" Formular ") +
              zustand().GewaehltesFormular + u'|');
    });
    OeffnerErsatz e7(OeffneMaillink(), [&] {
        merke(QStringLiteral("Mail ") +
              std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer);
    });
    OeffnerErsatz e8(StarteKatalog(), [] {});
    OeffnerErsatz e9(ZeichneKatalogArtikelMitBildern(),
                     [&] { merke(QStringLiteral("Katalog ") + zustand().KatalogArtikelnummer); });
    OeffnerErsatz e10(BeendeKatalog(), [] { return false; });
    OeffnerErsatz e11(OeffneWarengruppenform(), [&] { merke(QStringLiteral("Warengruppen")); });
    OeffnerErsatz e12(OeffneBarbeleg(), [&] {
        merke(QStringLiteral("Barbeleg ") + zustand().BarbelegZavevozsnummer);
        zustand().BarbelegAbgebrochen = Wahr;
    });
    // Any other window the action opens is noted by its name and closed again.
    std::set<QWidget*> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) offen.insert(w);
    auto schliesse = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || offen.count(w) || w->inherits("QMenu") || !w->isWindow()) continue;
            r << QStringLiteral("Fenster ") + fensterName(w);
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
    const qsizetype vorher = l.weg->log.size();
    ausloesen();
    warte();
    schliesse();
    for (qsizetype i = vorher; i < l.weg->log.size(); ++i) r << l.weg->log[i];
    return r.join(QStringLiteral(" | "));
}

// A list's action through a button of its window.
Aktion knopf(const QString& beschriftung, const char* objekt) {
    return {beschriftung, [objekt](Lauf& l) {
                return aufgezeichnet(l, [&] {
                    auto* k = l.fenster->findChild<QAbstractButton*>(QString::fromLatin1(objekt));
                    EXPECT_NE(k, nullptr) << objekt;
                    if (k && k->isEnabled()) k->click();
                });
            }};
}
// Through an entry of the window's menus.
Aktion eintrag(const QString& beschriftung, const char* objekt) {
    return {beschriftung, [objekt](Lauf& l) {
                return aufgezeichnet(l, [&] {
                    auto* a = l.fenster->findChild<QAction*>(QString::fromLatin1(objekt));
                    EXPECT_NE(a, nullptr) << objekt;
                    if (a && a->isEnabled()) a->trigger();
                });
            }};
}
// Enter in the list.
Aktion enter() {
    return {QStringLiteral("Enter"), [](Lauf& l) {
                return aufgezeichnet(l, [&] { taste(l.liste, Qt::Key_Return, QStringLiteral("\r")); });
            }};
}
// A double-click on the row the list shows chosen (a double-click elsewhere chooses its own row first).
Aktion doppelklick() {
    return {QStringLiteral("Doppelklick"), [](Lauf& l) {
                const int zeile = sichtbarGewaehlt(l.liste);
                return aufgezeichnet(l, [&] {
                    if (zeile >= 0) doppelklicke(l.liste, zeile);
                });
            }};
}

}  // namespace

namespace {

// The text of a row's cell in the column of that caption.
QString spalte(QAbstractItemView* liste, int zeile, const QString& beschriftung) {
    const QAbstractItemModel* m = liste->model();
    for (int s = 0; s < m->columnCount(liste->rootIndex()); ++s)
        if (m->headerData(s, Qt::Horizontal).toString() == beschriftung)
            return m->index(zeile, s, liste->rootIndex()).data().toString();
    ADD_FAILURE() << "keine Spalte " << beschriftung.toStdString();
    return {};
}
std::function<QString(Lauf&, int)> nachSpalte(const char* beschriftung) {
    return [beschriftung](Lauf& l, int zeile) {
        return spalte(l.liste, zeile, QString::fromUtf8(beschriftung));
    };
}

template <class T>
T* kind(QWidget* fenster, const char* name) {
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// What the window shows for its chosen row (a box that follows the list, a shared value): the list's choice
// is the action.
Aktion angezeigt(const QString& name, std::function<QString(Lauf&)> wert) {
    return {name, [wert = std::move(wert)](Lauf& l) { return aufgezeichnet(l, [] {}) + wert(l); }};
}
Aktion feld(const QString& name, const char* objekt) {
    return angezeigt(name, [objekt](Lauf& l) { return kind<QLineEdit>(l.fenster, objekt)->text(); });
}

// The positions of an array as "article quantity price" per used slot, to tell which one an action changed.
template <class Liste>
QStringList stand(const Liste& positionen, int bis) {
    QStringList r;
    for (int i = 1; i <= bis; ++i) {
        const auto& p = positionen[std::size_t(i)];
        r << QStringLiteral("%1 %2 %3").arg(p.artikelnummer).arg(ZahlVon(p.menge)).arg(p.dbPosition);
    }
    return r;
}
// The article numbers of the slots an action changed (`vorher` against now).
template <class Liste>
QString geaendert(const QStringList& vorher, const Liste& positionen, const QStringList& nummern) {
    const QStringList danach = stand(positionen, int(vorher.size()));
    QStringList r;
    for (int i = 0; i < vorher.size(); ++i)
        if (vorher[i] != danach[i]) r << nummern[i];
    return r.join(u' ');
}

Zavevoz_Hauptform* haupt = nullptr;

QAbstractButton* hauptknopf(const char* name) {
    return static_cast<QAbstractButton*>(haupt->element(QString::fromLatin1(name)));
}

}  // namespace

namespace {

// --- The main window's lists (the hook before the first step) ---

Aktion ziehen(bool nieEtwas = false) {
    return {QStringLiteral("Herausziehen"),
            [](Lauf& l) { return aufgezeichnet(l, [] { haupt->ListView1_OLECompleteDrag(); }); }, nieEtwas};
}

std::vector<Eintrag> hauptfensterlisten() {
    return {
        {.fenster = "Zavevoz_Hauptform",
         .liste = "ListView1#Belege",
         .was = "Belege der Dokumentansicht",
         .aktionen = {eintrag("Deduziz bearbeiten ...", "auftragmenue(1)"),
                      eintrag("Deduziz anzeigen (Druckvorschau)", "auftragmenue(6)"),
                      knopf("bearbeiten", "Command9"), enter(), doppelklick(), ziehen()},
         .jeLauf =
             [](Lauf&) {
                 hauptknopf("Command3")->click();
                 hauptknopf("Command1")->click();
             },
         .schluessel = nachSpalte("Belegnr."),
         .menues = "auftragmenue auftragsubmenue"},
        {.fenster = "Zavevoz_Hauptform",
         .liste = "ListView1#Kunden",
         .was = "Kunden der Kundenansicht",
         .aktionen = {eintrag("Kunde bearbeiten ...", "kundenmenu(1)"),
                      eintrag("Kunde löschen ...", "kundenmenu(2)"), knopf("löschen", "Command18"),
                      knopf("Email Versand", "Command14"), enter(), doppelklick(), ziehen(true)},
         .jeLauf =
             [](Lauf&) {
                 hauptknopf("Command1")->click();
                 hauptknopf("Command12")->click();
             },
         .schluessel = [](Lauf& l, int zeile) { return static_cast<Listenfeld*>(l.liste)->text(zeile); },
         .menues = "kundenmenu"},
        {.fenster = "Zavevoz_Hauptform",
         .liste = "ListView1#Artikel",
         .was = "Artikel der Artikelansicht (nach Artikelnummer sortiert)",
         .aktionen = {eintrag("Artikel bearbeiten ...", "artikelmenu(1)"),
                      eintrag("Artikel löschen ...", "artikelmenu(2)"),
                      eintrag("Labeldruck / Etikettendruck", "artikelmenu(5)"),
                      knopf("bearbeiten", "Command9"), knopf("löschen", "Command18"), enter(), doppelklick(),
                      ziehen()},
         .jeLauf =
             [](Lauf&) {
                 hauptknopf("Command1")->click();
                 zustand().Sortierspalte = QStringLiteral("Artikelnummer");
                 zustand().SortierungAbsteigend = 0;
                 hauptknopf("Command3")->click();
                 // Sorted by number as the user chooses it in the sort box: no group headings.
                 auto* sortierung = haupt->findChild<Kombinationsfeld*>(QStringLiteral("Combo3"));
                 sortierung->setCurrentIndex(sortierung->findText(QStringLiteral("Artikelnummer")));
                 emit sortierung->geklickt();
             },
         .schluessel = [](Lauf& l, int zeile) { return static_cast<Listenfeld*>(l.liste)->text(zeile, 1); },
         .menues = "artikelmenu"},
        {.fenster = "Zavevoz_Hauptform",
         .liste = "ListView3",
         .was = "Belege des gewählten Kunden (in der Dokumentansicht: die Positionen, nur zum Ansehen)",
         .aktionen = {eintrag("Deduziz bearbeiten ...", "auftragmenue(1)"),
                      eintrag("Deduziz anzeigen (Druckvorschau)", "auftragmenue(6)"), enter(), doppelklick()},
         .jeLauf =
             [](Lauf& l) {
                 hauptknopf("Command1")->click();
                 hauptknopf("Command12")->click();
                 ASSERT_TRUE(klickeZeile(haupt->ListView1(), 0, QStringLiteral("10001")));
                 l.liste = haupt->ListView3();
             },
         .schluessel = [](Lauf& l, int zeile) { return static_cast<Listenfeld*>(l.liste)->text(zeile, 3); },
         // The customer clicked again fills the pane anew.
         .neuaufbau = [](Lauf&) { klicke(haupt->ListView1(), 0); },
         .menues = "auftragmenue auftragsubmenue"},
        {.fenster = "Zavevoz_Hauptform",
         .liste = "List3",
         .was = "Warengruppen der Artikelansicht: die Artikelliste zeigt die gewählte Gruppe",
         .aktionen = {angezeigt(QStringLiteral("Artikelliste"),
                                [](Lauf&) {
                                    // The groups of the articles listed: one, or "alle".
                                    QSet<QString> gruppen;
                                    Listenfeld* artikel = haupt->ListView1();
                                    for (int r = 0; r < artikel->zeilen(); ++r)
                                        if (artikel->text(r) != u"0")
                                            gruppen << (artikel->text(r, 1).startsWith(u'E')
                                                            ? QStringLiteral("Elektro")
                                                            : QStringLiteral("Werkzeug"));
                                    return gruppen.size() == 1 ? *gruppen.begin() : QStringLiteral("alle");
                                })},
         .jeLauf =
             [](Lauf&) {
                 hauptknopf("Command1")->click();
                 hauptknopf("Command3")->click();
             },
         .schluessel =
             [](Lauf& l, int zeile) {
                 const QString name =
                     sichtbarerText(l.liste, zeile).section(QString(10, u' '), 0, 0).trimmed();
                 return name.isEmpty() || name == u"Alle Artikel" ? QStringLiteral("alle") : name;
             },
         .a = 1,
         .b = 2,
         .ohneWahl = "alle",
         // Another view and back fills the groups anew.
         .neuaufbau =
             [](Lauf&) {
                 hauptknopf("Command1")->click();
                 hauptknopf("Command3")->click();
             },
         .keinRechtsklick = "sein Kontextmenü ist das Einstellungsmenü"},
        {.fenster = "Zavevoz_Hauptform",
         .liste = "ListView2",
         .was = "offene Forderungen der Firmenübersicht (Mahnwesen)",
         .aktionen = {knopf("Mahnen", "Command31"), enter(),
                      eintrag("Belegmenü: Deduziz bearbeiten ...", "auftragmenue(1)")},
         .jeLauf =
             [](Lauf& l) {
                 hauptknopf("Command8")->click();
                 for (auto* v : haupt->findChildren<Listenfeld*>(QStringLiteral("ListView2")))
                     if (v->isVisible()) l.liste = v;
             },
         .schluessel = nachSpalte("Belegnr."),
         // Another statistic and back.
         .neuaufbau =
             [](Lauf& l) {
                 hauptknopf("Command21")->click();
                 hauptknopf("Command8")->click();
                 for (auto* v : haupt->findChildren<Listenfeld*>(QStringLiteral("ListView2")))
                     if (v->isVisible()) l.liste = v;
             },
         .menues = "auftragmenue auftragsubmenue"},
    };
}

}  // namespace

namespace {

// A key pressed and released in a control.
void tasteIn(QWidget* w, int code, const QString& text = {}) {
    QKeyEvent druck(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
}
// A text typed into a box and Enter.
void gibEin(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    tasteIn(box, Qt::Key_Return, QStringLiteral("\r"));
    warte();
}

// The boxes of an address the postcode hits fill, kept and put back.
struct Adressfelder {
    QStringList namen;
    QStringList werte;
    void merke(QWidget* f) {
        werte.clear();
        for (const QString& n : namen) werte << f->findChild<QLineEdit*>(n)->text();
    }
    void stelleWiederHer(QWidget* f) const {
        for (int i = 0; i < namen.size(); ++i) f->findChild<QLineEdit*>(namen[i])->setText(werte[i]);
    }
};

// The postcode hits of an editor: the search typed into the postcode box shows them; Enter takes a hit into
// the boxes, which are then put back.
Eintrag plzTreffer(const char* fenster, const char* liste, const char* plzFeld, const char* ortFeld,
                   const char* landFeld, bool ort, std::function<void(Lauf&)> seite) {
    auto adresse = std::make_shared<Adressfelder>();
    adresse->namen = {QString::fromLatin1(plzFeld), QString::fromLatin1(ortFeld),
                      QString::fromLatin1(landFeld)};
    auto belegGeaendert = std::make_shared<qint16>(0);
    return {.fenster = fenster,
            .liste = liste,
            .was = ort ? "Orte der Postleitzahlsuche" : "Postleitzahlen der Postleitzahlsuche",
            // Enter takes a hit into the boxes (the click on row A took A already): what it changed there.
            .aktionen = {{QStringLiteral("Enter"),
                          [adresse, plzFeld, ortFeld](Lauf& l) {
                              auto boxen = [&] {
                                  return kind<QLineEdit>(l.fenster, plzFeld)->text() + u' ' +
                                         kind<QLineEdit>(l.fenster, ortFeld)->text();
                              };
                              const QString vorher = boxen();
                              aufgezeichnet(l, [&] { taste(l.liste, Qt::Key_Return, QStringLiteral("\r")); });
                              const QString r = boxen() == vorher ? QString() : boxen();
                              adresse->stelleWiederHer(l.fenster);
                              return r;
                          }}},
            .vorbereiten =
                [adresse, seite, belegGeaendert](Lauf& l) {
                    seite(l);
                    *belegGeaendert = zustand().BelegGeaendert;
                    adresse->merke(l.fenster);
                    return true;
                },
            .jeLauf =
                [plzFeld](Lauf& l) {
                    // Typed: the search runs from the third key; Enter shows the invoice address's lists.
                    QLineEdit* box = kind<QLineEdit>(l.fenster, plzFeld);
                    box->setFocus();
                    box->clear();
                    for (QChar c : QStringLiteral("801"))
                        tasteIn(box, Qt::Key_0 + c.digitValue(), QString(c));
                    if (!l.liste->isVisible()) tasteIn(box, Qt::Key_Return, QStringLiteral("\r"));
                    warte();
                    EXPECT_TRUE(l.liste->isVisible());
                },
            .schluessel = [](Lauf& l, int zeile) { return sichtbarerText(l.liste, zeile); },
            .aufraeumen =
                [adresse, belegGeaendert](Lauf& l) {
                    adresse->stelleWiederHer(l.fenster);
                    l.liste->hide();
                    zustand().BelegGeaendert = *belegGeaendert;
                },
            // The last digit typed again searches anew.
            .neuaufbau =
                [plzFeld](Lauf& l) {
                    QLineEdit* box = kind<QLineEdit>(l.fenster, plzFeld);
                    box->setFocus();
                    box->end(false);
                    tasteIn(box, Qt::Key_Backspace);
                    tasteIn(box, Qt::Key_1, QStringLiteral("1"));
                    // A window that hid its lists at two digits shows them again on Enter.
                    if (!l.liste->isVisible()) tasteIn(box, Qt::Key_Return, QStringLiteral("\r"));
                    warte();
                }};
}

// A pick dialog's answer after an action that closes it.
Aktion antwort(Aktion a, std::function<QString()> wert) {
    return {a.name, [tun = a.tun, wert = std::move(wert)](Lauf& l) {
                const QString r = tun(l);
                return r + QStringLiteral(" | Antwort ") + wert();
            }};
}

// The positions of the order editor, put back after an action changed them.
Aktion positionsaktion(Aktion a) {
    return {a.name, [tun = a.tun](Lauf& l) {
                auto& z = zustand();
                auto* f = static_cast<Zavevoz_Zavevozform*>(l.fenster);
                const auto positionen = z.Positionen;
                const qint16 markiert = z.BelegGeaendert;
                // A position is named by its article and quantity: two positions of one number and article
                // are told apart.
                QStringList nummern;
                for (int i = 1; i <= 20; ++i)
                    nummern << positionen[std::size_t(i)].artikelnummer + QStringLiteral(" x") +
                                   QString::number(ZahlVon(positionen[std::size_t(i)].menge));
                const QStringList vorher = stand(positionen, 20);
                const QString r = tun(l);
                const QString eintrag = f->text(QStringLiteral("Text34"))->text();
                const QString betroffen = geaendert(vorher, z.Positionen, nummern);
                if (f->el<QPushButton>(QStringLiteral("Command15"))->isEnabled()) f->Command16_Click();
                z.Positionen = positionen;
                f->ZeigeArtikelPos();
                z.BelegGeaendert = markiert;
                return r + QStringLiteral(" | geändert ") + betroffen + QStringLiteral(" | Eingabe ") +
                       eintrag;
            }};
}

// The sale lines of the register, put back after an action changed them.
Aktion kassenaktion(Aktion a) {
    return {a.name, [tun = a.tun](Lauf& l) {
                auto& z = zustand();
                auto* k = static_cast<Zavevoz_Kasse*>(l.fenster);
                const auto positionen = z.Positionen;
                QStringList nummern;
                for (int i = 1; i <= 20; ++i) nummern << positionen[std::size_t(i)].artikelnummer;
                const QStringList vorher = stand(positionen, 20);
                const QString r = tun(l);
                const QString betroffen = geaendert(vorher, z.Positionen, nummern);
                z.Positionen = positionen;
                k->ListeKassenPositionen();
                return r + QStringLiteral(" | geändert ") + betroffen;
            }};
}

}  // namespace

namespace {

const QString NurAnsehen = QStringLiteral("zeigt nur; Drucken und Export nehmen die ganze Liste");

// The tab of the window that holds the list, shown.
void zeigeSeite(Lauf& l) {
    for (auto* t : l.fenster->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count() && !l.liste->isVisible(); ++i) t->setCurrentIndex(i);
    EXPECT_TRUE(l.liste->isVisible());
}

// The page of the window that holds a control, shown.
std::function<void(Lauf&)> zeigeSeiteVon(const char* objekt) {
    return [objekt](Lauf& l) {
        QWidget* w = kind<QWidget>(l.fenster, objekt);
        for (auto* t : l.fenster->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count() && !w->isVisible(); ++i) t->setCurrentIndex(i);
        EXPECT_TRUE(w->isVisible()) << objekt;
    };
}

// The lines of a list's column, joined (what a window shows after the choice).
QString spaltenwerte(QAbstractItemView* liste, const QString& beschriftung) {
    QStringList r;
    for (int z = 0; z < liste->model()->rowCount(); ++z) r << spalte(liste, z, beschriftung);
    return r.join(u' ');
}

std::vector<Eintrag> fensterlisten() {
    std::vector<Eintrag> e = {
        // Datei
        {.fenster = "Zavevoz_Artikelimport",
         .liste = "ListView1",
         .was = "Importvorlagen (Lieferantenartikel)",
         .aktionen = {knopf("Importregel löschen", "Command9"),
                      {QStringLiteral("Enter (Vorlage öffnen)"),
                       [](Lauf& l) {
                           const QString r = aufgezeichnet(
                               l, [&] { taste(l.liste, Qt::Key_Return, QStringLiteral("\r")); });
                           const qint16 v = zustand().GewaehlteImportvorlage;
                           kind<QTabWidget>(l.fenster, "SSTab1")->setCurrentIndex(0);
                           return v ? r + QStringLiteral(" | Position %1").arg(v) : r;
                       }}},
         .jeLauf = [](Lauf& l) { kind<QTabWidget>(l.fenster, "SSTab1")->setCurrentIndex(0); },
         .schluessel =
             [](Lauf& l, int zeile) {
                 return QStringLiteral("Position ") + static_cast<Listenfeld*>(l.liste)->text(zeile);
             },
         .ohneNeuaufbau = "neu gefüllt beim Öffnen und nach dem Löschen einer Vorlage (der Aktion)"},
        {.fenster = "Zavevoz_Artikelimport",
         .liste = "List1(0)",
         .was = "Spalten der Importdatei",
         .ohneZeilenaktion = "dieselbe Analyseansicht wie im Kundenimport (importfenster), dort geprüft"},
        {.fenster = "Zavevoz_Artikelimport",
         .liste = "List1(1)",
         .was = "Werte der Musterzeile",
         .ohneZeilenaktion = "dieselbe Analyseansicht wie im Kundenimport (importfenster), dort geprüft"},
        {.fenster = "Zavevoz_Artikelimport",
         .liste = "List3(0)",
         .was = "Artikelfelder mit ihrer Zuweisung",
         .ohneZeilenaktion = "dieselbe Analyseansicht wie im Kundenimport (importfenster), dort geprüft"},
        {.fenster = "Zavevoz_Artikelimport",
         .liste = "List3(1)",
         .was = "zugewiesene Spalten",
         .ohneZeilenaktion = "dieselbe Analyseansicht wie im Kundenimport (importfenster), dort geprüft"},
        // Einstellungen
        {.fenster = "Zavevoz_Warengruppen",
         .liste = "ListView1",
         .was = "Warengruppen",
         .aktionen = {knopf("Eintrag löschen", "Command1"), feld("Kürzelfeld", "Text1")},
         .schluessel = [](Lauf& l, int zeile) { return static_cast<Listenfeld*>(l.liste)->text(zeile, 1); },
         .ohneNeuaufbau =
             "neu gefüllt durch die eigenen Felder, die die gewählte Gruppe schreiben und gewählt "
             "lassen"},
        {.fenster = "Zavevoz_Optionen",
         .liste = "ListView1",
         .was = "Musterliste der Listenschrift",
         .ohneZeilenaktion = "zeigt die Schrift nur"},
        {.fenster = "Zavevoz_Formular",
         .liste = "ListView5",
         .was = "Formularelemente",
         .aktionen = {angezeigt(
             QStringLiteral("Elementfelder"),
             [](Lauf&) { return QStringLiteral("Element %1|").arg(zustand().AktuellesFormularelement); })},
         .schluessel = [](Lauf&, int zeile) { return QStringLiteral("Element %1|").arg(zeile + 1); },
         .ohneNeuaufbau = "neu gefüllt beim Hinzufügen und Löschen eines Elements"},
        {.fenster = "Zavevoz_Kasse",
         .liste = "ListView1",
         .was = "Zeilen des Verkaufs",
         .aktionen = {kassenaktion(knopf("Position löschen", "Command3")),
                      kassenaktion(knopf("+1", "Command5")), kassenaktion(knopf("-1", "Command6")),
                      kassenaktion(knopf("Preis ändern", "Command7")), kassenaktion(enter()),
                      kassenaktion(doppelklick())},
         .vorbereiten =
             [](Lauf& l) {
                 auto* k = static_cast<Zavevoz_Kasse*>(l.fenster);
                 if (zustand().TouchtastenBearbeiten != Falsch) return false;
                 for (const char* nummer : {"A-100", "A-200"})
                     gibEin(kind<QLineEdit>(k, "Text1"), QString::fromLatin1(nummer));
                 return l.liste->model()->rowCount() == 2;
             },
         .schluessel = nachSpalte("Artikelnr."),
         .aufraeumen =
             [](Lauf& l) {
                 zustand().Positionen.leeren();
                 static_cast<Zavevoz_Kasse*>(l.fenster)->ListeKassenPositionen();
             },
         // Another article sold fills the lines anew.
         .neuaufbau = [](Lauf& l) { gibEin(kind<QLineEdit>(l.fenster, "Text1"), QStringLiteral("E-300")); }},
        // Kunde
        {.fenster = "Zavevoz_Kundenform",
         .liste = "ListView1",
         .was = "Artikel- und Auftragsdetails",
         .ohneZeilenaktion = NurAnsehen},
        {.fenster = "Zavevoz_Kundenform",
         .liste = "ListView3",
         .was = "Aufträge des Kunden",
         .ohneZeilenaktion = NurAnsehen},
        plzTreffer("Zavevoz_Kundenform", "List1", "Text10", "Text11", "Text12", false,
                   zeigeSeiteVon("Text10")),
        plzTreffer("Zavevoz_Kundenform", "List2", "Text10", "Text11", "Text12", true,
                   zeigeSeiteVon("Text10")),
        {.fenster = "Zavevoz_Kundenform",
         .liste = "List3",
         .was = "Länderkürzel der Treffer",
         .ohneZeilenaktion = "nie gezeigt"},
        plzTreffer("Zavevoz_Kundenform", "List4", "Text17", "Text3", "Text1", false, zeigeSeiteVon("Text17")),
        plzTreffer("Zavevoz_Kundenform", "List5", "Text17", "Text3", "Text1", true, zeigeSeiteVon("Text17")),
        {.fenster = "Zavevoz_Kundenform",
         .liste = "List6",
         .was = "Länderkürzel der Treffer",
         .ohneZeilenaktion = "nie gezeigt"},
        // Artikel
        {.fenster = "Zavevoz_Artikelform",
         .liste = "ListView1",
         .was = "letzte Einkäufe",
         .ohneZeilenaktion = "zeigt nur; der Einkaufspreis wird aus allen Zeilen ermittelt"},
        {.fenster = "Zavevoz_Artikelform",
         .liste = "ListView4",
         .was = "Artikelbewegungen",
         .ohneZeilenaktion = NurAnsehen},
        {.fenster = "Zavevoz_Artikelform",
         .liste = "ListView2",
         .was = "Stücklistenpositionen",
         .aktionen = {knopf("Position löschen", "Command9"), knopf("+", "Command12"),
                      knopf("-", "Command13")},
         .vorbereiten =
             [](Lauf& l) {
                 kind<QTabWidget>(l.fenster, "SSTab1")->setCurrentIndex(2);
                 return l.liste->model()->rowCount() >= 2 && l.liste->isVisible();
             },
         .schluessel =
             [](Lauf& l, int zeile) {
                 return static_cast<QTreeWidget*>(l.liste)->topLevelItem(zeile)->text(1);
             },
         .ohneNeuaufbau = "neu gefüllt nur durch die Aktionen selbst, die die geänderte Position gewählt "
                          "lassen"},
    };
    // The bill of materials' buttons change the positions: which one, then put back.
    for (Aktion& a : e.back().aktionen)
        a.tun = [tun = a.tun](Lauf& l) {
            auto& st = zustand().Stuecklistenpositionen;
            const auto vorher = st;
            const QString r = tun(l);
            QStringList betroffen;
            for (int i = 1; i <= 100; ++i)
                if (st[std::size_t(i)].menge != vorher[std::size_t(i)].menge)
                    betroffen << vorher[std::size_t(i)].artikelnummer;
            st = vorher;
            l.fenster->findChild<Artikelstuecklistenseite*>()->ZeigeStueckliste();
            return r + QStringLiteral(" | geändert ") + betroffen.join(u' ');
        };
    return e;
}

}  // namespace

namespace {

// The check marks of a list's first column.
QList<int> haken(QAbstractItemView* liste) {
    QList<int> r;
    for (int z = 0; z < liste->model()->rowCount(); ++z)
        r << liste->model()->index(z, 0).data(Qt::CheckStateRole).toInt();
    return r;
}

// The order the goods receipt shows loaded after an action: its number box and its lines.
Aktion geladen(Aktion a) {
    return {a.name, [tun = a.tun](Lauf& l) {
                const QString r = tun(l);
                return r + QStringLiteral(" | ") + kind<QLineEdit>(l.fenster, "Text1")->text() +
                       QStringLiteral(" | ") +
                       spaltenwerte(kind<Listenfeld>(l.fenster, "ListView2"), QStringLiteral("ArtikelNr"));
            }};
}

std::vector<Eintrag> fensterlisten2() {
    const QString ohneKrematorium = QStringLiteral(
        "nur mit Krematoriumsanbindung gezeigt; Enter und Doppelklick nehmen den gewählten Auftrag "
        "(Krematoriumstest)");
    std::vector<Eintrag> e = {
        // Deduziz
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "ListView1",
         .was = "Positionen des Belegs",
         .aktionen = {positionsaktion(knopf("Position löschen", "Command10")),
                      positionsaktion(knopf("Pos +", "Command12")),
                      positionsaktion(knopf("Pos -", "Command13")),
                      positionsaktion(knopf("Position bearbeiten", "Command14")), positionsaktion(enter()),
                      positionsaktion(doppelklick())},
         .vorbereiten =
             [](Lauf& l) {
                 static_cast<Zavevoz_Zavevozform*>(l.fenster)->waehleReiter(Zavevoz_Zavevozform::Positionen);
                 return l.liste->model()->rowCount() >= 3;
             },
         // Rows A and B are the two positions of the pliers at Pos 2 (1 and 4 pieces), row C the hammer.
         .schluessel =
             [](Lauf& l, int zeile) {
                 const QString menge = spalte(l.liste, zeile, QStringLiteral("Menge")).section(u' ', 0, 0);
                 return spalte(l.liste, zeile, QStringLiteral("ArtikelNr.")) + QStringLiteral(" x") +
                        QString::number(DeutscheZahl(menge).value_or(-1));
             },
         // "Verwerfen" rebuilds the list.
         .neuaufbau = [](Lauf& l) { kind<QAbstractButton>(l.fenster, "Command16")->click(); }},
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "ListView2",
         .was = "Krematoriumsaufträge",
         .ohneZeilenaktion = ohneKrematorium},
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "List1",
         .was = "Staffelpreise",
         .ohneZeilenaktion = "zeigt nur; ein Klick schließt die Liste"},
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "List2",
         .was = "Staffelmengen",
         .ohneZeilenaktion = "zeigt nur; ein Klick schließt die Liste"},
        plzTreffer("Zavevoz_Zavevozform", "List3", "Text10", "Text11", "Text12", false,
                   zeigeSeiteVon("Text10")),
        plzTreffer("Zavevoz_Zavevozform", "List4", "Text10", "Text11", "Text12", true,
                   zeigeSeiteVon("Text10")),
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "List5",
         .was = "Länderkürzel der Treffer",
         .ohneZeilenaktion = "nie gezeigt"},
        plzTreffer("Zavevoz_Zavevozform", "List6", "Text17", "Text3", "Text1", false,
                   zeigeSeiteVon("Text17")),
        plzTreffer("Zavevoz_Zavevozform", "List7", "Text17", "Text3", "Text1", true, zeigeSeiteVon("Text17")),
        {.fenster = "Zavevoz_Zavevozform",
         .liste = "List8",
         .was = "Länderkürzel der Treffer",
         .ohneZeilenaktion = "nie gezeigt"},
        {.fenster = "Zavevoz_Druckform",
         .liste = "ListView1",
         .was = "Formulare der Belegart",
         .aktionen = {knopf("Vorschau", "Command2"), knopf("Drucken", "Command3")},
         .schluessel =
             [](Lauf& l, int zeile) {
                 return QStringLiteral(" Formular ") + spalte(l.liste, zeile, QStringLiteral("Formular")) +
                        u'|';
             },
         .ohneNeuaufbau = "gefüllt beim Öffnen mit den Formularen der Belegart",
         .jeLaufNeu = true},
        // Lager
        {.fenster = "Zavevoz_Lagerbestand",
         .liste = "ListView1",
         .was = "Lagerartikel mit Haken für den Bestellvorschlag",
         .aktionen = {{QStringLiteral("Leertaste (Haken)"),
                       [](Lauf& l) {
                           const QList<int> vorher = haken(l.liste);
                           const QString r =
                               aufgezeichnet(l, [&] { taste(l.liste, Qt::Key_Space, QStringLiteral(" ")); });
                           QStringList betroffen;
                           const QList<int> danach = haken(l.liste);
                           for (int z = 0; z < vorher.size(); ++z)
                               if (vorher[z] != danach[z]) {
                                   betroffen << spalte(l.liste, z, QStringLiteral("Artikelnummer"));
                                   l.liste->model()->setData(l.liste->model()->index(z, 0), vorher[z],
                                                             Qt::CheckStateRole);
                               }
                           return r + QStringLiteral(" | Haken ") + betroffen.join(u' ');
                       }}},
         .schluessel = nachSpalte("Artikelnummer"),
         // The filter "alle Artikel".
         .neuaufbau = [](Lauf& l) { kind<QAbstractButton>(l.fenster, "Command5")->click(); }},
        {.fenster = "Zavevoz_Lagerzugang",
         .liste = "ListView1",
         .was = "offene Bestellungen: die gewählte wird geladen und gebucht",
         .aktionen = {geladen(angezeigt(QStringLiteral("Bestellnummer und Zeilen"),
                                        [](Lauf&) { return QString(); })),
                      geladen(knopf("Artikel der Bestellung anzeigen", "Command1")), geladen(enter()),
                      geladen(doppelklick())},
         .vorbereiten = [](Lauf& l) { return l.liste->model()->rowCount() >= 2; },
         .schluessel = nachSpalte("Belegnr."),
         .aufraeumen =
             [](Lauf& l) {
                 zustand().GeladeneBestellungen.leeren();
                 static_cast<Zavevoz_Lagerzugang*>(l.fenster)->ListeArtikelzugang();
             },
         .keinNeuaufbau = "neu gefüllt nur beim Öffnen (nichts geladen) und nach dem Buchen; das Nummernfeld "
                          "zeigt die geladene Bestellung"},
        {.fenster = "Zavevoz_Lagerzugang",
         .liste = "ListView2",
         .was = "Zeilen des Lagerzugangs",
         // Enter asks the quantity of the line it names.
         .aktionen = {enter()},
         .vorbereiten =
             [](Lauf& l) {
                 Listenfeld* bestellungen = kind<Listenfeld>(l.fenster, "ListView1");
                 if (bestellungen->zeilen() < 1) return false;
                 klicke(bestellungen, 0);
                 return l.liste->model()->rowCount() >= 2;
             },
         .schluessel = nachSpalte("ArtikelNr"),
         .aufraeumen =
             [](Lauf& l) {
                 zustand().GeladeneBestellungen.leeren();
                 static_cast<Zavevoz_Lagerzugang*>(l.fenster)->ListeArtikelzugang();
             },
         // Another order loaded and the first again.
         .neuaufbau =
             [](Lauf& l) {
                 klicke(kind<Listenfeld>(l.fenster, "ListView1"), 1);
                 klicke(kind<Listenfeld>(l.fenster, "ListView1"), 0);
             }},
        {.fenster = "Zavevoz_SN",
         .liste = "File1",
         .was = "Lieferscheinscans",
         .aktionen = {enter(), doppelklick()},
         .vorbereiten =
             [](Lauf& l) {
                 // The two pages the walk's data has (not images: printing one names it).
                 kind<QLineEdit>(l.fenster, "Text2")->setText(QStringLiteral("LS-"));
                 kind<QAbstractButton>(l.fenster, "Command1")->click();
                 warte();
                 return l.liste->model()->rowCount() == 2;
             },
         .schluessel = [](Lauf& l, int zeile) { return u'"' + sichtbarerText(l.liste, zeile) + u'"'; },
         // The search again.
         .neuaufbau = [](Lauf& l) { kind<QAbstractButton>(l.fenster, "Command1")->click(); }},
        {.fenster = "Zavevoz_SN",
         .liste = "ListView2",
         .was = "Fundstellen der Suche",
         .aktionen = {enter(), doppelklick()},
         .vorbereiten =
             [](Lauf& l) {
                 kind<QLineEdit>(l.fenster, "Text2")->setText(QStringLiteral("RE-"));
                 kind<QAbstractButton>(l.fenster, "Command1")->click();
                 warte();
                 return l.liste->model()->rowCount() >= 4;
             },
         // Rows A and B: the last position of RE-1, RE-2 (RE-1's three positions come first).
         .schluessel = nachSpalte("ZavevozsNr."),
         .a = 2,
         .b = 3,
         .neuaufbau = [](Lauf& l) { kind<QAbstractButton>(l.fenster, "Command1")->click(); }},
        {.fenster = "Zavevoz_Lagerwert",
         .liste = "ListView1",
         .was = "Lagerwerte",
         .ohneZeilenaktion = NurAnsehen},
        // Sonderfunktionen
        {.fenster = "Zavevoz_Twain",
         .liste = "File1",
         .was = "gescannte Seiten",
         .aktionen = {knopf("Seite drucken", "Command5"), enter(), doppelklick()},
         .vorbereiten = [](Lauf& l) { return l.liste->model()->rowCount() >= 2; },
         .schluessel = [](Lauf& l, int zeile) { return u'"' + sichtbarerText(l.liste, zeile) + u'"'; },
         .ohneNeuaufbau = "neu gefüllt nach einem Scan (Scantest), die gewählte Seite bleibt gewählt"},
        {.fenster = "Zavevoz_Tagesbericht",
         .liste = "ListView1",
         .was = "Zahlungen des Tages",
         .ohneZeilenaktion = NurAnsehen},
        {.fenster = "Zavevoz_Belegnachdruck",
         .liste = "ListView1",
         .was = "Zahlungsbelege des Tages",
         .ohneZeilenaktion =
             "im Rundgang ohne Zahlungsbelege: die gewählte Zeile füllt das Belegnummernfeld, der "
             "Nachdruck nimmt das Feld (Belegnachdrucktest)"},
        {.fenster = "Zavevoz_BMD",
         .liste = "ListView1",
         .was = "BMD-Buchungszeilen",
         .ohneZeilenaktion = NurAnsehen},
        {.fenster = "Zavevoz_Kassenbuch",
         .liste = "Listview1",
         .was = "Kassenbuch",
         .ohneZeilenaktion = NurAnsehen},
        // Mandant
        {.fenster = "Zavevoz_Mandant",
         .liste = "ListView1",
         .was = "Mandanten",
         .aktionen = {angezeigt(QStringLiteral("Felder (Bezeichnung, Datenpfad, Wechsel)"),
                                [](Lauf& l) {
                                    return QStringLiteral("ID ") +
                                           kind<QLineEdit>(l.fenster, "Text4")->text() + u'|';
                                })},
         .schluessel =
             [](Lauf& l, int zeile) {
                 return QStringLiteral("ID ") +
                        static_cast<QTreeWidget*>(l.liste)->topLevelItem(zeile)->text(0) + u'|';
             },
         .ohneNeuaufbau = "neu gefüllt beim Öffnen und nach dem Speichern, das das Fenster schließt"},
    };
    return e;
}

}  // namespace

namespace {

// A list of the basic settings: its row fills the edit fields, which then edit that record (`anzeige` shows
// its name, `bearbeitbar` is open while a record is chosen).
Eintrag grundeinstellung(const char* liste, const char* was, const char* anzeige, const char* bearbeitbar) {
    return {.fenster = "Zavevoz_Grundeinstellungen",
            .liste = liste,
            .was = was,
            .aktionen = {angezeigt(QStringLiteral("Bearbeitungsfelder"),
                                   [anzeige, bearbeitbar](Lauf& l) {
                                       if (!kind<QWidget>(l.fenster, bearbeitbar)->isEnabled())
                                           return QString();
                                       return kind<QLineEdit>(l.fenster, anzeige)->text() + u'|';
                                   })},
            .vorbereiten =
                [](Lauf& l) {
                    zeigeSeite(l);
                    return true;
                },
            .jeLauf = zeigeSeite,
            .schluessel = [](Lauf& l,
                             int zeile) { return static_cast<Listenfeld*>(l.liste)->text(zeile, 1) + u'|'; },
            .ohneNeuaufbau =
                "neu gefüllt durch die eigenen Felder, die den gewählten Eintrag schreiben und ihn "
                "gewählt lassen"};
}

// The customer import's analysis view: a file's columns assigned to a field by the menu, an assignment
// removed.
std::vector<Eintrag> importlisten(const QString& datei) {
    auto vorbereiten = [datei](Lauf& l) {
        if (kind<QListWidget>(l.fenster, "List1(0)")->count() == 0) {
            zeigeSeite(l);
            l.weg->wert(QStringLiteral("Importdatei wählen"), datei);
            kind<QAbstractButton>(l.fenster, "Command10")->click();
            kind<QAbstractButton>(l.fenster, "Command11")->click();
            warte();
        }
        zeigeSeite(l);
        return l.liste->model()->rowCount() >= 2;
    };
    // The menu key opens the assignment menu for the chosen column; its first entry assigns it to the first
    // field (put back after).
    const Aktion zuweisung = {
        QStringLiteral("Menütaste, Zuweisung an das erste Feld"), [](Lauf& l) {
            auto& zuweisungen = zustand().GeladeneImportvorlagen[0].zuweisungen;
            const auto vorher = zuweisungen;
            const QString r = aufgezeichnet(l, [&] {
                taste(l.liste, Qt::Key_Menu);
                auto* a = l.fenster->findChild<QAction*>(QStringLiteral("kundenimportmenue(0)"));
                if (a->isEnabled()) a->trigger();
            });
            const int spalte = zuweisungen[1];
            zuweisungen = vorher;
            return r + QStringLiteral(" | Spalte %1|").arg(spalte);
        }};
    auto spaltenschluessel = [](Lauf&, int zeile) { return QStringLiteral("Spalte %1|").arg(zeile + 1); };
    auto feldschluessel = [](Lauf&, int zeile) {
        return zustand().Importfeldnamen[std::size_t(zeile) + 1] + u' ';
    };
    // The file analysed again fills the lists anew.
    auto analyse = [](Lauf& l) {
        kind<QAbstractButton>(l.fenster, "Command11")->click();
        warte();
        zeigeSeite(l);
    };
    return {
        {.fenster = "Zavevoz_Kundenimport",
         .liste = "List1(0)",
         .was = "Spalten der Importdatei",
         .aktionen = {zuweisung},
         .vorbereiten = vorbereiten,
         .schluessel = spaltenschluessel,
         .neuaufbau = analyse},
        {.fenster = "Zavevoz_Kundenimport",
         .liste = "List1(1)",
         .was = "Werte der Musterzeile",
         .aktionen = {zuweisung},
         .vorbereiten = vorbereiten,
         .schluessel = spaltenschluessel,
         .neuaufbau = analyse},
        {.fenster = "Zavevoz_Kundenimport",
         .liste = "List3(0)",
         .was = "Kundenfelder mit ihrer Zuweisung",
         .aktionen = {knopf("Zuweisung löschen", "Command4")},
         .vorbereiten = vorbereiten,
         .schluessel = feldschluessel,
         .neuaufbau = analyse},
        {.fenster = "Zavevoz_Kundenimport",
         .liste = "List3(1)",
         .was = "zugewiesene Spalten",
         .aktionen = {knopf("Zuweisung löschen", "Command4")},
         .vorbereiten = vorbereiten,
         .schluessel = feldschluessel,
         .neuaufbau = analyse},
    };
}

std::vector<Eintrag> grundeinstellungslisten() {
    return {grundeinstellung("ListView1", "Nummernkreise", "Text8", "Text1"),
            grundeinstellung("ListView2", "Nebenleistungen", "Text10", "Text10"),
            grundeinstellung("ListView3", "Zahlungsbedingungen", "Text6", "Text6"),
            grundeinstellung("ListView4", "Textbausteine", "Text19", "Text19")};
}

// --- The pick dialogs, opened from the order editor ---

// An entry of the list's context menu: the menu opened on the list (at its chosen row, else its middle), the
// entry used when the menu offers it.
Aktion kontextmenue(const QString& beschriftung, const char* objekt) {
    return {beschriftung, [objekt](Lauf& l) {
                return aufgezeichnet(l, [&] {
                    const int zeile = sichtbarGewaehlt(l.liste);
                    const QPoint stelle =
                        zeile >= 0 ? mitte(l.liste, zeile) : l.liste->viewport()->rect().center();
                    emit l.liste->customContextMenuRequested(stelle);
                    auto* a = l.fenster->findChild<QAction*>(QString::fromLatin1(objekt));
                    EXPECT_NE(a, nullptr) << objekt;
                    for (auto* m : l.fenster->findChildren<QMenu*>()) m->hide();
                    if (a && a->isEnabled()) a->trigger();
                });
            }};
}

QString gruppenDerArtikelliste(QAbstractItemView* artikel) {
    QSet<QString> gruppen;
    for (int r = 0; r < artikel->model()->rowCount(); ++r) {
        const QString nummer = spalte(artikel, r, QStringLiteral("Artikelnummer"));
        if (!nummer.isEmpty())
            gruppen << (nummer.startsWith(u'E') ? QStringLiteral("Elektro") : QStringLiteral("Werkzeug"));
    }
    return gruppen.size() == 1 ? *gruppen.begin() : QStringLiteral("alle");
}

std::vector<Eintrag> auswahllisten() {
    auto kunde = [] { return zustand().GewaehlteKundennummer; };
    auto artikel = [] { return zustand().GewaehlteArtikelnummer; };
    auto baustein = [] { return zustand().GewaehlterTextbaustein.left(12); };
    return {
        {.fenster = "Zavevoz_KundenS",
         .liste = "ListView1",
         .was = "Kunden der Kundensuche",
         .aktionen = {antwort(knopf("&Ok", "Command9"), kunde), antwort(enter(), kunde),
                      antwort(doppelklick(), kunde), kontextmenue("Kunde bearbeiten ...", "kundenmenue(1)")},
         .schluessel = nachSpalte("KdNr."),
         .jeLaufNeu = true,
         .menues = "KundenMen"},
        {.fenster = "Zavevoz_ArtikelS",
         .liste = "ListView1",
         .was = "Artikel der Artikelsuche (nach Artikelnummer)",
         .aktionen = {antwort(knopf("&Ok", "Command9"), artikel), antwort(enter(), artikel),
                      antwort(doppelklick(), artikel),
                      kontextmenue("Artikel bearbeiten ...", "artikelsmenue(1)")},
         .schluessel = nachSpalte("Artikelnummer"),
         .jeLaufNeu = true,
         .menues = "ArtikelMen"},
        {.fenster = "Zavevoz_ArtikelS",
         .liste = "List3",
         .was = "Warengruppen: die Artikelliste zeigt die gewählte",
         .aktionen = {angezeigt(QStringLiteral("Artikelliste"),
                                [](Lauf& l) {
                                    return gruppenDerArtikelliste(
                                        kind<QAbstractItemView>(l.fenster, "ListView1"));
                                })},
         .schluessel =
             [](Lauf& l, int zeile) {
                 const QString name =
                     sichtbarerText(l.liste, zeile).section(QString(10, u' '), 0, 0).trimmed();
                 return name.isEmpty() ? QStringLiteral("alle") : name;
             },
         .a = 1,
         .b = 2,
         .ohneWahl = "alle",
         .ohneNeuaufbau = "gefüllt beim Öffnen mit den Warengruppen",
         .jeLaufNeu = true},
        {.fenster = "Zavevoz_InsertTextBausteine",
         .liste = "ListView1",
         .was = "Textbausteine",
         .aktionen = {antwort(knopf("&Ok", "Command9"), baustein), antwort(enter(), baustein),
                      antwort(doppelklick(), baustein)},
         .schluessel = [](Lauf& l, int zeile) { return sichtbarerText(l.liste, zeile).left(12); },
         .ohneNeuaufbau = "gefüllt beim Öffnen mit den Textbausteinen",
         .jeLaufNeu = true},
    };
}

}  // namespace

namespace {

// The sweep's table, what it met and what it found.
struct Rundschau {
    std::vector<Eintrag> tabelle;
    std::set<QString> erledigt;            // entries proven (or named without a row action)
    std::map<QString, QString> abgedeckt;  // "window/list" -> what the sweep proved for it
    std::set<QString> unbekannt;           // lists the table does not name
    std::set<QString> fenster;             // windows met
    bool auswahlGeprueft = false;
};
Rundschau* rundschau = nullptr;

QString schluesselVon(const Eintrag& e) {
    return e.fenster + u'/' + e.liste;
}

// A click on the header of the list's first column that shows, as the user sorts.
void kopfklick(Lauf& l) {
    auto* baum = qobject_cast<QTreeView*>(l.liste);
    if (!baum || baum->isHeaderHidden()) {
        ADD_FAILURE() << "no header to click: the table names no rebuild";
        return;
    }
    QHeaderView* kopf = baum->header();
    int spalte = 0;
    while (spalte < kopf->count() && (kopf->isSectionHidden(spalte) || kopf->sectionSize(spalte) < 4))
        ++spalte;
    const QPoint p(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2);
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), QPointF(kopf->viewport()->mapToGlobal(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(kopf->viewport(), &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), QPointF(kopf->viewport()->mapToGlobal(p)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(kopf->viewport(), &los);
}

// A point of the list below its last row; none when the rows fill it.
std::optional<QPoint> unterDenZeilen(QAbstractItemView* liste) {
    const QPoint p(20, liste->viewport()->height() - 4);
    if (liste->indexAt(p).isValid()) return std::nullopt;
    return p;
}

std::vector<QAbstractItemView*> listenIn(QWidget* fenster);

// Every article with its mark, "number|mark", in stored order.
QStringList artikelmarken() {
    return zeilen(Dateien::Artikel,
                  QStringLiteral("SELECT artikelnummer, infowert1 FROM artikel ORDER BY rowid"));
}

// Every entry of the entry's menus (not the separators and the entries that open a submenu), as actions.
std::vector<Aktion> menueaktionen(const Eintrag& e, QWidget* fenster) {
    std::vector<Aktion> r;
    for (const QString& name : e.menues.split(u' ', Qt::SkipEmptyParts)) {
        auto* m = fenster->findChild<QMenu*>(name);
        if (!m) {
            ADD_FAILURE() << "no menu " << name.toStdString();
            continue;
        }
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a->menu()) continue;
            const QString objekt = a->objectName();
            r.push_back({QStringLiteral("Menü ") + a->text().remove(u'&'),
                         [objekt, name](Lauf& l) {
                             auto* eintrag = l.fenster->findChild<QAction*>(objekt);
                             auto* menue = l.fenster->findChild<QMenu*>(name);
                             // An entry of a submenu whose own entry is off is out of reach.
                             if (!eintrag || !eintrag->isEnabled() || !eintrag->isVisible() || !menue ||
                                 !menue->menuAction()->isEnabled())
                                 return Aus;
                             // Marking an article changes its stored mark only: which one, then put back.
                             if (objekt == u"artikelmenu(7)") {
                                 const QStringList vorher = artikelmarken();
                                 const QString r = aufgezeichnet(l, [&] { eintrag->trigger(); });
                                 const QStringList danach = artikelmarken();
                                 QStringList markiert;
                                 for (int i = 0; i < vorher.size() && i < danach.size(); ++i)
                                     if (vorher[i] != danach[i]) {
                                         markiert << danach[i].section(u'|', 0, 0);
                                         WechsleArtikelmarkierung(danach[i].section(u'|', 0, 0));
                                     }
                                 return r + QStringLiteral("Markiert ") + markiert.join(u' ');
                             }
                             return aufgezeichnet(l, [&] { eintrag->trigger(); });
                         },
                         false, true});
        }
    }
    return r;
}

// One run: a click on row A (row B for Home), the way, the action; what it acted on must be the row the list
// then shows chosen: B after Down, type-ahead, Tab, a right-click, the Delete key and a double-click below
// the rows, nothing after a Ctrl-click, the row the list shows after a rebuild and the page keys.
void pruefeLauf(Lauf& l, Weg weg, const Aktion& aktion) {
    const Eintrag& e = *l.eintrag;
    SCOPED_TRACE(
        (schluesselVon(e) + u' ' + QString::fromLatin1(name(weg)) + u' ' + aktion.name).toStdString());
    if (e.jeLauf) e.jeLauf(l);
    QAbstractItemView* v = l.liste;
    if (!v->isVisible() || v->model()->rowCount(v->rootIndex()) <= std::max(e.a, e.b)) {
        ADD_FAILURE() << "the list does not show rows A and B (" << v->model()->rowCount(v->rootIndex())
                      << " rows)";
        return;
    }
    EXPECT_TRUE(aktiviere(l.fenster)) << "the window does not become active";
    warte();
    const int erste = weg == Weg::Pos1 ? e.b : e.a;
    klicke(v, erste);
    warte(1);
    EXPECT_EQ(sichtbarGewaehlt(v), erste)
        << "a click on the row chooses it (current row " << v->currentIndex().row() << ", selection mode "
        << v->selectionMode() << ", enabled " << v->isEnabled() << ")";
    const QString schluesselA = schluessel(l, e.a), schluesselB = schluessel(l, e.b);
    const QString schluesselErste = schluessel(l, erste);
    EXPECT_NE(schluesselA, schluesselB);
    int erwartet = e.b;
    bool gezeigt = false;  // the list shows where the way led: what it shows chosen is expected
    QString nebenbei;      // what the way itself did (a key or a double-click that must act on nothing else)
    switch (weg) {
        case Weg::Runter:
            taste(v, Qt::Key_Down);
            break;
        case Weg::Tippen:
            EXPECT_FALSE(tippeZu(v, e.b).isEmpty()) << "row B cannot be typed to";
            break;
        case Weg::Tab: {
            // The list's highlight gone, its current row on B (as a list filled anew keeps it), then the
            // focus away and Tab back into the list.
            v->clearFocus();
            v->selectionModel()->clearSelection();
            v->selectionModel()->setCurrentIndex(
                v->model()->index(e.b, v->currentIndex().column(), v->rootIndex()),
                QItemSelectionModel::NoUpdate);
            tabHinein(v);
            // A list that marks several rows shows the row Tab meets by its focus frame only: none chosen.
            if (v->selectionMode() != QAbstractItemView::SingleSelection) erwartet = -1;
            break;
        }
        case Weg::Nichts:
            // A Ctrl-click takes the highlight from row A: nothing is chosen.
            klicke(v, e.a, Qt::ControlModifier);
            erwartet = -1;
            break;
        case Weg::Rechtsklick:
            klicke(v, e.b, Qt::NoModifier, Qt::RightButton);
            break;
        case Weg::Neuaufbau: {
            // The list filled anew as the user has it filled (the model reset or its rows replaced).
            bool neu = false;
            QAbstractItemModel* m = v->model();
            std::vector<QMetaObject::Connection> spione;
            spione.push_back(QObject::connect(m, &QAbstractItemModel::modelReset, [&neu] { neu = true; }));
            spione.push_back(QObject::connect(m, &QAbstractItemModel::layoutChanged, [&neu] { neu = true; }));
            spione.push_back(QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&neu] { neu = true; }));
            if (e.neuaufbau)
                e.neuaufbau(l);
            else
                kopfklick(l);
            warte();
            for (const auto& c : spione) QObject::disconnect(c);
            v = l.liste;
            EXPECT_TRUE(neu || v->model() != m) << "the rebuild rebuilt nothing";
            gezeigt = true;
            break;
        }
        case Weg::BildRunter:
            taste(v, Qt::Key_PageDown);
            gezeigt = true;
            break;
        case Weg::Pos1:
            taste(v, Qt::Key_Home);
            gezeigt = true;
            break;
        case Weg::Ende:
            taste(v, Qt::Key_End);
            gezeigt = true;
            break;
        case Weg::Entf:
            taste(v, Qt::Key_Down);
            nebenbei = aufgezeichnet(l, [&] { taste(v, Qt::Key_Delete); });
            break;
        case Weg::AndereListe: {
            // The other list of the window that shows a row chosen loses its mark; this list keeps its row.
            QAbstractItemView* andere = nullptr;
            for (QAbstractItemView* m : listenIn(l.fenster))
                if (m != v && m->isVisible() && sichtbarGewaehlt(m) >= 0) andere = m;
            if (!andere) return;
            klicke(andere, sichtbarGewaehlt(andere), Qt::ControlModifier);
            // Twin lists (one row in two views) take the mark away together: the list shows what is chosen.
            gezeigt = true;
            break;
        }
        case Weg::UntenDoppelklick:
            taste(v, Qt::Key_Down);
            nebenbei = aufgezeichnet(l, [&] {
                if (const auto p = unterDenZeilen(v)) {
                    maus(v, QEvent::MouseButtonPress, *p, Qt::LeftButton, Qt::NoModifier);
                    maus(v, QEvent::MouseButtonRelease, *p, Qt::LeftButton, Qt::NoModifier);
                    maus(v, QEvent::MouseButtonDblClick, *p, Qt::LeftButton, Qt::NoModifier);
                    maus(v, QEvent::MouseButtonRelease, *p, Qt::LeftButton, Qt::NoModifier);
                }
            });
            break;
    }
    warte(1);
    if (gezeigt) {
        erwartet = sichtbarGewaehlt(v);
        // The page keys move the highlight away from the row clicked.
        if (weg != Weg::Neuaufbau && weg != Weg::AndereListe) {
            EXPECT_NE(erwartet, erste) << "the key left the highlight where it was";
        }
    }
    EXPECT_EQ(sichtbarGewaehlt(v), erwartet) << "the list shows the row of the way chosen";
    EXPECT_FALSE(nebenbei.contains(schluesselA) || nebenbei.contains(schluesselB))
        << "the key or double-click itself acted: \"" << nebenbei.toStdString() << "\"";
    const QString schluesselE = erwartet >= 0 ? schluessel(l, erwartet) : QString();
    const QString r = aktion.tun(l);
    const std::string was = "acted on: \"" + r.toStdString() + "\" (A " + schluesselA.toStdString() + ", B " +
                            schluesselB.toStdString() + ", shown " + schluesselE.toStdString() + ")";
    if (aktion.menue) {
        // An entry that is off acts on nothing; one that is on acts on the row shown chosen, or on a record
        // of its own (a new one), never on another row.
        if (r == Aus) return;
        if (erwartet >= 0) {
            EXPECT_FALSE(r.isEmpty()) << "the entry does nothing while a row shows chosen; " << was;
            EXPECT_FALSE(r.contains(QStringLiteral(" ausgewählt")) ||
                         r.contains(QStringLiteral("Wählen Sie zuerst")))
                << "the entry says nothing is chosen while a row shows chosen; " << was;
            if (!schluesselE.contains(schluesselErste) && schluesselE != schluesselErste) {
                EXPECT_FALSE(r.contains(schluesselErste)) << was;
            }
        } else if (!gezeigt) {
            EXPECT_FALSE(r.contains(schluesselA)) << was;
            EXPECT_FALSE(r.contains(schluesselB)) << was;
        }
        return;
    }
    if (aktion.nieEtwas || erwartet < 0) {
        if (!gezeigt || erwartet < 0) {
            EXPECT_FALSE(r.contains(schluesselA)) << was;
            EXPECT_FALSE(r.contains(schluesselB)) << was;
        }
        if (!aktion.nieEtwas && !e.ohneWahl.isEmpty()) {
            EXPECT_TRUE(r.contains(e.ohneWahl)) << was;
        }
    } else {
        EXPECT_TRUE(r.contains(schluesselE)) << was;
        if (!schluesselE.contains(schluesselErste) && schluesselE != schluesselErste) {
            EXPECT_FALSE(r.contains(schluesselErste)) << was;
        }
    }
}

std::vector<Weg> wegeFuer(const Eintrag& e, QAbstractItemView* v) {
    std::vector<Weg> r = {Weg::Runter};
    // Type-ahead needs a text in row B (a list of assigned columns shows none where nothing is assigned).
    if (!sichtbarerText(v, e.b).isEmpty()) r.push_back(Weg::Tippen);
    if (e.keinNeuaufbau.isEmpty()) {
        if (v->focusPolicy() & Qt::TabFocus) r.push_back(Weg::Tab);
        r.push_back(Weg::Nichts);
        if (e.ohneNeuaufbau.isEmpty()) r.push_back(Weg::Neuaufbau);
    }
    if (e.keinRechtsklick.isEmpty()) r.push_back(Weg::Rechtsklick);
    for (Weg w : {Weg::BildRunter, Weg::Pos1, Weg::Ende, Weg::Entf}) r.push_back(w);
    if (unterDenZeilen(v)) r.push_back(Weg::UntenDoppelklick);
    // Where another list of the window shows a row chosen as the run starts.
    r.push_back(Weg::AndereListe);
    return r;
}

QString wegeText(const std::vector<Weg>& wege) {
    QStringList r;
    for (Weg w : wege) r << QString::fromLatin1(name(w));
    return r.join(u'/');
}

// What the sweep notes for an entry it proved.
void notiere(const Eintrag& e, const std::vector<Weg>& wege) {
    QStringList aktionen;
    for (const Aktion& a : e.aktionen) aktionen << a.name;
    QString ohne;
    if (!e.keinRechtsklick.isEmpty()) ohne += QStringLiteral("; ohne Rechtsklick: ") + e.keinRechtsklick;
    if (!e.ohneNeuaufbau.isEmpty()) ohne += QStringLiteral("; ohne Neuaufbau: ") + e.ohneNeuaufbau;
    if (!e.aktionen.empty() && std::find(wege.begin(), wege.end(), Weg::UntenDoppelklick) == wege.end())
        ohne += QStringLiteral("; kein Platz unter den Zeilen");
    rundschau->abgedeckt[schluesselVon(e)] =
        e.aktionen.empty()
            ? QStringLiteral("ohne Zeilenaktion: ") + e.ohneZeilenaktion
            : aktionen.join(QStringLiteral(", ")) + QStringLiteral(" [") + wegeText(wege) + u']' + ohne;
}

// Every action of the entry on every way, on the list `v` of the window.
void pruefeEintrag(Rundgang* test, Wegdialoge* weg, QWidget* fenster, QAbstractItemView* v,
                   const Eintrag& e) {
    if (rundschau->erledigt.count(schluesselVon(e))) return;
    Lauf l{test, weg, fenster, v, &e};
    if (e.aktionen.empty()) {
        EXPECT_FALSE(e.ohneZeilenaktion.isEmpty()) << schluesselVon(e).toStdString();
        rundschau->erledigt.insert(schluesselVon(e));
        notiere(e, {});
        return;
    }
    if (e.vorbereiten && !e.vorbereiten(l)) {
        // A later visit of the window has the rows.
        if (e.aufraeumen) e.aufraeumen(l);
        return;
    }
    rundschau->erledigt.insert(schluesselVon(e));
    const std::vector<Weg> wege = wegeFuer(e, l.liste);
    std::vector<Aktion> aktionen = e.aktionen;
    for (Aktion& a : menueaktionen(e, fenster)) aktionen.push_back(std::move(a));
    for (Weg w : wege)
        for (const Aktion& a : aktionen) pruefeLauf(l, w, a);
    if (e.aufraeumen) e.aufraeumen(l);
    notiere(e, wege);
}

// The item views of a window the user meets: not the headers of its tables, the drop-downs of its boxes and
// calendars, or a popup of its own.
std::vector<QAbstractItemView*> listenIn(QWidget* fenster) {
    std::vector<QAbstractItemView*> r;
    for (auto* v : fenster->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(v) || v->window() != fenster) continue;
        bool innen = false;
        for (QWidget* e = v->parentWidget(); e && e != fenster; e = e->parentWidget())
            if (qobject_cast<QComboBox*>(e) || qobject_cast<QCalendarWidget*>(e)) innen = true;
        if (!innen) r.push_back(v);
    }
    return r;
}

QString listenname(QAbstractItemView* v) {
    return v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className()) : v->objectName();
}

// Every list of the window, each against the table.
void besuche(Rundgang* test, Wegdialoge* weg, QWidget* fenster) {
    const QString name = fensterName(fenster);
    rundschau->fenster.insert(name);
    for (QAbstractItemView* v : listenIn(fenster)) {
        const QString liste = listenname(v);
        bool bekannt = false;
        for (const Eintrag& e : rundschau->tabelle) {
            if (e.fenster != name || e.liste.section(u'#', 0, 0) != liste) continue;
            bekannt = true;
            if (name != u"Zavevoz_Hauptform" && !e.jeLaufNeu) pruefeEintrag(test, weg, fenster, v, e);
        }
        if (!bekannt) rundschau->unbekannt.insert(name + u'/' + liste);
    }
}

// Runs `arbeit` on the window of that name once its opener shows it (from inside its own event loop); the
// window is closed after, unless the work closed it.
void imFenster(const char* fenstername, const std::function<void()>& oeffnen,
               const std::function<void(QWidget*)>& arbeit) {
    Fensterarbeit a(haupt, QString::fromLatin1(fenstername), [&](QWidget* w) {
        arbeit(w);
        warte();
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    oeffnen();
    warte();
    EXPECT_TRUE(a.getan()) << fenstername << " did not show";
}

// The windows the order editor opens whose actions close them (the pick dialogs, the print dialog): opened
// through their openers as the editor opens them, once to inventory their lists, then anew for each run.
struct Neuoeffnung {
    const char* fenster;
    std::function<void()> oeffnen;
};
const std::vector<Neuoeffnung>& neuoeffnungen() {
    static const std::vector<Neuoeffnung> r = {
        {"Zavevoz_KundenS", [] { OeffneKundenauswahl()(); }},
        {"Zavevoz_ArtikelS", [] { OeffneArtikelauswahl()(); }},
        {"Zavevoz_InsertTextBausteine", [] { OeffneTextbausteinauswahl()(); }},
        {"Zavevoz_Druckform", [] { OeffneDruckform()(); }},
    };
    return r;
}

void pruefeAuswahlfenster(Rundgang* test, Wegdialoge* weg) {
    auto& z = zustand();
    const QString kunde = z.GewaehlteKundennummer, artikel = z.GewaehlteArtikelnummer,
                  baustein = z.GewaehlterTextbaustein, suche = z.KundensucheText,
                  sortierung = z.Sortierspalte;
    const qint16 absteigend = z.SortierungAbsteigend;
    for (const auto& [name, oeffnen] : neuoeffnungen()) {
        auto vorher = [&z] {
            z.KundensucheText.clear();
            z.Sortierspalte = QStringLiteral("Artikelnummer");
            z.SortierungAbsteigend = 0;
        };
        vorher();
        imFenster(name, oeffnen, [&](QWidget* w) {
            rundschau->fenster.insert(fensterName(w));
            for (QAbstractItemView* v : listenIn(w)) {
                bool bekannt = false;
                for (const Eintrag& e : rundschau->tabelle)
                    if (e.fenster == fensterName(w) && e.liste == listenname(v)) bekannt = true;
                if (!bekannt) rundschau->unbekannt.insert(fensterName(w) + u'/' + listenname(v));
            }
        });
        for (const Eintrag& e : rundschau->tabelle) {
            if (e.fenster != QString::fromLatin1(name) || rundschau->erledigt.count(schluesselVon(e)))
                continue;
            rundschau->erledigt.insert(schluesselVon(e));
            std::vector<Weg> wege;
            bool erstes = true;
            std::vector<Aktion> aktionen = e.aktionen;
            imFenster(name, oeffnen, [&](QWidget* f) {
                for (Aktion& a : menueaktionen(e, f)) aktionen.push_back(std::move(a));
            });
            for (Weg w :
                 {Weg::Runter, Weg::Tippen, Weg::Tab, Weg::Nichts, Weg::Rechtsklick, Weg::Neuaufbau,
                  Weg::BildRunter, Weg::Pos1, Weg::Ende, Weg::Entf, Weg::UntenDoppelklick, Weg::AndereListe})
                for (const Aktion& a : aktionen) {
                    vorher();
                    imFenster(name, oeffnen, [&](QWidget* f) {
                        auto* v = kind<QAbstractItemView>(f, e.liste.toLatin1().constData());
                        if (!v) return;
                        Lauf l{test, weg, f, v, &e};
                        if (e.vorbereiten && !e.vorbereiten(l)) return ADD_FAILURE() << "no rows";
                        if (erstes) wege = wegeFuer(e, v);
                        erstes = false;
                        if (std::find(wege.begin(), wege.end(), w) != wege.end()) pruefeLauf(l, w, a);
                    });
                }
            notiere(e, wege);
        }
    }
    z.GewaehlteKundennummer = kunde;
    z.GewaehlteArtikelnummer = artikel;
    z.GewaehlterTextbaustein = baustein;
    z.KundensucheText = suche;
    z.Sortierspalte = sortierung;
    z.SortierungAbsteigend = absteigend;
}

// The main window's lists, before the walk's first step: each entry on the view that shows it, then every
// list of the main window against the table.
void pruefeHauptfenster(Rundgang* test, Wegdialoge* weg, Zavevoz_Hauptform& h) {
    haupt = &h;
    auto& z = zustand();
    const QString sortierung = z.Sortierspalte;
    const qint16 absteigend = z.SortierungAbsteigend;
    rundschau->fenster.insert(QStringLiteral("Zavevoz_Hauptform"));
    for (const Eintrag& e : rundschau->tabelle) {
        if (e.fenster != u"Zavevoz_Hauptform") continue;
        QAbstractItemView* v = h.findChild<QAbstractItemView*>(e.liste.section(u'#', 0, 0));
        ASSERT_NE(v, nullptr) << e.liste.toStdString();
        Lauf l{test, weg, &h, v, &e};
        if (e.jeLauf) e.jeLauf(l);
        // jeLauf may name the list (the overview's, which is made when it shows).
        pruefeEintrag(test, weg, &h, l.liste, e);
    }
    // The company overview shows its lists too.
    for (const char* ansicht : {"Command21", "Command8"}) {
        hauptknopf(ansicht)->click();
        warte();
        besuche(test, weg, &h);
    }
    hauptknopf("Command3")->click();
    hauptknopf("Command1")->click();
    besuche(test, weg, &h);
    z.Sortierspalte = sortierung;
    z.SortierungAbsteigend = absteigend;
    hauptknopf("Command3")->click();
    hauptknopf("Command1")->click();
}

}  // namespace

// Every list of every window the walk opens, and of the pick dialogs the order editor opens, acts on the row
// it shows chosen: after a click on row A, Down, type-ahead and Tab into the list to row B, every action the
// table names acts on B, and after a Ctrl-click takes the highlight on nothing.
TEST_F(Rundgang, JedeListeHandeltAufDerGewaehltenZeile) {
    // Rows enough for every list: a second product group with an article, two more positions on RE-1, two
    // open orders, a bill of materials, postcodes, two scanned pages (not images: printing one names it), an
    // import file.
    speichereWarengruppen({{QStringLiteral("WZ"), QStringLiteral("Werkzeug")},
                           {QStringLiteral("EL"), QStringLiteral("Elektro")}});
    {
        ArtikelSatz a;
        a.artikelnummer = QStringLiteral("E-300");
        a.bezeichnung = QStringLiteral("Kabel 3 x 1,5");
        a.warengruppe = QStringLiteral("EL");
        a.vk = 5;
        a.ek = 2;
        a.steuersatz = 20;
        a.lagerartikel = 1;
        a.bestand = 40;
        a.lieferant = QStringLiteral("70001");
        speichereArtikel({a});
    }
    {
        // RE-1's second position, two open purchase orders at the supplier.
        PositionSatz p;
        p.auftragsnummer = QStringLiteral("RE-1");
        p.auftragsart = Rechnung;
        p.dbPosition = 2;
        p.artikelnummer = QStringLiteral("A-200");
        p.artikelbezeichnung = QStringLiteral("Zange 180 mm");
        p.menge = 1;
        p.preis = 20;
        p.steuer = 20;
        std::vector<ZavevozSatz> bestellungen;
        // A second position of the pliers at Pos 2: two positions alike in number and article.
        PositionSatz zweiter = p;
        zweiter.menge = 4;
        std::vector<PositionSatz> positionen = {p, zweiter};
        // The hammer after them (Pos 3): the pair comes first and can be lowered.
        OeffneDatenbank(Dateien::Zavevoz)
            .fuehreAus(
                u"UPDATE artikel SET dbPosition = 3 WHERE auftragsnummer = 'RE-1' AND artikelnummer "
                u"= 'A-100'");
        for (auto [nummer, artikel] : {std::pair{"BE-1", "A-100"}, {"BE-2", "E-300"}}) {
            ZavevozSatz b;
            b.auftragsnummer = QString::fromLatin1(nummer);
            b.art = Bestellung;
            b.aktiv = 0;
            b.kundennummer = QStringLiteral("70001");
            b.firma = QStringLiteral("Großhandel Berger");
            b.auftragsdatum = DatumZeit::aus(QDate::currentDate().addDays(-2), QTime(10, 0));
            bestellungen.push_back(b);
            // Two lines each: the article of the order and the pliers.
            for (const char* a : {artikel, "A-200"}) {
                PositionSatz q;
                q.auftragsnummer = b.auftragsnummer;
                q.auftragsart = Bestellung;
                q.dbPosition = qint16(positionen.size());
                q.artikelnummer = QString::fromLatin1(a);
                q.menge = 5;
                q.preis = 8;
                q.steuer = 20;
                positionen.push_back(q);
            }
        }
        speichereBelege(bestellungen, positionen);
    }
    {
        // A-100 is a set of A-200 and E-300.
        StuecklistenpositionSatz zange{
            QStringLiteral("A-200"), QStringLiteral("Zange 180 mm"), 8, 20, QStringLiteral("Stk"), 0.3, 1};
        StuecklistenpositionSatz kabel{
            QStringLiteral("E-300"), QStringLiteral("Kabel 3 x 1,5"), 2, 20, QStringLiteral("m"), 0.1, 2};
        datenbank::Verbindung v = OeffneDatenbank(Dateien::Artikel);
        v.fuehreAus(u"UPDATE artikel SET stueckliste = ? WHERE artikelnummer = 'A-100'",
                    {stueckliste::Satz(zange) + stueckliste::Satz(kabel)});
    }
    {
        // Postcodes starting "801".
        datenbank::Verbindung v(datei(Dateien::Plz), QStringLiteral("9046"), datenbank::Zugriff::Neu);
        v.fuehreAus(u"CREATE TABLE plz (plz TEXT, ort TEXT, bundesland TEXT, land TEXT)");
        const char* zeilen[][4] = {{"8010", "Graz", "Steiermark", "A"},
                                   {"8011", "Andritz", "Steiermark", "A"},
                                   {"8012", "Liebenau", "Steiermark", "A"}};
        for (const auto& z : zeilen)
            v.fuehreAus(u"INSERT INTO plz VALUES (?, ?, ?, ?)", {z[0], z[1], z[2], z[3]});
    }
    Rundschau r;
    rundschau = &r;
    const auto ende = qScopeGuard([] {
        rundschau = nullptr;
        haupt = nullptr;
    });
    for (auto liste : {hauptfensterlisten(), fensterlisten(), fensterlisten2(), grundeinstellungslisten(),
                       importlisten(ablage(QStringLiteral("kunden.csv"))), auswahllisten()})
        for (Eintrag& e : liste) r.tabelle.push_back(std::move(e));
    {
        QFile f(ablage(QStringLiteral("kunden.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nummer;Name;Ort\r\n1;Alpha;Graz\r\n2;Beta;Wien\r\n");
    }
    // A menu a click or key opens and waits for (the import's column menu) is closed as a user leaves it.
    QTimer menueschliesser;
    menueschliesser.setInterval(5);
    QObject::connect(&menueschliesser, &QTimer::timeout, [] {
        if (QWidget* menue = QApplication::activePopupWidget()) menue->close();
    });
    menueschliesser.start();
    hauptfenster = [this](Zavevoz_Hauptform& h) {
        if (!QDir(dokumentenscan::Scanordner()).exists())
            QDir().mkpath(zustand().Datenpfad + QStringLiteral("SCANS"));
        for (const char* name : {"LS-7_S1.jpg", "LS-8_S1.jpg"}) {
            QFile f(dokumentenscan::Scanordner() + QString::fromLatin1(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kein Bild");
        }
        pruefeHauptfenster(this, &weg(), h);
    };
    besucher = [this](QWidget* w, const QString&) {
        if (!haupt) return;
        besuche(this, &weg(), w);
        if (fensterName(w) == u"Zavevoz_Zavevozform" && !rundschau->auswahlGeprueft) {
            rundschau->auswahlGeprueft = true;
            pruefeAuswahlfenster(this, &weg());
        }
    };
    geheRundgang(Verlust::Keiner);

    std::cout << "Listen im Rundgang (" << r.abgedeckt.size() << "):\n";
    for (const auto& [liste, was] : r.abgedeckt)
        std::cout << "  " << liste.toStdString() << ": " << was.toStdString() << "\n";
    QStringList unbekannt(r.unbekannt.begin(), r.unbekannt.end());
    EXPECT_TRUE(unbekannt.isEmpty()) << "lists the table does not name:\n"
                                     << unbekannt.join(u'\n').toStdString();
    QStringList offen;
    for (const Eintrag& e : r.tabelle)
        if (!r.erledigt.count(schluesselVon(e))) offen << schluesselVon(e);
    EXPECT_TRUE(offen.isEmpty()) << "table entries the walk never met with their rows:\n"
                                 << offen.join(u'\n').toStdString();
}
