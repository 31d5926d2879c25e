// Sweep over every window the walk opens (rundgang.h), for the rule that a box stores what it shows: every
// box a user can type into (line edits, editable combo boxes, spin and date boxes, page by page of its tabs)
// gets a text the way a keyboard gives it: the keys go to the focused control (QApplication::focusWidget(),
// for an editable combo box the box itself), typed fast (the next key pressed before the last is released,
// Tab pressed while the last key is still down), then Enter and Escape pressed in the box (where the window
// names neither as a key of the box; they do not reach the window behind the box); then the window's save.
// The walk runs twice from the same files: first each box gets the same text as an edit of its own, without a
// key (put in as a paste puts it, the box left by the focus chain), then by the keyboard. Both must leave
// every box showing the same, show the same messages (a box that refuses says so) and store the same: no key
// carries a value, none is lost, Enter and Escape change nothing. A box is left by Tab, by a click on the row
// its window's list shows chosen (where a list fills the boxes), and the last box by the click on
// "Speichern"; a box that then shows another value than the one typed says why (a message). The sweep lists
// every box of a window, shown or not: it ticks what opens boxes, chooses a row on every page, opens the
// order editor for the kinds and states that show other boxes, and fails on a box it never makes typable, on
// a window of the walk or a box of a window that its table does not name, and on a named box the walk no
// longer meets.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/datumseingabe.h"
#include "core/datumsfeld.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/listenwahl.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "mainwindow/listenauswahl.h"
#include "rundgang.h"
#include "support/listenbedienung.h"
#include "support/sqlcipherschale.h"
#include "support/tastatur.h"

