/*
 * Builds and runs the program's main window: a menu bar from a static table, a work area of
 * controls placed by twip geometry (lage_) and found by object name (elemente_), and the company
 * overview and web panels over it. Form_Load applies the stored settings once, and
 * ZeigeEinstellungen applies them again whenever a window stores a setting. An application-wide
 * event filter tracks other windows showing and hiding, so that the list is rebuilt when the
 * window becomes active again or a window of the program closes, unless a modal window still runs.
 * It also gives the mouse and key handling, hints, focus rules and drag start of the controls.
 * AktualisiereListe rebuilds the list for the current view, Show_Auftraege loads the documents,
 * and the filter and sort handlers change the shared state (zustand()) before they call it.
 */
#include "mainwindow/zavevoz_hauptform.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDate>
#include <QErrorMessage>
#include <QEventLoop>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/aufzaehlungen.h"
#include "core/datumzeit.h"
#include "core/eingaberegel.h"
#include "core/einstellungsgeltung.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/fensterlage.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/symbole.h"
#include "core/twips.h"
#include "core/uebersichtsbereich.h"
#include "core/verfuegbarkeit.h"
#include "core/zugaenglichkeit.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "mainwindow/belegliste.h"
#include "mainwindow/detailbereich.h"
#include "mainwindow/editoraufruf.h"
#include "mainwindow/hauptformhilfen.h"
#include "mainwindow/hauptformrahmen.h"
#include "platform/browser.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "platform/textdokument.h"

