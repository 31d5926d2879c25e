// Sweeps over every window the walk opens (rundgang.h), for the two rules every window keeps:
// (a) a window that edits stored data or shared arrays puts back what it changed when it is left with
//     "Abbrechen", Escape or its close box: every input it offers is changed as a user who goes on changes it
//     (inner questions answered "Ja", files, colours, fonts and folders chosen, a pick dialog answered with a
//     row), an editor's save is refused once, the window is left (Escape closes every window; a window that
//     asks whether to save what was typed is answered "Nein"), then the
//     global data and the shared tables of other windows are saved; the data files (read with the stock
//     SQLCipher shell), the settings files and the other files of the data folder (the picture folder among
//     them) are byte for byte as before; the editors are swept on stored records;
// (b) a key release counts only in the control that got its press, and one that typed nothing changes
//     nothing: Tab and Shift+Tab through every control change nothing shown, and the save that follows stores
//     what a save without them stores;
// (c) a setting a window saves is in force at once: every input of every settings window changed and saved;
//     after every step of the walk memory holds each setting as a start loads it and the main window shows
//     what it shows after a start, and every key the step wrote is named with how its readers take it;
// (d) a window writes only what its user changed, compared with what it loaded: every setting the step read is
//     changed by another workstation once the window is open; the window, left unchanged, keeps each.
// Each sweep fails on a window of the walk that its table does not name.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/mandanten.h"
#include "datastore/emailkonto.h"
#include "datastore/globaldaten.h"
#include "platform/einstellungen.h"
#include "register/kassenverkauf.h"
#include "rundgang.h"
#include "startup/einstellungsspiegel.h"
#include "support/sqlcipherschale.h"

using namespace programmtest;

namespace abbruchrundgang {

enum class Weg { Abbrechen, Escape, Schliessfeld };

// How a window of the walk is swept.
struct Fensterregel {
    QString fenster;
    // The step whose window is swept (the window as that step opens it); empty: its first opening.
    QString schritt = {};
    // The button that leaves without saving ("Abbrechen", "Schließen"); empty: the window has none.
    QString abbrechen = {};
    // Controls that store each change at once by design (they are left alone) or that start work of their
    // own.
    QStringList auslassen = {};
    // Buttons that add or delete something without asking: pressed as part of the changes.
    QStringList knoepfe = {};
    // The whole window stores each change at once (it has no save): nothing to put back.
    bool speichertSofort = false;
    // A window without inputs (a progress frame, a preview): nothing to change.
    bool ohneEingaben = false;
    // Questions its way out asks, answered so that it closes without saving.
    QStringList fragen = {};
    // The button that saves (sweep b); empty: the window has none.
    QString speichern = {};
    // Lists whose chosen row fills the window's boxes: the first Tab into such a list chooses the row it
    // meets (its first row when none is current), so sweep (b) starts with that row chosen.
    QStringList zeilenlisten = {};
    // Makes the save refuse (a box it refuses, a field it needs emptied) and names the message it shows:
    // sweep (a) saves once, refused, before it leaves.
    std::function<QString(QWidget*)> ablehnen = {};
};

// The content of the data folder and the settings: each data file as the stock shell dumps it, every other
// file of the data folder and of the settings folder by its bytes.
using Stand = std::map<QString, QByteArray>;

Stand NimmStand(const QString& datenpfad, const QString& einstellungen) {
    Stand s;
    QDirIterator i(datenpfad, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        const QFileInfo info(i.next());
        const QString name = QDir(datenpfad).relativeFilePath(info.filePath());
        // The working copy of every rendering and the journals of open connections are no data.
        if (name.endsWith(QLatin1String("tmp.pdf")) || name.endsWith(QLatin1String("-journal"))) continue;
        if (name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && !name.contains(u'/')) {
            const Schalenergebnis e = FuehreSqlcipherAus(
                info.filePath(), Datenbankschluessel(info.fileName()), QStringLiteral(".dump"));
            s[name] = e.ok() ? e.ausgabe.toUtf8() : QByteArray("Fehler: ") + e.fehler.toUtf8();
            continue;
        }
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly)) s[name] = f.readAll();
    }
    QDirIterator e(einstellungen, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (e.hasNext()) {
        const QFileInfo info(e.next());
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            s[QStringLiteral("Einstellungen/") + QDir(einstellungen).relativeFilePath(info.filePath())] =
                f.readAll();
    }
    return s;
}

// What differs, one line per file: its name and the first line that differs on each side.
QStringList Unterschiede(const Stand& vorher, const Stand& nachher) {
    QStringList r;
    std::set<QString> namen;
    for (const auto& [n, _] : vorher) namen.insert(n);
    for (const auto& [n, _] : nachher) namen.insert(n);
    for (const QString& n : namen) {
        const auto a = vorher.find(n), b = nachher.find(n);
        if (a == vorher.end()) {
            // A data file made on first use (empty) is no cancelled edit.
            if (!(n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) &&
                  !b->second.contains("INSERT INTO")))
                r << n + QStringLiteral(": neu");
            continue;
        }
        if (b == nachher.end()) {
            r << n + QStringLiteral(": fehlt");
            continue;
        }
        if (a->second == b->second) continue;
        const QList<QByteArray> za = a->second.split('\n'), zb = b->second.split('\n');
        qsizetype i = 0;
        while (i < za.size() && i < zb.size() && za[i] == zb[i]) ++i;
        const auto zeile = [](const QList<QByteArray>& z, qsizetype i) {
            return i < z.size() ? QString::fromUtf8(z[i].left(300)) : QStringLiteral("<Ende>");
        };
        r << n + QStringLiteral(":\n    vorher:  ") + zeile(za, i) + QStringLiteral("\n    nachher: ") +
                 zeile(zb, i);
    }
    return r;
}

