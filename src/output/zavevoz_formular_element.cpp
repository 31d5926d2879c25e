// The designer window: the element fields (choosing, kind switch, font, marks, colour, "x", "Bild wählen",
// ticking and "Speichern").
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <array>

#include "core/dateiwege.h"
#include "core/eingabeabschluss.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/steuerelemente.h"
#include "core/textfeld.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "output/ausgabehilfen.h"
#include "output/formulardatei.h"
#include "output/formulardesigner.h"
#include "output/formularelementliste.h"
#include "output/zavevoz_formular.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/farbfeld.h"

namespace {

// Indexes GeladeneFormularelemente by the element number itself, without a range check, so every
// caller here first keeps nummer within 1 to 100. Changes made through the returned reference stay
// in memory until Speichern writes them to the file.
FormularelementSatz& formularelement(int nummer) {
    return zustand().GeladeneFormularelemente[static_cast<std::size_t>(nummer)];
}

// A font the platform has, or one it stands in for by a font of its own (Arial → Liberation Sans); a name
// that ends in the general fallback font is refused.
bool schriftBekannt(const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    if (QFontDatabase::hasFamily(name)) return true;
    // A made-up family name that no platform has resolves to the general fallback font. It is
    // looked up once, because it is static, and any name that resolves to that same family counts
    // as unknown. Blank names were refused before any font lookup.
    static const QString ersatz = QFontInfo(QFont(QStringLiteral("Zavevoz-keine-Schrift"))).family();
    return QFontInfo(QFont(name)).family() != ersatz;
}

// The swatch, the colour picker's start value and the test print all go through druck::OleFarbe,
// so they agree on one stored colour value.
QColor alsFarbe(qint32 ole) {
    return druck::OleFarbe(ole);
}

}  // namespace