namespace {

// These captions serve as the filter buttons' texts and as the kind box's first entry;
// Show_Auftraege compares the kind box with AlleAuftraege to decide whether to filter by kind.
const QString AlleAuftraege = QStringLiteral("Alle Aufträge");
const QString OffeneAuftraege = QStringLiteral("Offene Aufträge");

// Colours of the window's background.
const QColor Hintergrund(238, 242, 246);
const QColor Kopf1(250, 251, 253), Kopf2(226, 233, 241);
const QColor Akzent(37, 99, 178);
const QColor Linie(184, 196, 210);
const QColor Band1(243, 246, 250), Band2(228, 234, 241);

// Places where a pointer movement clears the hint line (besides the window's free area).
const QStringList Hinweisloescher = {
    QStringLiteral("Image1"), QStringLiteral("Image4"), QStringLiteral("Image8"), QStringLiteral("Shape1"),
    QStringLiteral("Shape2"), QStringLiteral("Shape4"), QStringLiteral("Shape6"), QStringLiteral("Label1"),
    QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("Label6")};

using hauptform::fett;
using hauptform::Sanduhr;

// Twips to pixels by the edges, so that neighbouring controls keep their seams.
QRect inPixel(const QRect& t) {
    // Each edge is converted on its own, so a control ending at twip 700 and a neighbour starting
    // at 700 both map to TwipsZuPixel(700) and no gap or overlap appears; qMax keeps a width or
    // height from going negative.
    const int x1 = TwipsZuPixel(t.left()), y1 = TwipsZuPixel(t.top());
    const int x2 = TwipsZuPixel(t.left() + t.width()), y2 = TwipsZuPixel(t.top() + t.height());
    return QRect(x1, y1, qMax(0, x2 - x1), qMax(0, y2 - y1));
}

// `index` is the action's slot in the menu's vector in eintraege_, not its position on screen:
// slots may be skipped (the file menu has no 7), and the skipped slots stay nullptr. `kurz` is a
// key sequence text such as "Ctrl+N".
struct Menueeintrag {
    int index;
    const char* text;  // "-": separator
    const char* kurz = nullptr;
};

// `feld` is the key under which the menu is kept in menues_ and its actions in eintraege_, and the
// prefix of each action's object name.
struct Menuedefinition {
    const char* titel;
    const char* feld;
    std::vector<Menueeintrag> eintraege;
};

// Built on the first call and kept for the program's run; callers get a reference to the one
// table.
const std::vector<Menuedefinition>& Menueleiste() {
    static const std::vector<Menuedefinition> m = {
        {"Datei",
         "datei",
         {{0, "Artikeldaten importieren / exportieren"},
          {1, "Kundendaten importieren / exportieren"},
          {2, "Zavevozsdaten exportieren"},
          {3, "-"},
          {4, "Datensicherung durchführen"},
          {5, "-"},
          {6, "Systempasswort setzen / löschen"},
          {8, "-"},
          {9, "Beenden"}}},
        {"Einstellungen",
         "artikelstamm",
         {{0, "Warengruppen bearbeiten"},
          {1, "Schriftart und Schriftgröße für Listen"},
          {2, "Netzwerksetup und Performance Einstellungen ..."},
          {3, "-"},
          {4, "Datenbank optimieren und reparieren"},
          {5, "Grundeinstellungen"},
          {6, "Formulardesigner Rechnungen ..."},
          {7, "Artikeletiketten drucken ..."},
          {8, "Touchtasten für Schnellsuche bearbeiten"}}},
        {"Kunde",
         "kundenmenu",
         {{0, "Neuer Kunde ..."}, {1, "Kunde bearbeiten ..."}, {2, "Kunde löschen ..."}}},
        {"Artikel",
         "artikelmenu",
         {{0, "Neuer Artikel ..."},
          {1, "Artikel bearbeiten ..."},
          {2, "Artikel löschen ..."},
          {3, "-"},
          {4, "Artikelhistory ..."},
          {5, "Labeldruck / Etikettendruck", "F9"},
          {6, "Labeldruck / Etikettendruck (Anzahl)", "F11"},
          {7, "Artikel markieren", "F12"}}},
        {"Deduziz",
         "auftragmenue",
         {{0, "Neuer Deduziz ...", "Ctrl+N"},
          {1, "Deduziz bearbeiten ..."},
          {2, "Deduziz duplizieren ...", "Ctrl+D"},
          {3, "-"},
          {4, "Deduziz Drucken ...", "F1"},
          {5, "Deduziz per Email versenden ...", "F2"},
          {6, "Deduziz anzeigen (Druckvorschau)", "F3"},
          {7, "Instant Lieferschein (Druckvorschau)", "F4"},
          {8, "Deduziz weiterführen"},
          {9, "Deduziz Status ändern ...", "F5"},
          {10, "Aufträge zusammenführen"},
          {11, "Tracking- und Versandinfo einfügen"},
          {12, "Barbeleg erstellen"}}},
        {"Lager",
         "lagermenue",
         {{0, "Bestellung erfassen", "Ctrl+B"},
          {1, "Lagerstandsliste / Bestellvorschlag", "Ctrl+I"},
          {2, "Lagerzugang buchen", "Ctrl+L"},
          {3, "Seriennummern- und Lieferscheinsuche", "Ctrl+S"},
          {4, "Lagerwerte"},
          {5, "Inventuranleitung ..."}}},
        {"Reparaturen", "reparaturmenue", {{0, "Reparatur erfassen", "Ctrl+R"}}},
        {"Sonderfunktionen",
         "sonderfunktionsmenue",
         {{0, "Alle Kundenumsätze berechnen (zeitintensiv)"},
          {1, "Email-Newsletter"},
          {2, "Lieferscheine und Dokumentenscan"},
          {3, "Email Logfile (Suche im Postausgang)"},
          {4, "Telefonnummern Bereinigung"},
          {5, "Tagesbericht / Monatsbericht"},
          {6, "Kassenlade öffnen"},
          {7, "-"},
          {8, "EFSTA Fiskalmodul konfigurieren (technische Sicherheitseinrichtung)"},
          {9, "Zahlungsbelege nachdrucken, Belegexport und Beleglisten"},
          {10, "Finanzexport alle Datenbanken nach CSV (Excel)"},
          {11, "Fiscal Nullbeleg / Monatsbeleg / Jahresbeleg"},
          {12, "-"},
          {13, "Kundenspezifische Funktion I (VOZU)"}}},
        {"Katalogdruck",
         "katalogdruckmenue",
         {{0, "Artikelkatalog detailliert mit VK Preisen"},
          {1, "Artikelkatalog detailliert mit Händlerpreisen"},
          {2, "Artikelkatalog detailliert ohne Preise"},
          {3, "Artikelkatalog einfach mit VK Preisen"},
          {4, "Artikelkatalog einfach mit Händlerpreisen"}}},
        {"Mandant",
         "MandantMenue",
         {{0, "Mandant 1"},
          {1, "Mandant 2"},
          {2, "Mandant 3"},
          {3, "Mandant 4"},
          {4, "Mandant 5"},
          {5, "Mandant 6"},
          {6, "Mandant 7"},
          {7, "Mandant 8"},
          {8, "-"},
          {9, "Mandanten konfigurieren"}}},
        {"Kassenbuch", "kbmenue", {{0, "Kassenbuch öffnen"}, {1, "Kassenbuch konfigurieren"}}},
    };
    return m;
}

// A menu caption as shown: "&" stands for itself.
QString alsMenuetext(const QString& text) {
    // Qt takes a single "&" in a menu text as the mark of a shortcut letter, so each one is
    // doubled: "A & B" becomes "A && B" and shows as "A & B".
    QString t = text;
    return t.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

// Creates a widget of type T under `eltern`, or under the work area when none is given, and
// registers it in elemente_ under `name`, which element() and knopf() look it up by.
template <class T>
T* Zavevoz_Hauptform::neu(const QString& name, QWidget* eltern) {
    T* w = new T(eltern ? eltern : zentrale_);
    w->setObjectName(name);
    elemente_.insert(name, w);
    return w;
}

// The order matters: lage_ must hold the design geometry before wendeAlleLagenAn places the
// controls, and the controls must exist before Form_Load fills them. geladen_ is set only after
// Form_Load, so the Resize handling in eventFilter and the activation in event() do nothing while
// the window is still being set up.
Zavevoz_Hauptform::Zavevoz_Hauptform(QWidget* eltern) : QMainWindow(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Hauptform"));
    setWindowTitle(Programmtitel);
    zentrale_ = new QWidget(this);
    zentrale_->setObjectName(QStringLiteral("Arbeitsflaeche"));
    QPalette pal = zentrale_->palette();
    pal.setColor(QPalette::Window, Hintergrund);
    zentrale_->setPalette(pal);
    zentrale_->setAutoFillBackground(true);
    // The minimum client size in pixels, rounded up: the minimum outer size less the frame, in
    // twips, divided by the twips per pixel; e.g. 8880 twips at 15 twips per pixel give 592
    // pixels.
    zentrale_->setMinimumSize(
        int(std::ceil((MindestbreiteHauptform - RahmenbreiteHauptform) / double(TwipsJePixel))),
        int(std::ceil((MindesthoeheHauptform - RahmenhoeheHauptform) / double(TwipsJePixel))));
    setCentralWidget(zentrale_);
    lage_ = EntwurfHauptform();
    baueMenues();
    baueSteuerelemente();
    verbindeAktionen();
    wendeAlleLagenAn();
    // The designed size, within a 1024×768 screen with title and task bar (a stored size replaces it).
    resize(
        std::min(TwipsZuPixel(EntwurfsbreiteHauptform - RahmenbreiteHauptform), 1024),
        std::min(menuBar()->sizeHint().height() + TwipsZuPixel(EntwurfshoeheHauptform - RahmenhoeheHauptform),
                 720));
    // The filter sits on the whole application, so it sees events of every widget, also the Show,
    // Hide and activation events of other top-level windows that drive anderesFensterAktiv_ and
    // the list rebuild.
    qApp->installEventFilter(this);
    Form_Load();
    geladen_ = true;
    // A setting a window stores shows here at once.
    connect(Einstellungsgeltung::instanz(), &Einstellungsgeltung::gelten, this,
            &Zavevoz_Hauptform::ZeigeEinstellungen);
}

// qApp is null once the application object is gone; then there is no filter left to remove.
Zavevoz_Hauptform::~Zavevoz_Hauptform() {
    if (qApp) qApp->removeEventFilter(this);
}

// One window for the program: the QPointer becomes null when the window is deleted, and the next
// call then creates a new one.
Zavevoz_Hauptform* Zavevoz_Hauptform::instanz() {
    static QPointer<Zavevoz_Hauptform> fenster;
    if (!fenster) fenster = new Zavevoz_Hauptform();
    return fenster;
}

// Waits in a local event loop until closeEvent emits geschlossen. If the window already closed
// during show(), geschlossen has been emitted already and a loop would never end, so it returns at
// once.
void Zavevoz_Hauptform::zeigeModal() {
    show();
    if (schliesst_) return;
    QEventLoop schleife;
    connect(this, &Zavevoz_Hauptform::geschlossen, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// ---------------------------------------------------------------- Aufbau

void Zavevoz_Hauptform::baueMenues() {
    // Each menu and its actions are stored under the table's field name; actions get object names
    // such as "datei(9)", and a slot missing from the table stays nullptr.
    for (const Menuedefinition& d : Menueleiste()) {
        const QString feld = QString::fromLatin1(d.feld);
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(d.titel));
        m->setObjectName(feld);
        menues_.insert(feld, m);
        QVector<QAction*>& liste = eintraege_[feld];
        for (const Menueeintrag& e : d.eintraege) {
            const QString text = QString::fromUtf8(e.text);
            QAction* a = nullptr;
            // The document menu's slot 8 is a submenu of five targets, kept as its own menu
            // "auftragsubmenue" with actions auftragsubmenue(0) to (4); its menu action fills slot
            // 8 of the document menu.
            if (feld == u"auftragmenue" && e.index == 8) {
                QMenu* unter = m->addMenu(text);
                unter->setObjectName(QStringLiteral("auftragsubmenue"));
                menues_.insert(QStringLiteral("auftragsubmenue"), unter);
                a = unter->menuAction();
                QVector<QAction*>& unterliste = eintraege_[QStringLiteral("auftragsubmenue")];
                const char* ziele[] = {"In Rechnung", "In Gutschrift", "In Lieferschein",
                                       "In Zavevozsbestätigung", "In Bestellung (beim Lieferanten)"};
                for (int i = 0; i < 5; ++i) {
                    QAction* u = unter->addAction(QString::fromUtf8(ziele[i]));
                    u->setObjectName(QStringLiteral("auftragsubmenue(%1)").arg(i));
                    unterliste.append(u);
                }
            } else if (text == u"-") {
                a = m->addSeparator();
            } else {
                a = m->addAction(text);
                if (e.kurz) a->setShortcut(QKeySequence(QString::fromLatin1(e.kurz)));
            }
            a->setObjectName(QStringLiteral("%1(%2)").arg(feld).arg(e.index));
            // Grows the vector up to the slot, filling with nullptr; menueeintrag returns that
            // nullptr for a skipped slot.
            if (liste.size() <= e.index) liste.resize(e.index + 1, nullptr);
            liste[e.index] = a;
        }
    }
    // The document menu's entries that need a selection are enabled by the list's selection.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        menueeintrag(QStringLiteral("auftragmenue"), i)->setEnabled(false);
    // So are the record entries of the customer and article menus.
    for (int i : {1, 2}) menueeintrag(QStringLiteral("kundenmenu"), i)->setEnabled(false);
    for (int i : {1, 2, 4, 5, 6, 7}) menueeintrag(QStringLiteral("artikelmenu"), i)->setEnabled(false);
    // The company entries 0 to 7 carry a check mark; zeigeMandantenmenue sets it from the stored
    // companies.
    for (int i = 0; i < 8; ++i) menueeintrag(QStringLiteral("MandantMenue"), i)->setCheckable(true);

    // "Beenden" closes the window through the normal close path, so closeEvent asks about the
    // backup and stores the geometry.
    connect(menueeintrag(QStringLiteral("datei"), 9), &QAction::triggered, this, &QWidget::close);
}

// Creates every control of the work area and registers it by name. Siblings created later lie
// above earlier ones, so the background bands come first and the footer band Image10 is created
// after the detail frame to lie over its foot.
void Zavevoz_Hauptform::baueSteuerelemente() {
    auto flaeche = [this](const char* name, Band::Art art, QColor a, QColor b = {},
                          QWidget* eltern = nullptr) {
        // Like neu(), but Band takes its kind and colours in its constructor.
        Band* w = new Band(art, a, b, eltern ? eltern : zentrale_);
        w->setObjectName(QString::fromLatin1(name));
        elemente_.insert(w->objectName(), w);
        return w;
    };
    auto beschriftung = [this](const char* name, const QString& text, QWidget* eltern = nullptr) {
        auto* l = neu<QLabel>(QString::fromLatin1(name), eltern);
        l->setText(text);
        return l;
    };
    auto druckknopf = [this](const char* name, const QString& text, QWidget* eltern = nullptr) {
        auto* k = neu<QPushButton>(QString::fromLatin1(name), eltern);
        k->setText(text);
        return k;
    };

    // Background: header band, left panel, list area, detail area, footer (painted first, so they lie below).
    flaeche("Shape1", Band::Art::Verlauf, Kopf1, Kopf2);
    flaeche("Image11", Band::Art::Verlauf, QColor(232, 238, 245), QColor(222, 230, 239));
    flaeche("Image2", Band::Art::Flaeche, Akzent);
    flaeche("Image3", Band::Art::Flaeche, Linie);
    // The lettering picture is made at its design size, converted from twips to pixels.
    flaeche("Image8", Band::Art::Bild, {})->setzeBild(Schriftzug(TwipsZuPixel(2775), TwipsZuPixel(690)));
    flaeche("Shape6", Band::Art::Rahmen, Linie, Band1);
    flaeche("Shape4", Band::Art::Rahmen, Linie, Qt::white);
    flaeche("Image1", Band::Art::Verlauf, Band1, Band2);
    flaeche("Image9", Band::Art::Verlauf, Band1, Band2);
    flaeche("Shape2", Band::Art::Rahmen, Linie, Band1);
    flaeche("Image4", Band::Art::Verlauf, Band1, Band2);
    flaeche("Image14", Band::Art::Verlauf, Band2, Band1);

    // Toolbar.
    auto* l2 = beschriftung("Label2", QStringLiteral("Aufträge"));
    l2->setAlignment(Qt::AlignCenter);
    fett(l2, true);
    l2->setStyleSheet(QStringLiteral("color: rgb(95,105,120);"));
    struct Werkzeug {
        const char* name;
        const char* text;
        Knopfbild bild;
    };
    const Werkzeug werkzeuge[] = {
        {"Command5", "Rechnung erstellen", Knopfbild::Rechnung},
        {"Command6", "Angebot erstellen", Knopfbild::Angebot},
        {"Command7", "Lieferschein erfassen", Knopfbild::Lieferschein},
        {"Command13", "Drucken", Knopfbild::Drucken},
        {"Command14", "Email Versand", Knopfbild::Email},
        {"Command10", "Instant Lieferschein", Knopfbild::Instant},
        {"Command22", "Outlook starten", Knopfbild::Mailprogramm},
        {"Command36", "Schnellbeleg", Knopfbild::Schnellbeleg},
        // The soft hyphen: the one word wraps as "Firmen-" and "übersicht".
        {"Command21", "Firmen\u00ADübersicht", Knopfbild::Firmenuebersicht},
        {"Command8", "Mahnwesen", Knopfbild::Mahnwesen},
        {"Command2", "Webshop Admin", Knopfbild::Webshop},
    };
    // The toolbar buttons; their clicks are connected in verbindeAktionen, and the release of a
    // mouse button other than the left is handled in eventFilter.
    for (const Werkzeug& w : werkzeuge) {
        auto* k = neu<Werkzeugknopf>(QString::fromLatin1(w.name));
        k->setText(QString::fromUtf8(w.text));
        k->setIcon(KnopfSymbol(w.bild));
    }
    // Small key captions beside the toolbar buttons; a left release on them calls Text3_Click,
    // Text2_Click or Text4_Click from eventFilter.
    for (auto [name, text] : {std::pair{"Text3", "F1"}, std::pair{"Text2", "F2"}, std::pair{"Text4", "F4"}}) {
        auto* l = beschriftung(name, QString::fromLatin1(text));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral(
            "background: rgb(200,205,212); color: rgb(60,65,75); font-size: 7pt; border-radius: 2px;"));
    }
    // The hint line: eventFilter writes the hint of the control under the pointer into it and
    // clears it over the free area, and Show_Auftraege writes the list's status hint into it.
    label6_ = beschriftung("Label6", QString());
    label6_->setStyleSheet(QStringLiteral("color: rgb(40,60,90);"));

    // Left panel.
    struct Ansicht {
        const char* name;
        const char* text;
        Knopfbild bild;
    };
    const Ansicht ansichten[] = {{"Command1", "Zavevozs Verwaltung", Knopfbild::Belege},
                                 {"Command12", "Kunden Verwaltung", Knopfbild::Kunden},
                                 {"Command3", "Artikel Verwaltung", Knopfbild::Artikel},
                                 {"Command11", "Firmenübersicht", Knopfbild::Firmenuebersicht}};
    // The four view buttons of the left panel; haltAnsichtsknoepfeOben keeps them above the
    // overview panel.
    for (const Ansicht& a : ansichten) {
        auto* k = druckknopf(a.name, QString::fromUtf8(a.text));
        k->setIcon(KnopfSymbol(a.bild));
        k->setIconSize(QSize(18, 18));
        k->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
    }
    // The cost switch: Check4_Click stores its state as "stealth" and rebuilds the list, whose
    // rows leave out costs while it is checked.
    check4_ =
        new Umbruchschalter(QStringLiteral("Einkaufspreise, Händlerpreise und Erlöse ausblenden"), zentrale_);
    check4_->setObjectName(QStringLiteral("Check4"));
    elemente_.insert(check4_->objectName(), check4_);
    auto* l3 = beschriftung("Label3", QStringLiteral("Allgemein"));
    fett(l3, true);
    // A right-button release on the calendar or any of its parts calls MonthView1_MouseUp from
    // eventFilter.
    auto* kalender = neu<QCalendarWidget>(QStringLiteral("MonthView1"));
    kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalender->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    kalender->setGridVisible(false);
    DeutscherKalender(kalender);
    kalender->setAccessibleName(QStringLiteral("Kalender"));
    QFont klein = kalender->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.9);
    kalender->setFont(klein);
    // The product-group list, hidden in the documents view; a press on it resets list3Gewechselt_,
    // and a right-button press is swallowed in eventFilter.
    auto* list3 = neu<QListWidget>(QStringLiteral("List3"));
    // An entry ends in its group's code behind 60 blanks: out of sight, not scrolled to; a long name ends in
    // "…".
    KuerzeEintraege(list3);
    list3->hide();
    l3->setBuddy(list3);
    list3->setAccessibleName(QStringLiteral("Warengruppen"));
    // Four web-link buttons with numbered accessible names ("Weblink 1" to "Weblink 4"), since
    // they show only an icon.
    for (int i = 0; i < 4; ++i) {
        const char* namen[] = {"Command19", "Command20", "Command23", "Command24"};
        auto* k = druckknopf(namen[i], QString());
        k->setIcon(KnopfSymbol(Knopfbild::Weblink));
        k->setIconSize(QSize(22, 22));
        k->setAccessibleName(QStringLiteral("Weblink %1").arg(i + 1));
    }
    // The article switches wrap onto a second line where the panel is too narrow for their captions.
    auto* check1 = new Umbruchschalter(QStringLiteral("Lieferantenartikel auch zeigen"), zentrale_);
    check1->setObjectName(QStringLiteral("Check1"));
    elemente_.insert(check1->objectName(), check1);
    check1->hide();
    auto* check3 = new Umbruchschalter(QStringLiteral("max. 1000 Artikel anzeigen"), zentrale_);
    check3->setObjectName(QStringLiteral("Check3"));
    elemente_.insert(check3->objectName(), check3);
    // Starts checked and hidden; the article view shows it.
    check3->setChecked(true);
    check3->hide();

    // Filter band above the list.
    text1_ = neu<QLineEdit>(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Suche"));
    text1_->setPlaceholderText(QStringLiteral("Suche …"));
    text1_->setClearButtonEnabled(false);
    // Bold marks the active filter: the open-documents button starts bold, as Form_Load starts
    // with the Standard filter; markiereFilter moves the bold between the two buttons.
    auto* c16 = druckknopf("Command16", OffeneAuftraege);
    fett(c16, true);
    druckknopf("Command15", AlleAuftraege);
    auto* c17 = druckknopf("Command17", QString());
    c17->setIcon(KnopfSymbol(Knopfbild::Zuruecksetzen));
    c17->setAccessibleName(QStringLiteral("Suche und Filter zurücksetzen"));
    c17->setToolTip(c17->accessibleName());
    // The sort box takes only its entries; fuelleSortierbox fills them, and an edit of its text
    // empties it (Combo3_KeyUp).
    combo3_ = neu<Kombinationsfeld>(QStringLiteral("Combo3"));
    combo3_->setzeNurAuswahl(true);
    combo3_->setAccessibleName(QStringLiteral("Sortierung"));
    combo3_->lineEdit()->setPlaceholderText(QStringLiteral("sortiert nach"));
    // The sort direction arrows; a left release on them calls Image15_Click or Image16_Click from
    // eventFilter, and the down arrow starts hidden.
    auto* pfeilAuf = beschriftung("Image15", QStringLiteral("▲"));
    auto* pfeilAb = beschriftung("Image16", QStringLiteral("▼"));
    for (QLabel* l : {pfeilAuf, pfeilAb}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: rgb(37,99,178);"));
    }
    pfeilAb->hide();
    combo5_ = neu<Kombinationsfeld>(QStringLiteral("Combo5"));
    combo5_->setAccessibleName(QStringLiteral("Jahr"));
    combo1_ = neu<Kombinationsfeld>(QStringLiteral("Combo1"));
    combo1_->setzeNurAuswahl(true);
    combo1_->setAccessibleName(QStringLiteral("Belegart"));
    // The text field inside each box has the focus: it carries the box's name, not only its text ("alle").
    for (Kombinationsfeld* c : {combo1_, combo3_, combo5_})
        c->lineEdit()->setAccessibleName(c->accessibleName());

    // The main list and the buttons under it.
    listView1_ = neu<Listenfeld>(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Liste"));
    listView1_->setzeMehrfachauswahl(true);
    druckknopf("Command4", QStringLiteral("neu"));
    // Editing and deleting need a chosen record; AktualisiereListe disables both again on each
    // rebuild.
    druckknopf("Command9", QStringLiteral("bearbeiten"))->setEnabled(false);
    druckknopf("Command18", QStringLiteral("löschen"))->setEnabled(false);
    neu<Kurzzeile>(QStringLiteral("Label9"));  // the chosen record; a long one ends in "…"
    druckknopf("Command34", QStringLiteral("drucken"))
        ->setToolTip(QStringLiteral("Ansicht drucken (A4 quer)"));
    druckknopf("Command40", QStringLiteral("CSV-Export"));

    // Detail area and footer.
    auto* l8 = beschriftung("Label8", QStringLiteral("Zusatzinformationen:"));
    auto* l1 = beschriftung("Label1", QStringLiteral("Artikelpositionen des gewählten Zavevozs:"));
    for (QLabel* l : {l8, l1}) fett(l, true);
    // A record's details, each line on one line ending in "…" where the box is too narrow (an article's free
    // text wraps: the article view switches that off).
    auto* rtb = neu<Kurzzeilenfeld>(QStringLiteral("RichTextBox1"));
    rtb->viewport()->setMouseTracking(true);  // a movement without a button copies the box's text
    l8->setBuddy(rtb);
    // The positions of the chosen document; fuelleDetailspaltenBelege gives it its columns, and
    // eventFilter turns a double-click or Enter on a row into ListView3_DblClick.
    listView3_ = neu<Listenfeld>(QStringLiteral("ListView3"));
    l1->setBuddy(listView3_);
    listView3_->setAccessibleName(QStringLiteral("Details"));  // lists take no name from their label
    listView3_->setzeEinpassen(true);                          // the low pane keeps its last columns in view
    flaeche("Image10", Band::Art::Verlauf, Band2, Band1);      // the footer lies over the detail frame's foot
    auto* l7 = beschriftung("Label7", QString());
    l7->setStyleSheet(QStringLiteral("color: rgb(95,105,120);"));
    // The status bar with six panels; Form_Load sets their widths and texts.
    statusBar1_ = new Statusleiste(6, zentrale_);
    statusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    elemente_.insert(statusBar1_->objectName(), statusBar1_);

    // Statistics panel "Firmenübersicht" (hidden until the company overview shows it).
    frame1_ = neu<QFrame>(QStringLiteral("Frame1"));
    flaeche("Shape7", Band::Art::Rahmen, Linie, Band1, frame1_);
    flaeche("Image18", Band::Art::Verlauf, Band2, Band1, frame1_);
    flaeche("Image17", Band::Art::Verlauf, Band1, Band2, frame1_);
    auto* graph = neu<QFrame>(QStringLiteral("Graph1"), frame1_);
    graph->setFrameShape(QFrame::StyledPanel);
    neu<Listenfeld>(QStringLiteral("ListView2"), frame1_)->setAccessibleName(QStringLiteral("Statistik"));
    druckknopf("Command25", QStringLiteral("Grafik Modus ändern"), frame1_);
    druckknopf("Command29", QStringLiteral("Artikelumsätze"), frame1_);
    druckknopf("Command30", QStringLiteral("Kundenumsätze"), frame1_);
    druckknopf("Command31", QStringLiteral("Mahnen"), frame1_);
    neu<QCheckBox>(QStringLiteral("Check2"), frame1_)->setText(QStringLiteral("Grafik nicht anzeigen"));
    beschriftung("Label4", QString(), frame1_);
    frame1_->hide();
    // The company overview (overview/) takes the place of this empty panel when it is installed; the layout
    // places the panel and those of its controls that it names (Graph1, ListView2 …), the panel the rest.
    if (Uebersichtsbereich* uebersicht = ErstelleFirmenuebersicht()(zentrale_, uebersichtsdienste())) {
        for (QWidget* w : frame1_->findChildren<QWidget*>())
            if (elemente_.value(w->objectName()) == w) elemente_.remove(w->objectName());
        delete frame1_;
        uebersicht_ = uebersicht;
        frame1_ = uebersicht;
        frame1_->setObjectName(QStringLiteral("Frame1"));
        elemente_.insert(frame1_->objectName(), frame1_);
        for (QWidget* w : frame1_->findChildren<QWidget*>())
            if (BehaelterIn(w->objectName()) == u"Frame1") elemente_.insert(w->objectName(), w);
        frame1_->hide();
    }
    // The view buttons stay over the panel's left column (also each time the panel is raised, eventFilter).
    haltAnsichtsknoepfeOben();
    // Without an installed overview the button does nothing.
    connect(knopf(QStringLiteral("Command11")), &QPushButton::clicked, this, [this] {
        if (uebersicht_) uebersicht_->Command11_Click();
    });
    // The toolbar's "Firmenübersicht" acts on the release of any mouse button: the left one (with the keys
    // and a screen reader's press) through its click, the others in eventFilter.
    auto* c21 = static_cast<QAbstractButton*>(element(QStringLiteral("Command21")));
    c21->setAccessibleName(QStringLiteral("Firmenübersicht"));
    connect(c21, &QAbstractButton::clicked, this, [this] { Command21_MouseUp(Qt::LeftButton); });
    connect(static_cast<QAbstractButton*>(element(QStringLiteral("Command8"))), &QAbstractButton::clicked,
            this, [this] {
                if (uebersicht_) uebersicht_->Command8_Click();
            });
    // Both overview buttons, in the left panel and in the toolbar, show the same hint.
    for (const char* name : {"Command11", "Command21"})
        setzeHinweis(element(QString::fromLatin1(name)),
                     QStringLiteral("Finanzüberblick - Statistiken - alles was der Unternehmer braucht."));

    // Web panel (hidden until a web button opens it).
    frame3_ = neu<QFrame>(QStringLiteral("Frame3"));
    frame3_->setAutoFillBackground(true);
    flaeche("Image6", Band::Art::Verlauf, Band1, Band2, frame3_);
    const std::pair<const char*, Knopfbild> webknoepfe[] = {{"Command39", Knopfbild::Minimieren},
                                                            {"Command35", Knopfbild::Zurueck},
                                                            {"Command37", Knopfbild::Vor},
                                                            {"Command38", Knopfbild::Laden}};
    // The four browser buttons show only icons; their tool tips and accessible names follow.
    for (const auto& [name, bild] : webknoepfe)
        druckknopf(name, QString(), frame3_)->setIcon(KnopfSymbol(bild));
    knopf(QStringLiteral("Command39"))
        ->setToolTip(QStringLiteral("Browser minimieren ohne Webseite zu beenden"));
    knopf(QStringLiteral("Command35"))->setToolTip(QStringLiteral("Zurück"));
    knopf(QStringLiteral("Command38"))->setToolTip(QStringLiteral("Seite laden"));
    knopf(QStringLiteral("Command39"))->setAccessibleName(QStringLiteral("Browser minimieren"));
    knopf(QStringLiteral("Command35"))->setAccessibleName(QStringLiteral("Zurück"));
    knopf(QStringLiteral("Command37"))->setAccessibleName(QStringLiteral("Vor"));
    knopf(QStringLiteral("Command38"))->setAccessibleName(QStringLiteral("Seite laden"));
    // The address box: the five quick links lead its list and typed addresses follow
    // (zeigeWebadressen); on focus it selects its whole text (eventFilter).
    combo6_ = neu<Kombinationsfeld>(QStringLiteral("Combo6"), frame3_);
    combo6_->setAccessibleName(QStringLiteral("Adresse"));
    combo6_->lineEdit()->setAccessibleName(combo6_->accessibleName());
    // The browser itself starts its web engine only when the panel is first shown.
    webBrowser1_ = neu<browser::Ansicht>(QStringLiteral("WebBrowser1"), frame3_);
    webBrowser1_->setAutoFillBackground(true);
    webBrowser1_->setAccessibleName(QStringLiteral("Webseite"));
    // Form_Resize resets its range to 0 to 10 and its value to 0.
    auto* fortschritt = neu<QProgressBar>(QStringLiteral("ProgressBar2"), frame3_);
    fortschritt->setTextVisible(false);
    frame3_->hide();

    // Hints of the buttons.
    setzeHinweis(knopf(QStringLiteral("Command1")),
                 QStringLiteral("Wechselt zur Ansicht Zavevozsverwaltung"));
    setzeHinweis(knopf(QStringLiteral("Command12")), QStringLiteral("Wechselt zur Ansicht Kundenverwaltung"));
    setzeHinweis(knopf(QStringLiteral("Command3")), QStringLiteral("Wechselt zur Ansicht Artikelverwaltung"));
    setzeHinweis(element(QStringLiteral("Command10")),
                 QStringLiteral("Instant Lieferschein aus gewähltem Deduziz drucken"));
    setzeHinweis(element(QStringLiteral("Command13")), QStringLiteral("Ausgewählten Deduziz drucken"));
    setzeHinweis(element(QStringLiteral("Command14")),
                 QStringLiteral("Email an ausgewählten Kunden bzw. Deduziz senden"));
    setzeHinweis(
        element(QStringLiteral("Command36")),
        QStringLiteral("Schnellbeleg / Quickkasse - für das rasche Erstellen von Rechnungen z.B. für "
                       "Laufkundschaft."));
    setzeHinweis(element(QStringLiteral("Command2")),
                 QStringLiteral("Verwaltung von Internetartikel bzw. Online-Shop Konfiguration"));

    // Handlers of the filter controls and the documents view.
    connect(knopf(QStringLiteral("Command15")), &QPushButton::clicked, this,
            &Zavevoz_Hauptform::Command15_Click);
    connect(c16, &QPushButton::clicked, this, &Zavevoz_Hauptform::Command16_Click);
    connect(c17, &QPushButton::clicked, this, &Zavevoz_Hauptform::Command17_Click);
    connect(knopf(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &Zavevoz_Hauptform::Command1_Click);
    connect(combo1_, &Kombinationsfeld::geklickt, this, &Zavevoz_Hauptform::Combo1_Click);
    // The search follows what is typed, and Enter or Escape pressed in the box; a key that only passes
    // through (Shift+Tab, the Escape that closed another window) changes neither the search nor the filter.
    BeiEingabe(text1_, [this] { Text1_KeyUp(0); });
    BeiTaste(text1_, eingaberegel::EnterEscape, [this](int taste) { Text1_KeyUp(taste); });
    connect(combo1_, &Kombinationsfeld::bearbeitet, this, &Zavevoz_Hauptform::Combo1_KeyUp);
    connect(combo3_, &Kombinationsfeld::geklickt, this, &Zavevoz_Hauptform::Combo3_Click);
    connect(combo3_, &Kombinationsfeld::bearbeitet, this, &Zavevoz_Hauptform::Combo3_KeyUp);
    connect(combo5_, &Kombinationsfeld::geklickt, this, &Zavevoz_Hauptform::Combo5_Click);
    // A typed year counts with Enter, and when the box is left after typing.
    BeiTaste(
        combo5_, eingaberegel::Enter,
        [this](int taste) {
            combo5_->lineEdit()->setModified(false);
            Combo5_KeyUp(taste);
        },
        true);
    // Leaving the box counts a typed year only when the text was edited since the last Enter or
    // leave.
    connect(combo5_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!combo5_->lineEdit()->isModified()) return;
        combo5_->lineEdit()->setModified(false);
        Combo5_Click();
    });
    // clicked comes only from the user, not from setChecked, so Form_Load and
    // zeigeMitarbeitermodus call Check4_Click themselves after they change the switch.
    connect(check4_, &QCheckBox::clicked, this, &Zavevoz_Hauptform::Check4_Click);
}

// The callbacks the company overview calls back into this window with; they capture `this`, so
// they work only while the window lives.
Hauptformdienste Zavevoz_Hauptform::uebersichtsdienste() {
    Hauptformdienste d;
    d.alleButtonsEin = [this] { AlleButtonsEin(); };
    d.aktiviereKnopf = [this](const QString& name, bool an) {
        if (QPushButton* k = knopf(name)) k->setEnabled(an);
    };
    d.leereSortierbox = [this] { combo3_->setzeText(QString()); };
    d.setzeMehrfachauswahl = [this](bool mehrere) { listView1_->setzeMehrfachauswahl(mehrere); };
    // These are the selection entries of the document menu without 10 and 12, the two baueMenues
    // also disables.
    d.aktiviereBelegmenue = [this](bool an) {
        for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 11})
            menueeintrag(QStringLiteral("auftragmenue"), i)->setEnabled(an);
    };
    d.zeigeBelegmenue = [this](const QPoint& global) {
        zeigeKontextmenue(menue(QStringLiteral("auftragmenue")), global);
    };
    d.linkeSpalte = LinkeLeisteHauptform;
    const Geometrie& entwurf = EntwurfHauptform();
    // The left column's height in the design: from the top of Frame1 to the bottom of Command11,
    // e.g. Frame1 at y 1000 and Command11 at y 3000 with height 400 give 2400 twips.
    d.linkeSpalteHoehe = entwurf.value(QStringLiteral("Command11")).y() +
                         entwurf.value(QStringLiteral("Command11")).height() -
                         entwurf.value(QStringLiteral("Frame1")).y();
    return d;
}

