/*
 * Shared building blocks of the import windows. BaueAnalyseansicht builds the file-analysis panel
 * with two list pairs: the file's header names with its sample values, and the internal fields
 * with their assigned values. The Analyseansicht methods fill it from AnalysiereImportdatei, step
 * the sample line between 1 and 10 in zustand().Musterzeile, and open the assignment menu at the
 * chosen row. The Angleichen functions keep the two lists of a pair on the same row and scroll
 * position. Zeilenfortschritt and Laufsperre are scope objects for long runs, and popups go
 * through a display function that can be replaced.
 */
#include "exchange/importfenster.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/prozessende.h"
#include "core/twips.h"
#include "core/zugaenglichkeit.h"
#include "exchange/importdatei.h"
#include "exchange/kundenaustausch.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"

// Called with the index (0 or 1) of the list that was clicked. The other list's signals and those
// of its selection model are blocked, so setting its row does not fire its own handlers and call
// back here. A list with too few rows for the chosen one is left as it is.
void ListenBeiClickEreignisAngleichen(const Listenpaar& listen, int index) {
    QListWidget* quelle = listen[std::size_t(index)];
    // The row the list acted in shows chosen; the other shows the same row (none when none is chosen).
    const int zeile = GewaehlteZeile(quelle);
    for (QListWidget* l : listen) {
        if (l == quelle || zeile >= l->count()) continue;
        const QSignalBlocker sperre(l);
        const QSignalBlocker auswahlsperre(l->selectionModel());
        if (zeile < 0)
            l->clearSelection();
        else
            l->setCurrentRow(zeile);
    }
}

// Copies the scrolled list's scroll value to the other list. Blocking the other scroll bar's
// signals keeps its valueChanged from calling this function back.
void ListenBeiScrollEreignisAngleichen(const Listenpaar& listen, int index) {
    const QListWidget* quelle = listen[std::size_t(index)];
    const int oben = quelle->verticalScrollBar()->value();
    for (QListWidget* l : listen) {
        if (l == quelle) continue;
        const QSignalBlocker sperre(l->verticalScrollBar());
        l->verticalScrollBar()->setValue(oben);
    }
}

void VerbindeScrollen(const Listenpaar& listen) {
    for (int i = 0; i < 2; ++i) {
        QListWidget* l = listen[std::size_t(i)];
        // Scrolling by item makes the scroll bar value a row index, so equal values put the same
        // row at the top of both lists.
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, l,
                         [listen, i] { ListenBeiScrollEreignisAngleichen(listen, i); });
    }
}

QMenu* BaueZuweisungsmenue(QWidget* eltern, const QString& titel, const QString& feld,
                           const std::array<QString, 15>& felder, const std::function<void(int)>& gewaehlt) {
    auto* m = new QMenu(titel, eltern);
    m->setObjectName(QStringLiteral("dummy1"));
    m->setAccessibleName(QStringLiteral("Zuweisung für Spalte"));
    // Creates sixteen actions with indices 0 to 15. Indices 0 to 13 show felder[1] to felder[14],
    // index 14 is a separator, and index 15 is "Abbrechen"; felder[0] is never shown. Each action
    // is named "feld(i)" and passes its index to `gewaehlt`, so the caller tells a field from
    // cancel by the number alone.
    for (int i = 0; i <= 15; ++i) {
        QAction* a = nullptr;
        if (i == 14)
            a = m->addSeparator();
        else
            a = m->addAction(i == 15 ? QStringLiteral("Abbrechen") : felder[std::size_t(i) + 1]);
        a->setObjectName(QStringLiteral("%1(%2)").arg(feld).arg(i));
        QObject::connect(a, &QAction::triggered, m, [gewaehlt, i] { gewaehlt(i); });
    }
    return m;
}

// These keys count as asking for the assignment menu from the keyboard; any other key does not.
bool IstMenuetaste(const QKeyEvent* taste) {
    switch (taste->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Menu:
            return true;
        default:
            return false;
    }
}