// Builds the element controls inside frame3_, which must already exist; positions are in twips
// through ausgabe::rechteck. text8_, combo5_ and command9_ share the row at 945 twips, and
// setzeArt decides which of them shows. Only the kind box, font box, swatch, "x", "Bild wählen"
// and "Speichern" act at once; the page rule and alignment boxes are only read at the save.
void Zavevoz_Formular::baueElementteil() {
    QWidget* f = frame3_;
    combo2_ = new Kombinationsfeld(f);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setGeometry(ausgabe::rechteck(1440, 300, 1500, 345));
    ausgabe::beschriftung(QStringLiteral("Art des Feldes:"), f, ausgabe::rechteck(105, 300, 1335, 345),
                          combo2_);
    connect(combo2_, &Kombinationsfeld::geklickt, this, [this] { Art_Click(); });

    combo6_ = new Kombinationsfeld(f);
    combo6_->setObjectName(QStringLiteral("Combo6"));
    combo6_->setGeometry(ausgabe::rechteck(3780, 300, 2100, 345));
    combo6_->setToolTip(QStringLiteral("Auf welchen Seiten soll das Element angezeigt werden"));
    ausgabe::beschriftung(QStringLiteral("Seiten:"), f, ausgabe::rechteck(3060, 300, 720, 345), combo6_);

    text8_ = new QLineEdit(f);
    text8_->setObjectName(QStringLiteral("Text8"));
    text8_->setGeometry(ausgabe::rechteck(120, 945, 4335, 345));
    // The box shows an element's whole text; the file takes a text of FormularTextBytes, checked at the save.
    SetzeTextlaenge(text8_, int(FormularTextBytes));
    ausgabe::beschriftung(QStringLiteral("Inhalt (Text, Variable oder Dateipfad):"), f,
                          ausgabe::rechteck(120, 690, 4335, 255), text8_);
    combo5_ = new Kombinationsfeld(f);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    // The variable box lies over the content box; setzeArt keeps only one of the two visible.
    combo5_->setGeometry(ausgabe::rechteck(120, 945, 4355, 345));
    combo5_->setAccessibleName(QStringLiteral("Variable"));
    combo5_->setMaxVisibleItems(20);
    combo5_->hide();
    command9_ = new QPushButton(QString::fromUtf16(u"Bild wählen"), f);
    command9_->setObjectName(QStringLiteral("Command9"));
    command9_->setAutoDefault(false);
    command9_->setGeometry(ausgabe::rechteck(3195, 945, 1260, 345));
    command9_->hide();
    connect(command9_, &QPushButton::clicked, this, [this] { BildWaehlen_Click(); });

    combo7_ = new Kombinationsfeld(f);
    combo7_->setObjectName(QStringLiteral("Combo7"));
    combo7_->setGeometry(ausgabe::rechteck(4575, 945, 1305, 345));
    combo7_->setToolTip(QStringLiteral("Wählen Sie die Textausrichtung"));
    ausgabe::beschriftung(QStringLiteral("Ausrichtung:"), f, ausgabe::rechteck(4575, 690, 1305, 255),
                          combo7_);

    // Every position and size box sits on the 1650 twips row and is limited to Koordinatenbereich.
    // Speichern_Click checks the text again with ZahlfeldWert, because the box can still hold text
    // outside that range.
    const auto zahlbox = [&](const char* name, int x, int breite, const QString& tipp) {
        auto* t = new QLineEdit(f);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(ausgabe::rechteck(x, 1650, breite, 345));
        t->setToolTip(tipp);
        t->setAccessibleName(tipp);
        SetzeZahlbereich(t, Koordinatenbereich());
        return t;
    };
    text2_ = zahlbox("Text2", 120, 720, QStringLiteral("X-Koordinate vom linken Rand in cm"));
    text3_ = zahlbox("Text3", 900, 720, QStringLiteral("Y-Koordinate vom oberen Rand in cm"));
    text4_ = zahlbox("Text4", 1980, 720,
                     QStringLiteral("X-Koordinate der rechten unteren Ecke der Textbox (optional)"));
    text5_ = zahlbox("Text5", 2760, 720,
                     QStringLiteral("Y-Koordinate der rechten unteren Ecke der Textbox (optional)"));
    auto* bis = new QLabel(QStringLiteral("bis"), f);
    bis->setAlignment(Qt::AlignCenter);
    bis->setGeometry(ausgabe::rechteck(1620, 1650, 360, 345));
    command7_ = new QPushButton(QStringLiteral("x"), f);
    command7_->setObjectName(QStringLiteral("Command7"));
    command7_->setAutoDefault(false);
    command7_->setGeometry(ausgabe::rechteck(3540, 1650, 345, 345));
    command7_->setToolTip(
        QStringLiteral("Löscht die absoluten X1 und Y1 Koordinaten und die Breite und Höhe "
                       "(löst eine fixe Textbox auf)"));
    command7_->setAccessibleName(QStringLiteral("Box auflösen"));
    connect(command7_, &QPushButton::clicked, this, [this] { BoxLoeschen_Click(); });
    ausgabe::beschriftung(QStringLiteral("Absolute Position in cm (x/y bis x1/y1):"), f,
                          ausgabe::rechteck(120, 1395, 3900, 255), text2_);
    text6_ = zahlbox("Text6", 4020, 900, QStringLiteral("Breite der Box in cm"));
    text7_ = zahlbox("Text7", 4980, 900, QStringLiteral("Höhe der Box in cm"));
    ausgabe::beschriftung(QString::fromUtf16(u"Boxgrösse in cm:"), f,
                          ausgabe::rechteck(4020, 1395, 1860, 255), text6_);

    combo3_ = new Kombinationsfeld(f);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setAccessibleName(QStringLiteral("Schriftart"));
    combo3_->setGeometry(ausgabe::rechteck(120, 2355, 2700, 345));
    connect(combo3_, &Kombinationsfeld::geklickt, this, [this] { Schrift_Click(); });
    label17_ = ausgabe::beschriftung(QStringLiteral("Schriftart:"), f,
                                     ausgabe::rechteck(120, 2070, 2700, 285), combo3_);
    label17_->setObjectName(QStringLiteral("Label17"));

    combo4_ = new Kombinationsfeld(f);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->setAccessibleName(QStringLiteral("Schriftgröße"));
    SetzeZahlbereich(combo4_, Schriftgroessenbereich());
    combo4_->setGeometry(ausgabe::rechteck(2940, 2355, 780, 345));
    ausgabe::beschriftung(QString::fromUtf16(u"Grösse, Aussehen, Farbe:"), f,
                          ausgabe::rechteck(2940, 2070, 2940, 285), combo4_);

    // The checked state of these buttons is the style itself: it is read back through isChecked
    // and combined by Schriftstilwert at the save.
    const auto marke = [&](const char* name, const QString& text, int x, const QString& wort) {
        auto* m = new QToolButton(f);
        m->setObjectName(QString::fromLatin1(name));
        m->setText(text);
        m->setCheckable(true);
        m->setAutoRaise(true);
        m->setGeometry(ausgabe::rechteck(x, 2355, 345, 345));
        m->setAccessibleName(wort);
        m->setToolTip(wort);
        return m;
    };
    label10_ = marke("Label10", QStringLiteral("b"), 3810, QStringLiteral("Fett"));
    QFont fett = label10_->font();
    fett.setBold(true);
    label10_->setFont(fett);
    label7_ = marke("Label7(12)", QStringLiteral("i"), 4215, QStringLiteral("Kursiv"));
    QFont kursiv = label7_->font();
    kursiv.setItalic(true);
    label7_->setFont(kursiv);

    label8_ = new dialoge::Farbfeld(f);
    label8_->setObjectName(QStringLiteral("Label8"));
    label8_->setGeometry(ausgabe::rechteck(4650, 2385, 1230, 285));
    label8_->setAccessibleName(QStringLiteral("Farbe"));
    label8_->setToolTip(QStringLiteral("Farbe wählen"));
    connect(label8_, &QToolButton::clicked, this, [this] { Farbe_Click(); });

    command8_ = new QPushButton(QStringLiteral("&Speichern"), f);
    command8_->setObjectName(QStringLiteral("Command8"));
    command8_->setAutoDefault(false);
    command8_->setGeometry(ausgabe::rechteck(120, 2835, 1500, 390));
    connect(command8_, &QPushButton::clicked, this, [this] { Speichern_Click(); });

    check1_ = new QCheckBox(QStringLiteral("Objekthilfsrahmen anzeigen"), f);
    check1_->setObjectName(QStringLiteral("Check1(12)"));
    check1_->setGeometry(ausgabe::rechteck(1800, 2865, 4080, 330));
    check1_->setToolTip(
        QStringLiteral("Zeigt im Formular Designer leichte Rahmen um alle Textfelder und Elemente "
                       "- zur Orientation"));
    // The guide frames are a shared display setting (1 or 0), not part of the template. The
    // preview is redrawn at once, so the frames appear or vanish without a save.
    connect(check1_, &QCheckBox::toggled, this, [this](bool an) {
        zustand().Objekthilfsrahmen = an ? 1 : 0;
        Testdruck();
    });

    // Called last, so every control it clears and disables already exists; the element part starts
    // empty and disabled.
    keinElement();
}