// A null control gets no hint; eventFilter shows the text in the hint line when the pointer enters
// the control.
void Zavevoz_Hauptform::setzeHinweis(QWidget* k, const QString& text) {
    if (k) hinweise_.insert(k, text);
}

// nullptr for an unknown menu, an index outside its slots, or a skipped slot.
QAction* Zavevoz_Hauptform::menueeintrag(const QString& feld, int index) const {
    const auto it = eintraege_.find(feld);
    if (it == eintraege_.end() || index < 0 || index >= it->size()) return nullptr;
    return (*it)[index];
}

QMenu* Zavevoz_Hauptform::menue(const QString& feld) const {
    return menues_.value(feld);
}

// nullptr when no control has that name or it is no QPushButton.
QPushButton* Zavevoz_Hauptform::knopf(const QString& name) const {
    return qobject_cast<QPushButton*>(elemente_.value(name));
}

// Places a control at its geometry in lage_; a name missing from either map is left alone.
void Zavevoz_Hauptform::wendeLageAn(const QString& name) {
    QWidget* w = elemente_.value(name);
    const auto it = lage_.constFind(name);
    if (w && it != lage_.constEnd()) w->setGeometry(inPixel(*it));
}

void Zavevoz_Hauptform::wendeAlleLagenAn() {
    for (auto it = lage_.constBegin(); it != lage_.constEnd(); ++it) wendeLageAn(it.key());
}