namespace tastaturrundgang {

using namespace programmtest;

struct Tastenfenster {
    const char* fenster;
    // The button that saves; empty: the window stores each change at once, or has nothing to store.
    const char* speichern;
    // The boxes typed into, space-separated objectNames. A box that shows a text gets it typed again (the
    // walk goes on with what it held); an empty one gets "Name=Text", else its kind's ("7" in a number box,
    // "1.2.27" in a date box, "Tk7" in any other).
    const char* boxen;
    // Boxes typed into whose Enter or Escape the window names (a search, a lookup, a take-over): they get
    // the text and Tab, no Enter or Escape.
    const char* tasten = "";
    // Boxes not typed into (each with its reason beside the table row).
    const char* auslassen = "";
    // The steps whose window is swept (space-separated); empty: its first opening.
    const char* schritt = "";
    // Lists whose chosen row fills the window's boxes: on every page where one shows, its first row is
    // clicked while it has none chosen, and a box there is left by a click on the row it shows chosen.
    const char* zeilenlisten = "";
    // The question its way out asks when its save did not close it, answered so that it closes.
    const char* frage = "";
    // The list whose rows make the way out ask; empty: it asks whenever the save did not close the window.
    const char* frageListe = "";
    // The boxes get their texts back afterwards, each as an edit of its own (a window the walk goes on in).
    bool zurueck = false;
    // Check boxes ticked first, as a user does, for the boxes they open.
    const char* haken = "";
    // Buttons that show other boxes of the window (another view), clicked in turn after its boxes were
    // typed, each followed by the boxes it shows.
    const char* ansichten = "";
};

// What each window gets. A window that edits records opens as the walk opens it (mostly new, empty); boxes
// that are keys or need a form get a text they take, so that the save goes through.
const Tastenfenster Tabelle[] = {
    // The search (Enter searches, Escape empties it) and the year (Enter lists it) are keys of the main
    // window; the filter and the sorting take no typing.
    // The year of the company overview (Enter runs its statistic) shows with the overview. The web panel's
    // address box shows only with the embedded browser (its own tests).
    {.fenster = "Zavevoz_Hauptform",
     .speichern = "",
     .boxen = "",
     .tasten = "Text1 Combo5 Combo2",
     .auslassen = "Combo6",
     .zurueck = true,
     .ansichten = "Command8 Command1"},
    // The name of an import template shows with a template opened (Artikelimport tests).
    {.fenster = "Zavevoz_Artikelimport", .speichern = "", .boxen = "", .auslassen = "Text2"},
    {.fenster = "Zavevoz_Kundenimport", .speichern = "", .boxen = "Text2"},
    // Text5 carries the progress figure of the backup: never shown as a box to type into.
    {.fenster = "Frame2", .speichern = "", .boxen = "", .auslassen = "Text5"},
    {.fenster = "Zavevoz_Warengruppen",
     .speichern = "Command3",
     .boxen = "Text1=TK7 Text2 Text3=7",
     .zeilenlisten = "ListView1"},
    {.fenster = "Zavevoz_Optionen", .speichern = "Command3", .boxen = ""},
    {.fenster = "Zavevoz_Settings", .speichern = "Command3", .boxen = "Text1=7"},
    // The quick links take web addresses only; the counters, rates, days and prices numbers.
    {.fenster = "Zavevoz_Grundeinstellungen",
     .speichern = "Command1",
     .boxen =
         "Combo3=7 Combo4=7 Combo5=7 Combo_maxlist=7 Text1 Text2=7 Text3 Text5 Text17(0) Text17(1) Text17(2) "
         "Text17(3) Text17(4) Text17(5) Text18(0)=https://tk7.at Text18(1)=https://tk7.at "
         "Text18(2)=https://tk7.at Text18(3)=https://tk7.at Text18(4)=https://tk7.at Text19 Text20 Text21=7 "
         "Text22(0) Text22(1) Text22(2) Text22(3) Text23 Text24 Text25 Text26 Text27 Text28 Text29 Text32 "
         "Text33 Text34 textbox_Waehrungssymbol textbox_bic textbox_empfaenger textbox_iban txt_freifeld1 "
         "txt_freifeld2 txt_freifeld3 txt_freifeld4 txt_freifeld5 txt_freifeld6 txt_freifeld7 txt_freifeld8 "
         "Text30 Text31 Text_portnummer=25 Text10 Text9 Text7=7 Combo1=7 Text6 Text11 Text14=7 Text12=7 "
         "Text13=7",
     // The name of a number range is fixed (never open), "Artikelnummern beginnen ab" never shown.
     .auslassen = "Text8 Text4",
     .zeilenlisten = "ListView1 ListView2 ListView3 ListView4",
     .haken = "Check12 Check_ssl"},
    // The template's name chooses the template (typing another one opens that template, a step of its own);
    // Enter on the printer stores it, the page number turns the page.
    {.fenster = "Zavevoz_Formular",
     .speichern = "Command8",
     .boxen =
         "Text2=7 Text3=7 Text4=7 Text5=7 Text6=7 Text7=7 Combo4=7 Text9=7 Text10=7 Text11=7 Combo2 Combo3 "
         "Combo5 Combo6 Combo7",
     .tasten = "Combo_drucker Seitennummer=1",
     // The text of a text element shows for an element of that kind; the walk's template begins with a
     // variable (the template designer's tests type it).
     .auslassen = "Combo1 Text8",
     .zeilenlisten = "ListView5"},
    // The label designer stores each change at once, and the walk prints labels with it later: its boxes get
    // their texts back.
    {.fenster = "Zavevoz_Artikeletiketten",
     .speichern = "",
     .boxen =
         "Combo2(0) Combo2(1) Combo2(2) Combo2(3) Combo2(4) Combo2(5) Combo2(6) Combo3(0)=11 Combo3(1)=11 "
         "Combo3(2)=11 Combo3(3)=11 Combo3(4)=11 Combo3(5)=11 Combo3(6)=11 Text2(0)=7 Text2(1)=7 Text2(2)=7 "
         "Text2(3)=7 Text2(4)=7 Text2(5)=7 Text2(6)=7 Combo5 Text34",
     .tasten = "Seitennummer=1",
     .auslassen = "Zoom",  // a view, stores nothing; Qt's spin box takes keys as it does
     .zurueck = true},
    // The article box and the customer search act on Enter.
    {.fenster = "Zavevoz_Kasse",
     .speichern = "",
     .boxen = "",
     .tasten = "Text1 Text2",
     .schritt = "artikelstamm(8)"},
    {.fenster = "Zavevoz_Kundenform",
     .speichern = "Command1",
     .boxen =
         "Text2=20007 Text1 Text3 Text4 Text5 Text6 Text7 Text8 Text9 Text10=8010 Text11 Text12 Text13 "
         "Text14 Text15 Text16=tk7@example.org Text17=8010 Text18 Text19 Text20 Text21 Text22 Text23 Text24 "
         "Text25 Text26=7 Text27 Text29=7 Text30=7 Text31=7 Text32 Text33 Text34 Text35 Text36 Text37 Text38 "
         "Text39 Text40 Text41 Text42 Text43 Text44 Combo1 Combo3 Combo4 Text28=7",
     .schritt = "kundenmenu(0)",
     .haken = "Check5"},
    {.fenster = "Zavevoz_Artikelform",
     .speichern = "Command1",
     .boxen =
         "Text2=TK-7 Text4 Text7 Text8 Text9 Text22 Combo1 Text14(0)=7 Text14(1)=7 Text14(2)=7 Text14(3)=7 "
         "Text15(0)=7 Text15(1)=7 Text15(2)=7 Text15(3)=7 Text15(4)=7 Text16(0)=7 Text16(1)=7 Text16(2)=7 "
         "Text16(3)=7 Text16(4)=7 Text17(0)=7 Text17(1)=7 Text17(2)=7 Text17(3)=7 Text17(4)=7 Text11=7 "
         "Text3=7 Text12=7 Text10=7 Text19=7 Text13=7 Text1=7 Text25 Combo4=10 Combo5 Text21 Text5(0) "
         "Text5(1) Text5(2) Text5(3) Text6=7",
     // The gross price shows with the gross display of article prices, a setting (the article tests).
     .auslassen = "Text23",
     .schritt = "artikelmenu(0)",
     .haken = "Check3 Check1 Check2"},
    // The customer number, the article number, the price, the serial numbers and the postcode and town boxes
    // act on Enter (take-over, lookup, take-over, next number, postcode search).
    {.fenster = "Zavevoz_Zavevozform",
     .speichern = "Command1",
     .boxen =
         "Combo2 Combo3 Combo4 Combo6 Combo10 DTPicker1 DTPicker2 DTPicker3 Text1 Text2 Text3 Text4 Text5 "
         "Text6 Text7 Text9 Text12 Text13 Text14 Text20 Text21 Text22 "
         "Text23 Text26 Text27=7 Text29=7 Text35 Text36=20 Text37=7 Text38=7 Text39 Text40 Text42=7 Text44 "
         "Text46=7 Text48=7 Text19=1.2.27 Text24=1.2.27 Text25=1.2.27 DTPicker5",
     .tasten = "Text8 Text34 Text41=7 Text47 Text10=8010 Text11 Text17=8010 Text18",
     // The paid date and the payment kind show with the paid mark, which stores at once (the payment cases);
     // the text for tax-exempt deliveries shows for a customer without taxable turnover (its own tests).
     .auslassen = "DTPicker4 Text50 Combo9",
     // A new document, a stored invoice (its positions: the delivery date of the row chosen), a purchase
     // order and a repair (the kinds' own boxes).
     .schritt = "auftragmenue(0) auftragmenue(1) lagermenue(0) reparaturmenue(0)",
     .zeilenlisten = "ListView1",
     .frage = "wirklich abbrechen",
     .haken = "Check4"},
    // Enter in the copies prints.
    {.fenster = "Zavevoz_Druckform",
     .speichern = "",
     .boxen = "Text1 Text2 Text3 Text4 Text5 Text6 Text7 Combo1 Combo2 Combo4=12 Combo5",
     .tasten = "Text8=2",
     .schritt = "auftragmenue(4)"},
    {.fenster = "Vorschaufenster", .speichern = "", .boxen = "", .tasten = "Seitennummer=1"},
    // "Barbeleg erstellen" registers with the fiscal service: the boxes are typed, nothing is made.
    {.fenster = "frm_Barbeleg",
     .speichern = "",
     .boxen = "Textbox_betrag=7 Combo_Belegkopie=1 Combobox_druckername txt_referenz"},
    {.fenster = "Zavevoz_Lagerbestand", .speichern = "", .boxen = ""},
    {.fenster = "Zavevoz_Lagerzugang",
     .speichern = "",
     .boxen = "Text1 Text2 Combo1 DTPicker1",
     .frage = "wirklich abbrechen",
     .frageListe = "ListView2"},
    // Enter searches.
    {.fenster = "Zavevoz_SN", .speichern = "", .boxen = "", .tasten = "Text2"},
    {.fenster = "Zavevoz_Lagerwert", .speichern = "", .boxen = ""},
    {.fenster = "Zavevoz_Inventur", .speichern = "", .boxen = ""},
    {.fenster = "Zavevoz_Newsletter", .speichern = "", .boxen = "Text1=7 txt_artikel Combo_Jahr=2025"},
    {.fenster = "Zavevoz_Twain", .speichern = "", .boxen = "Text1 Combo1"},
    // Enter searches in each box.
    {.fenster = "Zavevoz_Emaillogfile", .speichern = "", .boxen = "", .tasten = "Text49 Text1 Text2"},
    {.fenster = "Zavevoz_Tagesbericht", .speichern = "", .boxen = ""},
    // Its "Ok" stores and starts the program again: the boxes are typed, nothing is saved.
    {.fenster = "Zavevoz_EFSTA",
     .speichern = "",
     .boxen = "Textbox_ip=127.0.0.1 txt_portnummer=5618 textbox_Kassennummer"},
    {.fenster = "Zavevoz_Belegnachdruck", .speichern = "", .boxen = "txt_Belegnummer Combobox_druckername"},
    {.fenster = "Frame_Export", .speichern = "", .boxen = ""},
    {.fenster = "Zavevoz_BMD", .speichern = "", .boxen = "Text1"},
    // Its save switches the company (the program starts again): the boxes are typed, nothing is saved.
    // The row and code of the company chosen are kept in hidden boxes; the folder is open for a new company
    // only (the company tests).
    {.fenster = "Zavevoz_Mandant",
     .speichern = "",
     .boxen = "Text2",
     .auslassen = "Text1 Text3 Text4",
     .zeilenlisten = "ListView1"},
    {.fenster = "Zavevoz_KassenbuchKonfigurieren", .speichern = "cmd_schliessen", .boxen = ""},
    {.fenster = "Zavevoz_Kassenbuch",
     .speichern = "btn_speichern",
     .boxen = "Combo_Grund txt_Zusatzinfos DTPicker1",
     .tasten = "txt_summe=7"},  // Enter saves
    {.fenster = "Zavevoz_Email_Anhang", .speichern = "", .boxen = "Text1 Text2"},
    {.fenster = "Zavevoz_Webshop", .speichern = "", .boxen = "Text1 Text2 Text28 Text29 Text3"},
};

QMap<QString, QString> boxenMitText(const char* liste) {
    QMap<QString, QString> r;
    for (const QString& b : QString::fromUtf8(liste).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype gleich = b.indexOf(u'=');
        if (gleich < 0)
            r.insert(b, QString());
        else
            r.insert(b.left(gleich), b.mid(gleich + 1));
    }
    return r;
}

QSet<QString> namen(const char* liste) {
    const QStringList l = QString::fromUtf8(liste).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(l.begin(), l.end());
}

const Tastenfenster* Regel(const QString& fenster) {
    for (const Tastenfenster& t : Tabelle)
        if (QString::fromLatin1(t.fenster) == fenster) return &t;
    return nullptr;
}

bool gehoertZu(const QWidget* w, const QWidget* fenster) {
    return w->window() == fenster;
}

// The boxes of the window a user can type into now (shown, enabled, not read-only).
std::vector<QWidget*> Tippboxen(QWidget* fenster) {
    std::vector<QWidget*> r;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (!gehoertZu(c, fenster) || c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
            continue;
        if (!c->isVisible() || !c->isEnabled()) continue;
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QComboBox*>(t->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                continue;
            if (!t->isReadOnly()) r.push_back(c);
        } else if (auto* k = qobject_cast<QComboBox*>(c)) {
            if (k->isEditable() && k->lineEdit() && !k->lineEdit()->isReadOnly()) r.push_back(c);
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
            if (!s->isReadOnly()) r.push_back(c);
        }
    }
    std::sort(r.begin(), r.end(), [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return r;
}

// Every box of the window a user could type into in some state: shown or not, enabled or not (not the
// read-only ones, nor the text fields Qt builds into combo and spin boxes).
std::vector<QWidget*> AlleBoxen(QWidget* fenster) {
    std::vector<QWidget*> r;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (!gehoertZu(c, fenster) || c->objectName().isEmpty() || c->objectName().startsWith(u"qt_"))
            continue;
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QComboBox*>(t->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                continue;
            if (!t->isReadOnly()) r.push_back(c);
        } else if (auto* k = qobject_cast<QComboBox*>(c)) {
            if (k->isEditable() && k->lineEdit() && !k->lineEdit()->isReadOnly()) r.push_back(c);
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
            if (!s->isReadOnly()) r.push_back(c);
        }
    }
    return r;
}

// The tabs under `wurzel` that lie in no other tab under it.
std::vector<QTabWidget*> AeussereReiter(QWidget* wurzel, QWidget* fenster) {
    std::vector<QTabWidget*> r;
    for (QTabWidget* t : wurzel->findChildren<QTabWidget*>()) {
        if (!gehoertZu(t, fenster)) continue;
        bool innen = false;
        for (QWidget* p = t->parentWidget(); p && p != wurzel; p = p->parentWidget())
            innen = innen || qobject_cast<QTabWidget*>(p);
        if (!innen) r.push_back(t);
    }
    return r;
}

// Calls `seite` on every page of the window's tabs, tabs inside tabs too, while `weiter` holds.
void JedeSeite(QWidget* wurzel, QWidget* fenster, const std::function<void()>& seite,
               const std::function<bool()>& weiter) {
    for (QTabWidget* t : AeussereReiter(wurzel, fenster))
        for (int i = 0; i < t->count() && weiter(); ++i) {
            if (!t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            seite();
            JedeSeite(t->widget(i), fenster, seite, weiter);
        }
}

// The boxes of every page of the window's tabs.
QStringList AlleTippboxen(QWidget* fenster) {
    QSet<QString> r;
    auto seite = [&] {
        for (QWidget* b : Tippboxen(fenster)) r.insert(b->objectName());
    };
    std::map<QTabWidget*, int> vorher;
    for (QTabWidget* t : fenster->findChildren<QTabWidget*>()) vorher[t] = t->currentIndex();
    seite();
    JedeSeite(fenster, fenster, seite, [] { return true; });
    for (const auto& [t, i] : vorher) t->setCurrentIndex(i);
    QStringList l(r.begin(), r.end());
    l.sort();
    return l;
}

QLineEdit* zeile(QWidget* box) {
    if (auto* t = qobject_cast<QLineEdit*>(box)) return t;
    if (auto* k = qobject_cast<QComboBox*>(box)) return k->lineEdit();
    return box->findChild<QLineEdit*>();
}

// Whether the box shows the value typed: the text itself, or the same date or number in the box's own form
// ("1.2.27" as "01.02.2027", "7" as "7,00").
bool ZeigtGetipptes(QWidget* box, const QString& getippt) {
    QString gezeigt;
    if (auto* k = qobject_cast<QComboBox*>(box))
        gezeigt = k->currentText();
    else if (QLineEdit* z = zeile(box))
        gezeigt = z->text();
    if (gezeigt == getippt || gezeigt.trimmed() == getippt.trimmed()) return true;
    const int jahr = QDate::currentDate().year();
    if (const auto d = DeutschesDatum(getippt, jahr); d && d == DeutschesDatum(gezeigt, jahr)) return true;
    if (const auto z = DeutscheZahl(getippt); z && z == DeutscheZahl(gezeigt)) return true;
    if (auto* s = qobject_cast<QAbstractSpinBox*>(box))
        return DeutscheZahl(getippt) == DeutscheZahl(s->text());
    return false;
}

// The text a box gets: the one it shows; for an empty box the table's, else by its kind.
QString TextFuer(QWidget* box, const QString& vorgabe) {
    const QString gezeigt = zeile(box) ? zeile(box)->text() : QString();
    if (!gezeigt.isEmpty()) return gezeigt;
    if (!vorgabe.isEmpty()) return vorgabe;
    if (qobject_cast<Datumsfeld*>(box)) return QStringLiteral("1.2.27");
    if (ZahlbereichVon(box) || qobject_cast<QAbstractSpinBox*>(box)) return QStringLiteral("7");
    return QStringLiteral("Tk7");
}

// Keeps Enter and Escape that a box leaves to its window from the window: the sweep presses them for the
// box, not to close the window or press its default button.
class Fensterriegel : public QObject {
  public:
    explicit Fensterriegel(QWidget* fenster) : fenster_(fenster) { fenster_->installEventFilter(this); }
    ~Fensterriegel() override {
        if (fenster_) fenster_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return e->type() == QEvent::KeyPress &&
               (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape);
    }

  private:
    QPointer<QWidget> fenster_;
};

// The content of the data files (as the stock shell dumps them, points in time as one mark) and the settings.
using Stand = std::map<QString, QByteArray>;

Stand NimmStand(const QString& datenpfad, const QString& einstellungen) {
    // Each walk has its own temporary folders (the cash drawer's line among them).
    static const QRegularExpression temp(QRegularExpression::escape(QDir::tempPath()) +
                                         QStringLiteral("/[^/\\s]+"));
    auto ohneZeit = [](const QByteArray& b) {
        return OhneZeitpunkte(QString::fromUtf8(b).replace(temp, QStringLiteral("<Ordner>")).toUtf8());
    };
    Stand s;
    for (const QFileInfo& info : QDir(datenpfad).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files)) {
        const Schalenergebnis e = FuehreSqlcipherAus(info.filePath(), Datenbankschluessel(info.fileName()),
                                                     QStringLiteral(".dump"));
        s[info.fileName()] =
            ohneZeit(e.ok() ? e.ausgabe.toUtf8() : QByteArray("Fehler: ") + e.fehler.toUtf8());
    }
    QDirIterator e(einstellungen, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (e.hasNext()) {
        const QFileInfo info(e.next());
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            s[QStringLiteral("Einstellungen/") + info.fileName()] = ohneZeit(f.readAll());
    }
    return s;
}

// The lines that differ, one per file.
QStringList Unterschiede(const Stand& a, const Stand& b) {
    QStringList r;
    std::set<QString> n;
    for (const auto& [k, _] : a) n.insert(k);
    for (const auto& [k, _] : b) n.insert(k);
    for (const QString& k : n) {
        const auto i = a.find(k), j = b.find(k);
        const QList<QByteArray> za = i == a.end() ? QList<QByteArray>() : i->second.split('\n');
        const QList<QByteArray> zb = j == b.end() ? QList<QByteArray>() : j->second.split('\n');
        if (za == zb) continue;
        qsizetype z = 0;
        while (z < za.size() && z < zb.size() && za[z] == zb[z]) ++z;
        auto zeile = [](const QList<QByteArray>& l, qsizetype z) {
            return z < l.size() ? QString::fromUtf8(l[z].left(300)) : QStringLiteral("<Ende>");
        };
        r << k + QStringLiteral(":\n    ohne Tasten: ") + zeile(za, z) +
                 QStringLiteral("\n    getippt:     ") + zeile(zb, z);
    }
    return r;
}

// What one walk saw of a window.
struct Fensterlauf {
    std::map<QString, QString> gezeigt;  // box -> what it shows after it was left
    std::map<QString, char> art;         // box -> 'd' a date box, 'z' a number box, 't' any other
    QStringList meldungen;               // the messages while its boxes were typed into and it was saved
    QStringList nebenfenster;
    Stand gespeichert;          // the files after its step
    bool gespeichertOk = true;  // the window's save went through (it closed, or it stores at once)
};

// Where a window stores what its boxes show, read back after its step and compared with the text each box
// showed as it was left (a date as a date, a number as a number, any other text as it is). `lauf` is the
// window, or window@step; `datei` and `sql` (with %1 for the column) read the stored row, "@" in `datei`
// reads settings keys; `boxen` is "Box:column" (or "Box:key") separated by blanks; datei "-" names boxes that
// store nothing (a search, a display, a formatting). Every box a window of this table types into is named.
struct Ablage {
    const char* lauf;
    const char* datei;
    const char* sql;
    const char* boxen;
};

const Ablage Ablagen[] = {
    {"Zavevoz_Warengruppen", "Zavevoz_Artikel.mdb", "SELECT %1 FROM warengruppen WHERE kuerzel = 'TK7'",
     "Text1:kuerzel Text2:bezeichnung Text3:mwst"},
    {"Zavevoz_Kundenform", "Zavevoz_Kunden.mdb", "SELECT %1 FROM kunden WHERE kundennummer = '20007'",
     "Text2:kundennummer Text6:vorname Text5:nachname Text4:firma Text7:zusatz Text8:ansprechpartner "
     "Text9:strasse Text10:postleitzahl Text11:ort Text12:land Text13:telefon Text14:telefon2 Text15:telefax "
     "Text16:email Text25:internet Text21:liefervorname Text22:liefernachname Text23:Lieferfirma "
     "Text19:Lieferansprechpartner Text20:lieferzusatz Text18:lieferstrasse Text17:Lieferpostleitzahl "
     "Text3:lieferort Text1:lieferland Text24:liefertelefon Combo1:versandart Text27:uid "
     "Combo3:zahlungsbedingungen Text30:skontotage Text29:zahlungsziel Text26:rabatt Text31:skonto "
     "Text28:kreditrahmen Text32:Kontonummer Text33:Bankleitzahl Text34:Bank Text35:IBAN Text36:BIC "
     "Combo4:zahlart Text37:Freifeld1 Text38:Freifeld2 Text39:Freifeld3 Text40:Freifeld4 Text41:Freifeld5 "
     "Text42:Freifeld6 Text43:Freifeld7 Text44:Freifeld8"},
    {"Zavevoz_Artikelform", "Zavevoz_Artikel.mdb", "SELECT %1 FROM artikel WHERE artikelnummer = 'TK-7'",
     "Text2:artikelnummer Text4:bezeichnung Text11:ek Combo1:einheit Text3:gewicht Text13:bestand "
     "Text1:mindestbestand Text7:lieferantartikelnummer Text9:ean Text12:lieferantbestellmenge "
     "Text22:infotext2 "
     "Text25:sperrgrund Text8:herstellerbezeichnung Text19:garantiemonate Text10:lieferzeit Text6:webwert "
     "Text5(0):bild1 Text5(1):bild2 Text5(2):bild3 Text5(3):bild4 Text14(0):vk Text15(0):vk1 Text16(0):vk2 "
     "Text17(0):vk3 Text14(1):hek Text15(1):hek1 Text16(1):hek2 Text17(1):hek3 Text14(2):ghek "
     "Text15(2):ghek1 "
     "Text16(2):ghek2 Text17(2):ghek3 Text14(3):sek Text15(3):sek1 Text16(3):sek2 Text17(3):sek3"},
    // The tier quantities: six digits each in the tier text.
    {"Zavevoz_Artikelform", "Zavevoz_Artikel.mdb",
     "SELECT CAST(substr(infotext1, %1, 6) AS INTEGER) FROM artikel WHERE artikelnummer = 'TK-7'",
     "Text15(4):1 Text16(4):7 Text17(4):13"},
    {"Zavevoz_Artikelform", "@", "", "Text21:Wasserzeichen"},
    // The size and the font of the marked web text format it; nothing of them is a column.
    {"Zavevoz_Artikelform", "-", "", "Combo4 Combo5"},
    {"Zavevoz_Artikeletiketten", "@", "",
     "Combo2(0):EtikettVar0 Combo2(1):EtikettVar1 Combo2(2):EtikettVar2 Combo2(3):EtikettVar3 "
     "Combo2(4):EtikettVar4 Combo2(5):EtikettVar5 Combo2(6):EtikettVar6 Combo3(0):EtikettVarFontSize0 "
     "Combo3(1):EtikettVarFontSize1 Combo3(2):EtikettVarFontSize2 Combo3(3):EtikettVarFontSize3 "
     "Combo3(4):EtikettVarFontSize4 Combo3(5):EtikettVarFontSize5 Combo3(6):EtikettVarFontSize6 "
     "Text2(0):EtikettVarZeichen0 Text2(1):EtikettVarZeichen1 Text2(2):EtikettVarZeichen2 "
     "Text2(3):EtikettVarZeichen3 Text2(4):EtikettVarZeichen4 Text2(5):EtikettVarZeichen5 "
     "Text2(6):EtikettVarZeichen6"},
    // The test article and the page of the preview are not stored; the barcode type is stored when it is
    // chosen from its list (the walk types the type it shows, the default CODE93 that stands for none).
    {"Zavevoz_Artikeletiketten", "-", "", "Text34 Seitennummer Combo5"},
    // The first row of each list of the basic settings is the one edited.
    {"Zavevoz_Grundeinstellungen", "Zavevoz_Global.mdb",
     "SELECT %1 FROM nummernkreise ORDER BY rowid LIMIT 1", "Text1:prefix Text2:nummer Text3:suffix"},
    {"Zavevoz_Grundeinstellungen", "Zavevoz_Global.mdb",
     "SELECT %1 FROM nebenleistungen ORDER BY rowid LIMIT 1",
     "Text10:bezeichnung Text9:kuerzel Text7:preis Combo1:steuer"},
    {"Zavevoz_Grundeinstellungen", "Zavevoz_Global.mdb",
     "SELECT %1 FROM zahlungsbedingungen ORDER BY rowid LIMIT 1",
     "Text6:bezeichnung Text11:text Text14:skonto Text12:skontotage Text13:nettotage"},
    {"Zavevoz_Grundeinstellungen", "Zavevoz_Global.mdb",
     "SELECT %1 FROM textbausteine ORDER BY rowid LIMIT 1", "Text19:bezeichnung"},
    {"Zavevoz_Grundeinstellungen", "Zavevoz_Global.mdb", "SELECT %1 FROM globaldaten",
     "Text5:NummernkreisKunden Text17(0):bearbeiter1 Text17(1):bearbeiter2 Text17(2):bearbeiter3 "
     "Text17(3):bearbeiter4 Text17(4):bearbeiter5 Text17(5):bearbeiter6"},
    {"Zavevoz_Grundeinstellungen", "@", "",
     "Text21:VerzugsZinsSatz Combo_maxlist:maxlist Combo3:MWST3 Combo4:MWST2 Combo5:MWST1 Text32:PayPalEmail "
     "Text33:PayPalBackLink textbox_Waehrungssymbol:WaehrungsSymbol Text34:KassenLadenComPort "
     "textbox_empfaenger:BC_Empfaenger textbox_bic:BC_BIC textbox_iban:BC_IBAN Text22(0):Kundengruppe1 "
     "Text22(1):Kundengruppe2 Text22(2):Kundengruppe3 Text22(3):Kundengruppe4 Text23:IhrName Text24:Email "
     "Text25:Antwortadresse Text26:pop3 Text27:smtp Text28:Benutzername Text30:smtpBenutzername "
     "Text_portnummer:Bee_Port Text18(0):IndividuelleLinks1 Text18(1):IndividuelleLinks2 "
     "Text18(2):IndividuelleLinks3 Text18(3):IndividuelleLinks4 Text18(4):IndividuelleLinks5 "
     "txt_freifeld1:Freifeld1 txt_freifeld2:Freifeld2 txt_freifeld3:Freifeld3 txt_freifeld4:Freifeld4 "
     "txt_freifeld5:Freifeld5 txt_freifeld6:Freifeld6 txt_freifeld7:Freifeld7 txt_freifeld8:Freifeld8"},
    // The passwords are kept only when asked to (and never shown); "löschen" unlocks the reset.
    {"Zavevoz_Grundeinstellungen", "-", "", "Text29 Text31 Text20"},
    // The stored invoice RE-1: its header, its dates, its reminders and the date of the position chosen.
    {"Zavevoz_Zavevozform@auftragmenue(1)", "Zavevoz_Zavevoz.mdb",
     "SELECT %1 FROM zavevoz WHERE auftragsnummer = 'RE-1'",
     "Text4:firma Text5:nachname Text6:vorname Text7:zusatz Text9:strasse Text10:postleitzahl Text11:ort "
     "Text12:land Text23:Lieferfirma Text22:liefernachname Text21:liefervorname Text20:lieferzusatz "
     "Text18:lieferstrasse Text17:Lieferpostleitzahl Text3:lieferort Text1:lieferland Text2:freifeld1 "
     "Text14:freifeld2 Text13:freifeld3 Text26:email Text8:kundennummer Text46:kundenrabatt "
     "DTPicker1:auftragsdatum DTPicker2:lieferdatum DTPicker3:faelligkeitsdatum Combo2:bearbeiter "
     "Combo10:bestellreferenz Combo3:zahlungsbedingungen Combo4:lieferart Combo6:zahlart Text29:rabatt "
     "Text19:mahndatum1 Text24:mahndatum2 Text25:mahndatum3"},
    {"Zavevoz_Zavevozform@auftragmenue(1)", "Zavevoz_Zavevoz.mdb",
     "SELECT %1 FROM artikel WHERE auftragsnummer = 'RE-1' ORDER BY rowid LIMIT 1", "DTPicker5:lieferdatum"},
    // The percentage follows the amount of the discount; weight and stock show the article's. The entry area
    // of a position is taken over by "Übernehmen" once an article was looked up (Enter in its number, which
    // the walk leaves out); a save without it keeps the positions as they are (the position cases).
    {"Zavevoz_Zavevozform@auftragmenue(1)", "-", "",
     "Text27 Text40 Text44 Text41 Text42 Combo5 Combo8 Combo7 Text34 Text35 Text36 Text37 Text38 Text39 "
     "Text47 "
     "Text48"},
};

// The stored value of a box: the column of its row, or its setting; nothing when the table names none (with
// `ohne` true when it names the box as storing nothing).
std::optional<QString> Gespeichert(const QString& lauf, const QString& box, bool& ohne) {
    for (const Ablage& a : Ablagen) {
        if (QString::fromLatin1(a.lauf) != lauf) continue;
        for (const QString& eintrag : QString::fromLatin1(a.boxen).split(u' ', Qt::SkipEmptyParts)) {
            if (eintrag.section(u':', 0, 0) != box) continue;
            const QString datei = QString::fromLatin1(a.datei);
            if (datei == u"-") {
                ohne = true;
                return std::nullopt;
            }
            const QString spalte = eintrag.section(u':', 1);
            if (datei == u"@") {
                // A key the save did not write was typed as the window loaded it (a save of settings writes
                // what changed): the next load reads what the box showed.
                const QString fehlt = QStringLiteral("\x01");
                const QString wert = LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, spalte, fehlt);
                if (wert == fehlt) ohne = true;
                return wert == fehlt ? std::nullopt : std::optional<QString>(wert);
            }
            return programmtest::zeile(datei, QString::fromLatin1(a.sql).arg(spalte));
        }
    }
    return std::nullopt;
}

// Whether a box shows what is stored: a date as the same day (an empty box the zero date), a number as the
// same number (an empty box 0), any other text as it is.
bool ZeigtGespeichertes(char art, QString gezeigt, const QString& gespeichert) {
    gezeigt = gezeigt.section(u'\x1f', -1).trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T"));
    if (const QRegularExpressionMatch m = iso.match(gespeichert); m.hasMatch() || art == 'd') {
        const QDate tag = QDate::fromString(m.captured(1), Qt::ISODate);
        if (gezeigt.isEmpty()) return !tag.isValid() || tag == QDate(1899, 12, 30);
        const std::optional<QDate> d = DeutschesDatum(gezeigt, QDate::currentDate().year());
        if (!d) {
            bool ok = false;
            const DatumZeit z = DatumZeit::ausDeutsch(gezeigt, &ok);
            return ok && z.datum() == tag;
        }
        return *d == tag;
    }
    if (art == 'z') {
        bool ok = false;
        const double wert = gespeichert.trimmed().isEmpty() ? 0.0 : gespeichert.trimmed().toDouble(&ok);
        const double getippt = gezeigt.isEmpty() ? 0.0 : DeutscheZahl(gezeigt).value_or(qQNaN());
        if (gespeichert.trimmed().isEmpty()) ok = true;
        if (!ok) return DeutscheZahl(gespeichert) == DeutscheZahl(gezeigt);
        return std::abs(wert - getippt) <= 1e-9 * std::max(1.0, std::abs(wert));
    }
    return gezeigt == gespeichert.trimmed();
}

}  // namespace tastaturrundgang

namespace tastaturrundgang {

class TastaturRundgang : public Rundgang {
  protected:
    // Puts the text into the box: as an edit without keys (`tastatur` false), or by the keyboard. The box is
    // left by Tab (the paste by the focus chain), or by a click on the row `zeilenliste` shows chosen, or not
    // at all (`bleiben`: the click on "Speichern" leaves it).
    void gibEin(QWidget* fenster, QWidget* box, const QString& text, bool tastaturweg, bool mitTasten,
                QAbstractItemView* zeilenliste = nullptr, bool bleiben = false) {
        // The row the list shows chosen as the box is typed into: the one a user clicks to go on (an Enter
        // that took the box may have filled the list anew meanwhile).
        const int gewaehlt = zeilenliste && zeilenliste->isVisible() ? GewaehlteZeile(zeilenliste) : -1;
        auto verlasse = [&] {
            if (bleiben || !fenster->isVisible()) return false;
            if (!zeilenliste || !zeilenliste->isVisible() || gewaehlt < 0 ||
                gewaehlt >= zeilenliste->model()->rowCount(zeilenliste->rootIndex()))
                return false;
            // As the window system gives a click on the row: the focus first (the box is left, the list may
            // be filled anew), then at once press and release on the row, nothing else between.
            zeilenliste->setFocus(Qt::MouseFocusReason);
            listenbedienung::klicke(zeilenliste, gewaehlt);
            QCoreApplication::processEvents();
            return true;
        };
        if (!tastaturweg) {
            box->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            QLineEdit* z = zeile(box);
            if (!z) return;
            z->selectAll();
            z->insert(text);
            if (auto* s = qobject_cast<QAbstractSpinBox*>(box)) s->interpretText();
            if (bleiben || verlasse()) return;
            QWidget* naechstes = box;
            do naechstes = naechstes->nextInFocusChain();
            while (naechstes != box &&
                   !(naechstes->window() == fenster && naechstes->isVisible() && naechstes->isEnabled() &&
                     (naechstes->focusPolicy() & Qt::TabFocus)));
            if (naechstes != box) naechstes->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            return;
        }
        tastatur::fokussiere(box);
        if (tastatur::fokus() != box && !box->isAncestorOf(tastatur::fokus())) {
            ADD_FAILURE() << box->objectName().toStdString() << " does not take the focus";
            return;
        }
        tastatur::allesWaehlen();
        const bool klick = !bleiben && gewaehlt >= 0;
        tastatur::tippe(text, !mitTasten && !bleiben && !klick);
        // A box left by the click on a row takes what was typed from the click (Enter would take it first).
        if (mitTasten && !klick && fenster->isVisible() && box->isVisible() && box->isEnabled()) {
            // Enter and Escape in the box: they type nothing, so they change nothing in it.
            tastatur::fokussiere(box);
            Fensterriegel riegel(fenster);
            tastatur::taste(Qt::Key_Return, QStringLiteral("\r"));
            tastatur::taste(Qt::Key_Escape, QStringLiteral("\x1b"));
            QCoreApplication::processEvents();
            if (!bleiben && fenster->isVisible() && box->isVisible()) tastatur::taste(Qt::Key_Tab);
        }
        if (klick) verlasse();
        QCoreApplication::processEvents();
    }