namespace {

// A single display function for the whole program, created on first use and empty until
// SetzePopupanzeige installs one.
Popupanzeige& popupanzeige() {
    static Popupanzeige p;
    return p;
}

}  // namespace

Popupanzeige SetzePopupanzeige(Popupanzeige anzeige) {
    // Returns the function it replaces, so a caller can put it back later.
    return std::exchange(popupanzeige(), std::move(anzeige));
}

void ZeigePopup(QMenu* menue, const QPoint& global) {
    // When no function is installed, the menu is shown through ZeigeMenueAngesagt.
    if (popupanzeige())
        popupanzeige()(menue, global);
    else
        ZeigeMenueAngesagt(menue, global);
}

// The bar runs from 0 to `hoechstwert` and is shown at once. The clock starts here for the 40 ms
// throttle in operator().
Zeilenfortschritt::Zeilenfortschritt(QProgressBar* balken, int hoechstwert)
    : balken_(balken), hoechstwert_(hoechstwert) {
    balken_->setRange(0, hoechstwert_);
    balken_->setValue(wert_);
    balken_->setVisible(true);
    uhr_.start();
    eingabesperre::verarbeite();
}

Zeilenfortschritt::~Zeilenfortschritt() {
    if (balken_) balken_->setVisible(false);
}

void Zeilenfortschritt::operator()() {
    // When the incremented value reaches `hoechstwert` it becomes 1, so a run with more lines than
    // expected keeps the bar cycling instead of stopping at full.
    if (++wert_ >= hoechstwert_) wert_ = 1;
    // Painting every line would cost more than the line itself.
    if (uhr_.elapsed() < 40) return;
    uhr_.restart();
    if (balken_) balken_->setValue(wert_);
    eingabesperre::verarbeite();
}

// `laeuft` counts the runs in progress, so nested Laufsperren add up. Each widget's enabled state
// is saved before it is disabled, so the destructor leaves a widget that was already disabled
// still disabled.
Laufsperre::Laufsperre(std::vector<QWidget*> gesperrt, int* laeuft) : laeuft_(laeuft) {
    if (laeuft_) ++*laeuft_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* w : gesperrt) {
        gesperrt_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
}

Laufsperre::~Laufsperre() {
    for (auto& [w, an] : gesperrt_)
        if (w) w->setEnabled(an);
    // Qt stacks override cursors, so each Laufsperre removes only the wait cursor it set itself.
    QApplication::restoreOverrideCursor();
    if (laeuft_) --*laeuft_;
}

void MeldeImportUndBeende() {
    dialoge::meldung(
        QStringLiteral("Importvorgang erfolgreich abgeschlossen\r\nStarten Sie die Anwendung jetzt neu!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Neustart erforderlich ..."));
    BeendeProzess(0);
}

bool MeldeFremdimportFehler(const Fremdimport& e, const QString& pfad, const QString& falscheDatei) {
    // Returns false only for a successful import. Every other result shows its message and returns
    // true.
    switch (e.ergebnis) {
        case Fremdimport::Ergebnis::Importiert:
            return false;
        case Fremdimport::Ergebnis::FalscheDatei:
            dialoge::meldung(falscheDatei, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                             QStringLiteral("Import nicht möglich!"));
            break;
        case Fremdimport::Ergebnis::Unlesbar:
            MeldeUnlesbareImportdatei(pfad);
            break;
        case Fremdimport::Ergebnis::FehlerhafteZeile:
            dialoge::meldung(e.meldung, dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                             QStringLiteral("Import nicht möglich!"));
            break;
        case Fremdimport::Ergebnis::KeineDaten:
            MeldeLeereImportdatei(pfad);
            break;
    }
    return true;
}

namespace {

QLabel* ansichtBeschriftung(const QString& text, QWidget* eltern, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, eltern);
    // The buddy takes the focus when the label's shortcut is used.
    if (buddy) l->setBuddy(buddy);
    return l;
}