// The client area is the work area widget, converted to twips for the layout functions.
int Zavevoz_Hauptform::clientbreiteTwips() const {
    return PixelZuTwips(zentrale_->width());
}

int Zavevoz_Hauptform::clienthoeheTwips() const {
    return PixelZuTwips(zentrale_->height());
}

// ---------------------------------------------------------------- Laden, Aktivieren, Schließen

void Zavevoz_Hauptform::Form_Load() {
    // The steps run once at construction, before geladen_ is set; several of them (employee mode,
    // companies, cash buttons, web addresses, title, list font, web button pictures) run again on
    // each settings change through ZeigeEinstellungen.
    auto& z = zustand();

    // 1. Employee mode: costs hidden for good, no dunning.
    zeigeMitarbeitermodus();

    // 2. Company table and company menu.
    zeigeMandantenmenue();

    // 3./4. Cash-receipt button and touch register.
    zeigeKassenknoepfe();

    // 5. Cost switch as stored.
    z.Zwischenspeicher.clear();
    // z.Zwischenspeicher serves as the read buffer of every setting and is cleared before each
    // read; a nonzero stored number hides the costs.
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("stealth"), z.Zwischenspeicher);
    const bool kostenAus = GanzzahlAus(z.Zwischenspeicher) != 0;
    // Only a change runs Check4_Click, which stores the state again and rebuilds the list.
    if (kostenAus != check4_->isChecked()) {
        check4_->setChecked(kostenAus);
        Check4_Click();
    }

    // 6.
    z.FensterlageWiederherstellen = Wahr;

    // 7. Web addresses.
    zeigeWebadressen();

    // 8. Status bar.
    const int jahr = DatumZeit::heute().datum().year();
    // Panel 5 is given no width and no text.
    statusBar1_->setzeBreite(5, 0);
    statusBar1_->panel(5)->clear();
    statusBar1_->setzeBreite(1, 2500);
    statusBar1_->panel(1)->setText(Urheberhinweis(jahr));
    statusBar1_->setzeBreite(2, 1500);
    statusBar1_->panel(2)->setText(Releasetext());
    static_cast<QLabel*>(element(QStringLiteral("Label7")))->setText(statusBar1_->panel(1)->text());

    // 9. Title.
    zeigeTitel();

    // 10. Panels of the lists.
    for (int p : {3, 4}) {
        statusBar1_->setzeBreite(p, 2000);
        statusBar1_->panel(p)->clear();
    }

    // 11. Filter buttons.
    knopf(QStringLiteral("Command15"))->setText(AlleAuftraege);
    knopf(QStringLiteral("Command16"))->setText(OffeneAuftraege);
    passeFilterknoepfeEin();

    // 12. Sort box.
    fuelleSortierbox();

    // 13.
    z.AktuelleListenansicht = Zavevozsliste;
    z.AktuellerListenfilter = Standard;

    // 14. Product-group list in the list font.
    zeigeListenschrift();

    // 15. Calendar.
    static_cast<QCalendarWidget*>(element(QStringLiteral("MonthView1")))
        ->setSelectedDate(DatumZeit::heute().datum());

    // 16. Kind box.
    combo1_->clear();
    // Index 0 is "Alle Aufträge" and index art + 1 the kind art, so Show_Auftraege takes
    // listenindex() - 1 as the kind: index 3 selects kind 2.
    combo1_->addItem(AlleAuftraege);
    for (qint16 art = 0; art < BelegartAnzahl; ++art) combo1_->addItem(Belegartname(art));
    combo1_->setzeText(AlleAuftraege);

    // 17. Pictures of the web buttons.
    ladeWebknopfbilder();

    // 18. Detail pane.
    fuelleDetailspaltenBelege();

    // 19. Company overview's year.
    z.StatistikJahr = qint16(jahr);
    z.StatistikJahreZurueck = 2;

    // 20. Year box.
    combo5_->clear();
    z.Zwischenspeicher.clear();
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ZavevozJahr"), z.Zwischenspeicher);
    // Without a stored year the box shows "alle"; Combo5_Click stores each chosen year under the
    // same key.
    if (z.Zwischenspeicher.isEmpty()) z.Zwischenspeicher = QStringLiteral("alle");
    combo5_->addItems(Jahreseintraege(jahr));
    combo5_->setzeText(z.Zwischenspeicher);

    // 21. Data folder.
    statusBar1_->setzeBreite(6, 0);
    statusBar1_->panel(6)->setText(z.Datenpfad);
}