void Zavevoz_Formular::keinElement() {
    // 0 lies outside 1 to 100, so Speichern_Click returns false and Farbe_Click starts from farbe_
    // instead of an element.
    zustand().AktuellesFormularelement = 0;
    // The boxes show no element: nothing of them is to be stored.
    if (Schliessregel* regel = Schliessregel::von(this)) regel->gespeichert();
    for (QLineEdit* t : {text8_, text2_, text3_, text4_, text5_, text6_, text7_}) t->clear();
    for (Kombinationsfeld* c : {combo2_, combo3_, combo4_, combo5_, combo6_, combo7_})
        c->setzeText(QString());
    label10_->setChecked(false);
    label7_->setChecked(false);
    setzeFarbe(0);
    label17_->setText(QStringLiteral("Schriftart:"));
    // Shows the full-width text box and hides the picture button and the variable box. setzeArt
    // also writes the name of kind 0 into the kind box, which the next line clears again so that
    // no kind shows.
    setzeArt(0);
    combo2_->setzeText(QString());
    // The boxes are filled first and disabled last, so "Speichern", "x" and the swatch cannot act
    // without a chosen element.
    for (QWidget* w : std::initializer_list<QWidget*>{
             combo2_, combo3_, combo4_, combo5_, combo6_, combo7_, text8_, text2_, text3_, text4_, text5_,
             text6_, text7_, command7_, command8_, label10_, label7_, label8_, command9_})
        w->setEnabled(false);
}