// The bytes of every file below some folders, written back as they were (files made meanwhile go).
class Ordnerabbild {
  public:
    explicit Ordnerabbild(QStringList ordner) : ordner_(std::move(ordner)) {
        for (const QString& o : ordner_) {
            QDirIterator i(o, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (i.hasNext()) {
                QFile f(i.next());
                if (f.open(QIODevice::ReadOnly)) dateien_[f.fileName()] = f.readAll();
            }
        }
    }
    void stelleWiederHer() const {
        for (const QString& o : ordner_) {
            QDirIterator i(o, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            QStringList neu;
            while (i.hasNext()) {
                const QString pfad = i.next();
                if (!dateien_.count(pfad)) neu << pfad;
            }
            for (const QString& pfad : neu) QFile::remove(pfad);
        }
        for (const auto& [pfad, bytes] : dateien_) {
            QFile f(pfad);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
        }
    }

  private:
    QStringList ordner_;
    std::map<QString, QByteArray> dateien_;
};

// Every save that writes memory back whole: the global data (any window's), the product groups (their
// window, the article import), the company table, the mail account and the touch keys.
void SpeichereAlles() {
    SpeichereGlobaleDaten();
    SpeichereWarengruppen();
    SpeichereMandanten();
    SpeichereEmailKonto();
    kasse::SpeichereTasten();
}

// Closes the windows a change opens over the swept window and notes their names: a pick dialog answers with
// its first row ("&Ok"), any other window is left as the user leaves it.
class Nebenfenster : public Nebenfensterwache {
  public:
    Nebenfenster(const QWidget* fenster, QStringList* namen)
        : Nebenfensterwache(fenster, namen, false, [](QWidget* w) { waehleErsteZeile(w); }) {}

  private:
    static void waehleErsteZeile(QWidget* w) {
        static const QStringList auswahl = {QStringLiteral("Zavevoz_KundenS"),
                                            QStringLiteral("Zavevoz_ArtikelS"),
                                            QStringLiteral("Zavevoz_InsertTextBausteine")};
        auto* liste = w->findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
        auto* ok = w->findChild<QAbstractButton*>(QStringLiteral("Command9"));
        if (auswahl.contains(fensterName(w)) && liste && ok && liste->model() &&
            liste->model()->rowCount() > 0) {
            liste->setCurrentIndex(liste->model()->index(0, 0));
            ok->click();
        }
    }
};

bool gehoertZu(const QWidget* w, const QWidget* fenster) {
    return w->window() == fenster;
}

bool liegtIn(const QWidget* w, const QWidget* fenster, const QStringList& namen) {
    for (const QWidget* e = w; e && e != fenster; e = e->parentWidget())
        if (namen.contains(e->objectName())) return true;
    return false;
}

// A key pressed and released on a control, with its text.
void taste(QWidget* w, int code, const QString& text = {}, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    QKeyEvent druck(QEvent::KeyPress, code, umschalt, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, umschalt, text);
    QApplication::sendEvent(w, &los);
}

// Changes every input of the window that is shown and enabled, page by page of its tabs: types into each
// box, toggles each check box, chooses another option, another entry of each list box and another row of
// each list, presses the buttons the rule names. Returns the names of the controls changed.
QStringList AendereAlles(QWidget* fenster, const Fensterregel& r) {
    std::set<QWidget*> erledigt;
    QStringList geaendert;
    auto aendere = [&] {
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!gehoertZu(w, fenster) || erledigt.count(w) || !w->isVisible() || !w->isEnabled()) continue;
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
            if (liegtIn(w, fenster, r.auslassen)) continue;
            bool getan = true;
            if (auto* t = qobject_cast<QLineEdit*>(w)) {
                if (t->isReadOnly() || qobject_cast<QComboBox*>(t->parentWidget()) ||
                    qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                    continue;
                t->setFocus(Qt::OtherFocusReason);
                t->selectAll();
                taste(t, Qt::Key_7, QStringLiteral("7"));
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                if (t->isReadOnly()) continue;
                t->setFocus(Qt::OtherFocusReason);
                taste(t, Qt::Key_Z, QStringLiteral("Z"));
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                if (t->isReadOnly()) continue;
                t->setFocus(Qt::OtherFocusReason);
                taste(t, Qt::Key_Z, QStringLiteral("Z"));
            } else if (auto* k = qobject_cast<QRadioButton*>(w)) {
                if (k->isChecked()) continue;
                k->click();
            } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
                k->click();
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->count() < 2) continue;
                const int i = (std::max(c->currentIndex(), 0) + 1) % c->count();
                c->setCurrentIndex(i);
                emit c->activated(i);
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                if (s->isReadOnly()) continue;
                s->setFocus(Qt::OtherFocusReason);
                taste(s, Qt::Key_Up);
            } else if (auto* l = qobject_cast<QAbstractItemView*>(w)) {
                if (qobject_cast<QHeaderView*>(l) || !l->model() || l->model()->rowCount() < 2) continue;
                const QModelIndex i =
                    l->model()->index((std::max(l->currentIndex().row(), 0) + 1) % l->model()->rowCount(), 0);
                l->setCurrentIndex(i);
                emit l->clicked(i);
            } else if (auto* k = qobject_cast<QAbstractButton*>(w);
                       k && r.knoepfe.contains(k->objectName())) {
                k->click();
            } else {
                getan = false;
            }
            erledigt.insert(w);
            if (getan) geaendert << w->objectName();
            QCoreApplication::processEvents();
            // A change may close the window (a list that takes its choice at once).
            if (!fenster->isVisible()) return;
        }
    };
    aendere();
    for (QTabWidget* t : fenster->findChildren<QTabWidget*>()) {
        if (!gehoertZu(t, fenster) || liegtIn(t, fenster, r.auslassen)) continue;
        for (int i = 0; i < t->count() && fenster->isVisible(); ++i) {
            if (!t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            aendere();
        }
    }
    return geaendert;
}

// Leaves the window the way given; false when it has no such way (no cancel button).
bool Verlasse(QWidget* fenster, const Fensterregel& r, Weg weg) {
    switch (weg) {
        case Weg::Abbrechen: {
            if (r.abbrechen.isEmpty()) return false;
            auto* k = fenster->findChild<QAbstractButton*>(r.abbrechen);
            EXPECT_NE(k, nullptr) << r.abbrechen.toStdString();
            if (!k) return false;
            k->click();
            return true;
        }
        case Weg::Escape: {
            QWidget* ziel = QApplication::focusWidget();
            if (!ziel || ziel->window() != fenster) ziel = fenster;
            taste(ziel, Qt::Key_Escape);
            return true;
        }
        case Weg::Schliessfeld:
            fenster->close();
            return true;
    }
    return false;
}

// What the window shows: the value of every input (lists aside: the row a Tab lands on is no value), by name.
std::map<QString, QString> Gezeigt(QWidget* fenster) {
    std::map<QString, QString> r;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!gehoertZu(w, fenster) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QAbstractItemView*>(w) ||
            (qobject_cast<QAbstractButton*>(w) && !static_cast<QAbstractButton*>(w)->isCheckable()))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QAbstractButton*>(w))
            r[w->objectName()] = eingaberegel::Wert(w);
    }
    return r;
}

