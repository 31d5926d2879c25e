/*
 * Lets the user pick an article and leaves the answer in the shared program state:
 * GewaehlteArtikelnummer, the description and, once the dialog closes, the fully loaded row of
 * GeladeneArtikel. One instance at a time is kept behind a guarded pointer. ArtikelAuswahl creates
 * it, runs Form_Load through exec and deletes it after the modal loop. A stacked layout switches
 * between the search page (search text, filters, goods-group list, result list) and a grid of
 * quick keys read from the settings. Every close passes through done, which checks an accepted
 * article against the database before loading it whole.
 */
#include "masterdata/zavevoz_artikels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/dateiwege.h"
#include "core/eingaberegel.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/inzwischengeloescht.h"
#include "core/listenfeld.h"
#include "core/listenumfang.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "masterdata/auswahlliste.h"
#include "masterdata/auswahlsuche.h"
#include "masterdata/zavevoz_artikelform.h"
#include "platform/dateileser.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

// A function-local static QPointer becomes null on its own when the widget is destroyed, so
// instanz() and istOffen() treat a destroyed window as absent.
QPointer<Zavevoz_ArtikelS>& geteilteArtikelsuche() {
    static QPointer<Zavevoz_ArtikelS> fenster;
    return fenster;
}

// The sort-field text that groups the result rows by goods group; its column header reads "WG",
// which ZeigeSortierung has to map.
const QString Warengruppe = QStringLiteral("Warengruppe");

// A key's caption on up to two lines of the given width: broken at the last blank that fits.
QString tastentext(const QFontMetrics& fm, const QString& text, int breite) {
    // A caption that fits the width is returned unchanged, on a single line.
    if (fm.horizontalAdvance(text) <= breite) return text;
    // Keeps the last blank whose left part still fits: if "Brot hell" fits but "Brot hell gross"
    // does not, the break lands after "hell", giving "Brot hell\ngross".
    qsizetype bruch = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' && fm.horizontalAdvance(text.left(i)) <= breite) bruch = i;
    // No blank fits: one elided line.
    if (bruch < 0) return fm.elidedText(text, Qt::ElideRight, breite);
    // The rest is elided as well, so the caption never takes more than two lines.
    return text.left(bruch) + u'\n' + fm.elidedText(text.mid(bruch + 1), Qt::ElideRight, breite);
}

}  // namespace

Zavevoz_ArtikelS* Zavevoz_ArtikelS::instanz() {
    // Creates the instance only when none exists, or when the previous one has been destroyed.
    if (!geteilteArtikelsuche()) geteilteArtikelsuche() = new Zavevoz_ArtikelS();
    return geteilteArtikelsuche();
}

void Zavevoz_ArtikelS::entlade() {
    // Deleting a null pointer does nothing, so unloading twice is harmless; the pointer is reset
    // explicitly as well.
    delete geteilteArtikelsuche().data();
    geteilteArtikelsuche() = nullptr;
}

void Zavevoz_ArtikelS::ArtikelAuswahl() {
    // A nested opening shows the message and leaves the open dialog and its answer untouched.
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Artikelsuche"));
    instanz()->exec();
    // Unloads after every closing, so each opening starts with freshly built widgets.
    entlade();
}

bool Zavevoz_ArtikelS::istOffen() {
    // An instance that exists but is hidden does not count as open.
    return geteilteArtikelsuche() && geteilteArtikelsuche()->isVisible();
}

Zavevoz_ArtikelS::Zavevoz_ArtikelS(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_ArtikelS"));
    setWindowTitle(QStringLiteral("Artikelsuche"));
    setModal(true);

    label1_ = Auswahlueberschrift(QStringLiteral("Artikelsuche"), this);
    label1_->setObjectName(QStringLiteral("Label1"));

    // Search page first, quick keys second; Form_Load always starts on the search page.
    seiten_ = new QStackedLayout;
    suchseite_ = baueSuchseite();
    frame1_ = baueSchnelltasten();
    seiten_->addWidget(suchseite_);
    seiten_->addWidget(frame1_);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    aussen->addWidget(label1_);
    auto* innen = new QWidget(this);
    innen->setLayout(seiten_);
    aussen->addWidget(innen, 1);

    // Context menu of the result list; ZeigeMenue enables its actions before each popup.
    artikelMen_ = new QMenu(QStringLiteral("Artikel"), this);
    artikelMen_->setObjectName(QStringLiteral("ArtikelMen"));
    artikelNeu_ = artikelMen_->addAction(QStringLiteral("Artikel neu ..."));
    artikelNeu_->setObjectName(QStringLiteral("artikelsmenue(0)"));
    artikelBearbeiten_ = artikelMen_->addAction(QStringLiteral("Artikel bearbeiten ..."));
    artikelBearbeiten_->setObjectName(QStringLiteral("artikelsmenue(1)"));
    connect(artikelNeu_, &QAction::triggered, this, [this] { ArtikelNeu(); });
    connect(artikelBearbeiten_, &QAction::triggered, this, [this] { ArtikelBearbeiten(); });

    resize(1010, 640);
}