QListWidget* ansichtListe(const QString& name, const QString& zugang, QWidget* eltern) {
    auto* l = new QListWidget(eltern);
    l->setObjectName(name);
    l->setAccessibleName(zugang);
    l->setUniformItemSizes(true);
    l->setMinimumHeight(TwipsZuPixel(2600));
    return l;
}

}  // namespace

Analyseansicht BaueAnalyseansicht(QGroupBox* rahmen) {
    // The returned struct holds only pointers; `rahmen` owns every widget through Qt's parent
    // system.
    Analyseansicht a;
    a.text1 = new QLineEdit(rahmen);
    a.text1->setObjectName(QStringLiteral("Text1"));
    a.text1->setReadOnly(true);
    auto* label = ansichtBeschriftung(QStringLiteral("Importdatei wählen:"), rahmen, a.text1);
    a.command10 = new QPushButton(rahmen);
    a.command10->setObjectName(QStringLiteral("Command10"));
    a.command10->setIcon(rahmen->style()->standardIcon(QStyle::SP_DirOpenIcon));
    a.command10->setAccessibleName(QStringLiteral("Datei wählen"));
    a.command10->setToolTip(QStringLiteral("Datei wählen"));
    a.command11 = new QPushButton(QStringLiteral("Datei analysieren"), rahmen);
    a.command11->setObjectName(QStringLiteral("Command11"));
    a.command13 = new QPushButton(QStringLiteral("CR durch CR+LF ersetzten"), rahmen);
    a.command13->setObjectName(QStringLiteral("Command13"));
    // The line-break repair button starts hidden; its click handler below repairs the file named
    // in text1.
    a.command13->setVisible(false);

    a.text3 = new QPlainTextEdit(rahmen);
    a.text3->setObjectName(QStringLiteral("Text3"));
    a.text3->setReadOnly(true);
    a.text3->setLineWrapMode(QPlainTextEdit::NoWrap);
    a.text3->setFixedHeight(TwipsZuPixel(800));
    auto* label3 = ansichtBeschriftung(QStringLiteral("Dateiinhalt (Auszug):"), rahmen, a.text3);

    a.list1 = {
        ansichtListe(QStringLiteral("List1(0)"), QStringLiteral("Importierter Datensatzheader"), rahmen),
        ansichtListe(QStringLiteral("List1(1)"), QStringLiteral("Importierter Datensatzwert"), rahmen)};
    a.list3 = {ansichtListe(QStringLiteral("List3(0)"), QStringLiteral("Interner Datensatzheader"), rahmen),
               ansichtListe(QStringLiteral("List3(1)"), QStringLiteral("Interner Datensatzwert"), rahmen)};
    const char* titel[] = {"Importierter Datensatzheader:", "Importierter Datensatzwert:",
                           "Interner Datensatzheader:", "Interner Datensatzwert:"};
    QListWidget* listen[] = {a.list1[0], a.list1[1], a.list3[0], a.list3[1]};
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(6);
    for (int i = 0; i < 4; ++i) {
        // The four lists take grid columns 0, 1, 3 and 4, leaving column 2 for the arrow between
        // the file's pair and the internal pair.
        const int spalte = i + (i >= 2 ? 1 : 0);
        raster->addWidget(ansichtBeschriftung(QString::fromUtf8(titel[i]), rahmen, listen[i]), 0, spalte);
        raster->addWidget(listen[i], 1, spalte);
    }
    auto* pfeil = new QLabel(QStringLiteral("→"), rahmen);
    QFont pf = pfeil->font();
    pf.setPointSizeF(pf.pointSizeF() * 1.6);
    pfeil->setFont(pf);
    raster->addWidget(pfeil, 1, 2, Qt::AlignCenter);
    for (int s : {0, 3}) raster->setColumnStretch(s, 3);
    for (int s : {1, 4}) raster->setColumnStretch(s, 4);

    a.command14 = new QPushButton(QStringLiteral("<"), rahmen);
    a.command14->setObjectName(QStringLiteral("Command14"));
    a.command14->setAccessibleName(QStringLiteral("Vorige Musterzeile"));
    a.command6 = new QPushButton(QStringLiteral(">"), rahmen);
    a.command6->setObjectName(QStringLiteral("Command6"));
    a.command6->setAccessibleName(QStringLiteral("Nächste Musterzeile"));
    for (QPushButton* k : {a.command14, a.command6}) k->setFixedWidth(36);
    a.command4 = new QPushButton(QStringLiteral("markierte Zuweisung löschen"), rahmen);
    a.command4->setObjectName(QStringLiteral("Command4"));
    a.command4->setMinimumWidth(a.command4->sizeHint().width() + 16);

    a.dateizeile = new QHBoxLayout;
    a.dateizeile->addWidget(label);
    a.dateizeile->addWidget(a.text1, 1);
    a.dateizeile->addWidget(a.command10);
    a.dateizeile->addWidget(a.command11);
    a.dateizeile->addWidget(a.command13);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(a.command14);
    navigation->addWidget(a.command6);
    navigation->addSpacing(12);
    navigation->addWidget(ansichtBeschriftung(QStringLiteral("Linksklick = Importregel zuweisen"), rahmen));
    navigation->addSpacing(12);
    navigation->addWidget(ansichtBeschriftung(QStringLiteral("---> = Datensatz wird importiert"), rahmen));
    navigation->addStretch(1);
    navigation->addWidget(a.command4);

    a.layout = new QVBoxLayout(rahmen);
    a.layout->addLayout(a.dateizeile);
    a.layout->addWidget(label3);
    a.layout->addWidget(a.text3);
    a.layout->addLayout(raster, 1);
    a.layout->addLayout(navigation);

    // The path is read from text1 at click time, so the repair works on whichever file is chosen
    // then. On failure the writer's reason is shown.
    QObject::connect(a.command13, &QPushButton::clicked, rahmen, [t = a.text1] {
        QString fehler;
        if (!RepariereZeilenumbrueche(t->text(), &fehler))
            dateischreiber::melde(fehler, QStringLiteral("Import"));
    });
    VerbindeScrollen(a.list1);
    VerbindeScrollen(a.list3);
    a.command14->setEnabled(false);
    a.command4->setEnabled(false);
    return a;
}

