#pragma once
// What the customer and the article import window share: the pairs of lists of the analysis view kept on the
// same lines, the pop-up menu of the column assignment, the progress of a long run and the lock that keeps a
// second run from starting while one runs.

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "core/dateiwege.h"
#include "exchange/importzellen.h"

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Two lists side by side (names and values) that show the same lines.
using Listenpaar = std::array<QListWidget*, 2>;

// The selected line of list `index` becomes the selected line of the other one; the other list's own
// selection handling does not run.
void ListenBeiClickEreignisAngleichen(const Listenpaar& listen, int index);
// The same with the top line: the other list scrolls so that the same line stands at its top.
void ListenBeiScrollEreignisAngleichen(const Listenpaar& listen, int index);
// Connects the scrolling of each list of the pair to ListenBeiScrollEreignisAngleichen.
void VerbindeScrollen(const Listenpaar& listen);

// The analysis view both import windows show in a frame: the file ("Importdatei wählen:" Text1, the file
// button Command10, "Datei analysieren" Command11, the hidden repair button Command13), the excerpt Text3,
// the lists of the file (List1) and of the internal fields (List3), the sample buttons "<" Command14 and ">"
// Command6 and "markierte Zuweisung löschen" Command4. The window adds its own rows to `layout`.
struct Analyseansicht {
    QLineEdit* text1 = nullptr;
    QPushButton* command10 = nullptr;
    QPushButton* command11 = nullptr;
    QPushButton* command13 = nullptr;
    QPlainTextEdit* text3 = nullptr;
    Listenpaar list1{};
    Listenpaar list3{};
    QPushButton* command14 = nullptr;
    QPushButton* command6 = nullptr;
    QPushButton* command4 = nullptr;
    QVBoxLayout* layout = nullptr;
    QHBoxLayout* dateizeile = nullptr;

    // Command10: the file dialog (starting in the data folder); its answer goes into Text1, also when empty.
    void waehleDatei(QWidget* eltern, const Dateiweg& weg);
    // Command11: clears the lists and the excerpt, analyses the file of Text1 with the splitter and shows
    // header names, sample values and the excerpt. False when the file is missing (after its message); then
    // Command11 stays disabled until a file is chosen again.
    bool analysiere(Zerlegeart art);
    // Command14 / Command6: one sample line back or on (1..10); false when there is nowhere to go.
    bool musterZurueck();
    bool musterVor();
    // The sample buttons as a newly shown analysis has them (Musterzeile 1).
    void musterAnfang();
    // Lists the fourteen fields: "---> " + name and the sample value (row 0 of Feld) of an assigned field,
    // the name and an empty line otherwise. The selected line stays selected.
    void zeigeZuweisungen(const std::array<qint16, 21>& zuweisungen);
    // The file column of the line clicked in List1 (both lists then show that line): 1-based, 0 none.
    int geklickteSpalte(int index);
    // Opens the assignment menu at the selected line of List1(index), named after that line's column.
    void zeigeMenue(int index, QMenu* menue);
};
Analyseansicht BaueAnalyseansicht(QGroupBox* rahmen);

// The assignment menu ("Kundenimport" / "Import"): items 0..13 the fields, 14 a separator, 15 "Abbrechen";
// each item's objectName is `feld` + "(i)". Its accessible name says the column it assigns (set as it opens).
QMenu* BaueZuweisungsmenue(QWidget* eltern, const QString& titel, const QString& feld,
                           const std::array<QString, 15>& felder, const std::function<void(int)>& gewaehlt);

class QKeyEvent;
// Return, Enter, Space or the menu key: the keys that open the assignment menu on a line of a file's list.
bool IstMenuetaste(const QKeyEvent* taste);

// Shows a pop-up menu at a place on the screen (ZeigeMenueAngesagt: a screen reader announces it);
// replaceable (tests choose an item instead of a user).
using Popupanzeige = std::function<void(QMenu* menue, const QPoint& global)>;
Popupanzeige SetzePopupanzeige(Popupanzeige anzeige);
void ZeigePopup(QMenu* menue, const QPoint& global);

// A progress bar that counts lines: each call raises it by 1 and starts again at 1 when it reaches the
// maximum; the window keeps painting and stays responsive (events are processed every few hundredths of a
// second).
class Zeilenfortschritt {
  public:
    Zeilenfortschritt(QProgressBar* balken, int hoechstwert);
    ~Zeilenfortschritt();
    void operator()();

  private:
    QPointer<QProgressBar> balken_;
    int hoechstwert_;
    int wert_ = 1;
    QElapsedTimer uhr_;
};

// While a run lasts: the busy pointer, the widgets given are disabled and `laeuft` (when given) counts the
// run; everything comes back on every way out.
class Laufsperre {
  public:
    explicit Laufsperre(std::vector<QWidget*> gesperrt, int* laeuft = nullptr);
    ~Laufsperre();
    Laufsperre(const Laufsperre&) = delete;
    Laufsperre& operator=(const Laufsperre&) = delete;

  private:
    std::vector<std::pair<QPointer<QWidget>, bool>> gesperrt_;
    int* laeuft_;
};

// The success message of the customer window's imports, after which the program ends.
void MeldeImportUndBeende();

struct Fremdimport;
// Shows why an import of a Lexware Deduziz file did not land (`falscheDatei`: the message for a file of
// another kind); false when it landed.
bool MeldeFremdimportFehler(const Fremdimport& e, const QString& pfad, const QString& falscheDatei);