QWidget* Zavevoz_ArtikelS::baueSuchseite() {
    auto* seite = new QWidget(this);

    text1_ = new QLineEdit(seite);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Suche"));
    text1_->setToolTip(QStringLiteral("Suchbegriff, Enter sucht (ab 3 Zeichen)"));
    // Enter and Escape pressed in the search box search or empty it (neither closes the dialog); a key that
    // only passes through the box (the Enter that closed a message) does nothing.
    BeiTaste(
        text1_, eingaberegel::EnterEscape, [this](int taste) { Text1_KeyUp(taste); }, true);

    command17_ = new QToolButton(seite);
    command17_->setObjectName(QStringLiteral("Command17"));
    command17_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    command17_->setAccessibleName(QStringLiteral("Suche leeren"));
    command17_->setToolTip(QStringLiteral("Suche leeren"));
    connect(command17_, &QToolButton::clicked, this, [this] { Command17_Click(); });

    check1_ = new QCheckBox(QStringLiteral("Lieferantenartikel auch zeigen"), seite);
    check1_->setObjectName(QStringLiteral("Check1"));
    connect(check1_, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    check2_ = new QCheckBox(QStringLiteral("Nur Artikel mit Bestandsführung anzeigen"), seite);
    check2_->setObjectName(QStringLiteral("Check2"));

    // The hidden combo box only carries the sort field: Show_Artikel_S reads its text into the
    // search and ZeigeSortierung turns it into the header's sort indicator.
    combo3_ = new QComboBox(seite);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setEditable(true);
    combo3_->setAccessibleName(QStringLiteral("Sortierung"));
    combo3_->hide();

    list3_ = new QListWidget(seite);
    list3_->setObjectName(QStringLiteral("List3"));
    list3_->setAccessibleName(QStringLiteral("Warengruppe"));
    KuerzeEintraege(list3_);
    list3_->setFixedWidth(210);
    // The articles of the group the list shows chosen, however it got there (a click, the keys, type-ahead,
    // Tab into the list); with none chosen, all groups.
    FolgeListenwahl(list3_, this, [this](int) {
        // Clearing or refilling the list moves its current row; list3Fuellen_ is set during those
        // fills so they trigger no search.
        if (!list3Fuellen_) List3_Click();
    });

    listView1_ = new Auswahlliste(seite);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Artikel"));
    modell_ = new Artikelauswahlmodell(listView1_);
    listView1_->setModel(modell_);
    // A header click changes the sort order (see Spaltenkopf_Click) rather than sorting through
    // the view.
    connect(listView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { Spaltenkopf_Click(spalte); });
    // The answer is the article of the row the list shows chosen (a click, the keys, type-ahead, Tab into the
    // list); a list searched, filtered or sorted anew has none. Enter and a double-click answer it and close.
    FolgeListenwahl(
        listView1_, this, [this](int zeile) { ListView1_Click(zeile); },
        [this](int zeile) { ListView1_DblClick(zeile); });
    connect(listView1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ZeigeMenue(p); });

    grenzhinweis_ = NeuerListengrenzhinweis(seite);

    command1_ = Auswahlknopf(QStringLiteral("Schnelltasten"), "Command1", seite);
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    command9_ = Auswahlknopf(QStringLiteral("&Ok"), "Command9", seite);
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    command4_ = Auswahlknopf(QStringLiteral("&Abbrechen"), "Command4", seite);
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });

    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(text1_, 1);
    suchzeile->addWidget(command17_);
    suchzeile->addSpacing(16);
    suchzeile->addWidget(check1_);
    suchzeile->addSpacing(8);
    suchzeile->addWidget(check2_);
    suchzeile->addWidget(combo3_);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(list3_);
    mitte->addWidget(listView1_, 1);

    auto* unten = new QHBoxLayout;
    unten->addWidget(command1_);
    unten->addStretch(1);
    unten->addWidget(command9_);
    unten->addWidget(command4_);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->addLayout(suchzeile);
    l->addLayout(mitte, 1);
    l->addWidget(grenzhinweis_);
    l->addLayout(unten);
    return seite;
}