    // Chooses the first row of each list of the window that fills its boxes, where one shows and has none
    // chosen, by a click as a user makes it.
    static void waehleZeilen(QWidget* w, const QSet<QString>& listen) {
        for (const QString& liste : listen)
            for (auto* v : w->findChildren<QAbstractItemView*>(liste))
                if (v->isVisible() && v->isEnabled() && v->model() &&
                    v->model()->rowCount(v->rootIndex()) > 0 && GewaehlteZeile(v) < 0) {
                    listenbedienung::klicke(v, 0);
                    QCoreApplication::processEvents();
                }
    }

    // The list of `listen` that shows on the window now (the one a box is left by clicking its row).
    static QAbstractItemView* sichtbareListe(QWidget* w, const QSet<QString>& listen) {
        for (const QString& liste : listen)
            for (auto* v : w->findChildren<QAbstractItemView*>(liste))
                if (v->isVisible()) return v;
        return nullptr;
    }

    // One walk: every window of the table typed into and saved.
    std::map<QString, Fensterlauf> lauf(bool tastaturweg, QStringList& fehler) {
        std::map<QString, Fensterlauf> laeufe;
        std::set<QString> gesehen;
        std::map<QString, std::set<QString>> getroffen;  // window or window@step -> boxes typed
        std::map<QString, std::set<QString>> alle;       // window -> every box it has, shown or not
        QString offen;
        std::function<void(QWidget*, const QString&)> fegen;
        besucher = [&](QWidget* w, const QString& schritt) { fegen(w, schritt); };
        hauptfenster = [&](Zavevoz_Hauptform& h) {
            fegen(&h, QStringLiteral("Start"));
            laeufe[QStringLiteral("Zavevoz_Hauptform")].gespeichert =
                NimmStand(zustand().Datenpfad, einstellungsordner());
            offen.clear();
        };
        fegen = [&](QWidget* w, const QString& schritt) {
            const QString name = fensterName(w);
            const Tastenfenster* r = Regel(name);
            if (!r) {
                if (!gesehen.count(name))
                    fehler << QStringLiteral("Fenster %1 (%2) fehlt in der Tastaturtabelle: %3")
                                  .arg(name, schritt, AlleTippboxen(w).join(u' '));
                gesehen.insert(name);
                return;
            }
            const QSet<QString> schritte = namen(r->schritt);
            // A window swept at several steps has a run of its own per step.
            const QString laufname = schritte.isEmpty() ? name : name + u'@' + schritt;
            if (schritte.isEmpty() ? gesehen.count(name) > 0 : !schritte.contains(schritt)) return;
            if (gesehen.count(laufname)) return;
            gesehen.insert(name);
            gesehen.insert(laufname);
            offen = laufname;
            Fensterlauf& l = laeufe[laufname];
            const QMap<QString, QString> boxen = boxenMitText(r->boxen), tasten = boxenMitText(r->tasten);
            const QSet<QString> auslassen = namen(r->auslassen), zeilenlisten = namen(r->zeilenlisten);
            for (QWidget* b : AlleBoxen(w)) alle[name].insert(b->objectName());
            const qsizetype meldungenVorher = weg().log.size();
            Nebenfensterwache neben(w, &l.nebenfenster, true);
            std::map<QString, QString> vorher;  // box -> the text it had
            for (const QString& h : namen(r->haken))
                if (auto* k = w->findChild<QCheckBox*>(h); k && !k->isChecked()) k->click();
            QCoreApplication::processEvents();
            QWidget* letzte = nullptr;  // the box typed last
            QString letzterText;
            auto seite = [&] {
                waehleZeilen(w, zeilenlisten);
                bool weiter = true;
                while (weiter && w->isVisible()) {
                    weiter = false;
                    for (QWidget* box : Tippboxen(w)) {
                        const QString b = box->objectName();
                        if (getroffen[laufname].count(b)) continue;
                        // A row of the list that fills the box, chosen again when typing took it (the list
                        // rebuilt).
                        if (!box->isEnabled()) waehleZeilen(w, zeilenlisten);
                        if (!box->isVisible() || !box->isEnabled()) continue;
                        getroffen[laufname].insert(b);
                        getroffen[name].insert(b);
                        if (auslassen.contains(b)) continue;
                        if (!boxen.contains(b) && !tasten.contains(b)) {
                            fehler << QStringLiteral(
                                          "%1 (%2): Eingabefeld %3 ist in der Tastaturtabelle nicht genannt")
                                          .arg(name, schritt, b);
                            continue;
                        }
                        if (QLineEdit* z = zeile(box)) vorher[b] = z->text();
                        const QString text = TextFuer(box, boxen.value(b, tasten.value(b)));
                        const qsizetype meldungen = weg().log.size();
                        gibEin(w, box, text, tastaturweg, !tasten.contains(b),
                               sichtbareListe(w, zeilenlisten));
                        letzte = box;
                        letzterText = text;
                        // An editable combo box stores its text (Enter may choose the entry of the same
                        // text).
                        auto* kombi = qobject_cast<QComboBox*>(box);
                        l.gezeigt[b] =
                            kombi && kombi->isEditable() ? kombi->currentText() : eingaberegel::Wert(box);
                        l.art[b] = qobject_cast<Datumsfeld*>(box)                                ? 'd'
                                   : ZahlbereichVon(box) || qobject_cast<QAbstractSpinBox*>(box) ? 'z'
                                                                                                 : 't';
                        // A box that shows another value than the one typed says why.
                        if (w->isVisible() && box->isVisible() && weg().log.size() == meldungen &&
                            !ZeigtGetipptes(box, text))
                            fehler << QStringLiteral("%1 (%2): %3 zeigt „%4“, getippt war „%5“, ohne Meldung")
                                          .arg(name, schritt, b, l.gezeigt[b], text);
                        if (!w->isVisible()) return;
                        // Typing may open boxes of this page (a kind chosen, an article looked up).
                        weiter = true;
                    }
                }
            };
            seite();
            JedeSeite(w, w, seite, [w] { return w->isVisible(); });
            // Other views of the window and their boxes.
            for (const QString& k : QString::fromLatin1(r->ansichten).split(u' ', Qt::SkipEmptyParts))
                if (auto* knopf = w->findChild<QAbstractButton*>(k); knopf && w->isVisible()) {
                    knopf->click();
                    QCoreApplication::processEvents();
                    seite();
                }
            // The boxes as they were, each as an edit of its own.
            if (r->zurueck)
                for (const auto& [b, text] : vorher)
                    if (QWidget* box = w->findChild<QWidget*>(b);
                        box && box->isVisible() && box->isEnabled()) {
                        gibEin(w, box, text, false, false);
                        auto* kombi = qobject_cast<QComboBox*>(box);
                        l.gezeigt[b] =
                            kombi && kombi->isEditable() ? kombi->currentText() : eingaberegel::Wert(box);
                    }
            auto* speichern =
                *r->speichern ? w->findChild<QAbstractButton*>(QString::fromLatin1(r->speichern)) : nullptr;
            // The last box typed once more, left by the click on "Speichern".
            if (w->isVisible() && speichern && letzte && letzte->isVisible() && letzte->isEnabled() &&
                !r->zurueck)
                gibEin(w, letzte, letzterText, tastaturweg, false, nullptr, true);
            if (w->isVisible() && speichern && speichern->isVisible() && speichern->isEnabled())
                tastatur::klicke(speichern, speichern->rect().center());
            else if (w->isVisible() && speichern)
                speichern->click();
            QCoreApplication::processEvents();
            l.meldungen = weg().log.mid(meldungenVorher);
            // A window whose save left it open refused it: what it shows was not stored.
            l.gespeichertOk = !speichern || !w->isVisible();
            // A window the save left open (it refused) is closed by the walk: its question whether to drop
            // the changes is answered "Ja".
            auto* frageListe = *r->frageListe
                                   ? w->findChild<QAbstractItemView*>(QString::fromLatin1(r->frageListe))
                                   : nullptr;
            const bool fragt =
                !*r->frageListe || (frageListe && frageListe->model() && frageListe->model()->rowCount() > 0);
            if (w->isVisible() && *r->frage && fragt)
                weg().regel(QString::fromUtf8(r->frage), dialoge::Antwort::Ja);
        };
        nachSchritt = [&](const QString&) {
            weg().vergissRegeln();
            if (offen.isEmpty()) return;
            Fensterlauf& l = laeufe[offen];
            l.gespeichert = NimmStand(zustand().Datenpfad, einstellungsordner());
            // Every box read back from where it is stored, against what it showed.
            bool nachgelesen = false;
            for (const Ablage& a : Ablagen) nachgelesen = nachgelesen || QString::fromLatin1(a.lauf) == offen;
            if (nachgelesen && l.gespeichertOk)
                for (const auto& [b, gezeigt] : l.gezeigt) {
                    bool ohne = false;
                    const std::optional<QString> wert = Gespeichert(offen, b, ohne);
                    if (ohne) continue;
                    if (!wert)
                        fehler << QStringLiteral("%1: die Ablagetabelle nennt nicht, wo %2 speichert")
                                      .arg(offen, b);
                    else if (!ZeigtGespeichertes(l.art[b], gezeigt, *wert))
                        fehler << QStringLiteral("%1: %2 zeigt „%3“, gespeichert ist „%4“")
                                      .arg(offen, b, gezeigt.section(u'\x1f', -1), *wert);
                }
            else if (nachgelesen)
                fehler << QStringLiteral("%1: das Speichern wurde abgelehnt: %2")
                              .arg(offen, l.meldungen.join(u'|'));
            offen.clear();
        };
        geheRundgang(Verlust::Keiner);
        besucher = nullptr;
        nachSchritt = nullptr;
        hauptfenster = nullptr;
        for (const Tastenfenster& t : Tabelle) {
            const QString name = QString::fromLatin1(t.fenster);
            if (!gesehen.count(name)) {
                fehler
                    << QStringLiteral("Fenster %1 der Tastaturtabelle kommt im Rundgang nicht vor").arg(name);
                continue;
            }
            for (const QString& schritt : namen(t.schritt))
                if (!gesehen.count(name + u'@' + schritt))
                    fehler << QStringLiteral("Fenster %1 kommt im Schritt %2 nicht vor").arg(name, schritt);
            for (const QString& b : boxenMitText(t.boxen).keys() + boxenMitText(t.tasten).keys())
                if (!getroffen[name].count(b))
                    fehler << QStringLiteral("%1: Eingabefeld %2 der Tabelle kommt im Rundgang nicht vor")
                                  .arg(name, b);
            for (const QString& b : namen(t.auslassen))
                if (!getroffen[name].count(b) && !alle[name].count(b))
                    fehler << QStringLiteral("%1: ausgelassenes Eingabefeld %2 gibt es im Fenster nicht")
                                  .arg(name, b);
            // Every box of the window, shown or not, is typed somewhere in the walk (or named as left out).
            for (const QString& b : alle[name])
                if (!getroffen[name].count(b) && !namen(t.auslassen).contains(b))
                    fehler << QStringLiteral("%1: Eingabefeld %2 wird im Rundgang nie tippbar").arg(name, b);
        }
        return laeufe;
    }
};

TEST_F(TastaturRundgang, JedesFeldSpeichertWasEsZeigtWieFlinkAuchGetipptWird) {
    const QStringList ordner = {datenordner(), einstellungsordner(), ablage()};
    std::map<QString, QByteArray> anfang;
    for (const QString& o : ordner) {
        QDirIterator i(o, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            QFile f(i.next());
            if (f.open(QIODevice::ReadOnly)) anfang[f.fileName()] = f.readAll();
        }
    }
    QStringList fehler;
    const auto ohne = lauf(false, fehler);
    // The same files again for the second walk.
    for (const QString& o : ordner) {
        QDirIterator i(o, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList neu;
        while (i.hasNext()) {
            const QString p = i.next();
            if (!anfang.count(p)) neu << p;
        }
        for (const QString& p : neu) QFile::remove(p);
    }
    for (const auto& [pfad, bytes] : anfang) {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    geoeffnet_.clear();
    gestartet_.clear();
    weg().log.clear();
    QStringList fehlerGetippt;
    const auto mit = lauf(true, fehlerGetippt);
    for (const QString& f : fehlerGetippt)
        if (!fehler.contains(f)) fehler << f;

    for (const auto& [fenster, b] : mit) {
        const auto i = ohne.find(fenster);
        if (i == ohne.end()) continue;
        const Fensterlauf& a = i->second;
        for (const auto& [box, wert] : b.gezeigt)
            if (const auto j = a.gezeigt.find(box); j != a.gezeigt.end() && j->second != wert)
                fehler << QStringLiteral("%1: %2 zeigt getippt „%3“, ohne Tasten „%4“")
                              .arg(fenster, box, wert, j->second);
        // The walk has no postcode file: its absence is told at a search, whichever box and key starts it.
        auto ohnePlz = [](QStringList m) {
            m.removeIf([](const QString& z) { return z.contains(QStringLiteral("\"plz.mdb\"")); });
            return m;
        };
        if (ohnePlz(a.meldungen) != ohnePlz(b.meldungen))
            fehler << QStringLiteral("%1: Meldungen getippt:\n  %2\nohne Tasten:\n  %3")
                          .arg(fenster, b.meldungen.join(QStringLiteral("\n  ")),
                               a.meldungen.join(QStringLiteral("\n  ")));
        const QStringList u = Unterschiede(a.gespeichert, b.gespeichert);
        if (!u.isEmpty()) fehler << fenster + QStringLiteral(": gespeichert\n") + u.join(u'\n');
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

}  // namespace tastaturrundgang

// ---------------------------------------------------------------------------------------------------------------
// The endings sweep: every box of every window of the walk gets a typed value, and then, without leaving it,
// each way a user ends: text dropped onto it with the focus elsewhere, every button of its window that takes
// no focus, Escape, the close box and Alt+F4. A button acts only after the box was left (its rules ran: the
// date reader, the range of a number box, what the window stores when a box is left), or the box says why and
// the button does not act. A close with a typed change asks (the window's Schliessregel, or its own
// question), or the box says why, or the window holds nothing typed until a save and what the box showed is
// what is stored. It fails on a window, a text box or a button taking no focus that its table does not name.

namespace tastaturrundgang {

struct Endefenster {
    const char* fenster;
    // Empty: a close with a typed change asks (its Schliessregel, or its own question of the keyboard table).
    // Else why it closes without asking: it holds nothing typed until a save (each box is stored at once,
    // when it is left or when the window closes, or stores nothing). Such a window is closed once, by one of
    // the three ways in turn (the last box typed), as a closing ends the window's step.
    const char* ohneFrage = "";
    // Its text boxes (rich text and plain text), typed into as the boxes of the keyboard table; `texteAus`:
    // those that are never typable in the walk (the reason beside the row).
    const char* texte = "";
    const char* texteAus = "";
    // Buttons that take no focus that are not pressed ("*": none of them), the reason beside the row.
    const char* knoepfeAus = "";
    // Buttons that close the window as its save (typed work is stored, nothing to ask): not a way out of the
    // sweep, which the keyboard sweep clicks as the save.
    const char* schliessenSpeichert = "";
    // Buttons captioned as closers that close a part of the window, not the window (the reason beside).
    const char* schliessenInnen = "";
    // The closing ways are not tried: closing the main window ends the program.
    bool schliesstNicht = false;
};

const Endefenster Endetabelle[] = {
    // The search, the year of the list and the year of the overview choose what is shown; nothing typed is
    // stored (tastatur_faelle Fall2: typing alone chooses no year). Every button of its bar opens a window or
    // a view of its own.
    {.fenster = "Zavevoz_Hauptform", .knoepfeAus = "*", .schliesstNicht = true},
    {.fenster = "Zavevoz_Artikelimport", .ohneFrage = "an import: it reads its boxes when it runs"},
    {.fenster = "Zavevoz_Kundenimport", .ohneFrage = "an import: it reads its boxes when it runs"},
    {.fenster = "Frame2", .ohneFrage = "the backup's progress frame"},
    {.fenster = "Zavevoz_Warengruppen"},
    {.fenster = "Zavevoz_Optionen", .ohneFrage = "the list font is stored when it is chosen"},
    {.fenster = "Zavevoz_Settings"},
    // The standard header and footer texts of the global data, a text block's text.
    {.fenster = "Zavevoz_Grundeinstellungen", .texte = "Text15 Text16 RichTextBox1"},
    // The receipt settings are stored when their box is left (which a close does first). "Schliessen"
    // belongs to the preview's bar inside the window.
    {.fenster = "Zavevoz_Formular", .schliessenInnen = "Schliessen"},
    {.fenster = "Zavevoz_Artikeletiketten",
     .ohneFrage = "each row is stored as it is typed; a text that is no size shows the stored one again"},
    // The keys add articles to the sale, with the quantity of Text1.
    {.fenster = "Zavevoz_Kasse",
     .ohneFrage = "a sale: its boxes are the quantity and the search of the next key"},
    {.fenster = "Zavevoz_Kundenform", .texte = "RichTextBox1"},
    {.fenster = "Zavevoz_Artikelform", .texte = "RichTextBox1 RichTextBox2"},
    // The header, the history, the footer and the position text are the document's. Command40 cancels the
    // payment date's panel.
    {.fenster = "Zavevoz_Zavevozform",
     .texte = "RichTextBox1 RichTextBox2 RichTextBox3 RichTextBox4",
     .schliessenInnen = "Command40"},
    {.fenster = "Zavevoz_Druckform",
     .ohneFrage =
         "prints or mails: its boxes are read when it does, the copies and attachments when it closes",
     .texte = "RichTextBox1"},
    // "Schliessen" of the preview's bar closes it, a way out of its own.
    {.fenster = "Vorschaufenster",
     .ohneFrage = "a preview: its page and zoom store nothing",
     .knoepfeAus = "Schliessen"},
    {.fenster = "frm_Barbeleg", .ohneFrage = "makes a cash receipt: its boxes are read when it is made"},
    {.fenster = "Zavevoz_Lagerbestand", .ohneFrage = "a list"},
    // It asks when lines are taken (its own question); without lines nothing is booked.
    {.fenster = "Zavevoz_Lagerzugang",
     .ohneFrage = "without lines nothing is booked: the booking reads its boxes",
     .texteAus = "RichTextBox1"},  // the serial numbers of a line (its own tests)
    {.fenster = "Zavevoz_SN", .ohneFrage = "a search"},
    {.fenster = "Zavevoz_Lagerwert", .ohneFrage = "a list"},
    {.fenster = "Zavevoz_Inventur", .ohneFrage = "a list"},
    {.fenster = "Zavevoz_Newsletter", .ohneFrage = "collects addresses when asked: its boxes are read then"},
    {.fenster = "Zavevoz_Twain", .ohneFrage = "scans when asked: its boxes are read then"},
    {.fenster = "Zavevoz_Emaillogfile", .ohneFrage = "a search of the mail log"},
    {.fenster = "Zavevoz_Tagesbericht", .ohneFrage = "a report"},
    {.fenster = "Zavevoz_EFSTA", .texte = "txt_firmierung"},
    {.fenster = "Zavevoz_Belegnachdruck", .ohneFrage = "prints a copy: its boxes are read then"},
    {.fenster = "Frame_Export", .ohneFrage = "the finance export's progress frame"},
    {.fenster = "Zavevoz_BMD", .ohneFrage = "an export: it reads its period when it builds"},
    {.fenster = "Zavevoz_Mandant"},
    // The company text is typable with the cash book switched on (Abschlussfaelle.FirmierungGiltSofort);
    // "Schließen" stores it.
    {.fenster = "Zavevoz_KassenbuchKonfigurieren",
     .texteAus = "txt_firmierung",
     .schliessenSpeichert = "cmd_schliessen"},
    {.fenster = "Zavevoz_Kassenbuch"},
    {.fenster = "Zavevoz_Email_Anhang",
     .ohneFrage = "builds the mail link when it sends; the blind copy is read from its box at every close"},
    {.fenster = "Zavevoz_Webshop", .ohneFrage = "the account is stored at each typed key"},
};

const Endefenster* Enderegel(const QString& fenster) {
    for (const Endefenster& e : Endetabelle)
        if (QString::fromLatin1(e.fenster) == fenster) return &e;
    return nullptr;
}

// The text boxes of the window a user can type into now.
std::vector<QWidget*> Textboxen(QWidget* fenster) {
    std::vector<QWidget*> r;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (!gehoertZu(c, fenster) || c->objectName().isEmpty() || !c->isVisible() || !c->isEnabled())
            continue;
        if (auto* t = qobject_cast<QTextEdit*>(c); t && !t->isReadOnly()) r.push_back(c);
        if (auto* t = qobject_cast<QPlainTextEdit*>(c); t && !t->isReadOnly()) r.push_back(c);
    }
    return r;
}

// The buttons of the window that take no focus on a click, shown and enabled.
std::vector<QAbstractButton*> FokuslosKnoepfe(QWidget* fenster) {
    std::vector<QAbstractButton*> r;
    for (QAbstractButton* k : fenster->findChildren<QAbstractButton*>()) {
        if (!gehoertZu(k, fenster) || k->objectName().isEmpty() || k->objectName().startsWith(u"qt_"))
            continue;
        if ((k->focusPolicy() & Qt::ClickFocus) || !k->isVisible() || !k->isEnabled()) continue;
        // The calendar button of a date box belongs to the box.
        if (qobject_cast<QLineEdit*>(k->parentWidget())) continue;
        r.push_back(k);
    }
    std::sort(r.begin(), r.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->objectName() < b->objectName(); });
    return r;
}

// A typed value that differs from what the box shows: the table's or its kind's, else another of its kind.
QString EndeText(QWidget* box, const QString& vorgabe) {
    QString gezeigt;
    if (auto* t = qobject_cast<QTextEdit*>(box))
        gezeigt = t->toPlainText();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(box))
        gezeigt = t->toPlainText();
    else if (QLineEdit* z = zeile(box))
        gezeigt = z->text();
    QString text = vorgabe;
    if (text.isEmpty()) {
        if (qobject_cast<Datumsfeld*>(box))
            text = QStringLiteral("1.2.27");
        else if (ZahlbereichVon(box) || qobject_cast<QAbstractSpinBox*>(box))
            text = QStringLiteral("7");
        else
            text = QStringLiteral("Tk7");
    }
    if (!ZeigtGetipptes(box, text) && gezeigt != text) return text;
    if (qobject_cast<Datumsfeld*>(box)) return QStringLiteral("2.2.27");
    if (ZahlbereichVon(box) || qobject_cast<QAbstractSpinBox*>(box)) return QStringLiteral("8");
    return text + u'x';
}

// The text into the box as an edit of its own, the box keeping the focus (a paste as a paste puts it).
void Setze(QWidget* box, const QString& text) {
    tastatur::aktiviere(box);
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (auto* t = qobject_cast<QTextEdit*>(box)) {
        t->selectAll();
        t->insertPlainText(text);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(box)) {
        t->selectAll();
        t->insertPlainText(text);
    } else if (QLineEdit* z = zeile(box)) {
        z->selectAll();
        z->insert(text);
    }
    QCoreApplication::processEvents();
}

// Whether the box takes text dropped onto it (a spin box does not).
bool NimmtAblagen(QWidget* box) {
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) return c->lineEdit()->acceptDrops();
    if (auto* t = qobject_cast<QAbstractScrollArea*>(box))
        return t->viewport()->acceptDrops() || t->acceptDrops();
    if (qobject_cast<QAbstractSpinBox*>(box)) return false;
    return box->acceptDrops();
}

// Whether the box has the focus of its window (the window may not be the active one yet).
bool HatFokus(QWidget* box) {
    QWidget* f = box->window()->focusWidget();
    return f && (f == box || box->isAncestorOf(f));
}

enum class Ende { Escape, Schliessfeld, AltF4, Knopf };

// A way out: Escape, the close box, Alt+F4, or one of the window's own buttons that close it.
struct Ausgang {
    Ende ende;
    QPointer<QAbstractButton> knopf = {};
};

QString Endename(const Ausgang& a) {
    switch (a.ende) {
        case Ende::Escape:
            return QStringLiteral("Escape");
        case Ende::Schliessfeld:
            return QStringLiteral("Schließfeld");
        case Ende::AltF4:
            return QStringLiteral("Alt+F4");
        case Ende::Knopf:
            return a.knopf ? a.knopf->objectName() : QStringLiteral("Knopf");
    }
    return {};
}

// The window's own buttons that close it, shown or not: those its close rule takes (Schliessregel::
// schliesstMit) and every button whose caption is a closing word.
std::vector<QAbstractButton*> Schliessknoepfe(QWidget* fenster) {
    static const QStringList woerter = {QStringLiteral("Abbrechen"), QStringLiteral("Schließen"),
                                        QStringLiteral("Schliessen"), QStringLiteral("Beenden")};
    std::vector<QAbstractButton*> r;
    for (QAbstractButton* k : fenster->findChildren<QAbstractButton*>()) {
        if (!gehoertZu(k, fenster) || k->objectName().isEmpty() || k->objectName().startsWith(u"qt_"))
            continue;
        const QString text = QString(k->text()).remove(u'&').trimmed();
        if (Schliessregel::schliesstNachRegel(k) || woerter.contains(text)) r.push_back(k);
    }
    std::sort(r.begin(), r.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->objectName() < b->objectName(); });
    return r;
}

}  // namespace tastaturrundgang

