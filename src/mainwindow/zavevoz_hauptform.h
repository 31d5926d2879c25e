#pragma once
// Zavevoz_Hauptform, the main window: the hub from which every other window is opened. It shows one list at a
// time (documents, customers or articles) with the filter controls above it and the detail area below, and
// rebuilds that list each time it becomes active again. Laid out in twips by its own rules
// (hauptformlayout.h); the list rules live in belegliste.h, the frame's rules in hauptformrahmen.h.
//
// Each control's objectName is its name in the program (Command1, Combo3, ListView1 …); a menu entry of a
// control array is named "array(index)" (for example "auftragmenue(8)"), its menu after the array.
// Handlers are named control_Event as the program's events (Command15_Click, Combo1_KeyUp …).

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "mainwindow/hauptformlayout.h"

class QAction;
struct Listengrenze;
struct Listentabelle;
struct Listenumfang;
class QCalendarWidget;
class QDate;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class Band;
class Belegfilter;
namespace hauptform {
class Sanduhr;
}
namespace browser {
class Ansicht;
}
class Kombinationsfeld;
class Listenfeld;
class Statusleiste;
class Uebersichtsbereich;
struct Hauptformdienste;

class Zavevoz_Hauptform : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs its loading steps (company menu, switches, status bar, boxes, detail pane).
    explicit Zavevoz_Hauptform(QWidget* eltern = nullptr);
    ~Zavevoz_Hauptform() override;

    // The shared instance of the program, created on first use; gone again once it has closed.
    static Zavevoz_Hauptform* instanz();
    // Shows the window with its stored geometry and returns when it has been closed.
    void zeigeModal();

    // What the window does each time it becomes the active window.
    void Form_Activate();
    // What the window shows of the settings, as memory holds them now: the employee mode (costs hidden, no
    // dunning), the company menu and the title, the cash buttons, the quick links of the address box, the
    // font of the product-group list and the web buttons' pictures. At loading, and whenever a window's
    // stored settings are in force (core/einstellungsgeltung.h).
    void ZeigeEinstellungen();
    // Rebuilds the current list and resets the controls that need a selection.
    void AktualisiereListe();
    // A list rebuild waits while a modal window runs: the window works on the shared arrays (the working
    // document, customer, article) that a rebuild would empty. True (and the rebuild noted as due, run once
    // the last modal window has closed) while one runs. Every rebuild road asks this first.
    bool listeWartetAufModalesFenster();
    // The list of a view just switched to, built once (see its definition).
    void baueAnsichtAuf();
    bool listeFaellig() const { return listeFaellig_; }
    // Adds the columns and document rows to the emptied list.
    void Show_Auftraege();
    // Adds the columns and customer rows to the emptied list (search, supplier filter, sort, fill level).
    void Show_Kunden();
    // Adds the columns, product-group header rows and article rows to the emptied list.
    void Show_Artikel();
    // Refills the product-group side list List3.
    void ZeigeWGListe();
    // Enables the four view buttons and collapses the web panel to its strip.
    void AlleButtonsEin();
    // Merges the marked documents (all of one kind) into a new document of the order editor.
    void AuftraegeZusammenfuehren();
    // The detail pane: the positions of GewaehlteZavevozsnummer, or the documents of GewaehlteKundennummer
    // with their totals row.
    void ZeigeZavevozDetails();
    void ZeigeAuftraegeDesKunden();

    // The user's work in the main list: a click on a row (also a row reached with the keys), the release of a
    // mouse button over it (the right one: the context menu), a column header, the sort arrows, a double
    // click, the end of a drag out of the list.
    void ListView1_ItemClick();
    void ListView1_MouseUp(Qt::MouseButton knopf, const QPoint& global);
    void ListView1_ColumnClick(int spalte);
    void Image15_Click();
    void Image16_Click();
    void ListView1_DblClick();
    void ListView1_OLECompleteDrag();
    // The search box, the calendar, the key badges on the toolbar buttons, the selection line.
    void Text1_KeyUp(int taste);
    void MonthView1_DblClick(const QDate& datum);
    void MonthView1_MouseUp(Qt::MouseButton knopf);
    void Text2_Click();
    void Text3_Click();
    void Text4_Click();
    void Label9_Click();
    // The product-group side list and its context menu.
    void List3_Click();
    void List3_MouseUp(Qt::MouseButton knopf, const QPoint& global);
    // The detail pane in the customers view: a click picks a document for the document menu, a double click
    // opens it in the order editor.
    void ListView3_ItemClick();
    void ListView3_DblClick();
    // A pointer movement over the info box (documents view): its text, or with the right button held the
    // address block, to the clipboard.
    void RichTextBox1_MouseMove(Qt::MouseButtons knoepfe);

    // Customer, stock, repair and company menus.
    void kundenmenu_Click(int index);
    void lagermenue_Click(int index);
    void reparaturmenue_Click(int index);
    void MandantMenue_Click(int index);
    // Special-functions menu: entry 0 recomputes every customer's turnover, 4 cleans the phone numbers, 11
    // issues the fiscal zero receipt; the others open their windows.
    void sonderfunktionsmenue_Click(int index);
    // Data menu: imports, the documents file without password, backup, system password ("Beenden" closes).
    void datei_Click(int index);

    // The web panel: the four web buttons, back, forward, load the address, collapse, progress.
    void Command19_Click();
    void Command20_Click();
    void Command23_Click();
    void Command24_Click();
    void Command35_Click();
    void Command37_Click();
    void Command38_Click();
    void Command39_Click();
    void WebBrowser1_ProgressChange(int fortschritt, int maximum);
    browser::Ansicht* WebBrowser1() const { return webBrowser1_; }

    // How a context menu is shown (QMenu::exec at the pointer unless replaced; tests choose an entry).
    // Returns the previous replacement.
    using Kontextmenue = std::function<void(QMenu* menue, const QPoint& global)>;
    static Kontextmenue setzeKontextmenue(Kontextmenue zeigen);

    // Handlers of the filter controls and the documents view.
    void Command15_Click();
    void Command15_MouseUp(Qt::MouseButton knopf);
    void Command16_Click();
    void Command17_Click();
    void Combo1_Click();
    void Combo1_KeyUp();
    void Combo3_Click();
    void Combo3_KeyUp();
    void Combo5_Click();
    void Combo5_KeyUp(int taste);
    void Check4_Click();
    void Command1_Click();

    // Customer and article views.
    void Command12_Click();
    void Command3_Click();
    void Check1_Click();

    // Document actions: the document menu, its conversion submenu and the buttons on documents and records.
    void auftragmenue_Click(int index);
    void auftragsubmenue_Click(int index);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command10_MouseUp(Qt::MouseButton knopf);
    void Command13_MouseUp(Qt::MouseButton knopf);
    void Command14_MouseUp(Qt::MouseButton knopf);
    void Command36_Click();
    // "Firmenübersicht" on the toolbar: on the release of any mouse button, what the view button
    // "Firmenübersicht" (Command11) does.
    void Command21_MouseUp(Qt::MouseButton knopf);
    // Cash receipt ("Barbeleg erstellen") or the mail program ("Outlook starten"); the right button chooses
    // the mail program.
    void Command22_Click();
    void Command22_MouseUp(Qt::MouseButton knopf);

    // Menus and list buttons.
    void artikelmenu_Click(int index);
    void artikelstamm_Click(int index);
    void kbmenue_Click(int index);
    void katalogdruckmenue_Click(int index);
    void Command2_MouseUp(Qt::MouseButton knopf);
    void Command18_Click();
    void Command34_Click();
    void Command40_Click();

    // The pause of the print loop between two documents (Warte unless replaced; tests record it). Returns the
    // previous replacement.
    static std::function<void(double)> setzeWarten(std::function<void(double)> warten);

    // A menu entry of a control array ("auftragmenue", 8); nullptr when there is none.
    QAction* menueeintrag(const QString& feld, int index) const;
    // The menu that holds a control array.
    QMenu* menue(const QString& feld) const;

    // Controls the handlers of this window use most (each one is also found by its objectName).
    Listenfeld* ListView1() const { return listView1_; }
    Listenfeld* ListView3() const { return listView3_; }
    Statusleiste* StatusBar1() const { return statusBar1_; }
    QLineEdit* Text1() const { return text1_; }
    Kombinationsfeld* Combo1() const { return combo1_; }
    Kombinationsfeld* Combo3() const { return combo3_; }
    Kombinationsfeld* Combo5() const { return combo5_; }
    Kombinationsfeld* Combo6() const { return combo6_; }
    QCheckBox* Check4() const { return check4_; }
    QLabel* Label6() const { return label6_; }
    QPushButton* knopf(const QString& name) const;
    QWidget* element(const QString& name) const { return elemente_.value(name); }
    // The geometry of the controls in twips, as the layout last set it.
    const Geometrie& lage() const { return lage_; }
    // Number of list rebuilds so far (tests and the benchmark).
    int listenaufbauten() const { return listenaufbauten_; }

  signals:
    void geschlossen();

  protected:
    bool event(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void baueMenues();
    void baueSteuerelemente();
    // What the company overview panel may ask of this window.
    Hauptformdienste uebersichtsdienste();
    void Form_Load();
    // The cash buttons as the receipt obligation and the cash book are set now: "Barbeleg erstellen" or
    // "Outlook starten", and "Schnellbeleg" only while neither is on (at load and every activation, so that
    // switching either on hides it at once).
    void zeigeKassenknoepfe();
    void zeigeMitarbeitermodus();
    void zeigeMandantenmenue();
    void zeigeWebadressen();
    void zeigeTitel();
    void zeigeListenschrift();
    void Form_Resize();
    void wendeLageAn(const QString& name);
    void wendeAlleLagenAn();
    void setzeHinweis(QWidget* knopf, const QString& text);
    void markiereFilter(bool standardFett);
    void fuelleSortierbox();
    void fuelleDetailspaltenBelege();
    void zeigeDokumentansicht(bool ganz);
    void faerbeSuchfeld(bool rot);
    bool suchfeldIstRot() const;
    void verbindeAktionen();
    // The view buttons Command1, Command12, Command3 and Command11 over the statistics panel Frame1, whose
    // left column they take while it shows.
    void haltAnsichtsknoepfeOben();
    // The text of the row that holds the list's selection (its chosen row, core/listenwahl); "" when no row
    // is selected.
    QString gewaehlterZeilentext(int spalte = 0) const;
    // An action takes its records from the list in front when it runs: GewaehlteZavevozsnummer (and the
    // marked documents), GewaehlteKundennummer and GewaehlteArtikelnummer are set from the rows that list has
    // chosen (the overview's list while it shows, else the view's list, and in the customers view the detail
    // pane for the document); what no list there has chosen is empty. A value another window left behind is
    // never acted on.
    void nimmWahlDerListen();
    // The width of ListView1 in twips as its column widths count in the list's font (a wider font widens
    // every column alike): columns that fill the list's width are computed from it.
    int listenbreiteFuerSpalten() const;
    // The captions of the two filter buttons in a size that fits.
    void passeFilterknoepfeEin();

    // Document actions.
    class Listenwaechter;
    bool belegGewaehlt(hauptform::Sanduhr* sanduhr = nullptr);
    // The kind (its name) of the document chosen (GewaehlteZavevozsnummer among the marked ones); "" when
    // none.
    QString gewaehlteBelegart() const;
    // "Deduziz weiterführen" offers the conversions the chosen document's kind allows (every entry with none
    // chosen: its action says so).
    void setzeWeiterfuehrungsziele();
    bool ladeGewaehltenBeleg(bool mitPositionen);
    void druckeMarkierteBelege();
    bool zeigeVorschau(bool sofortLieferschein);
    bool fuegeVersandinfoEin();
    void erstelleBarbeleg();
    void starteMailprogramm();
    void waehleMailprogramm();
    void stelleBeleglisteWiederHer(const std::shared_ptr<const Belegfilter>& abfrage,
                                   bool dokumentansichtBeiRot);

    // Menus.
    bool fragLoeschen(const QString& schluessel, const QString& name, bool kritisch);
    bool loescheArtikel(bool kritisch);
    bool loescheKunde(bool kritisch);
    void komprimiereDatenbanken();
    void oeffneFormulardesigner();
    void ladeWebknopfbilder();

    // List interaction.
    void zeigeKontextmenue(QMenu* menue, const QPoint& global);
    void beginneZiehen();
    void kundenansichtVorbereiten();
    void belegErfassen(qint16 belegart);

    // Web panel.
    void oeffneWeblink(int knopf);
    void zeigeWebbereichGross();
    void ladeAdresse();
    void stelleFensterlageWiederHer();
    bool istProgrammfenster(QWidget* w) const;
    int clientbreiteTwips() const;
    int clienthoeheTwips() const;

    template <class T>
    T* neu(const QString& name, QWidget* eltern = nullptr);

    QWidget* zentrale_ = nullptr;
    QHash<QString, QWidget*> elemente_;
    QHash<QString, QMenu*> menues_;
    QHash<QString, QVector<QAction*>> eintraege_;
    QHash<QWidget*, QString> hinweise_;
    Geometrie lage_;

    Listenfeld* listView1_ = nullptr;
    Listenfeld* listView3_ = nullptr;
    Statusleiste* statusBar1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    Kombinationsfeld* combo1_ = nullptr;
    Kombinationsfeld* combo3_ = nullptr;
    Kombinationsfeld* combo5_ = nullptr;
    Kombinationsfeld* combo6_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QLabel* label6_ = nullptr;
    QFrame* frame1_ = nullptr;
    Uebersichtsbereich* uebersicht_ = nullptr;  // the company overview in Frame1; nullptr when not installed
    QFrame* frame3_ = nullptr;
    browser::Ansicht* webBrowser1_ = nullptr;
    QPoint zieheVon_;                        // where a press on a selected row of the list began
    bool ziehbar_ = false;                   // that press may start a drag
    bool list3Fuellen_ = false;              // List3 is being filled (the article list is rebuilt after)
    bool list3Gewechselt_ = false;           // the press on List3 changed its entry (and rebuilt the list)
    int auswahllaeufe_ = 0;                  // runs of ListView1_ItemClick
    int laeufeBeimDruck_ = -1;               // auswahllaeufe_ at the last press of a mouse button on the list
    std::array<bool, 8> mandantMarkiert_{};  // the company entries that carry the check mark

    // The activation once a window of the program has closed, when the window system has not activated this
    // window first.
    void nachFensterschluss();

    bool geladen_ = false;
    bool erstmalsAktiviert_ = false;
    bool anderesFensterAktiv_ = false;  // a window of the program was shown since the last activation
    bool nurMeldungSeither_ = false;    // a message or input box had the activation since the last one
    bool aktivierungVorweg_ = false;    // nachFensterschluss ran the activation the window system still sends
    bool listeFaellig_ = false;         // a rebuild waited for a modal window to close
    bool schliesst_ = false;
    int listenaufbauten_ = 0;
    bool inAktivierung_ = false;  // Form_Activate runs

    // A view that shows fewer rows than its selection matched (a capacity, a row limit) keeps how to read
    // them all from the files, for the list print and the CSV export; empty while the view holds every row.
    std::function<std::vector<QStringList>()> alleZeilen_;
    // The notice of a cut list, and of a cut detail pane, in the hint line ("" none): each emptied by the
    // next build of its list that is not cut, unless the hint line shows something else by then.
    QString grenzhinweis_;
    QString bereichshinweis_;
    void zeigeHinweis(QString& gezeigt, const QString& text);
    // What the list print and the CSV export take: the view's captions and widths, and its rows, or every row
    // from the files when the view is cut.
    Listentabelle ausgabeliste() const;
    // The hint line and the search box of a customer or article view after its load.
    void zeigeListengrenze(const Listengrenze& grenze, const Listenumfang& umfang);
};