QFrame* Zavevoz_ArtikelS::baueSchnelltasten() {
    // The quick keys sit in a grid of 8 columns, filled row by row: key 10 goes to row 1, column
    // 2.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* raster = new QGridLayout;
    raster->setSpacing(6);
    constexpr int Spalten = 8;
    for (int i = 0; i < Schnelltasten; ++i) {
        auto* t = new QToolButton(frame);
        t->setObjectName(QStringLiteral("Command2(%1)").arg(i));
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setIconSize(QSize(72, 72));
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        t->setMinimumSize(104, 104);
        t->setStyleSheet(
            QStringLiteral("QToolButton { background-color: #ffffff; border: 1px solid #a9b4c2; "
                           "border-radius: 4px; padding: 2px; } QToolButton:hover { border-color: #24456e; }"
                           " QToolButton:pressed { background-color: #dde6f2; }"));
        connect(t, &QToolButton::clicked, this, [this, i] { Command2_Click(i); });
        command2_[std::size_t(i)] = t;
        // Keys keep their place when others are hidden.
        raster->addWidget(t, i / Spalten, i % Spalten);
    }
    for (int s = 0; s < Spalten; ++s) raster->setColumnStretch(s, 1);
    for (int r = 0; r < Schnelltasten / Spalten; ++r) raster->setRowStretch(r, 1);
    auto* rasterflaeche = new QWidget(frame);
    rasterflaeche->setLayout(raster);
    for (QToolButton* t : command2_) {
        QSizePolicy tp = t->sizePolicy();
        tp.setRetainSizeWhenHidden(true);
        t->setSizePolicy(tp);
    }

    command5_ = Auswahlknopf(QStringLiteral("Manuelle Suche"), "Command5", frame);
    connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
    command6_ = Auswahlknopf(QStringLiteral("Abbrechen"), "Command6", frame);
    // "Abbrechen" on this page takes the same path as on the search page, so the answer is cleared
    // there too.
    connect(command6_, &QPushButton::clicked, this, [this] { Command4_Click(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(command5_);
    unten->addStretch(1);
    unten->addWidget(command6_);

    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(rasterflaeche, 1);
    l->addLayout(unten);
    return frame;
}

int Zavevoz_ArtikelS::exec() {
    // The search state is reset and the list loaded before the modal loop begins.
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_ArtikelS::done(int ergebnis) {
    // An accepted answer whose article has been deleted in the meantime keeps the dialog open;
    // antwortGeloescht has already reloaded the list.
    if (ergebnis == QDialog::Accepted && antwortGeloescht()) return;
    // Also runs on reject, but reject has cleared the number by then, so nothing is loaded.
    LadeAntwortGanz();
    QDialog::done(ergebnis);
}

bool Zavevoz_ArtikelS::antwortGeloescht() {
    Programmzustand& z = zustand();
    const QString nummer = z.GewaehlteArtikelnummer;
    // With no answer, there is nothing to check.
    if (nummer.isEmpty()) return false;
    try {
        if (IstArtikelnummerVorhanden(nummer)) return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        // A database error counts as deleted, so the dialog stays open after the message instead
        // of closing on an article it could not verify.
        return true;
    }
    MeldeArtikelGeloescht(nummer);
    // The stale answer is dropped and the list searched again, so the deleted article's row
    // disappears.
    z.GewaehlteArtikelnummer.clear();
    gewaehltesElement_ = 0;
    Show_Artikel_S();
    return true;
}

void Zavevoz_ArtikelS::LadeAntwortGanz() {
    const Programmzustand& z = zustand();
    const QString& nummer = z.GewaehlteArtikelnummer;
    if (nummer.isEmpty()) return;
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    // The row chosen last; else (an answer from before the dialog, a list searched again since the choice)
    // the first row of that number.
    qint32 e = gewaehltesElement_ >= 1 && gewaehltesElement_ <= z.AnzahlArtikel &&
                       artikel[gewaehltesElement_].artikelnummer == nummer
                   ? gewaehltesElement_
                   : 0;
    for (qint32 i = 1; e == 0 && i <= z.AnzahlArtikel; ++i)
        if (artikel[i].artikelnummer == nummer) e = i;
    // A number that is not in the loaded rows loads nothing.
    if (e == 0) return;
    try {
        LadeArtikelGanz(e);
    } catch (const datenbank::Fehler& f) {
        // A failed load is reported, and the dialog still closes with the number as its answer.
        dialoge::meldung(QStringLiteral("Der Artikel konnte nicht geladen werden.\n") + f.meldung(),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch);
    }
}

void Zavevoz_ArtikelS::Form_Load() {
    const Programmzustand& z = zustand();
    text1_->clear();
    check1_->setChecked(false);
    // The stock-only filter starts from the program-wide setting at each opening.
    check2_->setChecked(z.NurLagerartikelZeigen == 1);
    combo3_->setEditText(QString());
    seiten_->setCurrentWidget(suchseite_);
    command1_->show();
    // Read once per opening; it decides whether the purchase columns are shown.
    ohneEinkauf_ = EinkaufspreiseAusgeblendet();
    {
        const QScopedValueRollback fuellen(list3Fuellen_, true);
        // The group list is emptied before the first search, so that search covers all groups; the
        // groups are listed afterwards.
        list3_->clear();
    }
    Show_Artikel_S();
    ZeigeWGListe_S();
    text1_->setFocus();
}

void Zavevoz_ArtikelS::Show_Artikel_S() {
    Programmzustand& z = zustand();
    // A stored sort column that maps to a field replaces the sort text; otherwise the current text
    // stays.
    if (const auto feld = artikelsuche::Sortierfeld(z.Sortierspalte)) combo3_->setEditText(*feld);

    artikelsuche::Suche suche;
    suche.text = text1_->text();
    // The group the list shows chosen.
    if (const int gruppe = GewaehlteZeile(list3_); gruppe > 0)
        suche.warengruppe = artikelsuche::WarengruppeAusEintrag(list3_->item(gruppe)->text());
    suche.fremdeZeigen = check1_->isChecked();
    suche.nurLagerartikel = check2_->isChecked();
    suche.sortierfeld = combo3_->currentText();
    suche.absteigend = z.SortierungAbsteigend == 1;

    const Sanduhr sanduhr;
    const Arbeitselementsicherung arbeitsartikel(z.GeladeneArtikel);
    // The model is emptied before GeladeneArtikel is refilled, so it never shows rows of an array
    // being rebuilt; the old element number becomes meaningless and is dropped with it.
    modell_->setzeZeilen({});
    gewaehltesElement_ = 0;
    // The main window's row limit is meant for its own list: the dialog lists every row it finds.
    const qint32 limit = std::exchange(z.ArtikelLadeLimit, 0);
    Listenumfang umfang;
    try {
        umfang = LadeArtikelauszug(artikelsuche::Filter(suche), artikelsuche::Listenspalten());
        // The limit is restored on both paths, so the main window keeps its own limit.
        zustand().ArtikelLadeLimit = limit;
    } catch (const datenbank::Fehler& f) {
        zustand().ArtikelLadeLimit = limit;
        // After a failed load the list shows no rows.
        z.AnzahlArtikel = 0;
        dialoge::meldung(QStringLiteral("Die Artikel konnten nicht geladen werden.\n") + f.meldung(),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch);
    }
    // The columns are set up after the load because they depend on ohneEinkauf_.
    listView1_->richteSpaltenEin(Artikelauswahlmodell::spalten(ohneEinkauf_));
    // Rows are grouped under goods-group headers only when the list is sorted by goods group.
    modell_->setzeZeilen(artikelsuche::Zeilen(combo3_->currentText() == Warengruppe));
    ZeigeListengrenze(grenzhinweis_, listengrenze::Artikelauswahl, umfang);
    ZeigeSortierung();
}

void Zavevoz_ArtikelS::ZeigeSortierung() {
    // Looks for the column whose header matches the sort field; with no match, the sort indicator
    // is hidden.
    const QString feld = combo3_->currentText();
    const QString beschriftung = feld == Warengruppe ? QStringLiteral("WG") : feld;
    QHeaderView* kopf = listView1_->header();
    for (int s = 0; s < modell_->columnCount(); ++s) {
        if (modell_->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == beschriftung) {
            kopf->setSortIndicatorShown(true);
            kopf->setSortIndicator(
                s, zustand().SortierungAbsteigend == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
    kopf->setSortIndicatorShown(false);
}

void Zavevoz_ArtikelS::ZeigeWGListe_S() {
    const QScopedValueRollback fuellen(list3Fuellen_, true);
    list3_->clear();
    // The groups offered depend on whether supplier articles are shown; refilling drops the chosen
    // group without starting a search.
    list3_->addItems(artikelsuche::Warengruppeneintraege(check1_->isChecked()));
    SetzeEintragstooltips(list3_);
}

void Zavevoz_ArtikelS::ListeSchnellTouchTasten() {
    Programmzustand& z = zustand();
    // The key settings are read again at every switch to this page, into the program state's key
    // arrays.
    for (int i = 0; i < Schnelltasten; ++i) {
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                        QStringLiteral("KasseTouchArtNr") + QString::number(i),
                        z.TouchTastenArtikelnummern[std::size_t(i)]);
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                        QStringLiteral("KasseTouchArtBez") + QString::number(i),
                        z.TouchTastenBezeichnungen[std::size_t(i)]);
    }
    for (int i = 0; i < Schnelltasten; ++i) {
        QToolButton* t = command2_[std::size_t(i)];
        const QString& nummer = z.TouchTastenArtikelnummern[std::size_t(i)];
        const QString& beschriftung = z.TouchTastenBezeichnungen[std::size_t(i)];
        t->setToolTip(beschriftung);
        t->setAccessibleName(beschriftung);
        // Captions are broken for a key 106 pixels wide, at most onto two lines.
        t->setText(tastentext(t->fontMetrics(), beschriftung, 106));
        // The icon is cleared first, so a key whose picture is missing does not keep an earlier
        // icon.
        t->setIcon(QIcon());
        if (nummer.isEmpty()) {
            // Keys without an article number are hidden but keep their grid cell.
            t->hide();
            continue;
        }
        const QPixmap bild =
            QPixmap::fromImage(dateileser::liesBild(Artikelbild(nummer, 1), nullptr, QSize(256, 256)));
        if (!bild.isNull()) t->setIcon(QIcon(bild));
        t->show();
    }
    seiten_->setCurrentWidget(frame1_);
    // The quick-key button is hidden while its page is showing; Command5_Click brings it back.
    command1_->hide();
}

void Zavevoz_ArtikelS::Text1_KeyUp(int taste) {
    if (taste == Qt::Key_Escape) {
        // Escape empties the search and lists every article again.
        text1_->clear();
        Show_Artikel_S();
    } else if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        Show_Artikel_S();
    }
}

void Zavevoz_ArtikelS::Command17_Click() {
    text1_->clear();
    {
        const QScopedValueRollback fuellen(list3Fuellen_, true);
        // Row 0 is chosen under the guard, so the list's choice tracking does not search;
        // List3_Click then runs exactly one search.
        if (list3_->count() > 0) list3_->setCurrentRow(0);
    }
    List3_Click();
}

void Zavevoz_ArtikelS::List3_Click() {
    Show_Artikel_S();
    text1_->setFocus();
}

void Zavevoz_ArtikelS::Check1_Click() {
    // The group list is refilled first because its entries depend on the check box; the refill
    // drops the chosen group, so the search covers all groups.
    ZeigeWGListe_S();
    Show_Artikel_S();
    text1_->setFocus();
}

void Zavevoz_ArtikelS::Spaltenkopf_Click(int spalte) {
    Programmzustand& z = zustand();
    // Every header click flips the direction, even on a new column: sorted descending by one
    // column, a click on another sorts that one ascending.
    z.SortierungAbsteigend = z.SortierungAbsteigend == 1 ? 0 : 1;
    // The header caption is stored; Show_Artikel_S maps it to a sort field through Sortierfeld.
    z.Sortierspalte = modell_->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
    Show_Artikel_S();
    text1_->setFocus();
}

void Zavevoz_ArtikelS::ListView1_Click(int zeile) {
    // The model gives 0 or less for rows that are not articles, such as group headers.
    const qint32 e = modell_->element(zeile);
    if (e <= 0) {
        // No article row chosen (none clicked, the list searched anew): no answer; the description stays.
        zustand().GewaehlteArtikelnummer.clear();
        gewaehltesElement_ = 0;
        return;
    }
    const ArtikelSatz& a = std::as_const(zustand().GeladeneArtikel)[e];
    zustand().GewaehlteArtikelnummer = a.artikelnummer;
    // The answer is taken from the loaded row, its element number kept so LadeAntwortGanz can skip
    // its search.
    zustand().GewaehlteArtikelbezeichnung = a.bezeichnung;
    gewaehltesElement_ = e;
}

void Zavevoz_ArtikelS::ListView1_DblClick(int zeile) {
    if (modell_->element(zeile) <= 0) return;  // a group header row
    ListView1_Click(zeile);
    accept();
}

void Zavevoz_ArtikelS::waehleArtikel(const QString& nummer) {
    if (nummer.isEmpty()) return;
    // The first row with that number is chosen; a number that is no longer listed leaves no row
    // chosen.
    for (int r = 0; r < modell_->rowCount(); ++r) {
        const qint32 e = modell_->element(r);
        if (e > 0 && std::as_const(zustand().GeladeneArtikel)[e].artikelnummer == nummer)
            return Listenwahl::von(listView1_)->waehle(r);
    }
}

void Zavevoz_ArtikelS::ZeigeMenue(const QPoint& stelle) {
    // Opened from the article editor, the dialog cannot open the editor again.
    const bool editorFrei = !Zavevoz_Artikelform::istOffen();
    artikelNeu_->setEnabled(editorFrei);
    // Editing also needs an article row to be chosen, not a group header.
    artikelBearbeiten_->setEnabled(editorFrei && modell_->element(GewaehlteZeile(listView1_)) > 0);
    artikelMen_->popup(listView1_->viewport()->mapToGlobal(stelle));
}

void Zavevoz_ArtikelS::ArtikelNeu() {
    if (Zavevoz_Artikelform::istOffen())
        return dialoge::meldeFensterOffen(QStringLiteral("Artikel bearbeiten"));
    Programmzustand& z = zustand();
    // DatensatzBearbeiten is saved and restored around the editor, because the editor's contract
    // reads it: 0 means a new article.
    z.DatensatzBearbeitenGesichert = z.DatensatzBearbeiten;
    z.DatensatzBearbeiten = 0;
    z.GewaehlteArtikelnummer.clear();
    OeffneArtikelform()();
    zustand().DatensatzBearbeiten = zustand().DatensatzBearbeitenGesichert;
    // Searched again so a saved new article shows up in the list.
    Show_Artikel_S();
}

void Zavevoz_ArtikelS::ArtikelBearbeiten() {
    if (Zavevoz_Artikelform::istOffen())
        return dialoge::meldeFensterOffen(QStringLiteral("Artikel bearbeiten"));
    Programmzustand& z = zustand();
    // The article of the row the list shows chosen; none chosen: nothing to edit.
    ListView1_Click(GewaehlteZeile(listView1_));
    // Nothing chosen: the editor is not opened, and DatensatzBearbeiten stays unchanged.
    if (z.GewaehlteArtikelnummer.isEmpty()) return;
    const QString nummer = z.GewaehlteArtikelnummer;
    z.DatensatzBearbeitenGesichert = z.DatensatzBearbeiten;
    z.DatensatzBearbeiten = 1;
    OeffneArtikelform()();
    zustand().DatensatzBearbeiten = zustand().DatensatzBearbeitenGesichert;
    Show_Artikel_S();
    // The edited article stays the row chosen.
    waehleArtikel(nummer);
}

void Zavevoz_ArtikelS::Command1_Click() {
    ListeSchnellTouchTasten();
}

void Zavevoz_ArtikelS::Command5_Click() {
    seiten_->setCurrentWidget(suchseite_);
    command1_->show();
    text1_->setFocus();
}

void Zavevoz_ArtikelS::Command9_Click() {
    // The row chosen at the moment is the answer; with none chosen, the dialog accepts an empty
    // answer, and done passes it without a check.
    ListView1_Click(GewaehlteZeile(listView1_));
    accept();
}

void Zavevoz_ArtikelS::Command4_Click() {
    reject();
}

void Zavevoz_ArtikelS::reject() {
    // No row clicked, reached with the keys or picked before is handed back.
    zustand().GewaehlteArtikelnummer.clear();
    QDialog::reject();
}

void Zavevoz_ArtikelS::Command2_Click(int taste) {
    Programmzustand& z = zustand();
    const QString nummer = z.TouchTastenArtikelnummern[std::size_t(taste)];
    const auto& artikel = std::as_const(z.GeladeneArtikel);
    // Only the rows loaded by the last search are checked, and the first match is used.
    for (int i = 1; i <= z.AnzahlArtikel; ++i) {
        if (artikel[i].artikelnummer == nummer) {
            z.GewaehlteArtikelnummer = nummer;
            // The description comes from the key's caption, not from the article row.
            z.GewaehlteArtikelbezeichnung = z.TouchTastenBezeichnungen[std::size_t(taste)];
            gewaehltesElement_ = i;
            return accept();
        }
    }
    // The key's article is not in the list (a supplier article while they are not shown, one deleted since):
    // the dialog answers empty, never with the row chosen before.
    reject();
}