// Runs when Einstellungsgeltung emits gelten, so a setting stored in another window shows here at
// once; the list itself is not rebuilt here.
void Zavevoz_Hauptform::ZeigeEinstellungen() {
    zeigeMitarbeitermodus();
    zeigeMandantenmenue();
    zeigeKassenknoepfe();
    zeigeWebadressen();
    zeigeTitel();
    zeigeListenschrift();
    ladeWebknopfbilder();
}

// Employee mode checks the cost switch (and stores it through Check4_Click) and disables the
// switch and the dunning button; without the mode both are enabled again, and the switch keeps its
// state.
void Zavevoz_Hauptform::zeigeMitarbeitermodus() {
    const bool an = zustand().Mitarbeitermodus != Falsch;
    if (an && !check4_->isChecked()) {
        check4_->setChecked(true);
        Check4_Click();
    }
    // Off again: the costs stay hidden as "stealth" says, and the switch can show them.
    check4_->setEnabled(!an);
    element(QStringLiteral("Command8"))->setEnabled(!an);
}

// Reads the entries 0 to 7: each company entry is shown or hidden, renamed only when its caption
// is not empty, and checked as stored; mandantMarkiert_ keeps a copy of the check marks.
void Zavevoz_Hauptform::zeigeMandantenmenue() {
    const auto mandanten = LadeMandantenmenue();
    for (int i = 0; i < 8; ++i) {
        QAction* a = menueeintrag(QStringLiteral("MandantMenue"), i);
        const Mandanteneintrag& e = mandanten[std::size_t(i)];
        a->setVisible(e.sichtbar);
        if (!e.beschriftung.isEmpty()) a->setText(alsMenuetext(e.beschriftung));
        a->setChecked(e.markiert);
        mandantMarkiert_[std::size_t(i)] = e.markiert;
    }
}

// Entries from index 5 on are the typed addresses: with 7 entries the last two are kept and put
// back behind the links.
void Zavevoz_Hauptform::zeigeWebadressen() {
    // The five quick links lead the list; addresses typed in the panel since stay behind them, and the box
    // keeps its text (at loading the box is empty and shows the first link).
    const bool geladen = combo6_->count() > 0;
    const QString text = combo6_->text();
    QStringList getippt;
    for (int i = 5; i < combo6_->count(); ++i) getippt << combo6_->itemText(i);
    combo6_->clear();
    // The links are read from positions 1 to 5 of IndividuelleLinks; position 0 is not used here.
    for (int i = 1; i <= 5; ++i) combo6_->addItem(zustand().IndividuelleLinks[std::size_t(i)]);
    combo6_->addItems(getippt);
    if (geladen) combo6_->setzeText(text);
}

void Zavevoz_Hauptform::zeigeTitel() {
    setWindowTitle(Fenstertitel(zustand().MandantBezeichnung));
}

void Zavevoz_Hauptform::zeigeListenschrift() {
    const auto& z = zustand();
    auto* list3 = element(QStringLiteral("List3"));
    QFont listenschrift = list3->font();
    if (!z.ListenSchriftart.isEmpty()) listenschrift.setFamily(z.ListenSchriftart);
    if (z.ListenSchriftgroesse > 0) listenschrift.setPointSize(z.ListenSchriftgroesse);
    list3->setFont(listenschrift);
}

// With the duty to issue receipts, the mail button becomes the bold "Barbeleg erstellen" button,
// and the quick receipt button is hidden then, as it is when the cash book is active ("1").
void Zavevoz_Hauptform::zeigeKassenknoepfe() {
    auto* c22 = static_cast<QToolButton*>(element(QStringLiteral("Command22")));
    auto* c36 = element(QStringLiteral("Command36"));
    const bool belegpflicht = zustand().Belegerteilungspflicht != Falsch;
    c22->setText(belegpflicht ? QStringLiteral("Barbeleg erstellen") : QStringLiteral("Outlook starten"));
    c22->setIcon(KnopfSymbol(belegpflicht ? Knopfbild::Barbeleg : Knopfbild::Mailprogramm));
    fett(c22, belegpflicht);
    c36->setHidden(belegpflicht || hauptform::einstellung(QStringLiteral("KassenbuchAktiv")) == u"1");
}

// Runs on each real activation (event()) and after a program window closed (nachFensterschluss).
// While a modal window is up nothing happens; listeWartetAufModalesFenster marks the list as due,
// so the next window closing tries again.
void Zavevoz_Hauptform::Form_Activate() {
    if (listeWartetAufModalesFenster()) return;
    // inAktivierung_ holds true until the end of this call; baueAnsichtAuf reads it, so a view
    // switch made from here processes no pending events.
    const QScopedValueRollback<bool> aktivierung(inAktivierung_, true);
    auto& z = zustand();
    zeigeKassenknoepfe();
    // Updates are switched off when a window of the program shows (eventFilter), so the list keeps
    // its last picture until this activation has rebuilt it.
    listView1_->viewport()->setUpdatesEnabled(true);
    // The switch to the documents view rebuilds the list itself: once is enough (one failure, one message).
    const bool neuAufgebaut = z.AktuelleListenansicht == KeineListe;
    if (neuAufgebaut) Command1_Click();
    // While the dunning print runs, the activation ends here: the stored-geometry flag stays set
    // and the list is not rebuilt.
    if (z.MahndruckLaeuft == 1) return;
    z.FensterlageWiederherstellen = Falsch;
    if (!neuAufgebaut) AktualisiereListe();
    if (z.TaskleisteUmgestellt == Falsch) SetzeTaskleistenEintrag(this, true);
    text1_->setFocus();
    // A start document number opens that document for editing, then closes the main window.
    if (!z.StartZavevozsnummer.isEmpty()) {
        OeffneBelegZumBearbeiten(z.StartZavevozsnummer);
        close();
    }
}

// schliesst_ lets a second close pass at once, without a second backup question or another
// geometry store; it also stops event() from running activations and nachFensterschluss from
// rebuilding while closing.
void Zavevoz_Hauptform::closeEvent(QCloseEvent* ereignis) {
    if (schliesst_) {
        ereignis->accept();
        return;
    }
    schliesst_ = true;
    auto& z = zustand();

    // Backup reminder every tenth closing.
    z.Zwischenspeicher.clear();
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Backup_Zaehler"), z.Zwischenspeicher);
    // NaechsterBackupschritt gives from the stored count whether to ask this time and the count to
    // store.
    const Backupschritt schritt = NaechsterBackupschritt(z.Zwischenspeicher);
    // Without the backup the reminder is not due yet: no question, and the count stays where it asks.
    if (!schritt.fragen || IstVerfuegbar(FuehreDatensicherungDurch())) {
        // The new count is stored when no question is due, or when the backup is available,
        // whether the user answers yes or no.
        if (schritt.fragen &&
            dialoge::meldung(QStringLiteral("Möchten Sie eine Datensicherung durchführen?"),
                             dialoge::Knoepfe::JaNein, dialoge::Symbol::Information,
                             QStringLiteral("Regelmäßige Datensicherung")) == dialoge::Antwort::Ja)
            FuehreDatensicherungDurch()();
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("Backup_Zaehler"),
                            QString::number(schritt.zaehler));
    }

    // Geometry (outer size and place in twips).
    const QRect aussen(PixelZuTwips(pos().x()), PixelZuTwips(pos().y()),
                       clientbreiteTwips() + RahmenbreiteHauptform,
                       clienthoeheTwips() + RahmenhoeheHauptform);
    // The outer geometry in twips: the place of the window and the client size plus the frame, as
    // Form_Resize reads it back through stelleFensterlageWiederHer.
    SpeichereFensterlage(isMinimized(), isMaximized(), aussen);

    ereignis->accept();
    // Ends zeigeModal's wait.
    emit geschlossen();
}

// A window of the program is another top-level window of type Window, Dialog or Sheet that is none
// of the standard boxes listed below; only such windows set anderesFensterAktiv_ in eventFilter.
bool Zavevoz_Hauptform::istProgrammfenster(QWidget* w) const {
    if (!w || w == this || !w->isWindow()) return false;
    const Qt::WindowType art = w->windowType();
    if (art != Qt::Window && art != Qt::Dialog && art != Qt::Sheet) return false;
    // Message, input and file boxes are no windows of the program.
    return !qobject_cast<QMessageBox*>(w) && !qobject_cast<QInputDialog*>(w) &&
           !qobject_cast<QFileDialog*>(w) && !qobject_cast<QFontDialog*>(w) &&
           !qobject_cast<QColorDialog*>(w) && !qobject_cast<QProgressDialog*>(w) &&
           !qobject_cast<QErrorMessage*>(w) && !qobject_cast<QPrintDialog*>(w) &&
           !qobject_cast<QPageSetupDialog*>(w) && !qobject_cast<QPrintPreviewDialog*>(w);
}

// The base handling runs first and its result is returned in every case.
bool Zavevoz_Hauptform::event(QEvent* ereignis) {
    const bool ergebnis = QMainWindow::event(ereignis);
    if (ereignis->type() == QEvent::WindowDeactivate) aktivierungVorweg_ = false;
    // Activation: every time the window becomes the active window (after a window of the program, and after
    // another program, where documents may have been saved on another workstation), except when only a
    // message or input box had it meanwhile.
    if (ereignis->type() == QEvent::WindowActivate && geladen_ && !schliesst_) {
        // Already activated once, since then only message or input boxes active, and no window of
        // the program shown: the activation rebuilds nothing.
        const bool nurMeldung = erstmalsAktiviert_ && nurMeldungSeither_ && !anderesFensterAktiv_;
        nurMeldungSeither_ = false;
        // aktivierungVorweg_ is set by nachFensterschluss, which ran Form_Activate already; the
        // window system's activation that follows is skipped once, and a deactivation meanwhile
        // clears the flag.
        if (std::exchange(aktivierungVorweg_, false) || nurMeldung) return ergebnis;
        erstmalsAktiviert_ = true;
        anderesFensterAktiv_ = false;
        Form_Activate();
    }
    return ergebnis;
}

// listenaufbauten_ counts the rebuilds; if processing the pending events already rebuilt the list
// (an activation in Form_Activate), the count has changed and no second rebuild follows.
void Zavevoz_Hauptform::baueAnsichtAuf() {
    // A window that still waits to become active again (a window of the program closed) rebuilds the view
    // when it does: that comes first, in a pass of the one wait, and the list is built once. An active
    // window, or one in its activation, awaits none: no pass, and nothing posted meanwhile runs inside the
    // switch.
    const int aufbauten = listenaufbauten_;
    if (!isActiveWindow() && !inAktivierung_) eingabesperre::verarbeite();
    if (listenaufbauten_ == aufbauten) AktualisiereListe();
}

// True when a modal widget other than this window is active, or any other visible top-level window
// is modal; then listeFaellig_ is set, and the Hide of any window queues nachFensterschluss to
// retry.
bool Zavevoz_Hauptform::listeWartetAufModalesFenster() {
    bool modal = false;
    if (QWidget* m = QApplication::activeModalWidget(); m && m != this) modal = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!modal && w != this && w->isVisible() && w->isModal()) modal = true;
    if (modal) listeFaellig_ = true;
    return modal;
}

// Runs queued after a window hid; it does nothing unless a program window was active or a rebuild
// is due, and not before loading, while closing or while hidden.
void Zavevoz_Hauptform::nachFensterschluss() {
    if ((!anderesFensterAktiv_ && !listeFaellig_) || !geladen_ || schliesst_ || !isVisible()) return;
    // While a modal window still runs, the rows stay as they are: its own closing comes back here.
    if (listeWartetAufModalesFenster()) return;
    // The state is set as an activation would set it, and aktivierungVorweg_ makes the window
    // system's activation that follows rebuild nothing a second time.
    erstmalsAktiviert_ = true;
    anderesFensterAktiv_ = false;
    aktivierungVorweg_ = true;
    Form_Activate();
}