void Analyseansicht::waehleDatei(QWidget* eltern, const Dateiweg& weg) {
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Importdatei wählen");
    w.weg = &weg;
    w.ordner = zustand().Datenpfad;
    w.filter = QStringLiteral("Textdateien (*.csv *.txt);;Alle Dateien (*)");
    w.eltern = eltern;
    // The chosen path replaces text1's text, and analysis is enabled again whatever came back.
    text1->setText(dialoge::aktiv().dateiOeffnen(w));
    command11->setEnabled(true);
}

bool Analyseansicht::analysiere(Zerlegeart art) {
    // list3[0], the internal field names, is kept; only its values in list3[1] are cleared along
    // with the file's lists.
    for (QListWidget* l : {list1[0], list1[1], list3[1]}) l->clear();
    text3->clear();
    Feld().leeren();
    // An empty path ends here with everything cleared and counts as success.
    if (text1->text().isEmpty()) return true;
    command11->setEnabled(false);
    Dateianalyse a;
    {
        // A Laufsperre with no widgets only shows the wait cursor, and only while the analysis
        // runs, so the missing-file message below appears with the normal cursor.
        Laufsperre sperre({});
        a = AnalysiereImportdatei(text1->text(), zustand().Musterzeile, art);
    }
    // Only a missing file returns false. An unreadable file has already been reported inside the
    // analysis and leaves the lists empty.
    if (a.ergebnis == Dateianalyse::Ergebnis::DateiFehlt) {
        MeldeFehlendeImportdatei();
        return false;
    }
    // A column's name or value too long for its list ends in "…" and shows whole as its tool tip.
    auto fuelle = [](QListWidget* l, const QStringList& texte) {
        for (const QString& t : texte) {
            auto* e = new QListWidgetItem(t, l);
            e->setToolTip(t);
        }
    };
    fuelle(list1[0], a.namen);
    // Without a sample, text3 and the value list stay empty even though the header names are
    // listed.
    if (a.hatMuster) {
        text3->setPlainText(a.kopfzeile + QStringLiteral("\r\n") + a.musterzeile);
        fuelle(list1[1], a.werte);
    }
    command11->setEnabled(true);
    return true;
}