// Kinds 0 and 3 show the text box at full width. Kind 1 narrows it to 3015 twips, so it ends at
// 3135 and the "Bild wählen" button fits at 3195. Kind 2 swaps the text box for the variable box.
// Any other value returns before the kind box is touched.
void Zavevoz_Formular::setzeArt(int art) {
    switch (art) {
        case 0:
        case 3:
            text8_->show();
            text8_->resize(TwipsZuPixel(4335), text8_->height());
            command9_->hide();
            combo5_->hide();
            break;
        case 1:
            text8_->show();
            text8_->resize(TwipsZuPixel(3015), text8_->height());
            command9_->show();
            combo5_->hide();
            break;
        case 2:
            text8_->hide();
            command9_->hide();
            combo5_->show();
            combo5_->resize(TwipsZuPixel(4355), combo5_->height());
            break;
        default:
            return;
    }
    // The kind box shows the entry of Elementarten at index art. Speichern_Click maps that text
    // back through Listenwert, so the index and the list order must match.
    combo2_->setzeText(Elementarten().at(art));
}

void Zavevoz_Formular::setzeFarbe(qint32 ole) {
    // The raw value is kept here, so the save stores exactly what was chosen rather than a value
    // read back from the swatch.
    farbe_ = ole;
    label8_->setzeFarbe(alsFarbe(ole));
}

void Zavevoz_Formular::zeigeSchrift(const QString& name) {
    // An unknown family only changes the label text and keeps the label's previous font. The font
    // box keeps the name, and Speichern still stores it.
    if (!schriftBekannt(name)) {
        label17_->setText(QStringLiteral("falscher Font"));
        return;
    }
    QFont f(name);
    // Keeps the label's own point size, so only the family changes in the preview of the font.
    f.setPointSizeF(label17_->font().pointSizeF());
    label17_->setFont(f);
    label17_->setText(QStringLiteral("Schriftart:"));
}

void Zavevoz_Formular::Element_Click(int nummer) {
    // An out-of-range number returns before anything is changed or enabled.
    if (nummer < 1 || nummer > 100) return;
    auto& z = zustand();
    // The boxes show the element chosen as it is stored.
    if (Schliessregel* regel = Schliessregel::von(this)) regel->gespeichert();
    z.AktuellesFormularelement = static_cast<qint16>(nummer);
    // The controls are enabled before they are filled, which is the reverse of keinElement.
    for (QWidget* w : std::initializer_list<QWidget*>{
             combo2_, combo3_, combo4_, combo5_, combo6_, combo7_, text8_, text2_, text3_, text4_, text5_,
             text6_, text7_, command7_, command8_, label10_, label7_, label8_, command9_})
        w->setEnabled(true);

    FormularelementSatz& e = formularelement(nummer);
    // A stored kind outside 0 to 3 leaves the kind box and the content boxes as they were before.
    if (e.art >= 0 && e.art <= 3) {
        setzeArt(e.art);
        if (e.art == 2)
            combo5_->setzeText(e.inhalt);
        else
            text8_->setText(e.inhalt);
    }
    text2_->setText(Feldzahl(e.x));
    text3_->setText(Feldzahl(e.y));
    text4_->setText(Feldzahl(e.x1));
    text5_->setText(Feldzahl(e.y1));
    text6_->setText(Feldzahl(e.breite));
    text7_->setText(Feldzahl(e.hoehe));

    // The defaults are written into the element in memory, not only into the boxes: a blank font
    // becomes Arial, and a size of "" or "0" becomes "9". Merely choosing an element can therefore
    // change what the next save writes.
    if (e.schriftart.isEmpty()) e.schriftart = QStringLiteral("Arial");
    if (e.schriftgroesse.isEmpty() || ZahlAusText(e.schriftgroesse) == 0)
        e.schriftgroesse = QStringLiteral("9");
    combo3_->setzeText(e.schriftart);
    combo4_->setzeText(e.schriftgroesse);
    zeigeSchrift(e.schriftart);

    // Style 1 is bold, 2 is italic and 3 is both. For example, 3 checks "b" and "i", while 0
    // checks neither.
    label10_->setChecked(e.schriftstil == 1 || e.schriftstil == 3);
    label7_->setChecked(e.schriftstil == 2 || e.schriftstil == 3);
    setzeFarbe(e.farbe);
    // An alignment or page rule outside 0 to 2 leaves the box showing its earlier text, and the
    // save keeps the stored value only if that text is not in the list.
    if (e.ausrichtung >= 0 && e.ausrichtung <= 2) combo7_->setzeText(Ausrichtungstexte().at(e.ausrichtung));
    if (e.seiten >= 0 && e.seiten <= 2) combo6_->setzeText(Seitenregeltexte().at(e.seiten));
    modell_->zeileGeaendert(nummer);
}

