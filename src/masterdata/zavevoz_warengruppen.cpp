#include "masterdata/zavevoz_warengruppen.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/abbruchstand.h"
#include "core/datensaetze.h"
#include "core/eingabeabschluss.h"
#include "core/eingaberegel.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/textfeld.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/datenbankdateien.h"
#include "datastore/warengruppen.h"
#include "masterdata/warengruppenliste.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

QPointer<Zavevoz_Warengruppen>& geteiltesWarengruppenfenster() {
    static QPointer<Zavevoz_Warengruppen> fenster;
    return fenster;
}

const QColor Hellrot(0xff, 0x80, 0x80);  // &H8080FF

class Gruppeninhalt : public Listeninhalt {
  public:
    explicit Gruppeninhalt(std::vector<warengruppen::Zeile> zeilen) : zeilen_(std::move(zeilen)) {}
    const std::vector<Listenspalte>& spalten() const override {
        static const std::vector<Listenspalte> s{
            {QStringLiteral("ID"), 1},
            {QStringLiteral("Kürzel"), 1000},
            {QStringLiteral("Warengruppenbezeichnung"), 4780, Qt::AlignLeft, true},
            {QStringLiteral("MwSt."), 1000, Qt::AlignRight},
        };
        return s;
    }
    int zeilen() const override { return int(zeilen_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        const warengruppen::Zeile& z = zeilen_[std::size_t(zeile)];
        Listenzelle c;
        switch (spalte) {
            case 0:
                c.text = QString::number(z.id);
                break;
            case 1:
                c.text = z.kuerzel;
                break;
            case 2:
                c.text = z.bezeichnung;
                break;
            default:
                c.text = z.mwst;
                break;
        }
        return c;
    }

  private:
    std::vector<warengruppen::Zeile> zeilen_;
};

}  // namespace

Zavevoz_Warengruppen* Zavevoz_Warengruppen::instanz() {
    if (!geteiltesWarengruppenfenster()) geteiltesWarengruppenfenster() = new Zavevoz_Warengruppen();
    return geteiltesWarengruppenfenster();
}

void Zavevoz_Warengruppen::entlade() {
    delete geteiltesWarengruppenfenster().data();
    geteiltesWarengruppenfenster() = nullptr;
}

void Zavevoz_Warengruppen::Oeffne() {
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Warengruppen bearbeiten"));
    instanz()->exec();
    entlade();
}

bool Zavevoz_Warengruppen::istOffen() {
    return geteiltesWarengruppenfenster() && geteiltesWarengruppenfenster()->isVisible();
}