// The controls a Tab can reach in the window.
int Tabstopps(QWidget* fenster) {
    int n = 0;
    for (QWidget* w : fenster->findChildren<QWidget*>())
        if (gehoertZu(w, fenster) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            ++n;
    return std::min(n, 300);
}

// One Tab (or Shift+Tab) as the keyboard gives it: the press goes to the control that has the focus, which
// hands the focus on; the release reaches the control that has it then. A text box that takes Tab as a
// character is left as the user leaves it, by the focus chain (Ctrl+Tab).
void Tabulator(QWidget* fenster, bool zurueck) {
    QWidget* alt = QApplication::focusWidget();
    if (!alt || alt->window() != fenster) {
        fenster->activateWindow();
        fenster->setFocus(Qt::TabFocusReason);
        alt = QApplication::focusWidget();
        if (!alt) return;
    }
    const int code = zurueck ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers umschalt = zurueck ? Qt::ShiftModifier : Qt::NoModifier;
    if (zurueck) {
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(alt, &shift);
    }
    const bool nimmtTab =
        (qobject_cast<QTextEdit*>(alt) && !static_cast<QTextEdit*>(alt)->tabChangesFocus()) ||
        (qobject_cast<QPlainTextEdit*>(alt) && !static_cast<QPlainTextEdit*>(alt)->tabChangesFocus());
    if (!nimmtTab) {
        QKeyEvent druck(QEvent::KeyPress, code, umschalt);
        QApplication::sendEvent(alt, &druck);
    }
    if (QApplication::focusWidget() == alt) {
        QWidget* n = alt;
        do {
            n = zurueck ? n->previousInFocusChain() : n->nextInFocusChain();
        } while (n && n != alt &&
                 !(n->window() == fenster && n->isVisible() && n->isEnabled() &&
                   (n->focusPolicy() & Qt::TabFocus)));
        if (n && n != alt) n->setFocus(zurueck ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
    QWidget* neu = QApplication::focusWidget();
    if (!neu) return;
    QKeyEvent los(QEvent::KeyRelease, code, umschalt);
    QApplication::sendEvent(neu, &los);
    if (zurueck) {
        QKeyEvent shift(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(neu, &shift);
    }
    QCoreApplication::processEvents();
}

const std::vector<Fensterregel>& Fenstertabelle() {
    static const std::vector<Fensterregel> t = {
        {.fenster = "Zavevoz_Artikelimport", .abbrechen = "Command3"},
        {.fenster = "Zavevoz_Kundenimport", .abbrechen = "Command3"},
        {.fenster = "Frame2", .ohneEingaben = true},  // the backup's progress frame
        {.fenster = "Zavevoz_Warengruppen", .speichern = "Command3"},
        {.fenster = "Zavevoz_Optionen", .speichertSofort = true, .speichern = "Command3"},  // the list font
        // Program settings: the two performance switches are stored at once.
        {.fenster = "Zavevoz_Settings",
         .auslassen = {"Check2", "Check3", "Command1", "Command2"},
         .speichern = "Command3"},
        // Basic settings: the option boxes, the interest rate, the interest kind, the label printer, the
        // drawer port, the payee data, "Embedded" and the employee mode are stored at once.
        {.fenster = "Zavevoz_Grundeinstellungen",
         .abbrechen = "Command3",
         .auslassen = {"Check_Nachfrage", "Check9",
                       "Check10",         "Check6",
                       "Check4",          "Check14",
                       "Check15",         "Check16",
                       "Check17",         "Check18",
                       "Check19",         "Check7",
                       "Text21",          "Option1(0)",
                       "Option1(1)",      "Combo2",
                       "Text34",          "textbox_empfaenger",
                       "textbox_bic",     "textbox_iban",
                       "Check8",          "checkbox_Mitarbeitermodus"},
         .speichern = "Command1",
         .zeilenlisten = {"ListView1", "ListView2", "ListView3", "ListView4"},
         .ablehnen =
             [](QWidget* w) {
                 w->findChild<QCheckBox*>(QStringLiteral("Check_ssl"))->setChecked(true);
                 w->findChild<QLineEdit*>(QStringLiteral("Text_portnummer"))->clear();
                 return QStringLiteral("benötigt eine Portnummer");
             }},
        // Template designer: the printer of a template and the receipt settings are stored at once.
        {.fenster = "Zavevoz_Formular",
         .auslassen = {"Combo_drucker", "Text9", "Text10", "Text11", "Check2", "Check3"},
         .speichern = "Command8",
         .zeilenlisten = {"ListView5"}},
        {.fenster = "Zavevoz_Artikeletiketten", .speichertSofort = true},  // rows, printer, barcode type
        // Touch register: the picture and key-size switches are stored at once.
        {.fenster = "Zavevoz_Kasse",
         .schritt = "artikelstamm(8)",
         .auslassen = {"Check2", "Check3"},
         .knoepfe = {"Command5", "Command6", "Command3"}},
        {.fenster = "Zavevoz_Kundenform",
         .schritt = "kundenmenu(1)",
         .abbrechen = "Command3",
         .speichern = "Command1",
         .ablehnen =
             [](QWidget* w) {
                 for (const char* feld : {"Text4", "Text9", "Text10"})
                     w->findChild<QLineEdit*>(QString::fromLatin1(feld))->clear();
                 return QStringLiteral("Bitte füllen Sie die wichtigsten Daten aus");
             }},
        // The watermark text and the assembly switch are settings of their own, stored at once.
        {.fenster = "Zavevoz_Artikelform",
         .schritt = "artikelmenu(1)",
         .abbrechen = "Command3",
         .auslassen = {"Text21", "Check7"},
         .knoepfe = {"Command12", "Command13"},
         .speichern = "Command1",
         .ablehnen =
             [](QWidget* w) {
                 w->findChild<QLineEdit*>(QStringLiteral("Text4"))->clear();
                 return QStringLiteral("Bitte füllen Sie die wichtigsten Daten aus");
             }},
        // Order editor: the tax-exempt text and the exact-search switch are remembered at once.
        {.fenster = "Zavevoz_Zavevozform",
         .schritt = "auftragmenue(1)",
         .abbrechen = "Command3",
         .auslassen = {"Combo9", "check_exakteSuche"},
         .knoepfe = {"Command15"},
         .fragen = {"wirklich abbrechen"},
         .speichern = "Command1",
         .ablehnen =
             [](QWidget* w) {
                 w->findChild<QLineEdit*>(QStringLiteral("Text8"))->clear();
                 return QStringLiteral("Kundennummer fehlt");
             }},
        // Print dialog: copies, attachments, blind copy and the mail-program choice are remembered when it
        // closes, the preview kind at once.
        {.fenster = "Zavevoz_Druckform",
         .schritt = "auftragmenue(4)",
         .abbrechen = "Command1",
         .auslassen = {"Text8", "Text5", "Text6", "Text7", "Text2", "Check2", "Check6", "Check1"}},
        {.fenster = "Vorschaufenster", .ohneEingaben = true},
        {.fenster = "frm_Barbeleg", .abbrechen = "cmd_abbrechen"},
        {.fenster = "Zavevoz_Lagerbestand", .abbrechen = "Command4"},
        {.fenster = "Zavevoz_Lagerzugang", .abbrechen = "Command4", .fragen = {"wirklich abbrechen"}},
        {.fenster = "Zavevoz_SN", .abbrechen = "Command3"},
        {.fenster = "Zavevoz_Lagerwert", .abbrechen = "Command1"},
        {.fenster = "Zavevoz_Inventur", .abbrechen = "Command1"},
        {.fenster = "Zavevoz_Newsletter", .abbrechen = "Command1"},
        {.fenster = "Zavevoz_Twain", .abbrechen = "Command2"},
        {.fenster = "Zavevoz_Emaillogfile", .abbrechen = "Command1"},
        {.fenster = "Zavevoz_Tagesbericht", .abbrechen = "Command2"},
        {.fenster = "Zavevoz_EFSTA", .speichern = "Command1"},
        {.fenster = "Zavevoz_Belegnachdruck"},
        {.fenster = "Frame_Export", .ohneEingaben = true},  // the finance export's progress frame
        {.fenster = "Zavevoz_BMD", .abbrechen = "Command4"},
        {.fenster = "Zavevoz_Mandant",
         .abbrechen = "Command1",
         .speichern = "Command3",
         .zeilenlisten = {"ListView1"}},
        // The cash-book switch is stored at once; "Schließen" stores the company text (the window's save).
        {.fenster = "Zavevoz_KassenbuchKonfigurieren",
         .auslassen = {"check_kassenbuchaktivieren"},
         .speichern = "cmd_schliessen"},
        {.fenster = "Zavevoz_Kassenbuch",
         .abbrechen = "cmd_schliessen",
         .knoepfe = {"btn_eingang", "btn_ausgang"}},
        // The blind copy is remembered when the window closes.
        {.fenster = "Zavevoz_Email_Anhang", .abbrechen = "Command1", .auslassen = {"Text2", "Check2"}},
        // The web-shop account is stored at each typed key.
        {.fenster = "Zavevoz_Webshop",
         .abbrechen = "Command3",
         .auslassen = {"Text1", "Text2", "Text28", "Text29", "Text3", "Check1"}},
    };
    return t;
}

const Fensterregel* Regel(const QString& fenster) {
    for (const Fensterregel& r : Fenstertabelle())
        if (r.fenster == fenster) return &r;
    return nullptr;
}

}  // namespace abbruchrundgang

using namespace abbruchrundgang;

class AbbruchRundgang : public Rundgang, public ::testing::WithParamInterface<Weg> {};

// (a) Every input changed, the window left without saving, then every save that writes memory: the files are
// as before.
TEST_P(AbbruchRundgang, VerlassenOhneSpeichernLaesstAllesWieEsWar) {
    const Weg ausgang = GetParam();
    {
        // The picture a file dialog hands over.
        QImage bild(16, 12, QImage::Format_RGB32);
        bild.fill(QColor(0x30, 0x80, 0xC0));
        ASSERT_TRUE(bild.save(ablage(QStringLiteral("bild.png"))));
    }
    std::set<QString> gesehen;
    QStringList nichtAbgedeckt;
    struct Offen {
        QString fenster;
        QStringList geaendert, nebenfenster;
        Stand vorher;
    };
    std::optional<Offen> offen;
    std::map<QString, QStringList> fehler;

    besucher = [&](QWidget* w, const QString& schritt) {
        const QString name = fensterName(w);
        const Fensterregel* r = Regel(name);
        if (!r) {
            if (!nichtAbgedeckt.contains(name)) nichtAbgedeckt << name;
            return;
        }
        if (r->ohneEingaben || r->speichertSofort || gesehen.count(name)) return;
        if (!r->schritt.isEmpty() && r->schritt != schritt) return;
        if (ausgang == Weg::Abbrechen && r->abbrechen.isEmpty()) return;
        gesehen.insert(name);
        const QString datenpfad = zustand().Datenpfad;
        SpeichereAlles();
        Offen o{name, {}, {}, NimmStand(datenpfad, einstellungsordner())};
        {
            Nebenfenster neben(w, &o.nebenfenster);
            // The changes go on as a user who goes on: inner questions "Ja", files, colours, fonts and
            // folders chosen, a pick answered.
            weg().weiter = Wegdialoge::Weiter{ablage(QStringLiteral("bild.png")), ablage()};
            o.geaendert = AendereAlles(w, *r);
            // A save refused (a needed field emptied, a box it refuses), then the way out.
            if (r->ablehnen && w->isVisible()) {
                const QString meldung = r->ablehnen(w);
                const qsizetype vorher = weg().log.size();
                if (auto* k = w->findChild<QAbstractButton*>(r->speichern)) k->click();
                QCoreApplication::processEvents();
                const QStringList gezeigt = weg().log.mid(vorher);
                EXPECT_TRUE(w->isVisible()) << name.toStdString() << ": the refused save closed the window";
                EXPECT_TRUE(gezeigt.join(u'\n').contains(meldung))
                    << name.toStdString() << ": the save was not refused with \"" << meldung.toStdString()
                    << "\": " << gezeigt.join(u" | ").toStdString();
                o.geaendert << QStringLiteral("abgelehntes Speichern");
            }
            weg().weiter.reset();
            for (const QString& f : r->fragen) weg().regel(f, dialoge::Antwort::Ja);
            // A window that stores typed values asks before a close drops them: "Nein" drops them. Its cancel
            // button asks as Escape does.
            weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
            const Schliessregel* regel = Schliessregel::von(w);
            const bool ungespeichert = w->isVisible() && regel && regel->ungespeichert();
            const qsizetype fragenVorher = weg().fragen.size();
            if (w->isVisible()) Verlasse(w, *r, ausgang);
            QCoreApplication::processEvents();
            if (ungespeichert && !weg()
                                      .fragen.mid(fragenVorher)
                                      .join(u'\n')
                                      .contains(QStringLiteral("noch nicht gespeichert")))
                ADD_FAILURE() << name.toStdString()
                              << ": left with typed work without the close rule's question";
            // Escape leaves every window as its cancel button does.
            if (w->isVisible() && ausgang == Weg::Escape) {
                ADD_FAILURE() << name.toStdString() << " stays open after Escape";
                for (const QString& f : r->fragen) weg().regel(f, dialoge::Antwort::Ja);
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
                w->close();
                QCoreApplication::processEvents();
            }
            if (w->isVisible()) {
                ADD_FAILURE() << name.toStdString() << " stays open after its way out";
                w->hide();
            }
        }
        // Answers the way out did not need (it asked nothing) are no part of the step.
        weg().vergissRegeln();
        offen = std::move(o);
    };
    nachSchritt = [&](const QString& schritt) {
        if (!offen) return;
        SpeichereAlles();
        const QStringList u =
            Unterschiede(offen->vorher, NimmStand(zustand().Datenpfad, einstellungsordner()));
        if (!u.isEmpty())
            fehler[offen->fenster + QStringLiteral(" (") + schritt + QStringLiteral(")")] =
                u + QStringList{QStringLiteral("geändert: ") + offen->geaendert.join(u", "),
                                QStringLiteral("Nebenfenster: ") + offen->nebenfenster.join(u", ")};
        offen.reset();
    };
    geheRundgang(Verlust::Keiner);

    EXPECT_TRUE(nichtAbgedeckt.isEmpty())
        << "windows the table does not cover: " << nichtAbgedeckt.join(u", ").toStdString();
    for (const Fensterregel& r : Fenstertabelle()) {
        if (r.ohneEingaben || r.speichertSofort || (ausgang == Weg::Abbrechen && r.abbrechen.isEmpty()))
            continue;
        EXPECT_TRUE(gesehen.count(r.fenster)) << r.fenster.toStdString() << " not swept";
    }
    for (const auto& [fenster, u] : fehler)
        ADD_FAILURE() << fenster.toStdString() << "\n" << u.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, AbbruchRundgang,
                         ::testing::Values(Weg::Abbrechen, Weg::Escape, Weg::Schliessfeld),
                         [](const ::testing::TestParamInfo<Weg>& i) {
                             switch (i.param) {
                                 case Weg::Abbrechen:
                                     return std::string("Abbrechen");
                                 case Weg::Escape:
                                     return std::string("Escape");
                                 case Weg::Schliessfeld:
                                     return std::string("Schliessfeld");
                             }
                             return std::string();
                         });

// (b) Tab and Shift+Tab through every control of each window, typing nothing: nothing shown changes, and the
// window's save stores what a save without them stores (the walk runs twice from the same files: first each
// window is saved as opened, then after the Tabs).
TEST_F(Rundgang, TabulatorDurchJedesFensterAendertNichts) {
    const Ordnerabbild anfang({datenordner(), einstellungsordner(), ablage()});
    QStringList nichtAbgedeckt;
    std::map<QString, QStringList> gezeigt;  // window -> what the Tabs changed on the screen

    // One walk; returns per window what its save changed in the files.
    auto lauf = [&](bool tabulator) {
        std::set<QString> gesehen;
        std::map<QString, QStringList> gespeichert;
        struct Offen {
            QString fenster;
            Stand vorher;
        };
        std::optional<Offen> offen;
        besucher = [&](QWidget* w, const QString& schritt) {
            const QString name = fensterName(w);
            const Fensterregel* r = Regel(name);
            if (!r) {
                if (!nichtAbgedeckt.contains(name)) nichtAbgedeckt << name;
                return;
            }
            if (r->ohneEingaben || gesehen.count(name)) return;
            if (!r->schritt.isEmpty() && r->schritt != schritt) return;
            gesehen.insert(name);
            Offen o{name, NimmStand(zustand().Datenpfad, einstellungsordner())};
            QStringList neben;
            Nebenfenster schliesser(w, &neben);
            for (const QString& liste : r->zeilenlisten)
                if (auto* l = w->findChild<QAbstractItemView*>(liste);
                    l && l->model() && l->model()->rowCount() > 0 &&
                    !(l->currentIndex().isValid() && l->selectionModel()->isSelected(l->currentIndex())))
                    l->setCurrentIndex(l->model()->index(std::max(l->currentIndex().row(), 0), 0));
            QCoreApplication::processEvents();
            if (tabulator) {
                const auto vorher = Gezeigt(w);
                const int n = Tabstopps(w);
                for (int i = 0; i < n && w->isVisible(); ++i) Tabulator(w, false);
                for (int i = 0; i < n && w->isVisible(); ++i) Tabulator(w, true);
                QStringList anders;
                if (!w->isVisible()) anders << QStringLiteral("the window closed");
                const auto nachher = Gezeigt(w);
                for (const auto& [feld, wert] : vorher)
                    if (const auto i = nachher.find(feld);
                        w->isVisible() && i != nachher.end() && i->second != wert)
                        anders << feld + QStringLiteral(": „") + wert + QStringLiteral("“ → „") + i->second +
                                      QStringLiteral("“");
                if (!anders.isEmpty()) gezeigt[name] = anders;
            }
            if (w->isVisible() && !r->speichern.isEmpty()) {
                if (auto* k = w->findChild<QAbstractButton*>(r->speichern)) k->click();
            }
            QCoreApplication::processEvents();
            offen = std::move(o);
        };
        nachSchritt = [&](const QString&) {
            if (!offen) return;
            Stand vorher, nachher;
            for (const auto& [n, b] : offen->vorher) vorher[n] = OhneZeitpunkte(b);
            for (const auto& [n, b] : NimmStand(zustand().Datenpfad, einstellungsordner()))
                nachher[n] = OhneZeitpunkte(b);
            gespeichert[offen->fenster] = Unterschiede(vorher, nachher);
            offen.reset();
        };
        geheRundgang(Verlust::Keiner);
        besucher = nullptr;
        nachSchritt = nullptr;
        for (const Fensterregel& r : Fenstertabelle()) {
            if (!r.ohneEingaben) {
                EXPECT_TRUE(gesehen.count(r.fenster)) << r.fenster.toStdString() << " not swept";
            }
        }
        return gespeichert;
    };

    const auto ohne = lauf(false);
    anfang.stelleWiederHer();
    geoeffnet_.clear();
    gestartet_.clear();
    const auto mit = lauf(true);

    EXPECT_TRUE(nichtAbgedeckt.isEmpty())
        << "windows the table does not cover: " << nichtAbgedeckt.join(u", ").toStdString();
    for (const auto& [fenster, u] : gezeigt)
        ADD_FAILURE() << fenster.toStdString() << ": the Tabs changed what it shows\n"
                      << u.join(u'\n').toStdString();
    for (const auto& [fenster, u] : mit) {
        const auto i = ohne.find(fenster);
        const QStringList ohneTab = i == ohne.end() ? QStringList() : i->second;
        EXPECT_EQ(u.join(u'\n').toStdString(), ohneTab.join(u'\n').toStdString())
            << fenster.toStdString() << ": the save after the Tabs stores other values than without them";
    }
}

// (c) A setting a window saves is in force at once.
namespace abbruchrundgang {

// How the readers of a stored key take a new value without a restart.
enum class Geltung {
    Spiegel,       // a copy in memory, loaded as a start loads it (checked after every step)
    Hauptfenster,  // shown by the main window (checked after every step) and a copy in memory
    BeimLesen,     // every reader reads the store when it is used: nothing to hold
    Neustart,      // applies from the next start, and the window says so ("ab dem nächsten Start")
};

// A key of the settings store (application and section aside; a regular expression over the key) with its
// readers and the tests that use them without a restart.
struct Einstellungsregel {
    const char* schluessel;
    Geltung geltung;
    const char* leser;
};

const Einstellungsregel Einstellungstabelle[] = {
    // Basic settings.
    {"Freifeld[1-8]", Geltung::Spiegel, "FreifeldNamen: customer editor and order editor captions"},
    {"Kundengruppe[1-4]", Geltung::Spiegel, "PreisgruppenNamen: customer and order editors' price groups"},
    {"MWST[1-3]", Geltung::Spiegel,
     "MwStSaetze: order editor, prints (BelegeJedesSchreibersUnterJederEinstellung)"},
    {"maxlist", Geltung::BeimLesen,
     "the document list at each build (HauptformTest.MaxlistSuchfeldRotUndStatus)"},
    {"PayPalEmail|PayPalBackLink", Geltung::Spiegel,
     "PayPalEmail, PayPalBackLink: the payment link of mails"},
    {"WaehrungsSymbol", Geltung::Spiegel, "WaehrungsSymbol: editors, prints, lists"},
    {"GlobalUser", Geltung::Spiegel,
     "GlobalUser: new documents, cash book, register, goods receipt "
     "(Einstellungsfaelle.BenutzerGiltNachDemSpeichernSofortUndAbgebrochenNie)"},
    {"WannLagerBuchung|LagerBuchungBeiGutschrift|BestandsWarnung", Geltung::Spiegel,
     "the stock booking of the order editor and the register"},
    {"IndividuelleLinks[1-5]|IndividuelleIcons[1-5]", Geltung::Hauptfenster,
     "the web buttons' pictures and the address box "
     "(Einstellungsfaelle.ListenschriftQuicklinksUndDatenpfad)"},
    {"IhrName|Email|Antwortadresse|pop3|smtp|Benutzername|Kennwort|Kennwortspeichern|smtpAuth|"
     "smtpBenutzername|smtpKennwort|smtpKennwortspeichern|Bee_ativiert|Bee_SSL|Bee_Authentication|Bee_Port",
     Geltung::Spiegel, "Emailkonto: every mail sent"},
    {"keineNachfrage", Geltung::BeimLesen, "the final stock booking of editor, register and cash receipt"},
    {"pwd", Geltung::Hauptfenster,
     "Mitarbeitermodus: costs hidden and dunning off in the main window, purchase prices in the editors "
     "(Einstellungsfaelle.MitarbeitermodusGiltSofortInBeideRichtungen)"},
    {"stealth", Geltung::Hauptfenster, "the main window's cost switch Check4, the pick dialogs' prices"},
    {"SNZwang|UIDZehntausend|DruckFrage|ShowSpanne|ShowZulauf|BruttoArtikelPreisZeigen|PreiseAufLieferschein|"
     "KeineProzenteAufRechnung|PreiseBeiBestellung|BruttoNetto",
     Geltung::Spiegel,
     "the switches of editors, lists and prints "
     "(GrundeinstellungenOptionen.OptionenWerdenSofortGespeichert)"},
    {"BMPPDFnichtsichern", Geltung::BeimLesen,
     "the backup (Datensicherungstest.OhnePdfUndBmpUndZweiteSicherungAmSelbenTag)"},
    {"VerzugsZinsSatz|ZinsBrutto", Geltung::BeimLesen,
     "the interest of reminders (Abschlussfaelle.VerzugszinsZeigtWiederWasGespeichertIst)"},
    {"KassenLadenComPort", Geltung::BeimLesen, "the cash drawer opens the stored port"},
    {"BC_IBAN|BC_BIC|BC_Empfaenger", Geltung::BeimLesen,
     "the payment code of prints (Gespeichert.ZinsenUndZahlcodeFragenNachDemOffenen)"},
    {"Embedded", Geltung::BeimLesen,
     "the web buttons (WebbereichTest.EingebettetMitAdressfeldZurueckVorUndEinklappen)"},
    {"Labeldrucker", Geltung::BeimLesen, "the label windows read it when they open and print"},
    {"Systempasswort", Geltung::Neustart,
     "the start asks for it (SystempasswortTest.NeuesPasswortWirdAlsHashGespeichert)"},
    // Program settings and list font.
    {"programmverzeichnis", Geltung::Neustart,
     "the data folder of the next start (ProgrammeinstellungenTest.SpeichernSchreibtDenDatenpfadMitTrenner)"},
    {"100Fonts", Geltung::BeimLesen, "the font lists of the print dialog and the designer"},
    {"ZavevozsVorschau", Geltung::BeimLesen, "the customer view's document list"},
    {"Font|FontSize", Geltung::Hauptfenster,
     "ListenSchriftart, ListenSchriftgroesse: every list at its build, the product-group list "
     "(Einstellungsfaelle.ListenschriftQuicklinksUndDatenpfad)"},
    // Template designer, labels, register.
    {"NurBondruck|SchnellbelegBondruck|Bondruckbreite|BondruckLinkerRand", Geltung::Spiegel,
     "the receipt layout (Abschlussfaelle.BondruckfelderGeltenAuchBeimSchliessenUndElementeFragen)"},
    {"EANCode|EtikettVar[0-6]|EtikettVarFontSize[0-6]|EtikettVarZeichen[0-6]", Geltung::BeimLesen,
     "the label and its print (Etikettenfenster.OhneEinstellungenSiebenLeereZeilenUndAuswahlSpeichert)"},
    {"ShopGrafikenZeigen|ShopGrosseTasten", Geltung::BeimLesen,
     "the register's keys (Kassentasten.BilderNurMitGrafikenOderImBearbeiten)"},
    // Companies.
    {"Mandant(Kuerzel|Bezeichnung|Pfad)[0-7]", Geltung::Hauptfenster,
     "the company menu and the company window (MandantenmenueTest.KonfigurierenFrischtDasMenueAuf)"},
    {"MandantBezeichnungAktiv", Geltung::Hauptfenster,
     "MandantBezeichnung: title, backup name (Einstellungsfaelle.UmbenannterMandantGiltSofort)"},
    // Cash book.
    {"KassenbuchAktiv", Geltung::Hauptfenster,
     "the cash book menu and the register read it when used, the main window hides \"Schnellbeleg\" "
     "(SchnellbelegTest.VerschwindetSobaldKassenbuchOderBelegpflichtEingeschaltetIst)"},
    {"EFSTA_Firmierung", Geltung::Spiegel,
     "EFSTAFirmierung, set by its window's save: receipts and the cash book "
     "(Abschlussfaelle.FirmierungGiltSofort)"},
    // Remembered by the windows of the walk.
    {"Backup_Zaehler|Sicherungspfad", Geltung::BeimLesen,
     "the closing's backup reminder and the backup's folder "
     "(HauptformTest.SchliessenZaehltUndFragtNachDerSicherung)"},
    {"outlook", Geltung::BeimLesen, "the mail program of \"Outlook starten\""},
    {"AnzahlBarBelegkopien|Belegdrucker|BelegdruckerIstA4", Geltung::BeimLesen,
     "the cash receipt's print and reprint (Barbelegdruck.KopienDruckerUndNachdruck)"},
};

const Einstellungsregel* Einstellungsregel_(const QString& schluessel) {
    for (const Einstellungsregel& r : Einstellungstabelle)
        if (QRegularExpression(QStringLiteral("^(%1)$").arg(QString::fromUtf8(r.schluessel)),
                               QRegularExpression::CaseInsensitiveOption)
                .match(schluessel)
                .hasMatch())
            return &r;
    return nullptr;
}

// A settings window of the walk: every input changed, then saved.
struct Einstellungsfenster {
    const char* fenster;
    // Its save; "": each change is stored at once (the walk closes it).
    const char* speichern = "";
    // Buttons that choose a setting (a font, a picture, the user), pressed with the changes.
    const char* knoepfe = "";
    // Boxes whose text has a form of its own ("Name=Text"); every other box gets "7".
    const char* werte = "";
    // Not swept, and why.
    const char* nicht = "";
};

const Einstellungsfenster Einstellungsfenstertabelle[] = {
    {.fenster = "Zavevoz_Optionen", .speichern = "Command3", .knoepfe = "Command1"},
    {.fenster = "Zavevoz_Settings", .speichern = "Command3"},
    {.fenster = "Zavevoz_Grundeinstellungen",
     .speichern = "Command1",
     .knoepfe = "Command5(1) Command19 Command20 Command23 Command24 Command9",
     .werte = "Text18(0)=https://tk7.at Text18(1)=https://tk7.at Text18(2)=https://tk7.at "
              "Text18(3)=https://tk7.at Text18(4)=https://tk7.at Text_portnummer=25"},
    {.fenster = "Zavevoz_Formular", .speichern = "Command8"},
    {.fenster = "Zavevoz_Artikeletiketten"},
    {.fenster = "Zavevoz_Kasse"},
    {.fenster = "Zavevoz_Mandant", .speichern = "Command3"},
    {.fenster = "Zavevoz_KassenbuchKonfigurieren", .speichern = "cmd_schliessen"},
    {.fenster = "Zavevoz_EFSTA",
     .nicht =
         "its \"Ok\" with a setting changed ends the program for a new start (\"Neustart erforderlich\"); "
         "its own tests"},
};

const Einstellungsfenster* Einstellungsfenster_(const QString& name) {
    for (const Einstellungsfenster& f : Einstellungsfenstertabelle)
        if (QString::fromLatin1(f.fenster) == name) return &f;
    return nullptr;
}

QStringList Worte(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// Every key of the settings store ("application/section/key") with its value.
std::map<QString, QString> Einstellungsstand() {
    std::map<QString, QString> r;
    const QDir wurzel(einstellungen::wurzel());
    for (const QString& datei : wurzel.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        const QString anwendung = QFileInfo(datei).completeBaseName();
        for (const QString& abschnitt : einstellungen::abschnitte(anwendung))
            for (const QString& schluessel : einstellungen::schluessel(anwendung, abschnitt))
                r[anwendung + u'/' + abschnitt + u'/' + schluessel] =
                    einstellungen::lies(anwendung, abschnitt, schluessel).value_or(QString());
    }
    return r;
}

// Every copy in memory of a stored setting that a start loads, as text.
std::map<QString, QString> Spiegel() {
    const Programmzustand& z = zustand();
    std::map<QString, QString> r;
    const auto zahl = [](double d) { return QString::number(d, 'g', 17); };
    r["MandantBezeichnung"] = z.MandantBezeichnung;
    r["Mitarbeitermodus"] = QString::number(z.Mitarbeitermodus);
    for (std::size_t i = 1; i <= 8; ++i) r["FreifeldNamen" + QString::number(i)] = z.FreifeldNamen[i];
    for (std::size_t i = 1; i <= 4; ++i) r["PreisgruppenNamen" + QString::number(i)] = z.PreisgruppenNamen[i];
    for (std::size_t i = 1; i <= 3; ++i) r["MwStSaetze" + QString::number(i)] = zahl(z.MwStSaetze[i]);
    for (std::size_t i = 1; i <= 5; ++i) {
        r["IndividuelleLinks" + QString::number(i)] = z.IndividuelleLinks[i];
        r["IndividuelleIcons" + QString::number(i)] = z.IndividuelleIcons[i];
    }
    r["ListenSchriftart"] = z.ListenSchriftart;
    r["ListenSchriftgroesse"] = QString::number(z.ListenSchriftgroesse);
    r["PayPalEmail"] = z.PayPalEmail;
    r["PayPalBackLink"] = z.PayPalBackLink;
    r["WannLagerBuchung"] = QString::number(z.WannLagerBuchung);
    r["LagerBuchungBeiGutschrift"] = QString::number(z.LagerBuchungBeiGutschrift);
    r["BestandsWarnung"] = QString::number(z.BestandsWarnung);
    r["GlobalUser"] = z.GlobalUser;
    r["VorschauAdobe"] = QString::number(z.VorschauAdobe);
    r["SNZwang"] = QString::number(z.SNZwang);
    r["UIDZehntausend"] = QString::number(z.UIDZehntausend);
    r["ShowSpanne"] = QString::number(z.ShowSpanne);
    r["ShowZulauf"] = QString::number(z.ShowZulauf);
    r["BruttoNetto"] = QString::number(z.BruttoNetto);
    r["BruttoArtikelPreisZeigen"] = QString::number(z.BruttoArtikelPreisZeigen);
    r["PreiseBeiBestellung"] = QString::number(z.PreiseBeiBestellung);
    r["PreiseAufLieferschein"] = QString::number(z.PreiseAufLieferschein);
    r["NurBondruck"] = QString::number(z.NurBondruck);
    r["SchnellbelegBondruck"] = QString::number(z.SchnellbelegBondruck);
    r["Bondruckbreite"] = zahl(z.Bondruckbreite);
    r["BondruckLinkerRand"] = zahl(z.BondruckLinkerRand);
    r["WaehrungsSymbol"] = z.WaehrungsSymbol;
    r["KeineProzenteAufRechnung"] = QString::number(z.KeineProzenteAufRechnung);
    r["DruckFrage"] = QString::number(z.DruckFrage);
    const EmailkontoSatz& k = z.Emailkonto;
    r["Emailkonto"] = QStringList{k.IhrName,
                                  k.Email,
                                  k.Antwortadresse,
                                  k.pop3,
                                  k.smtp,
                                  k.Benutzername,
                                  k.Kennwort,
                                  QString::number(k.Kennwortspeichern),
                                  QString::number(k.smtpAuth),
                                  k.smtpBenutzername,
                                  k.smtpKennwort,
                                  QString::number(k.smtpKennwortspeichern),
                                  QString::number(k.Bee_ativiert),
                                  QString::number(k.Bee_SSL),
                                  QString::number(k.Bee_Authentication),
                                  k.Bee_Port}
                          .join(u'|');
    const FtpZugangSatz& f = z.FtpZugang;
    r["FtpZugang"] = QStringList{f.FTP_Server, f.FTP_HostOrdner, f.FTP_login, f.FTP_password}.join(u'|');
    return r;
}

// What the main window shows that a setting can decide: its title, every menu entry, every button (caption,
// shown, enabled, ticked, picture), every box's entries and every list's font.
std::map<QString, QString> Hauptbild(Zavevoz_Hauptform& h) {
    std::map<QString, QString> r;
    r["Titel"] = h.windowTitle();
    for (QAction* a : h.findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(u"qt_"))
            r["Menü " + a->objectName()] =
                QStringList{a->text(), a->isVisible() ? "sichtbar" : "verborgen",
                            a->isEnabled() ? "an" : "aus", a->isChecked() ? "markiert" : ""}
                    .join(u'|');
    for (QAbstractButton* k : h.findChildren<QAbstractButton*>()) {
        if (k->objectName().isEmpty() || k->objectName().startsWith(u"qt_") || k->window() != &h) continue;
        const QImage bild = k->icon().pixmap(16, 16).toImage();
        const QByteArray bytes(reinterpret_cast<const char*>(bild.constBits()), bild.sizeInBytes());
        r["Knopf " + k->objectName()] =
            QStringList{k->text(), k->isHidden() ? "verborgen" : "", k->isEnabled() ? "an" : "aus",
                        k->isChecked() ? "markiert" : "",
                        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())}
                .join(u'|');
    }
    for (QComboBox* c : h.findChildren<QComboBox*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_") || c->window() != &h) continue;
        QStringList eintraege;
        for (int i = 0; i < c->count(); ++i) eintraege << c->itemText(i);
        r["Liste " + c->objectName()] = eintraege.join(u'|');
    }
    for (QAbstractItemView* l : h.findChildren<QAbstractItemView*>()) {
        if (l->objectName().isEmpty() || l->objectName().startsWith(u"qt_") || l->window() != &h) continue;
        r["Schrift " + l->objectName()] = l->font().family() + u' ' + QString::number(l->font().pointSizeF());
    }
    return r;
}

QStringList Abweichungen(const std::map<QString, QString>& a, const std::map<QString, QString>& b) {
    QStringList r;
    for (const auto& [name, wert] : a)
        if (const auto i = b.find(name); i == b.end() || i->second != wert)
            r << QStringLiteral("%1: „%2“ statt „%3“").arg(name, wert, i == b.end() ? QString() : i->second);
    for (const auto& [name, wert] : b)
        if (!a.count(name)) r << QStringLiteral("%1: fehlt, ein Start zeigt „%2“").arg(name, wert);
    return r;
}

}  // namespace abbruchrundgang

TEST_F(Rundgang, GespeicherteEinstellungGiltSofort) {
    {
        QImage bild(16, 12, QImage::Format_RGB32);
        bild.fill(QColor(0x30, 0x80, 0xC0));
        ASSERT_TRUE(bild.save(ablage(QStringLiteral("bild.png"))));
    }
    QStringList fehler;
    Zavevoz_Hauptform* haupt = nullptr;
    std::map<QString, QString> stand;
    std::set<QString> gefegt;
    // The swept window of the step: its files as before, put back after the step's checks (the walk goes on
    // with its own settings).
    struct Rueckweg {
        QString fenster;
        std::unique_ptr<Ordnerabbild> abbild;
    };
    std::optional<Rueckweg> rueckweg;
    QString fensterDesSchritts;

    hauptfenster = [&](Zavevoz_Hauptform& h) {
        haupt = &h;
        stand = Einstellungsstand();
    };
    besucher = [&](QWidget* w, const QString&) {
        const QString name = fensterName(w);
        if (fensterDesSchritts.isEmpty()) fensterDesSchritts = name;
        const Einstellungsfenster* e = Einstellungsfenster_(name);
        if (!e || *e->nicht || gefegt.count(name) || rueckweg) return;
        gefegt.insert(name);
        rueckweg =
            Rueckweg{name, std::make_unique<Ordnerabbild>(QStringList{datenordner(), einstellungsordner()})};
        QStringList nebenfenster;
        Nebenfenster neben(w, &nebenfenster);
        weg().weiter = Wegdialoge::Weiter{ablage(QStringLiteral("bild.png")), ablage()};
        weg().wert(QStringLiteral("Adminpasswort zur Aktivierung"), QStringLiteral("tk7"));
        weg().wert(QStringLiteral("zur Bestätigung wiederholen"), QStringLiteral("tk7"));
        Fensterregel regel;
        regel.knoepfe = Worte(e->knoepfe);
        AendereAlles(w, regel);
        for (const QString& wert : Worte(e->werte)) {
            auto* box = w->findChild<QLineEdit*>(wert.section(u'=', 0, 0));
            if (!box) {
                fehler << name + QStringLiteral(": kein Feld ") + wert;
                continue;
            }
            for (QTabWidget* t : w->findChildren<QTabWidget*>())
                for (int i = 0; i < t->count(); ++i)
                    if (t->widget(i)->isAncestorOf(box)) t->setCurrentIndex(i);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            box->insert(wert.section(u'=', 1));
            QCoreApplication::processEvents();
        }
        if (*e->speichern && w->isVisible())
            if (auto* k = w->findChild<QAbstractButton*>(QString::fromLatin1(e->speichern))) k->click();
        QCoreApplication::processEvents();
        weg().weiter.reset();
        // Answers the window did not ask for are no part of the step.
        weg().vergissRegeln();
    };
    nachSchritt = [&](const QString& schritt) {
        const QString wo = schritt + (fensterDesSchritts.isEmpty() ? QString() : u' ' + fensterDesSchritts);
        fensterDesSchritts.clear();
        // Every key the step wrote is named.
        const std::map<QString, QString> neu = Einstellungsstand();
        QStringList geschrieben;
        for (const auto& [schluessel, wert] : neu)
            if (const auto i = stand.find(schluessel); i == stand.end() || i->second != wert)
                geschrieben << schluessel;
        const QString log = weg().log.join(u'\n');
        for (const QString& s : geschrieben) {
            const Einstellungsregel* r = Einstellungsregel_(s.section(u'/', 2));
            if (!r)
                fehler << QStringLiteral("%1: Einstellung %2 ist nicht genannt").arg(wo, s);
            else if (r->geltung == Geltung::Neustart && !log.contains(QStringLiteral("nächsten Start")))
                fehler
                    << QStringLiteral("%1: %2 gilt ab dem nächsten Start, gesagt wird es nicht").arg(wo, s);
        }
        // Memory holds every setting as a start loads it.
        const auto spiegel = Spiegel();
        LadeEinstellungsspiegel();
        for (const QString& a : Abweichungen(spiegel, Spiegel()))
            fehler << QStringLiteral("%1: im Speicher %2").arg(wo, a);
        // The main window shows what it shows after a start.
        if (haupt) {
            QCoreApplication::processEvents();
            const auto bild = Hauptbild(*haupt);
            haupt->ZeigeEinstellungen();
            for (const QString& a : Abweichungen(bild, Hauptbild(*haupt)))
                fehler << QStringLiteral("%1: das Hauptfenster zeigt %2").arg(wo, a);
        }
        if (rueckweg) {
            rueckweg->abbild->stelleWiederHer();
            einstellungen::setzeWurzel(einstellungen::wurzel());
            LadeGlobaleDaten();
            LadeWarengruppen();
            LadeMandanten();
            LadeEinstellungsspiegel();
            if (haupt) haupt->ZeigeEinstellungen();
            rueckweg.reset();
        }
        stand = Einstellungsstand();
    };
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    nachSchritt = nullptr;
    hauptfenster = nullptr;

    for (const Einstellungsfenster& e : Einstellungsfenstertabelle)
        if (!*e.nicht && !gefegt.count(QString::fromLatin1(e.fenster)))
            fehler << QStringLiteral("%1 kommt im Rundgang nicht vor").arg(QString::fromLatin1(e.fenster));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// (d) A window writes only what its user changed, compared with what it loaded, never with the settings file
// as it is when it closes: after each window of the walk has opened, another workstation changes every
// setting the step has read (the settings of this workstation too: a second program on the same settings);
// the window is then left without a change by the button that stores it ("Speichern", "Schließen") where it
// has one, else its cancel button, else Escape. After the step every setting the other workstation changed
// holds its value. The windows that store what their boxes show when they close are named and must be met.
namespace abbruchrundgang {

// Another workstation's value of a setting: a number keeps its meaning with a leading zero (so that a write
// of the number as the window showed it is seen), a text gets a word more, a missing or empty one becomes
// "0".
QString FremderWert(const QString& wert) {
    static const QRegularExpression zahl(QStringLiteral(R"(^(-?)(\d+([.,]\d+)?)$)"));
    if (wert.trimmed().isEmpty()) return QStringLiteral("0");
    if (const auto m = zahl.match(wert.trimmed()); m.hasMatch()) return m.captured(1) + u'0' + m.captured(2);
    return wert + QStringLiteral(" (anderswo)");
}

// The windows whose close or save writes what their boxes show (each must be met and left so).
const char* const SchliessendSpeichernde[] = {
    "Zavevoz_Druckform", "Zavevoz_Email_Anhang",       "Zavevoz_KassenbuchKonfigurieren",
    "Zavevoz_Settings",  "Zavevoz_Grundeinstellungen", "Zavevoz_EFSTA"};

}  // namespace abbruchrundgang

TEST_F(Rundgang, EinstellungenVonAnderswoBleibenWennDasFensterNichtsAendert) {
    struct Schluessel {
        QString anwendung, abschnitt, name;
        bool operator<(const Schluessel& b) const {
            return std::tie(anwendung, abschnitt, name) < std::tie(b.anwendung, b.abschnitt, b.name);
        }
    };
    std::set<Schluessel> gelesen;
    SetzeEinstellungsprotokoll([&](const QString& anwendung, const QString& abschnitt,
                                   const QString& schluessel, Einstellungslesart) {
        gelesen.insert({anwendung, abschnitt, schluessel});
    });
    const auto ende = qScopeGuard([] { SetzeEinstellungsprotokoll({}); });
    QStringList fehler, bericht;
    std::set<QString> gesehen;
    Zavevoz_Hauptform* haupt = nullptr;
    struct Offen {
        QString fenster;
        std::map<Schluessel, QString> fremd;  // what the other workstation wrote
        std::unique_ptr<Ordnerabbild> abbild;
    };
    std::optional<Offen> offen;

    hauptfenster = [&](Zavevoz_Hauptform& h) {
        haupt = &h;
        gelesen.clear();
    };
    besucher = [&](QWidget* w, const QString& schritt) {
        const QString name = fensterName(w);
        const Fensterregel* r = Regel(name);
        if (!r || r->ohneEingaben || gesehen.count(name) || offen) return;
        if (!r->schritt.isEmpty() && r->schritt != schritt) return;
        gesehen.insert(name);
        Offen o{name, {}, std::make_unique<Ordnerabbild>(QStringList{einstellungsordner()})};
        QStringList namen;
        for (const Schluessel& s : gelesen) namen << s.name;
        bericht << QStringLiteral("%1: %2").arg(name, namen.join(u' '));
        // Another workstation writes each setting read so far in the step.
        for (const Schluessel& s : gelesen) {
            const QString jetzt = einstellungen::lies(s.anwendung, s.abschnitt, s.name).value_or(QString());
            const QString fremd = FremderWert(jetzt);
            try {
                einstellungen::schreibe(s.anwendung, s.abschnitt, s.name, fremd);
                o.fremd[s] = fremd;
            } catch (const std::exception& e) {
                fehler << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
        // Left as it is: stored without a change, else cancelled.
        QStringList nebenfenster;
        Nebenfenster neben(w, &nebenfenster);
        for (const QString& f : r->fragen) weg().regel(f, dialoge::Antwort::Ja);
        weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Nein);
        if (!r->speichern.isEmpty())
            if (auto* k = w->findChild<QAbstractButton*>(r->speichern); k && k->isVisible() && k->isEnabled())
                k->click();
        QCoreApplication::processEvents();
        if (w->isVisible() && !Verlasse(w, *r, Weg::Abbrechen)) Verlasse(w, *r, Weg::Escape);
        QCoreApplication::processEvents();
        if (w->isVisible()) w->close();
        QCoreApplication::processEvents();
        weg().vergissRegeln();
        offen = std::move(o);
    };
    nachSchritt = [&](const QString& schritt) {
        gelesen.clear();
        if (!offen) return;
        for (const auto& [s, fremd] : offen->fremd) {
            const QString jetzt =
                einstellungen::lies(s.anwendung, s.abschnitt, s.name).value_or(QStringLiteral("<fehlt>"));
            if (jetzt != fremd)
                fehler << QStringLiteral("%1 (%2): %3/%4/%5 überschrieben: „%6“ von anderswo, jetzt „%7“")
                              .arg(offen->fenster, schritt, s.anwendung, s.abschnitt, s.name, fremd, jetzt);
        }
        // The walk goes on with its own settings.
        offen->abbild->stelleWiederHer();
        einstellungen::setzeWurzel(einstellungen::wurzel());
        LadeGlobaleDaten();
        LadeMandanten();
        LadeEinstellungsspiegel();
        if (haupt) haupt->ZeigeEinstellungen();
        offen.reset();
        gelesen.clear();
    };
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    nachSchritt = nullptr;
    hauptfenster = nullptr;

    std::cout << "Fenster und die Einstellungen, die anderswo geändert wurden:\n  "
              << bericht.join(QStringLiteral("\n  ")).toStdString() << "\n";
    for (const char* f : SchliessendSpeichernde)
        if (!gesehen.count(QString::fromLatin1(f)))
            fehler << QStringLiteral("%1 kommt im Rundgang nicht vor").arg(QString::fromLatin1(f));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