namespace {

// A control of the main window that the shown overview panel lies over: it, or a control holding it, is a
// sibling under the panel where the panel covers it.
bool unterUebersicht(const QWidget* w, const QWidget* uebersicht) {
    // Nothing is under a hidden or missing panel, and the panel and its own controls are never
    // under it.
    if (!uebersicht || !uebersicht->isVisible() || w == uebersicht || uebersicht->isAncestorOf(w))
        return false;
    const QWidget* ebene = uebersicht->parentWidget();
    // Walks up from the control to the ancestor that is a sibling of the panel. In a parent's
    // children() a widget earlier in the list lies lower (raise moves it to the end), so that
    // ancestor is covered when it comes before the panel and their rectangles overlap. The first
    // such ancestor decides.
    for (const QWidget* a = w; a && a->parentWidget(); a = a->parentWidget()) {
        if (a->parentWidget() != ebene) continue;
        const QObjectList& geschwister = ebene->children();
        return geschwister.indexOf(a) < geschwister.indexOf(uebersicht) &&
               uebersicht->geometry().intersects(a->geometry());
    }
    return false;
}

// The next control of the focus chain, forwards or backwards, that takes Tab and is not under the panel.
QWidget* naechsterFreier(QWidget* w, bool zurueck, const QWidget* uebersicht) {
    // Follows the focus chain in either direction until it comes back to w; a control qualifies
    // when it is in the same window, visible, enabled, takes Tab focus and is not under the panel;
    // nullptr when none does.
    for (QWidget* n = w; (n = zurueck ? n->previousInFocusChain() : n->nextInFocusChain()) && n != w;)
        if (n->window() == w->window() && n->isVisible() && n->isEnabled() &&
            (n->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !unterUebersicht(n, uebersicht))
            return n;
    return nullptr;
}

}  // namespace

// Returns true only where an event is consumed: a drag start, a right button press on the group
// list, Enter in a list, the context key on two buttons, Enter on a button, and some right-button
// releases; all other events go on to their widget.
bool Zavevoz_Hauptform::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (!objekt->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objekt);
    // While the overview panel is shown, the keyboard stays on its controls (and those over it): nothing it
    // covers takes the focus, Tab passes over it.
    if (ereignis->type() == QEvent::FocusIn && w->window() == this && unterUebersicht(w, frame1_)) {
        // The focus moves on queued, after the focus event has been handled, in the direction the
        // user tabbed.
        const bool zurueck = static_cast<QFocusEvent*>(ereignis)->reason() == Qt::BacktabFocusReason;
        if (QWidget* frei = naechsterFreier(w, zurueck, frame1_))
            QMetaObject::invokeMethod(
                frei,
                [frei, zurueck] { frei->setFocus(zurueck ? Qt::BacktabFocusReason : Qt::TabFocusReason); },
                Qt::QueuedConnection);  // runs only while frei lives (its own queue)
    }
    // When the panel shows, a control under it that has the focus gives it, queued, to the first
    // free control after the panel.
    if (ereignis->type() == QEvent::Show && w == frame1_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget* fokus = QApplication::focusWidget();
                if (fokus && fokus->window() == this && unterUebersicht(fokus, frame1_))
                    if (QWidget* frei = naechsterFreier(frame1_, false, frame1_))
                        frei->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    switch (ereignis->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            // Only other top-level windows count here. A program window marks
            // anderesFensterAktiv_; any other window's activation (a message box) marks
            // nurMeldungSeither_, which event() uses to skip the rebuild.
            if (!w->isWindow() || w == this) break;
            if (istProgrammfenster(w)) {
                anderesFensterAktiv_ = true;
                // The list shows the loaded documents, which the other window may load anew: it keeps its
                // last picture until the activation has rebuilt it.
                listView1_->viewport()->setUpdatesEnabled(false);
            } else if (ereignis->type() == QEvent::WindowActivate) {
                nurMeldungSeither_ = true;
            }
            break;
        case QEvent::Hide:
            // A window of the program closed: the list shows the current rows at once, not only when the
            // window system activates this window again. So does any window closing after a rebuild waited
            // for a modal one.
            if (w->isWindow() && w != this &&
                (listeFaellig_ || (anderesFensterAktiv_ && istProgrammfenster(w))))
                QMetaObject::invokeMethod(this, &Zavevoz_Hauptform::nachFensterschluss, Qt::QueuedConnection);
            break;
        case QEvent::Resize:
            // Only resizes of the work area after loading lay out the window.
            if (w == zentrale_ && geladen_) Form_Resize();
            break;
        case QEvent::ZOrderChange:
            if (w == frame1_) haltAnsichtsknoepfeOben();
            break;
        case QEvent::Enter:
        case QEvent::MouseMove: {
            if (w->window() != this) break;
            // A control with a hint shows it on entry and movement. Otherwise the hint line clears
            // on movement over the free work area, or on entry and movement over a background
            // piece of Hinweisloescher registered under its name.
            const auto it = hinweise_.constFind(w);
            if (it != hinweise_.constEnd()) {
                label6_->setText(*it);
            } else if ((ereignis->type() == QEvent::MouseMove && w == zentrale_) ||
                       (Hinweisloescher.contains(w->objectName()) && elemente_.value(w->objectName()) == w)) {
                label6_->clear();
            }
            if (ereignis->type() != QEvent::MouseMove) break;
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            // Moving over the info box calls RichTextBox1_MouseMove with the buttons held.
            if (w ==
                static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")))->viewport()) {
                RichTextBox1_MouseMove(maus->buttons());
            } else if (w == listView1_->viewport() && ziehbar_ && (maus->buttons() & Qt::LeftButton) &&
                       (maus->position().toPoint() - zieheVon_).manhattanLength() >=
                           QApplication::startDragDistance()) {
                // A drag starts once the pointer has moved at least the platform's drag distance
                // from a press that allowed it (left button, no modifier, on a selected row);
                // ziehbar_ is cleared so one press starts one drag.
                ziehbar_ = false;
                beginneZiehen();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            if (w->window() != this) break;
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            // Each press on the group list resets list3Gewechselt_.
            if (w == static_cast<QListWidget*>(element(QStringLiteral("List3")))->viewport())
                list3Gewechselt_ = false;
            // A right-click on the side list of groups opens the settings menu: it chooses no group. (On the
            // main list it chooses the row it hits, core/listenwahl.)
            if (maus->button() == Qt::RightButton &&
                w == static_cast<QListWidget*>(element(QStringLiteral("List3")))->viewport())
                return true;
            if (w == listView1_->viewport()) {
                // The press records auswahllaeufe_ in laeufeBeimDruck_ and where it began, for the
                // drag test on movement.
                laeufeBeimDruck_ = auswahllaeufe_;
                // A press on a marked row may become a drag of it out of the list.
                const QModelIndex i = listView1_->indexAt(maus->position().toPoint());
                ziehbar_ = maus->button() == Qt::LeftButton && maus->modifiers() == Qt::NoModifier &&
                           i.isValid() && listView1_->selectionModel()->isRowSelected(i.row(), {});
                zieheVon_ = maus->position().toPoint();
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            // The double-click is handled queued, after the list itself; it acts only where the
            // position hits a row.
            if (w->window() != this || static_cast<QMouseEvent*>(ereignis)->button() != Qt::LeftButton) break;
            // After the list has handled the click itself. Below the rows it hits no row: nothing happens.
            const QPoint stelle = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
            if (w == listView1_->viewport()) {
                if (listView1_->indexAt(stelle).isValid())
                    QMetaObject::invokeMethod(this, &Zavevoz_Hauptform::ListView1_DblClick,
                                              Qt::QueuedConnection);
            } else if (w == listView3_->viewport() && listView3_->indexAt(stelle).isValid())
                QMetaObject::invokeMethod(this, &Zavevoz_Hauptform::ListView3_DblClick, Qt::QueuedConnection);
            break;
        }
        case QEvent::KeyPress: {
            auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Held-down keys repeat nothing here, and disabled controls and other windows are
            // passed by.
            if (w->window() != this || taste->isAutoRepeat() || !w->isEnabled()) break;
            // Enter in a list opens its chosen row, as a double-click does.
            if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
                (w == listView1_ || w == listView3_)) {
                // Queued, as the double-click; the Enter is consumed, so the list sees no key.
                QMetaObject::invokeMethod(this,
                                          w == listView1_ ? &Zavevoz_Hauptform::ListView1_DblClick
                                                          : &Zavevoz_Hauptform::ListView3_DblClick,
                                          Qt::QueuedConnection);
                return true;
            }
            // The context-menu key (or Shift+F10) does on a button what its right mouse button does.
            const bool kontexttaste =
                taste->key() == Qt::Key_Menu ||
                (taste->key() == Qt::Key_F10 && taste->modifiers() == Qt::ShiftModifier);
            // Only registered controls count, and only two buttons have a context menu: the
            // all-documents button and the mail or receipt button.
            if (kontexttaste && elemente_.value(w->objectName()) == w) {
                if (w->objectName() == u"Command15") {
                    Command15_MouseUp(Qt::RightButton);
                    return true;
                }
                if (w->objectName() == u"Command22") {
                    Command22_MouseUp(Qt::RightButton);
                    return true;
                }
            }
            // Enter presses a focused button of the window as Space does.
            if ((taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter) ||
                taste->modifiers() & ~Qt::KeypadModifier)
                break;
            if (auto* k = qobject_cast<QAbstractButton*>(w);
                k && (qobject_cast<QPushButton*>(k) || qobject_cast<QToolButton*>(k)) && k->isEnabled()) {
                // animateClick shows the press and emits clicked, as Space does.
                k->animateClick();
                return true;
            }
            break;
        }
        // The selection waits for a zero timer, so it happens after the focus event has been
        // handled.
        case QEvent::FocusIn:
            // The address box selects its whole text when it gets the focus.
            if (w == combo6_ || w == combo6_->lineEdit())
                QTimer::singleShot(0, combo6_->lineEdit(), &QLineEdit::selectAll);
            break;
        case QEvent::MouseButtonRelease: {
            if (!w->isEnabled() || w->window() != this) break;
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            const Qt::MouseButton taste = maus->button();
            // On the main list only the right button is handled here (ListView1_MouseUp,
            // consumed); the release of any button ends a possible drag.
            if (w == listView1_->viewport()) {
                ziehbar_ = false;
                if (taste != Qt::RightButton) break;
                ListView1_MouseUp(taste, maus->globalPosition().toPoint());
                return true;
            }
            auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
            if (w == list3->viewport() || w == list3) {
                if (taste != Qt::RightButton) break;
                List3_MouseUp(taste, maus->globalPosition().toPoint());
                return true;
            }
            auto* kalender = element(QStringLiteral("MonthView1"));
            // A release on any part of the calendar ends here: the right button calls
            // MonthView1_MouseUp, other buttons nothing.
            if (kalender->isAncestorOf(w) || w == kalender) {
                if (taste == Qt::RightButton) MonthView1_MouseUp(taste);
                break;
            }
            const QString name = w->objectName();
            if (elemente_.value(name) != w) break;
            // The buttons that act on the release of any mouse button: the left one (with the keys and a
            // screen reader's press) reaches them through their click.
            const bool andereTaste = taste != Qt::LeftButton;
            // Command15 and Command22 take every button; the other toolbar buttons only buttons
            // other than the left; the images, the info line and the key captions only the left. A
            // right release on Image15 leaves at the "taste != Qt::LeftButton" test, a left
            // release on Command10 matches no branch.
            if (name == u"Command15")
                Command15_MouseUp(taste);
            else if (andereTaste && name == u"Command10")
                Command10_MouseUp(taste);
            else if (andereTaste && name == u"Command13")
                Command13_MouseUp(taste);
            else if (andereTaste && name == u"Command14")
                Command14_MouseUp(taste);
            else if (andereTaste && name == u"Command2")
                Command2_MouseUp(taste);
            else if (andereTaste && name == u"Command21")
                Command21_MouseUp(taste);
            else if (name == u"Command22")
                Command22_MouseUp(taste);
            else if (taste != Qt::LeftButton)
                break;
            else if (name == u"Image15")
                Image15_Click();
            else if (name == u"Image16")
                Image16_Click();
            else if (name == u"Label9")
                Label9_Click();
            else if (name == u"Text2")
                Text2_Click();
            else if (name == u"Text3")
                Text3_Click();
            else if (name == u"Text4")
                Text4_Click();
            break;
        }
        default:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- Größe und Lage

void Zavevoz_Hauptform::stelleFensterlageWiederHer() {
    // Restores the stored place, size and state; a value not stored leaves the window's own.
    const Fensterlage l = LeseFensterlage();
    // The height the menu bar and the rest outside the work area take, in pixels.
    const int nichtClient = height() - zentrale_->height();
    // The frame as the stored geometry counts it, or as the window system draws it where that is larger.
    const QSize rahmen = QSize(TwipsZuPixel(RahmenbreiteHauptform), TwipsZuPixel(RahmenhoeheHauptform))
                             .expandedTo(Rahmengroesse(this) - size());
    // The stored outer size less the frame in twips is the client size; its height gets the
    // non-client part added back.
    const QSize groesse(l.breite ? TwipsZuPixel(*l.breite - RahmenbreiteHauptform) : width(),
                        l.hoehe ? TwipsZuPixel(*l.hoehe - RahmenhoeheHauptform) + nichtClient : height());
    // A place on a screen that is gone (a second monitor unplugged) or a size beyond the screen comes onto a
    // screen there is.
    const QList<QRect> flaechen = VerfuegbareFlaechen();
    const QRect lage = SichtbareFensterlage(
        QRect(QPoint(TwipsZuPixel(l.links), TwipsZuPixel(l.oben)), groesse + rahmen), flaechen);
    // A size not stored stays the window's own.
    resize(l.breite ? lage.width() - rahmen.width() : width(),
           l.hoehe ? lage.height() - rahmen.height() : height());
    // The moved place is the outer rectangle's corner SichtbareFensterlage chose.
    move(lage.topLeft());
    if (l.zustand) {
        // A stored state of 2 is maximized, 1 minimized, any other normal.
        if (*l.zustand == 2)
            setWindowState(Qt::WindowMaximized);
        else if (*l.zustand == 1)
            setWindowState(Qt::WindowMinimized);
        else
            setWindowState(Qt::WindowNoState);
    }
}

// Runs from eventFilter on each resize of the work area after loading.
void Zavevoz_Hauptform::Form_Resize() {
    auto& z = zustand();
    const auto zustandNormal = [this] {
        return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    // 1. The stored geometry, once per opening.
    if (zustandNormal() && z.FensterlageWiederherstellen != Falsch) {
        z.FensterlageWiederherstellen = Falsch;
        stelleFensterlageWiederHer();
    }
    // 2.
    if (windowState() & Qt::WindowMinimized) return;
    // 3.-5. Minimum size and the regions.
    const Hauptformmasse m = MasseFuer(clientbreiteTwips(), clienthoeheTwips());
    // A client area below the minimum is resized to it; the added difference of heights keeps the
    // menu bar and the rest outside the work area.
    if (m.vergroessert)
        resize(TwipsZuPixel(m.W - RahmenbreiteHauptform),
               TwipsZuPixel(m.H - RahmenhoeheHauptform) + height() - zentrale_->height());
    // LegeBereicheAus works on lage_ itself, so wendeAlleLagenAn then places every control at the
    // new geometry.
    const Hauptformbereiche b =
        LegeBereicheAus(lage_, m.W, m.H, z.AktuelleListenansicht == Artikelliste, z.AktuelleStatistik);
    wendeAlleLagenAn();
    if (uebersicht_) uebersicht_->ordneAn();
    passeFilterknoepfeEin();
    element(QStringLiteral("Image8"))->setVisible(b.image8Sichtbar);
    // The bar count is handed to the chart as a property only when the layout gives one.
    if (b.diagrammbalken) element(QStringLiteral("Graph1"))->setProperty("Balkenanzahl", *b.diagrammbalken);
    // 6.
    if (z.FensterlageWiederherstellen != Falsch) return;
    // 7. Short customer and article lists follow the new width.
    if (!m.vergroessert && ((z.AktuelleListenansicht == Kundenliste && z.AnzahlKunden < 500) ||
                            (z.AktuelleListenansicht == Artikelliste && z.AnzahlArtikel < 500)))
        AktualisiereListe();
    // 8. Web panel.
    LegeWebbereichAus(lage_);
    // LegeWebbereichAus changes lage_ of the web panel's controls; only these are placed again
    // here.
    for (const char* name : {"Frame3", "WebBrowser1", "ProgressBar2", "Combo6", "Command38", "Image6"})
        wendeLageAn(QString::fromLatin1(name));
    // Each resize starts the web progress bar anew at 0 of 10.
    auto* fortschritt = static_cast<QProgressBar*>(element(QStringLiteral("ProgressBar2")));
    fortschritt->setRange(0, 10);
    fortschritt->setValue(0);
}

// Enables the four view buttons and folds the web panel back, placing Frame3 at its new geometry.
void Zavevoz_Hauptform::AlleButtonsEin() {
    for (const char* name : {"Command1", "Command3", "Command11", "Command12"})
        knopf(QString::fromLatin1(name))->setEnabled(true);
    KlappeWebbereichEin(lage_, false);
    wendeLageAn(QStringLiteral("Frame3"));
}

// The view buttons are siblings of the panel; raising them puts them at the top of the stacking
// order, also each time the panel is raised (eventFilter on ZOrderChange).
void Zavevoz_Hauptform::haltAnsichtsknoepfeOben() {
    for (const char* name : {"Command1", "Command12", "Command3", "Command11"})
        knopf(QString::fromLatin1(name))->raise();
}

// Every mouse button opens the company overview the same way; without one installed nothing
// happens.
void Zavevoz_Hauptform::Command21_MouseUp(Qt::MouseButton) {
    if (uebersicht_) uebersicht_->Command11_Click();
}

// ---------------------------------------------------------------- Liste

void Zavevoz_Hauptform::AktualisiereListe() {
    // Nothing is rebuilt while a modal window runs; the list is then marked due and rebuilt when
    // that window closes.
    if (listeWartetAufModalesFenster()) return;
    listeFaellig_ = false;
    auto& z = zustand();
    // Each rebuild raises the count that baueAnsichtAuf and Listenwaechter compare to see whether
    // the list was rebuilt meanwhile.
    ++listenaufbauten_;
    // The search box and the reset button stay disabled until the list is built, so no typing or
    // reset starts a second rebuild in the middle of this one.
    text1_->setEnabled(false);
    auto* c17 = knopf(QStringLiteral("Command17"));
    c17->setEnabled(false);
    {
        Sanduhr sanduhr;
        z.KundennummerFuerNeuenBeleg.clear();
        knopf(QStringLiteral("Command9"))->setEnabled(false);
        knopf(QStringLiteral("Command18"))->setEnabled(false);
        listView1_->leeren();
        for (int i = 0; i < 5; ++i) menueeintrag(QStringLiteral("katalogdruckmenue"), i)->setVisible(false);

        // Cleared before every view; only a documents list cut by a limit sets it again.
        alleZeilen_ = nullptr;
        switch (z.AktuelleListenansicht) {
            case Zavevozsliste:
                Show_Auftraege();
                break;
            case Kundenliste:
                // In the customer view the all-records filter starts without a search text.
                if (z.AktuellerListenfilter == Alternativ) text1_->clear();
                Show_Kunden();
                break;
            case Artikelliste:
                Show_Artikel();
                for (int i = 0; i < 5; ++i)
                    menueeintrag(QStringLiteral("katalogdruckmenue"), i)->setVisible(true);
                break;
            default:
                break;
        }

        // After the rebuild no record is chosen: the record entries of the customer and article
        // menus are disabled, and a new selection enables them again.
        z.StammdatenGeaendert = 0;
        for (int i : {1, 2}) menueeintrag(QStringLiteral("kundenmenu"), i)->setEnabled(false);
        QAction* artikelBearbeiten = menueeintrag(QStringLiteral("artikelmenu"), 1);
        artikelBearbeiten->setEnabled(false);
        artikelBearbeiten->setText(QStringLiteral("Artikel bearbeiten ..."));
        for (int i : {2, 4, 5, 6, 7}) menueeintrag(QStringLiteral("artikelmenu"), i)->setEnabled(false);
    }
    text1_->setEnabled(true);
    c17->setEnabled(true);
    // The focus returns to the search box only while the window is shown.
    if (text1_->isEnabled() && isVisible()) text1_->setFocus();
}

// Loads the documents of the current selection into the main list. The sort box and the state name
// the sort by a column name, filled in order: the clicked column (z.Sortierspalte), else the box's
// own text, else "Zavevozsdatum"; SortierfeldFuer then turns a caption into its column name.
void Zavevoz_Hauptform::Show_Auftraege() {
    auto& z = zustand();

    // 1. Sort field: the clicked column, else the sort box, else the date; as a column name.
    if (!z.Sortierspalte.isEmpty())
        combo3_->setzeText(z.Sortierspalte);
    else if (combo3_->text().isEmpty())
        combo3_->setzeText(QStringLiteral("Zavevozsdatum"));
    combo3_->setzeText(SortierfeldFuer(combo3_->text()));
    z.ZavevozslisteSortierfeld = combo3_->text();

    // 2./3. Selection and load.
    Belegauswahl auswahl;
    auswahl.suchtext = text1_->text();
    auswahl.filter = z.AktuellerListenfilter;
    // Index 0 of the kind box is "Alle Aufträge", so kind = index - 1; with "Alle Aufträge" no
    // kind is set.
    if (combo1_->text() != AlleAuftraege) auswahl.belegart = qint16(combo1_->listenindex() - 1);
    auswahl.jahr = combo5_->text();
    auswahl.altBelegeZeigen = z.AltBelegeZeigen;
    auswahl.sortierung = combo3_->text();
    auswahl.absteigend = z.SortierungAbsteigend;
    bool geladen = true;
    std::optional<Belegfilter> auswahlfilter;
    Listenumfang umfang;
    // A database error leaves zero documents and no filter, shows its message, and the rows below
    // are built from an empty count, so the window stays usable.
    try {
        Belegfilter filter = BelegfilterFuer(auswahl);
        auswahlfilter = filter;  // as selected: the load may turn its sort for the row limit
        umfang = LadeAuftraege(filter, QString(),
                               Listenfenster{combo5_->text(), combo3_->text(), !frame1_->isHidden()});
    } catch (const datenbank::Fehler& f) {
        // A locked or damaged file: the message, then an empty list; the window stays usable.
        z.AnzahlAuftraege = 0;
        geladen = false;
        MeldeDatenbankfehler(f);
    }
    // The time is taken after the load, so the measured time covers building the list content.
    const double start = HoleZeitstempel();

    // 4.-6. Columns, rows and totals.
    const bool kostenAus = check4_->isChecked();
    listView1_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView1_->setzeInhalt(
        std::make_shared<Belegliste>(z.AnzahlAuftraege, kostenAus, z.AktuellerListenfilter == Alternativ));

    // 7. Row limit and status.
    const int maxlist = Beleglistenlimit();
    const Beleglistenstatus status =
        BeleglistenstatusFuer(z.AnzahlAuftraege, maxlist, HoleZeitstempel() - start, umfang);
    // A list cut by the row limit or the capacity: its print and export read every document of the selection.
    if (status.suchfeldRot && auswahlfilter)
        alleZeilen_ = [filter = *auswahlfilter, kostenAus, alle = z.AktuellerListenfilter == Alternativ] {
            return Beleglistenzeilen(filter, kostenAus, alle);
        };
    statusBar1_->panel(3)->setText(status.panel3);
    statusBar1_->setzeBreite(3, status.panel3Breite);
    label6_->setText(status.hinweis);
    faerbeSuchfeld(status.suchfeldRot);
    statusBar1_->panel(4)->setText(status.panel4);

    // 8. A fruitless search widens once to all documents.
    if (geladen && !text1_->text().isEmpty() && z.AnzahlAuftraege == 0 && z.SuchausweitungLaeuft == 0) {
        z.SuchausweitungLaeuft = 1;
        z.AktuellerListenfilter = Alternativ;
        markiereFilter(false);
        listView1_->leeren();
        Show_Auftraege();
    } else {
        z.SuchausweitungLaeuft = 0;
        // More than 10 rows: the last row is chosen.
        if (listView1_->zeilen() > 10) listView1_->waehleZeile(listView1_->zeilen() - 1);
    }
}

// The search box turns red when the status says the list is cut; suchfeldIstRot reads exactly this
// base colour back.
void Zavevoz_Hauptform::faerbeSuchfeld(bool rot) {
    QPalette pal = text1_->palette();
    pal.setColor(QPalette::Base, rot ? QColor(255, 0, 0) : QColor(255, 255, 255));
    // On the red box the text is white, so that it stays readable.
    const QPalette standard = QApplication::palette(text1_);
    pal.setColor(QPalette::Text, rot ? QColor(Qt::white) : standard.color(QPalette::Text));
    pal.setColor(QPalette::PlaceholderText,
                 rot ? QColor(255, 225, 225) : standard.color(QPalette::PlaceholderText));
    text1_->setPalette(pal);
}

// True only for the exact red faerbeSuchfeld sets.
bool Zavevoz_Hauptform::suchfeldIstRot() const {
    return text1_->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

// The first entry is empty: no sort chosen, and Show_Auftraege then sorts by the date.
void Zavevoz_Hauptform::fuelleSortierbox() {
    combo3_->clear();
    combo3_->addItems({QString(), QStringLiteral("Art"), QStringLiteral("Zavevozsdatum"),
                       QStringLiteral("Kunde"), QStringLiteral("Adresse"), QStringLiteral("Bruttobetrag"),
                       QStringLiteral("Nettobetrag")});
    combo3_->setzeText(QString());
}

// The detail list gets the position columns and the list font, with no rows.
void Zavevoz_Hauptform::fuelleDetailspaltenBelege() {
    auto spalten = std::make_shared<Tabelleninhalt>(Positionsdetailspalten());
    listView3_->leeren();
    listView3_->setzeSchrift(zustand().ListenSchriftart, zustand().ListenSchriftgroesse);
    listView3_->setzeInhalt(spalten);
}

// Bold shows the active filter: with `standardFett` the open-documents button, else the
// all-documents button.
void Zavevoz_Hauptform::markiereFilter(bool standardFett) {
    fett(knopf(QStringLiteral("Command16")), standardFett);
    fett(knopf(QStringLiteral("Command15")), !standardFett);
}

// ---------------------------------------------------------------- Filter und Dokumentansicht

void Zavevoz_Hauptform::Command15_Click() {
    // "Alle Aufträge" sets the all-records filter; in the documents view it also resets the sort
    // to the date, ascending, without a clicked column.
    auto& z = zustand();
    z.AktuellerListenfilter = Alternativ;
    if (z.AktuelleListenansicht == Zavevozsliste) {
        combo3_->setzeText(QStringLiteral("Zavevozsdatum"));
        z.SortierungAbsteigend = 0;
        z.Sortierspalte.clear();
    }
    markiereFilter(false);
    AktualisiereListe();
    text1_->setFocus();
}

// The right button toggles AltBelegeZeigen between 0 and 1, then acts as the click.
void Zavevoz_Hauptform::Command15_MouseUp(Qt::MouseButton knopf) {
    if (knopf != Qt::RightButton) return;
    auto& z = zustand();
    z.AktuellerListenfilter = Alternativ;
    z.AltBelegeZeigen = z.AltBelegeZeigen == 0 ? 1 : 0;
    Command15_Click();
}

// "Offene Aufträge" sets the Standard filter; in the article view it chooses the first group,
// empties the search and sorts by group.
void Zavevoz_Hauptform::Command16_Click() {
    auto& z = zustand();
    z.AktuellerListenfilter = Standard;
    if (z.AktuelleListenansicht == Zavevozsliste) {
        combo3_->setzeText(QStringLiteral("Zavevozsdatum"));
        z.SortierungAbsteigend = 0;
        z.Sortierspalte.clear();
    } else if (z.AktuelleListenansicht == Artikelliste) {
        auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
        if (list3->count() > 0) list3->setCurrentRow(0);
        text1_->clear();
        combo3_->setzeText(QStringLiteral("Warengruppe"));
    }
    markiereFilter(true);
    AktualisiereListe();
    text1_->setFocus();
}

// The reset empties the search, sets the kind to all and the Standard filter, and the sort to none
// (by group in the article view); ListeOhneSuche is set after the rebuild.
void Zavevoz_Hauptform::Command17_Click() {
    auto& z = zustand();
    text1_->clear();
    combo1_->setzeText(AlleAuftraege);
    z.AktuellerListenfilter = Standard;
    if (z.AktuelleListenansicht == Artikelliste) {
        combo3_->setzeText(QStringLiteral("Warengruppe"));
        auto* list3 = static_cast<QListWidget*>(element(QStringLiteral("List3")));
        if (list3->count() > 0) list3->setCurrentRow(0);
    } else {
        combo3_->setzeText(QString());
    }
    AktualisiereListe();
    z.ListeOhneSuche = Wahr;
}

void Zavevoz_Hauptform::Combo1_Click() {
    AktualisiereListe();
}

// An edit of the kind box's text puts it back to "Alle Aufträge", without rebuilding the list.
void Zavevoz_Hauptform::Combo1_KeyUp() {
    combo1_->setzeText(AlleAuftraege);
}

void Zavevoz_Hauptform::Combo3_Click() {
    // A sort chosen in the box replaces a clicked column.
    zustand().Sortierspalte.clear();
    text1_->setFocus();
    AktualisiereListe();
}

// An edit of the sort box's text empties it, without rebuilding the list.
void Zavevoz_Hauptform::Combo3_KeyUp() {
    combo3_->setzeText(QString());
}

// The chosen year is stored before the rebuild; Form_Load shows it again at the next start.
void Zavevoz_Hauptform::Combo5_Click() {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ZavevozJahr"), combo5_->text());
    AktualisiereListe();
}

void Zavevoz_Hauptform::Combo5_KeyUp(int taste) {
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) Combo5_Click();
}

// The state is stored as "1" or "0" under "stealth", which Form_Load reads back; the rebuild then
// leaves the costs out or shows them.
void Zavevoz_Hauptform::Check4_Click() {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("stealth"),
                        check4_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    AktualisiereListe();
}

// The view button switches fully: multiple selection, Standard filter and a rebuild now.
void Zavevoz_Hauptform::Command1_Click() {
    zeigeDokumentansicht(true);
}

// The documents view; not `ganz` (the buttons that create a document): the list keeps its selection mode, the
// filter stays, and the list is rebuilt by the next activation.
void Zavevoz_Hauptform::zeigeDokumentansicht(bool ganz) {
    auto& z = zustand();
    if (ganz) listView1_->setzeMehrfachauswahl(true);
    AlleButtonsEin();
    knopf(QStringLiteral("Command1"))->setEnabled(false);
    auto* c15 = knopf(QStringLiteral("Command15"));
    auto* c16 = knopf(QStringLiteral("Command16"));
    c15->setText(AlleAuftraege);
    c16->setText(OffeneAuftraege);
    passeFilterknoepfeEin();
    c15->show();
    c16->show();
    fuelleSortierbox();
    static_cast<QLabel*>(element(QStringLiteral("Label3")))->setText(QStringLiteral("Allgemein"));
    element(QStringLiteral("List3"))->hide();
    static_cast<QLabel*>(element(QStringLiteral("Label1")))
        ->setText(QStringLiteral("Artikelpositionen des gewählten Zavevozs:"));
    static_cast<QLabel*>(element(QStringLiteral("Label8")))->setText(QStringLiteral("Zusatzinformationen:"));
    // The info box ends where the positions begin (they keep their room in a narrow window).
    QRect& infobox = lage_[QStringLiteral("RichTextBox1")];
    // The info box's width in twips: at most 4935, and ending 105 before the positions list
    // begins; e.g. positions at 5000 and the box at 120 give min(4935, 4775) = 4775.
    infobox.setWidth(std::min(4935, lage_.value(QStringLiteral("ListView3")).left() - 105 - infobox.left()));
    wendeLageAn(QStringLiteral("RichTextBox1"));
    static_cast<htmltext::Reichtextfeld*>(element(QStringLiteral("RichTextBox1")))->clear();
    // The info line names what is chosen in this view: nothing yet, unless the selection stays.
    if (ganz) static_cast<QLabel*>(element(QStringLiteral("Label9")))->clear();
    static_cast<Kurzzeilenfeld*>(element(QStringLiteral("RichTextBox1")))->setzeKurzzeilen(true);
    listView3_->show();
    combo1_->show();
    combo5_->show();
    text1_->clear();
    z.Sortierspalte.clear();
    z.SortierungAbsteigend = 0;
    combo3_->setzeText(QStringLiteral("Zavevozsdatum"));
    // Only the full switch resets the filter; the partial one keeps it.
    if (ganz) z.AktuellerListenfilter = Standard;
    z.AktuelleListenansicht = Zavevozsliste;
    z.GewaehlteArtikelnummer.clear();
    z.GewaehlteKundennummer.clear();
    // Only the full switch rebuilds now; the partial one leaves the rebuild to the next
    // activation.
    if (ganz) {
        baueAnsichtAuf();
    }
    text1_->setFocus();
    // The overview panel and the article switches are hidden after the rebuild; the detail pane
    // gets its position columns again at the end.
    frame1_->hide();
    element(QStringLiteral("Check1"))->hide();
    element(QStringLiteral("Check3"))->hide();
    fuelleDetailspaltenBelege();
}