Zavevoz_Warengruppen::Zavevoz_Warengruppen(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Warengruppen"));
    setWindowTitle(QStringLiteral("Warengruppen bearbeiten"));
    setModal(true);

    auto* frame =
        new QGroupBox(QStringLiteral("Definieren Sie hier die Warengruppen (Kürzel max. 4 Zeichen)"), this);
    frame->setObjectName(QStringLiteral("Frame1"));

    auto* warnung = new QLabel(
        QStringLiteral(
            "Achtung! EinKürzel darf nie in einem anderem Kürzel enthalten sein. Bitte wählen Sie immer "
            "unterschiedliche, wenn möglich 4-stellige Warengruppenkürzel. Ist das Eingabefeld rot, so "
            "ändern Sie das Warengruppenkürzel bitte!"),
        frame);
    warnung->setObjectName(QStringLiteral("Label4"));
    warnung->setWordWrap(true);
    warnung->setStyleSheet(QStringLiteral("color: #a11a12;"));

    listView1_ = new Listenfeld(frame);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Warengruppen"));
    listView1_->setMinimumHeight(260);
    listView1_->setToolTip(
        QStringLiteral("Eine neue Warengruppe legen Sie in der leeren Zeile am Ende der Liste an."));

    text1_ = new QLineEdit(frame);
    text1_->setObjectName(QStringLiteral("Text1"));
    // The code is at most four characters (the article's group box takes it back from its first four), the
    // name 254: a longer text is named, never cut.
    SetzeTextlaenge(text1_, warengruppen::Kuerzellaenge);
    text1_->setFixedWidth(70);
    text1_->setAutoFillBackground(true);
    text2_ = new QLineEdit(frame);
    text2_->setObjectName(QStringLiteral("Text2"));
    SetzeTextlaenge(text2_, warengruppen::Namenslaenge);
    text3_ = new QLineEdit(frame);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setFixedWidth(60);
    text3_->setAlignment(Qt::AlignRight);
    SetzeZahlbereich(text3_, Steuersatzbereich());
    auto* label1 = new QLabel(QStringLiteral("Kürzel"), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(text1_);
    auto* label2 = new QLabel(QStringLiteral("Warengruppenbezeichnung"), frame);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(text2_);
    auto* label3 = new QLabel(QStringLiteral("MwSt. %"), frame);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setBuddy(text3_);
    // Each edit of a box changes the group at once (a key that types nothing changes nothing).
    BeiEingabe(text1_, [this] { Text1_KeyUp(); });
    BeiEingabe(text2_, [this] { Text2_KeyUp(); });
    BeiEingabe(text3_, [this] { Text3_KeyUp(); });
    // Left with a text that is not the stored rate (a "-" or "7," typed and left standing): told when it is
    // no rate, and the box shows the rate again.
    connect(text3_, &QLineEdit::editingFinished, this, [this] { Text3_Verlassen(); });
    // Every way out but the save puts the groups back as loaded.
    new Abbruchwaechter(this, stand_);

    auto* felder = new QGridLayout;
    felder->setHorizontalSpacing(8);
    felder->addWidget(label1, 0, 0);
    felder->addWidget(label2, 0, 1);
    felder->addWidget(label3, 0, 2);
    felder->addWidget(text1_, 1, 0);
    felder->addWidget(text2_, 1, 1);
    felder->addWidget(text3_, 1, 2);
    felder->setColumnStretch(1, 1);

    auto* hinweis =
        new QLabel(QStringLiteral("Wird am Ende der Warengruppenbezeichnung ein * gemacht, dann wird diese "
                                  "Warengruppe im Online Shop nicht angezeigt."),
                   frame);
    hinweis->setObjectName(QStringLiteral("Label5"));
    hinweis->setWordWrap(true);

    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(warnung);
    fl->addWidget(listView1_, 1);
    fl->addLayout(felder);
    fl->addWidget(hinweis);

    command1_ = new QPushButton(QStringLiteral("Eintrag löschen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command3_ = new QPushButton(QStringLiteral("Speichern und  Schließen"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* k : {command1_, command3_}) {
        k->setAutoDefault(false);
        k->setMinimumWidth(150);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(command1_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(command3_);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    l->addWidget(frame, 1);
    l->addLayout(knoepfe);

    // The boxes show the group of the row the list shows chosen, however it got there (a click, the keys,
    // type-ahead); a click and Enter also put the focus into the code box.
    FolgeListenwahl(
        listView1_, this,
        [this](int zeile) {
            if (!neuaufbau_) waehleGruppe(zeile, false);
        },
        [this](int zeile) { ListView1_Click(zeile); });
    connect(Listenwahl::von(listView1_), &Listenwahl::angeklickt, this,
            [this](int zeile) { ListView1_Click(zeile); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Escape and the close box with a group typed or deleted and not saved ask.
    new Schliessregel(this, [this] {
        Command3_Click();
        return !isVisible();
    });

    resize(620, 560);
}

int Zavevoz_Warengruppen::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Warengruppen::Form_Load() {
    Programmzustand& z = zustand();
    // The shared index may still point at a row of the settings window.
    z.GewaehlterListenindex = 0;
    try {
        LadeWarengruppen();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
    }
    stand_.vergiss();
    stand_.merke(z.GeladeneWarengruppen);
    for (QLineEdit* feld : {text1_, text2_, text3_}) feld->clear();
    zeigeKonflikt(false);
    setzeBoxenAktiv(false);
    WGListReload();
    waehleNeueGruppe();
}

void Zavevoz_Warengruppen::waehleNeueGruppe() {
    // The row for a new group is chosen, so the boxes take a new group at once.
    const int letzte = listView1_->zeilen() - 1;
    if (letzte < 0 || !listView1_->text(letzte, 1).isEmpty()) return;
    listView1_->waehleZeile(letzte);
    ListView1_Click(letzte);
}

void Zavevoz_Warengruppen::WGListReload() {
    // The rebuild is the program's: the boxes keep what is typed in them, and the row being edited is chosen
    // again.
    neuaufbau_ = true;
    listView1_->setzeSchrift(zustand().ListenSchriftart, zustand().ListenSchriftgroesse);
    listView1_->setzeInhalt(std::make_shared<Gruppeninhalt>(warengruppen::Zeilen()));
    const qint32 gewaehlt = zustand().GewaehlterListenindex;
    for (int zeile = 0; gewaehlt != 0 && zeile < listView1_->zeilen(); ++zeile) {
        if (listView1_->text(zeile).toInt() == gewaehlt) {
            listView1_->waehleZeile(zeile);
            break;
        }
    }
    neuaufbau_ = false;
}

void Zavevoz_Warengruppen::setzeBoxenAktiv(bool aktiv) {
    for (QLineEdit* feld : {text1_, text2_, text3_}) feld->setEnabled(aktiv);
}

void Zavevoz_Warengruppen::zeigeKonflikt(bool konflikt) {
    QPalette p = text1_->palette();
    p.setColor(QPalette::Base, konflikt ? Hellrot : QColor(Qt::white));
    text1_->setPalette(p);
}

void Zavevoz_Warengruppen::ListView1_Click(int zeile) {
    waehleGruppe(zeile, true);
}

void Zavevoz_Warengruppen::waehleGruppe(int zeile, bool fokus) {
    if (zeile < 0 || zeile >= listView1_->zeilen()) {
        // No row chosen (its mark taken away): no group is edited, "Eintrag löschen" finds none.
        zustand().GewaehlterListenindex = 0;
        for (QLineEdit* feld : {text1_, text2_, text3_}) feld->clear();
        zeigeKonflikt(false);
        setzeBoxenAktiv(false);
        return;
    }
    setzeBoxenAktiv(true);
    zustand().GewaehlterListenindex = listView1_->text(zeile).toInt();
    text1_->setText(listView1_->text(zeile, 1));
    text2_->setText(listView1_->text(zeile, 2));
    text3_->setText(listView1_->text(zeile, 3));
    if (!fokus) return;
    text1_->setFocus();
    text1_->setCursorPosition(int(text1_->text().size()));
}

void Zavevoz_Warengruppen::Text1_KeyUp() {
    const int i = zustand().GewaehlterListenindex;
    if (i < 1) return;
    if (!NimmTextfeldEingabe(text1_, std::as_const(zustand().GeladeneWarengruppen)[i].kuerzel)) return;
    zustand().GeladeneWarengruppen[i].kuerzel = text1_->text();
    WGListReload();
    zeigeKonflikt(warengruppen::IstKonflikt(i, text1_->text()));
}

void Zavevoz_Warengruppen::Text2_KeyUp() {
    const int i = zustand().GewaehlterListenindex;
    if (i < 1) return;
    if (!NimmTextfeldEingabe(text2_, std::as_const(zustand().GeladeneWarengruppen)[i].bezeichnung)) return;
    zustand().GeladeneWarengruppen[i].bezeichnung = text2_->text();
    WGListReload();
}

void Zavevoz_Warengruppen::Text3_KeyUp() {
    const int i = zustand().GewaehlterListenindex;
    if (i < 1) return;
    const QString getippt = text3_->text();
    if (const std::optional<double> mwst = ZahlfeldWert(text3_)) {
        zustand().GeladeneWarengruppen[i].mwst = *mwst;
    } else if (DeutscheZahl(getippt) || !KannZahlWerden(getippt)) {
        // A rate outside 0 to 100 (or with more than two decimals), or a text that cannot become a rate by
        // typing on: the box is named with what it takes and shows the stored rate again.
        text3_->setText(std::as_const(zustand().GeladeneWarengruppen)[i].mwst.zeige(
            [](double m) { return ZahlAlsEingabe(m); }));
        MeldeZahlfeld(text3_, getippt);
    }
    WGListReload();
}

void Zavevoz_Warengruppen::Text3_Verlassen() {
    const int i = zustand().GewaehlterListenindex;
    // Only a box the user edited (the program's texts stand as they are); an emptied one shows the rate.
    if (i < 1 || !text3_->isModified()) return;
    text3_->setModified(false);
    // A rate stored as a word stays while the box shows it.
    const GespeicherteZahl mwst = std::as_const(zustand().GeladeneWarengruppen)[i].mwst;
    const QString getippt = text3_->text();
    if (mwst.istWort() ? getippt == mwst.wort() : ZahlfeldWert(text3_) == mwst.zahl()) return;
    text3_->setText(mwst.zeige([](double m) { return ZahlAlsEingabe(m); }));
    if (!getippt.trimmed().isEmpty()) MeldeZahlfeld(text3_, getippt);
}

void Zavevoz_Warengruppen::Command1_Click() {
    Programmzustand& z = zustand();
    // The group of the row the list shows chosen, which the boxes show.
    const int zeile = GewaehlteZeile(listView1_);
    if (zeile < 0) return;
    z.GewaehlterListenindex = listView1_->text(zeile).toInt();
    const int i = z.GewaehlterListenindex;
    if (i < 1) return;
    const WarengruppeSatz& g = std::as_const(z.GeladeneWarengruppen)[i];
    if (g.kuerzel.isEmpty() && g.bezeichnung.isEmpty()) return;  // the empty row: nothing to delete
    if (dialoge::meldung(QStringLiteral("Soll die Warengruppe '") + g.kuerzel + u' ' + g.bezeichnung +
                             QStringLiteral("' wirklich gelöscht werden?"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Kritisch,
                         QStringLiteral("Warengruppe löschen")) == dialoge::Antwort::Nein)
        return;
    warengruppen::Loesche(i);
    if (Schliessregel* regel = Schliessregel::von(this)) regel->geaendert();
    for (QLineEdit* feld : {text1_, text2_, text3_}) feld->clear();
    zeigeKonflikt(false);
    z.GewaehlterListenindex = 0;
    WGListReload();
    setzeBoxenAktiv(false);
    waehleNeueGruppe();
}

void Zavevoz_Warengruppen::Command3_Click() {
    warengruppen::Trimme();
    // A group with a code but without a name would be dropped by the save without a word.
    const QStringList ohneName = warengruppen::OhneBezeichnung();
    if (!ohneName.isEmpty()) {
        WGListReload();
        dialoge::meldung(
            QStringLiteral("Die Warengruppe '") + ohneName.first() +
                QStringLiteral("' hat keine Bezeichnung und würde nicht gespeichert.\nBitte geben Sie "
                               "eine Bezeichnung ein oder löschen Sie den Eintrag."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Warengruppen"));
        return;
    }
    try {
        SpeichereWarengruppen();
    } catch (const Abgleichkonflikt& k) {
        // The groups as stored now on "Ja"; the window keeps what was typed on "Nein".
        if (FrageNeuLaden(k, this)) Form_Load();
        return;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    stand_.vergiss();
    accept();
}