namespace tastaturrundgang {

TEST_F(TastaturRundgang, JedesEndeNimmtWasDasFeldZeigt) {
    QStringList fehler;
    std::set<QString> gesehen;
    std::map<QString, std::set<QString>> getroffen;        // window -> boxes typed
    std::map<QString, std::set<QString>> texte;            // window -> text boxes met
    int geschlossenOhneFrage = 0;                          // the way in turn for the windows that do not ask
    std::map<QString, std::set<QString>> schliessknoepfe;  // window -> its closing buttons
    std::map<QString, std::set<QString>> getesteteSchliessknoepfe;  // window -> closing buttons clicked

    // The messages since `ab`, joined, and whether one asked.
    auto seit = [&](qsizetype ab) { return weg().log.mid(ab).join(u'\n'); };

    auto fegen = [&](QWidget* w, const QString& schritt) {
        const QString name = fensterName(w);
        // A window deleted by its close (the preview) is closed.
        const QPointer<QWidget> fenster(w);
        auto offen = [&] { return fenster && fenster->isVisible(); };
        const Tastenfenster* r = Regel(name);
        const Endefenster* e = Enderegel(name);
        if (!r || !e) {
            if (!gesehen.count(name))
                fehler << QStringLiteral("Fenster %1 (%2) fehlt in der Endetabelle").arg(name, schritt);
            gesehen.insert(name);
            return;
        }
        const QSet<QString> schritte = namen(r->schritt);
        if (schritte.isEmpty() ? gesehen.count(name) > 0 : !schritte.contains(schritt)) return;
        if (gesehen.count(name)) return;  // every window once, at its first step of the table
        gesehen.insert(name);
        const QMap<QString, QString> boxen = boxenMitText(r->boxen), tasten = boxenMitText(r->tasten);
        const QSet<QString> auslassen = namen(r->auslassen), zeilenlisten = namen(r->zeilenlisten),
                            textboxen = namen(e->texte), texteAus = namen(e->texteAus);
        const bool alleKnoepfeAus = QString::fromLatin1(e->knoepfeAus) == u"*";
        const QSet<QString> knoepfeAus = namen(e->knoepfeAus);
        const bool eigeneFrage = *r->frage != 0;
        const bool fragt = !*e->ohneFrage;
        QStringList neben;
        Nebenfensterwache nebenfenster(w, &neben, true);
        for (const QString& h : namen(r->haken))
            if (auto* k = w->findChild<QCheckBox*>(h); k && !k->isChecked()) k->click();
        QCoreApplication::processEvents();

        // The boxes of the window, page by page, with the text each gets.
        struct Box {
            QPointer<QWidget> box;
            QString text;
            bool taste = false;  // Enter or Escape act in it
        };
        std::vector<Box> liste;
        auto sammle = [&] {
            waehleZeilen(w, zeilenlisten);
            std::vector<QWidget*> alle = Tippboxen(w);
            for (QWidget* t : Textboxen(w)) alle.push_back(t);
            for (QWidget* box : alle) {
                const QString b = box->objectName();
                const bool textbox = qobject_cast<QTextEdit*>(box) || qobject_cast<QPlainTextEdit*>(box);
                if (textbox) {
                    texte[name].insert(b);
                    if (texteAus.contains(b)) continue;
                    if (!textboxen.contains(b)) {
                        fehler << QStringLiteral("%1: Textfeld %2 ist in der Endetabelle nicht genannt")
                                      .arg(name, b);
                        continue;
                    }
                } else if (auslassen.contains(b) || (!boxen.contains(b) && !tasten.contains(b))) {
                    continue;  // the keyboard sweep names it (or fails on it)
                }
                if (getroffen[name].count(b)) continue;
                getroffen[name].insert(b);
                liste.push_back({box, EndeText(box, boxen.value(b, tasten.value(b))), tasten.contains(b)});
            }
        };
        sammle();
        JedeSeite(w, w, sammle, [w] { return w->isVisible(); });
        // A window the walk goes on in gets its texts back.
        std::vector<std::pair<QPointer<QWidget>, QString>> vorher;
        if (r->zurueck)
            for (const Box& b : liste)
                if (QLineEdit* z = zeile(b.box)) vorher.emplace_back(b.box, z->text());

        auto zeigeSeite = [&](QWidget* box) {
            for (QTabWidget* t : w->findChildren<QTabWidget*>())
                for (int i = 0; i < t->count(); ++i)
                    if (t->widget(i)->isAncestorOf(box) && t->currentIndex() != i) t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            if (!box->isVisible() || !box->isEnabled()) waehleZeilen(w, zeilenlisten);
            return box->isVisible() && box->isEnabled();
        };

        // Pass 1: the drop and every button that takes no focus.
        for (const Box& b : liste) {
            if (!offen()) break;
            if (!b.box || !zeigeSeite(b.box)) continue;
            const QString bn = b.box->objectName();
            // Dropped with the focus elsewhere: the box takes the focus, the drop is its edit.
            if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
            QCoreApplication::processEvents();
            if (NimmtAblagen(b.box)) {
                // The drop's edit happens in the box that has the focus.
                std::optional<bool> fokusBeimAblegen;
                auto merke = [&] {
                    if (!fokusBeimAblegen) fokusBeimAblegen = b.box && HatFokus(b.box);
                };
                QMetaObject::Connection c;
                if (auto* t = qobject_cast<QTextEdit*>(b.box.data()))
                    c = QObject::connect(t, &QTextEdit::textChanged, merke);
                else if (auto* t = qobject_cast<QPlainTextEdit*>(b.box.data()))
                    c = QObject::connect(t, &QPlainTextEdit::textChanged, merke);
                else if (QLineEdit* z = zeile(b.box))
                    c = QObject::connect(z, &QLineEdit::textEdited, merke);
                const bool genommen = tastatur::lasseFallen(b.box, b.text);
                QObject::disconnect(c);
                if (!genommen)
                    fehler << QStringLiteral("%1: %2 nimmt keinen abgelegten Text").arg(name, bn);
                else if (!fokusBeimAblegen.value_or(false))
                    fehler << QStringLiteral("%1: %2 hat beim Ablegen den Fokus nicht").arg(name, bn);
            }
            for (QAbstractButton* k : FokuslosKnoepfe(w)) {
                if (!offen() || !b.box || !zeigeSeite(b.box)) break;
                if (alleKnoepfeAus || knoepfeAus.contains(k->objectName()) || !k->isVisible() ||
                    !k->isEnabled())
                    continue;
                Setze(b.box, b.text);
                // When the button is pressed (before anything of its own runs) the box has been left.
                bool geklickt = false, imFeld = false;
                const QMetaObject::Connection c = QObject::connect(
                    k, &QAbstractButton::pressed, [&] { imFeld = b.box && HatFokus(b.box); });
                const QMetaObject::Connection d =
                    QObject::connect(k, &QAbstractButton::clicked, [&] { geklickt = true; });
                const qsizetype vorher = weg().log.size();
                tastatur::klicke(k, k->rect().center());
                QObject::disconnect(c);
                QObject::disconnect(d);
                QCoreApplication::processEvents();
                if (geklickt && imFeld)
                    fehler << QStringLiteral(
                                  "%1: %2 handelt, während %3 seine Eingabe noch nicht genommen hat")
                                  .arg(name, k->objectName(), bn);
                if (!geklickt && weg().log.size() == vorher)
                    fehler << QStringLiteral("%1: %2 handelt nach %3 nicht und sagt nicht warum")
                                  .arg(name, k->objectName(), bn);
            }
        }
        for (const auto& [box, text] : vorher)
            if (box && box->isVisible() && box->isEnabled()) {
                Setze(box, text);
                box->clearFocus();
            }
        if (!offen() || e->schliesstNicht) return;

        // Pass 2: the closing ways, the window's own closing buttons among them. A window that asks is asked
        // for every box and way and stays; one that does not is closed once, the last box typed, by the way
        // in turn.
        std::vector<Ausgang> wege = {{Ende::Escape}, {Ende::Schliessfeld}, {Ende::AltF4}};
        const QSet<QString> speichernd = namen(e->schliessenSpeichert), innen = namen(e->schliessenInnen);
        for (QAbstractButton* k : Schliessknoepfe(w)) {
            schliessknoepfe[name].insert(k->objectName());
            if (innen.contains(k->objectName())) continue;
            if (!speichernd.contains(k->objectName())) wege.push_back({Ende::Knopf, k});
        }
        if (!fragt)
            std::rotate(wege.begin(), wege.begin() + std::ptrdiff_t(geschlossenOhneFrage++ % wege.size()),
                        wege.end());
        for (std::size_t i = 0; i < liste.size() && offen(); ++i) {
            const Box& b = liste[i];
            if (!fragt && i + 1 < liste.size()) continue;
            if (!b.box || !zeigeSeite(b.box)) continue;
            const QString bn = b.box->objectName();
            for (const Ausgang& ausgang : wege) {
                const Ende ende = ausgang.ende;
                if (!offen() || !b.box) break;
                // A closing button shown on another page than the box, or not now: the next way.
                if (ende == Ende::Knopf &&
                    (!ausgang.knopf || !ausgang.knopf->isVisible() || !ausgang.knopf->isEnabled()))
                    continue;
                Setze(b.box, b.text);
                const QString gezeigt = qobject_cast<QComboBox*>(b.box.data())
                                            ? static_cast<QComboBox*>(b.box.data())->currentText()
                                            : eingaberegel::Wert(b.box);
                weg().vergissRegeln();
                weg().regel(Schliessregel::Fragetext().left(40), dialoge::Antwort::Abbrechen);
                if (eigeneFrage) weg().regel(QString::fromUtf8(r->frage), dialoge::Antwort::Nein);
                const qsizetype vorher = weg().log.size(), fragenVorher = weg().fragen.size();
                switch (ende) {
                    case Ende::Escape: {
                        // Escape closes a list of suggestions shown first (the postcode hits); the next one
                        // ends the window.
                        std::vector<QPointer<QAbstractItemView>> listen;
                        for (QAbstractItemView* l : w->findChildren<QAbstractItemView*>())
                            if (l->isVisible()) listen.emplace_back(l);
                        tastatur::taste(Qt::Key_Escape, QStringLiteral("\x1b"));
                        QCoreApplication::processEvents();
                        const bool listeZu = std::any_of(
                            listen.begin(), listen.end(),
                            [](const QPointer<QAbstractItemView>& l) { return l && !l->isVisible(); });
                        if (listeZu && offen() && weg().log.size() == vorher)
                            tastatur::taste(Qt::Key_Escape, QStringLiteral("\x1b"));
                        break;
                    }
                    case Ende::Schliessfeld:
                        tastatur::schliessfeld(w);
                        break;
                    case Ende::AltF4:
                        tastatur::altF4(w);
                        break;
                    case Ende::Knopf:
                        getesteteSchliessknoepfe[name].insert(ausgang.knopf->objectName());
                        tastatur::klicke(ausgang.knopf, ausgang.knopf->rect().center());
                        break;
                }
                QCoreApplication::processEvents();
                weg().vergissRegeln();
                const QString was = seit(vorher);
                const bool gefragt = weg().fragen.size() > fragenVorher &&
                                     (was.contains(QStringLiteral("noch nicht gespeichert")) ||
                                      (eigeneFrage && was.contains(QString::fromUtf8(r->frage))));
                // The box says why: a message that names it, or one after which it shows another text than
                // typed (it refused or corrected what it cannot take).
                const bool gesagt = b.box && !was.isEmpty() &&
                                    (was.contains(Bedienelementname(b.box)) ||
                                     (qobject_cast<QComboBox*>(b.box.data())
                                          ? static_cast<QComboBox*>(b.box.data())->currentText()
                                          : eingaberegel::Wert(b.box)) != gezeigt);
                const QString wie = Endename(ausgang);
                if (gefragt || gesagt) {
                    if (!offen())
                        fehler << QStringLiteral("%1: nach %2 in %3 zu, obwohl geblieben werden sollte")
                                      .arg(name, wie, bn);
                    continue;
                }
                if (offen()) {
                    // Escape acts in a box that names it (a search empties, a list closes).
                    if (!(ende == Ende::Escape && b.taste))
                        fehler << QStringLiteral("%1: %2 in %3 schließt nicht und sagt nicht warum: %4")
                                      .arg(name, wie, bn, was);
                    continue;
                }
                // Closed without asking: only a window that holds nothing typed until a save, and what the
                // box showed is what is stored.
                if (fragt)
                    fehler << QStringLiteral("%1: %2 mit %3 getippt schließt ohne Frage").arg(name, wie, bn);
                bool ohne = false;
                if (const std::optional<QString> wert = Gespeichert(name, bn, ohne);
                    wert && !ZeigtGespeichertes(qobject_cast<Datumsfeld*>(b.box.data()) ? 'd'
                                                : ZahlbereichVon(b.box)                 ? 'z'
                                                                                        : 't',
                                                gezeigt, *wert))
                    fehler << QStringLiteral("%1: %2 zeigte „%3“ beim %4, gespeichert ist „%5“")
                                  .arg(name, bn, gezeigt.section(u'\x1f', -1), wie, *wert);
            }
        }
        // The walk closes the window as it always does ("Abbrechen", which drops what was typed without the
        // Schliessregel's question); a window with a question of its own asks it.
        auto* frageListe = *r->frageListe && fenster
                               ? w->findChild<QAbstractItemView*>(QString::fromLatin1(r->frageListe))
                               : nullptr;
        const bool fragtSelbst =
            eigeneFrage &&
            (!*r->frageListe || (frageListe && frageListe->model() && frageListe->model()->rowCount() > 0));
        if (offen() && fragtSelbst) weg().regel(QString::fromUtf8(r->frage), dialoge::Antwort::Ja);
    };
    besucher = [&](QWidget* w, const QString& schritt) { fegen(w, schritt); };
    hauptfenster = [&](Zavevoz_Hauptform& h) {
        // "Deduziz weiterführen" opened as the menu bar opens it offers what the kind chosen allows, whatever
        // was chosen before; an entry the kind does not allow refuses, turned on or not.
        QMenu* untermenue = h.menue(QStringLiteral("auftragsubmenue"));
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command3")))->click();
        static_cast<QAbstractButton*>(h.element(QStringLiteral("Command1")))->click();
        for (const char* nummer : {"AN-1", "RE-1", "AN-1"}) {
            Listenfeld* liste = h.ListView1();
            int zeile = -1;
            for (int i = 0; i < liste->zeilen(); ++i)
                if (liste->text(i, QStringLiteral("Belegnr.")) == QString::fromLatin1(nummer)) zeile = i;
            if (zeile < 0) {
                fehler << QStringLiteral("Hauptfenster: Beleg %1 fehlt in der Liste").arg(nummer);
                continue;
            }
            listenbedienung::klicke(liste, zeile);
            const auto ziele = Weiterfuehrungsziele(liste->text(zeile, QStringLiteral("Art")));
            emit untermenue->aboutToShow();  // as the menu bar opens it
            QCoreApplication::processEvents();
            for (int i = 0; i < 5 && ziele; ++i) {
                QAction* a = h.menueeintrag(QStringLiteral("auftragsubmenue"), i);
                if (a->isEnabled() != (*ziele)[std::size_t(i)])
                    fehler << QStringLiteral("Hauptfenster: „%1“ bei %2 %3")
                                  .arg(a->text(), QString::fromLatin1(nummer), a->isEnabled() ? "an" : "aus");
                if ((*ziele)[std::size_t(i)]) continue;
                a->setEnabled(true);
                const qsizetype vorher = weg().log.size();
                a->trigger();
                QCoreApplication::processEvents();
                if (!weg().log.mid(vorher).join(u'\n').contains(QStringLiteral("weitergeführt werden")))
                    fehler << QStringLiteral("Hauptfenster: „%1“ bei %2 lehnt nicht ab")
                                  .arg(a->text(), QString::fromLatin1(nummer));
                a->setEnabled(false);
            }
        }
        fegen(&h, QStringLiteral("Start"));
    };
    nachSchritt = [&](const QString&) { weg().vergissRegeln(); };
    geheRundgang(Verlust::Keiner);
    besucher = nullptr;
    nachSchritt = nullptr;
    hauptfenster = nullptr;

    // Every closing button of a window that asks is tried with typed work (one that saves named as such); a
    // window that does not ask is closed by one way in turn.
    for (const auto& [fenster, knoepfe] : schliessknoepfe) {
        const Endefenster* e = Enderegel(fenster);
        if (!e || *e->ohneFrage || e->schliesstNicht) continue;
        for (const QString& k : knoepfe)
            if (!getesteteSchliessknoepfe[fenster].count(k) && !namen(e->schliessenSpeichert).contains(k) &&
                !namen(e->schliessenInnen).contains(k))
                fehler << QStringLiteral("%1: der Schließknopf %2 wurde mit Getipptem nie gedrückt")
                              .arg(fenster, k);
    }
    for (const Endefenster& e : Endetabelle) {
        const QString name = QString::fromLatin1(e.fenster);
        for (const QString& k : namen(e.schliessenSpeichert) + namen(e.schliessenInnen))
            if (!schliessknoepfe[name].count(k))
                fehler << QStringLiteral("%1: %2 der Endetabelle ist kein Schließknopf des Fensters")
                              .arg(name, k);
        if (!Regel(name))
            fehler << QStringLiteral("Fenster %1 der Endetabelle fehlt in der Tastaturtabelle").arg(name);
        if (!gesehen.count(name))
            fehler << QStringLiteral("Fenster %1 der Endetabelle kommt im Rundgang nicht vor").arg(name);
        for (const QString& t : namen(e.texte) + namen(e.texteAus))
            if (!texte[name].count(t) && !namen(e.texteAus).contains(t))
                fehler << QStringLiteral("%1: Textfeld %2 der Endetabelle kommt im Rundgang nicht vor")
                              .arg(name, t);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

}  // namespace tastaturrundgang