void Zavevoz_Formular::Element_Haken(int nummer) {
    if (nummer < 1 || nummer > 100) return;
    FormularelementSatz& e = formularelement(nummer);
    // The tick toggles between 0 and 1, so any nonzero value becomes 0. The element is then chosen
    // and redrawn, and the change lives only in memory until Speichern.
    e.aktiv = e.aktiv == 0 ? 1 : 0;
    modell_->zeileGeaendert(nummer);
    Element_Click(nummer);
    Testdruck();
}

void Zavevoz_Formular::Art_Click() {
    // A negative index means the text matches no list entry, so nothing changes.
    const int art = combo2_->listenindex();
    if (art < 0) return;
    setzeArt(art);
    const int nummer = zustand().AktuellesFormularelement;
    if (nummer < 1 || nummer > 100) return;
    const FormularelementSatz& e = formularelement(nummer);
    // The stored content is loaded into whichever box the new kind shows. For example, a text
    // "Hallo" switched to a variable appears in the variable box, and anything typed but unsaved
    // is replaced.
    if (art == 2)
        combo5_->setzeText(e.inhalt);
    else
        text8_->setText(e.inhalt);
}

// The font label previews only the family, in plain style. An unknown name is ignored here without
// a message, and the element itself is not changed.
void Zavevoz_Formular::Schrift_Click() {
    const QString name = combo3_->text();
    if (!schriftBekannt(name)) return;
    QFont f(name);
    f.setPointSizeF(label17_->font().pointSizeF());
    f.setBold(false);
    f.setItalic(false);
    label17_->setFont(f);
}

void Zavevoz_Formular::Farbe_Click() {
    const int nummer = zustand().AktuellesFormularelement;
    // The picker starts from the element's stored colour, not from an unsaved pick on the swatch.
    // Cancelling sets the swatch back to that stored value: with 255 stored and 0 picked but
    // unsaved, a cancel shows 255 again.
    const qint32 gespeichert = nummer >= 1 && nummer <= 100 ? formularelement(nummer).farbe : farbe_;
    const auto farbe = dialoge::aktiv().farbeWaehlen(alsFarbe(gespeichert), QStringLiteral("Farbe"));
    setzeFarbe(farbe ? ausgabe::alsOle(*farbe) : gespeichert);
}

void Zavevoz_Formular::BoxLoeschen_Click() {
    // The kind is judged by the text shown in the kind box. Only the corner and size boxes are
    // cleared, x and y stay, and the element changes only at the next save.
    const QString art = combo2_->text();
    if (art == QLatin1String("Linie") || art == QLatin1String("Bild")) {
        dialoge::meldung(
            QStringLiteral("Kann X1 und Y1 Koordinaten nicht löschen.\nBilder und Linien benötigen "
                           "unbedingt eine X1 und Y1 Koordinate!"),
            dialoge::Knoepfe::OK, dialoge::Symbol::Keins, QStringLiteral("Hinweis"));
        return;
    }
    text6_->clear();
    text7_->clear();
    text4_->clear();
    text5_->clear();
}

void Zavevoz_Formular::BildWaehlen_Click() {
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Eine Bilddatei auswählen ...");
    w.weg = &dateiweg::Formularbild;
    w.dateiname = text8_->text();
    w.filter = QStringLiteral("Bilddatei (*.bmp);;Alle Dateien (*.*)");
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    // A cancelled choice returns an empty path, and the content box keeps its text.
    if (!pfad.isEmpty()) text8_->setText(pfad);
}

void Zavevoz_Formular::meldeKeineZahl(const QString& feld, const QString& text) {
    dialoge::meldung(KeineGueltigeZahl(feld, text), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                     QStringLiteral("Formular"));
}