bool Analyseansicht::musterZurueck() {
    // The sample number lives in the shared program state, so it carries over between analyses. It
    // stays within 1 to 10, and each step button is disabled at its end. False means the bound was
    // reached and nothing changed.
    qint16& m = zustand().Musterzeile;
    if (m <= 1) return false;
    --m;
    command6->setEnabled(true);
    if (m == 1) command14->setEnabled(false);
    return true;
}

bool Analyseansicht::musterVor() {
    // Works like musterZurueck, but counts up to 10.
    qint16& m = zustand().Musterzeile;
    if (m >= 10) return false;
    ++m;
    command14->setEnabled(true);
    if (m == 10) command6->setEnabled(false);
    return true;
}

void Analyseansicht::musterAnfang() {
    // Resets to the first sample, where only stepping forward is possible.
    zustand().Musterzeile = 1;
    command14->setEnabled(false);
    command6->setEnabled(true);
}

void Analyseansicht::zeigeZuweisungen(const std::array<qint16, 21>& zuweisungen) {
    const Programmzustand& z = zustand();
    // The field the lists show chosen stays chosen after the refill.
    const int zeile = GewaehlteZeile(list3[0]);
    for (QListWidget* l : list3) {
        // Signals are blocked while clearing and reselecting, so the refill does not look like a
        // user's choice.
        const QSignalBlocker sperre(l);
        l->clear();
    }
    // zuweisungen[k] for k = 1 to 14 is the Feld() column assigned to internal field k, or 0 for
    // none; index 0 is not read. An assigned field gets the "---> " mark and shows row 0's cell of
    // its column. For example, zuweisungen[3] = 5 puts Feld().text(5, 0) beside field 3.
    for (int k = 1; k <= 14; ++k) {
        const int spalte = zuweisungen[std::size_t(k)];
        const QString& name = z.Importfeldnamen[std::size_t(k)];
        list3[0]->addItem(spalte != 0 ? QStringLiteral("---> ") + name : name);
        list3[1]->addItem(spalte != 0 ? Feld().text(spalte, 0) : QString());
    }
    if (zeile < 0) return;
    for (QListWidget* l : list3) {
        const QSignalBlocker sperre(l);
        l->setCurrentRow(zeile);
    }
}

int Analyseansicht::geklickteSpalte(int index) {
    ListenBeiClickEreignisAngleichen(list1, index);
    const int zeile = GewaehlteZeile(list1[std::size_t(index)]);
    // List rows start at 0 and cell columns at 1, so row 0 gives column 1 and no chosen row gives
    // 0.
    return zeile >= 0 ? zeile + 1 : 0;
}

void Analyseansicht::zeigeMenue(int index, QMenu* menue) {
    QListWidget* l = list1[std::size_t(index)];
    const int zeile = GewaehlteZeile(l);
    if (zeile < 0) return;
    // The column by its name in the file's header line, so that a screen reader says what is assigned.
    const QListWidgetItem* kopf = list1[0]->item(zeile);
    menue->setAccessibleName(kopf && !kopf->text().trimmed().isEmpty()
                                 ? QStringLiteral("Zuweisung für Spalte „%1“").arg(kopf->text().trimmed())
                                 : QStringLiteral("Zuweisung für Spalte"));
    // The menu opens at the centre of the chosen row, mapped from the viewport's coordinates to
    // the screen.
    const QRect r = l->visualItemRect(l->item(zeile));
    ZeigePopup(menue, l->viewport()->mapToGlobal(r.center()));
}