bool Zavevoz_Formular::Speichern_Click() {
    auto& z = zustand();
    const int nummer = z.AktuellesFormularelement;
    // With no element chosen, the save returns false without a message.
    if (nummer < 1 || nummer > 100) return false;
    const QString name = combo1_->text();
    if (!pruefeName(name)) return false;

    // Every number box is read first: a text that is no number, or a number outside what the box takes, is
    // told naming its box and what it takes, and nothing is saved (an empty box is 0, an empty size 9).
    const std::array<QLineEdit*, 6> boxen{text2_, text3_, text4_, text5_, text6_, text7_};
    std::array<float, 6> werte{};
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        // An empty box is allowed and stores 0. Any other text must pass ZahlfeldWert; for
        // example, "abc" is named by MeldeZahlfeld, and the save stops before anything is written.
        if (!boxen[i]->text().trimmed().isEmpty() && !ZahlfeldWert(boxen[i])) {
            MeldeZahlfeld(boxen[i], boxen[i]->text());
            return false;
        }
        werte[i] = Positionszahl(boxen[i]->text()).value_or(0.0f);
    }
    if (!combo4_->text().trimmed().isEmpty() && !ZahlfeldWert(combo4_)) {
        MeldeZahlfeld(combo4_, combo4_->text());
        return false;
    }
    // Schriftgroessentext can still refuse a size that ZahlfeldWert accepted; that case is named
    // "Schriftgröße".
    const std::optional<QString> groesse = Schriftgroessentext(combo4_->text());
    if (!groesse) {
        meldeKeineZahl(QStringLiteral("Schriftgröße"), combo4_->text());
        return false;
    }
    // A decimal comma is shown as a point where the number reads the same.
    for (QLineEdit* t : boxen) {
        // The stored numbers were already taken into werte, so this only tidies the display. "1,5"
        // becomes "1.5" only if DeutscheZahl reads both texts as the same number.
        const QString punkt = WandleKommaInPunkt(t->text());
        if (punkt != t->text() && DeutscheZahl(punkt) == DeutscheZahl(t->text())) t->setText(punkt);
    }
    // A content the template file cannot hold is named; nothing is cut, nothing saved.
    const auto neueArt = Listenwert(Elementarten(), combo2_->text());
    if (neueArt && *neueArt != 2 && !PasstInTextfeld(text8_)) {
        MeldeTextfeld(text8_, text8_->text());
        return false;
    }
    // All checks come before this reference is written, so a refused save leaves the element in
    // memory untouched.
    FormularelementSatz& e = formularelement(nummer);
    if (const auto art = neueArt) {
        e.art = *art;
        e.inhalt = *art == 2 ? combo5_->text() : text8_->text();
    }
    e.x = werte[0];
    e.y = werte[1];
    e.x1 = werte[2];
    e.y1 = werte[3];
    e.breite = werte[4];
    e.hoehe = werte[5];
    // Empty font and size boxes are filled with the defaults, so the boxes show what is stored.
    // The stored size is the normalised text from Schriftgroessentext, not the box text.
    if (combo3_->text().isEmpty()) combo3_->setzeText(QStringLiteral("Arial"));
    e.schriftart = combo3_->text();
    if (combo4_->text().isEmpty()) combo4_->setzeText(QStringLiteral("9"));
    e.schriftgroesse = *groesse;
    e.schriftstil = Schriftstilwert(label10_->isChecked(), label7_->isChecked());
    e.farbe = farbe_;
    // An alignment or page text that is not in its list keeps the value already stored.
    if (const auto a = Listenwert(Ausrichtungstexte(), combo7_->text())) e.ausrichtung = *a;
    if (const auto s = Listenwert(Seitenregeltexte(), combo6_->text())) e.seiten = *s;

    // The fields changed here onto the file as it is now: another workstation's elements stay, and show.
    const QString pfad = Formularpfad(name);
    try {
        // SpeichereFormularAenderungen is given the state from FormularWieGeladen. Only a true
        // result leads to MerkeFormularstand for the same path.
        if (SpeichereFormularAenderungen(pfad, z.FormularWieGeladen)) MerkeFormularstand(pfad);
    } catch (const Abgleichkonflikt& k) {
        Formularanzeigen();
        if (FrageNeuLaden(k, this)) {
            ladeFormular(name);
            Formularanzeigen();
            if (nummer >= 1 && nummer <= 100) Element_Click(nummer);
            if (Schliessregel* regel = Schliessregel::von(this)) regel->gespeichert();
            Testdruck();
        }
        return false;
    }
    // After a successful write the list is rebuilt, the boxes count as saved and the preview shows
    // the stored template.
    Formularanzeigen();
    if (Schliessregel* regel = Schliessregel::von(this)) regel->gespeichert();
    Testdruck();
    return true;
}
