/*
 * Tests the article label designer Zavevoz_Artikeletiketten and the free functions it draws with:
 * ZeichneEtikettAuf, Etikettentext and the barcode-type helpers. The fixture writes the per-row
 * settings, stores the article K3 and opens the designer with designer(), which sets the caller's
 * selected article before Form_Load. Tests then read the drawn page with seite() or press the
 * window's buttons. Barcodes are checked as a scanner reads them, from a PDF rendered to an image.
 * Dialogs and print jobs are recorded through dlg() and Druckaufzeichnung. TearDown unloads the
 * designer between tests.
 */
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "lagerlistenfixture.h"
#include "platform/druckvorschau.h"
#include "platform/system.h"
#include "stock/artikeletiketten.h"
#include "stock/zavevoz_artikeletiketten.h"
#include "support/arbeitsplatz.h"
#include "support/druckaufzeichnung.h"
#include "support/einstellungsdatei.h"
#include "support/pdfwerkzeuge.h"
#include "support/zahleneingaben.h"

using dialoge::Antwort;

namespace {

class Etikettenfenster : public LagerlistenTest {
  protected:
    // setze and einstellung work on the same AnwendungZavevoz section the designer uses; "<fehlt>"
    // marks a key that was never written.
    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    static QString einstellung(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }
    // Row n of the label settings.
    static void zeile(int n, const QString& inhalt, const QString& groesse = QStringLiteral("8"),
                      const QString& hoehe = QStringLiteral("6")) {
        // A row has three keys, each with the row number appended: its content, its font size and
        // its height. The height "6" gives a text box 0.6 high in the example label.
        setze(QStringLiteral("EtikettVar%1").arg(n), inhalt);
        setze(QStringLiteral("EtikettVarFontSize%1").arg(n), groesse);
        setze(QStringLiteral("EtikettVarZeichen%1").arg(n), hoehe);
    }

    // Keeps only the barcode objects, in drawing order; texts and pictures on the page are
    // skipped.
    static std::vector<const druck::Strichcodeobjekt*> barcodes(const druck::Seite& seite) {
        std::vector<const druck::Strichcodeobjekt*> b;
        for (const druck::Objekt& o : seite.objekte)
            if (const auto* s = std::get_if<druck::Strichcodeobjekt>(&o)) b.push_back(s);
        return b;
    }
    // The barcodes a scanner reads on the label as a PDF file (zbar on the page rendered at 600 dpi), joined
    // by "|".
    std::string gelesen(const druck::Dokument& doc, const QString& name = QStringLiteral("etikett.pdf")) {
        // The document is written to a file in the test folder and page 1 is rendered at 600 dpi;
        // an empty PNG path means the rendering failed.
        const QString pdf = datei(name);
        QString fehler;
        EXPECT_TRUE(druck::SchreibePdf(doc.Seiten(), pdf, fehler)) << fehler.toStdString();
        const QString png = PdfAlsPng(pdf, 1, 600);
        EXPECT_FALSE(png.isEmpty());
        // Every code the scanner found is joined with "|", so one string compare checks both the
        // type and the content, and also that no second code was read.
        return LiesBarcodes(png).join(u'|').toStdString();
    }
    void SetUp() override {
        LagerlistenTest::SetUp();
        Programmzustand& z = zustand();
        // With the gross price shown, K3's vk 12.5 at 20 % tax prints as 12.5 × 1.2 = "€ 15,00".
        // The workstation name "PC1" names the temporary preview file "PC1tmp.pdf".
        z.WaehrungsSymbol = QStringLiteral("€");
        z.BruttoArtikelPreisZeigen = 1;
        z.ArbeitsplatzKennung = QStringLiteral("PC1");
        // Three installed printers, "Büro" the default; the designer adds the PDF printer, which
        // makes four entries in Combo4.
        dlg().setzeDrucker({QStringLiteral("Büro"), QStringLiteral("QL-700"), QStringLiteral("QL-800")},
                           QStringLiteral("Büro"));
        ArtikelSatz k = lagerartikel(QStringLiteral("K3"), QStringLiteral("Kabel 3 m"), 5);
        k.vk = 12.5;
        k.steuersatz = 20;
        // Twelve digits: for EAN13 the check digit is added.
        // 9·1+0·3+0·1+1·3+2·1+3·3+4·1+5·3+6·1+7·3+8·1+9·3 = 104, so the digit is 6 and the scanner
        // reads 9001234567896.
        k.ean = QStringLiteral("900123456789");
        k.warengruppe = QStringLiteral("WZ");
        speichere(k);
    }
    void TearDown() override {
        // Unloads the designer so that the next test's designer() loads it again.
        Zavevoz_Artikeletiketten::entlade();
        LagerlistenTest::TearDown();
    }
    // The rows of the worked example: name 10 pt, price 14 pt, EAN.
    static void beispielzeilen() {
        zeile(0, QStringLiteral("Artikelbezeichnung"), QStringLiteral("10"));
        zeile(1, QStringLiteral("Preis"), QStringLiteral("14"));
        zeile(2, QStringLiteral("EAN"));
    }
    // The designer for the article, loaded and shown.
    static Zavevoz_Artikeletiketten* designer(const QString& artikel = QStringLiteral("K3")) {
        // The selection is set before Form_Load because loading takes the test article from it.
        // Closing the window gives this value back to the caller, as the X9 test shows.
        zustand().GewaehlteArtikelnummer = artikel;
        auto* f = Zavevoz_Artikeletiketten::instanz();
        f->Form_Load();
        f->show();
        return f;
    }
    template <class T>
    static T* kind(const QString& name) {
        // Widgets are found by object name. The name goes into the failure message, so a renamed
        // control is named in the output.
        T* w = Zavevoz_Artikeletiketten::instanz()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Selects by visible text and emits geklickt as a user's choice does. Only a choice made this
    // way stores the setting; a text typed into the box is drawn but not stored.
    static void waehle(const QString& combo, const QString& text) {
        auto* k = kind<Kombinationsfeld>(combo);
        const int i = k->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        k->setCurrentIndex(i);
        emit k->geklickt();
    }
    static const druck::Seite& seite() {
        // The first page of the designer's current document; at() throws when nothing was drawn.
        return Zavevoz_Artikeletiketten::instanz()->dokument().Seiten().seiten.at(0);
    }
    // Direct printing as the main window's menu asks for it.
    static void druckeDirekt(const QString& artikel, bool anzahlFragen) {
        Programmzustand& z = zustand();
        z.GewaehlteArtikelnummer = artikel;
        z.EtikettendruckDirekt = 1;
        z.EtikettenanzahlFragen = anzahlFragen ? 1 : 0;
        Zavevoz_Artikeletiketten::ZeigeArtikeletiketten();
    }
};

}  // namespace

TEST_F(Etikettenfenster, BeispieletikettMitNamePreisUndEan) {
    beispielzeilen();
    setze(QStringLiteral("EANCode"), QStringLiteral("EAN13"));
    designer();
    EXPECT_EQ(Zavevoz_Artikeletiketten::instanz()->windowTitle(), "Artikeletiketten Designer");
    // The label is 6.2 by 2.9. Row tops step by 0.35: row 0 at 0.3, row 1 at 0.65, row 2 (the
    // barcode) at 1.0. Text boxes run to the right edge at 6.2.
    const druck::Seite& s = seite();
    EXPECT_DOUBLE_EQ(s.breite, 6.2);
    EXPECT_DOUBLE_EQ(s.hoehe, 2.9);
    const druck::Textobjekt* name = finde(s, QStringLiteral("Kabel 3 m"));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->box.left(), 0.3, 1e-9);
    EXPECT_NEAR(name->box.top(), 0.3, 1e-9);
    EXPECT_NEAR(name->box.right(), 6.2, 1e-9);
    EXPECT_NEAR(name->box.bottom(), 0.9, 1e-9);
    EXPECT_EQ(name->schrift.groesse, 10);
    EXPECT_EQ(name->schrift.name, "Arial");
    const druck::Textobjekt* preis = finde(s, QStringLiteral("€ 15,00"));
    ASSERT_NE(preis, nullptr);
    EXPECT_NEAR(preis->box.top(), 0.65, 1e-9);
    EXPECT_NEAR(preis->box.bottom(), 1.25, 1e-9);
    EXPECT_EQ(preis->schrift.groesse, 14);
    const auto b = barcodes(s);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0]->box.left(), 0.3, 1e-9);
    EXPECT_NEAR(b[0]->box.top(), 1.0, 1e-9);
    EXPECT_NEAR(b[0]->box.width(), 5.5, 1e-9);
    EXPECT_NEAR(b[0]->box.bottom(), 2.3, 1e-9);
    // The check digit 6 was added to the stored twelve digits, as traced in SetUp.
    EXPECT_EQ(gelesen(Zavevoz_Artikeletiketten::instanz()->dokument()), "EAN-13:9001234567896");
    // A label that draws without trouble leaves the hint empty.
    EXPECT_TRUE(kind<QLabel>(QStringLiteral("LabelHinweis"))->text().isEmpty());
}

TEST_F(Etikettenfenster, EtikettAlsPdfTraegtLesbarenBarcode) {
    // Row 0 prints the article number; row 2 encodes that same number. CODE128 takes "ART-4711"
    // with its dash and letters as it stands.
    zeile(0, QStringLiteral("Artikelnummer"), QStringLiteral("9"), QStringLiteral("4"));
    zeile(2, QStringLiteral("EAN aus Artikelnummer"));
    setze(QStringLiteral("EANCode"), QStringLiteral("CODE128"));
    ArtikelSatz a = lagerartikel(QStringLiteral("ART-4711"), QStringLiteral("Prüfartikel"), 1);
    speichere(a);
    designer(QStringLiteral("ART-4711"));
    const QString pdf = datei(QStringLiteral("etikett.pdf"));
    ASSERT_TRUE(Zavevoz_Artikeletiketten::instanz()->dokument().Seiten().seiten.size() == 1);
    QString fehler;
    ASSERT_TRUE(druck::SchreibePdf(Zavevoz_Artikeletiketten::instanz()->dokument().Seiten(), pdf, fehler))
        << fehler.toStdString();
    const auto groessen = PdfSeitengroessen(pdf);
    ASSERT_EQ(groessen.size(), 1u);
    // The page size in the PDF matches the drawn 6.2 by 2.9 within 0.02, which allows for rounding
    // in the file's units.
    EXPECT_NEAR(groessen[0].width(), 6.2, 0.02);
    EXPECT_NEAR(groessen[0].height(), 2.9, 0.02);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("ART-4711")));
    const QString png = PdfAlsPng(pdf, 1, 600);
    ASSERT_FALSE(png.isEmpty());
    EXPECT_TRUE(LiesBarcodes(png).contains(QStringLiteral("CODE-128:ART-4711")))
        << LiesBarcodes(png).join(u' ').toStdString();
}

TEST_F(Etikettenfenster, OhneEinstellungenSiebenLeereZeilenUndAuswahlSpeichert) {
    designer();
    // Without any stored row every row reads as {"", "8", "6"}, and an empty row draws nothing.
    const Etikettenzeilen z = Zavevoz_Artikeletiketten::instanz()->zeilen();
    for (const Etikettenzeile& e : z) EXPECT_EQ(e, (Etikettenzeile{QString(), "8", "6"}));
    EXPECT_TRUE(seite().objekte.empty());
    EXPECT_EQ(kind<Kombinationsfeld>(QStringLiteral("Combo5"))->text(), "CODE93");
    // Combo2(3) holds the 10 contents a row can take. Entry 6 of the size list is "18".
    EXPECT_EQ(kind<Kombinationsfeld>(QStringLiteral("Combo2(3)"))->count(), 10);
    EXPECT_EQ(kind<Kombinationsfeld>(QStringLiteral("Combo3(3)"))->itemText(6), "18");

    waehle(QStringLiteral("Combo2(0)"), QStringLiteral("Artikelbezeichnung"));
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVar0")), "Artikelbezeichnung");
    // Only what was chosen is written; the rows read back as they were shown.
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVarFontSize0")), "<fehlt>");
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVar6")), "<fehlt>");
    EXPECT_EQ(::LadeArtikelEtiketteRegistry()[0], (Etikettenzeile{"Artikelbezeichnung", "8", "6"}));
    ASSERT_NE(finde(seite(), QStringLiteral("Kabel 3 m")), nullptr);
    // A free text prints as it stands.
    auto* frei = kind<Kombinationsfeld>(QStringLiteral("Combo2(1)"));
    frei->setEditText(QStringLiteral("Sonderangebot!"));
    emit frei->bearbeitet();
    EXPECT_NE(finde(seite(), QStringLiteral("Sonderangebot!")), nullptr);
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVar1")), "Sonderangebot!");
}

// A row edited here is stored alone: a row another workstation stored while the designer was open stays.
TEST_F(Etikettenfenster, ZeileVonAnderswoBleibt) {
    zeile(0, QStringLiteral("Artikelnummer"));
    zeile(5, QStringLiteral("Preis"), QStringLiteral("12"));
    designer();
    // While the designer is open, another workstation rewrites row 5. Choosing row 0 here must
    // write only row 0's keys, so row 5 keeps "EAN", "10" and "9" and not the "Preis"/"12" the
    // designer loaded.
    AndererArbeitsplatz([] { zeile(5, QStringLiteral("EAN"), QStringLiteral("10"), QStringLiteral("9")); });
    waehle(QStringLiteral("Combo2(0)"), QStringLiteral("Artikelbezeichnung"));
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVar0")), "Artikelbezeichnung");
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVar5")), "EAN");
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVarFontSize5")), "10");
    EXPECT_EQ(einstellung(QStringLiteral("EtikettVarZeichen5")), "9");
}

// Opening stores nothing; an empty or partial size or height is never overwritten while the user types, and
// only typed numbers reach the settings file; "Vorschau" and "Druckausgabe" use the article number the box
// shows, also one typed without Enter.
TEST_F(Etikettenfenster, GetipptWirdNurWasDieBoxZeigt) {
    auto datei = [](const char* schluessel) {
        // Reads straight from the settings file rather than through LeseEinstellung, so only what
        // was really written counts.
        return WertInEinstellungsdatei(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel));
    };
    zeile(0, QStringLiteral("Artikelnummer"), QStringLiteral("8"), QStringLiteral("6"));
    ASSERT_EQ(datei("EtikettVarZeichen0"), "6");
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-700"));
    ArtikelSatz d = lagerartikel(QStringLiteral("D8"), QStringLiteral("Dübel 8 mm"), 50);
    speichere(d);
    Druckaufzeichnung druck;
    designer();
    EXPECT_EQ(datei("EtikettVar1"), "<fehlt>") << "opening and drawing store nothing";

    // The same keystrokes go to the height box and to the size box's line edit. Backspace over the
    // selection must leave the box empty, and the empty text is never stored. The "4" typed
    // afterwards is stored for both, as the checks after the loop show.
    for (const char* name : {"Text2(0)", "Combo3(0)"}) {
        QLineEdit* feld = std::string(name) == "Text2(0)"
                              ? kind<QLineEdit>(QString::fromLatin1(name))
                              : kind<Kombinationsfeld>(QString::fromLatin1(name))->lineEdit();
        feld->setFocus();
        feld->selectAll();
        QKeyEvent weg(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(feld, &weg);
        QKeyEvent wegLos(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(feld, &wegLos);
        EXPECT_EQ(feld->text(), "") << name << ": the empty box stays empty";
        QKeyEvent vier(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
        QApplication::sendEvent(feld, &vier);
        QKeyEvent vierLos(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
        QApplication::sendEvent(feld, &vierLos);
        EXPECT_EQ(feld->text(), "4") << name;
    }
    EXPECT_EQ(datei("EtikettVarZeichen0"), "4");
    EXPECT_EQ(datei("EtikettVarFontSize0"), "4");

    // The test article typed without Enter: the preview and the printout show D8, not K3.
    auto* nummer = kind<QLineEdit>(QStringLiteral("Text34"));
    // setText emits no returnPressed, so the box is not confirmed. Preview (Command2) must still
    // draw D8 from what the box shows.
    nummer->setText(QStringLiteral("D8"));
    kind<QPushButton>(QStringLiteral("Command2"))->click();
    EXPECT_NE(finde(seite(), QStringLiteral("D8")), nullptr);
    EXPECT_EQ(finde(seite(), QStringLiteral("K3")), nullptr);
    nummer->setText(QStringLiteral("K3"));
    // The printout uses K3, again the box's current text, and makes exactly one job.
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(druck.auftraege().size(), 1u);
    EXPECT_EQ(druck.auftraege()[0].seiten.texte(0), QStringList({"K3"}));
}

TEST_F(Etikettenfenster, ZahlenfelderLesenJedenTextGleich) {
    // The shared inputs pasted into the size and the height of a row: a number of the box's range (a size
    // from 1, a height from 0, up to 32767; the label draws them whole, halves to the even neighbour) reaches
    // the settings file as typed; any other text, a number outside the range too, is refused naming the box
    // and what it takes, and the box shows the stored value again.
    auto datei = [](const QString& schluessel) {
        return WertInEinstellungsdatei(AnwendungZavevoz, AbschnittDeduziz, schluessel);
    };
    zeile(0, QStringLiteral("Artikelnummer"), QStringLiteral("8"), QStringLiteral("6"));
    designer();
    struct Feld {
        QLineEdit* box;
        const char* schluessel;
        const char* name;
        Zahlbereich bereich;
    };
    const Feld felder[] = {
        {kind<Kombinationsfeld>(QStringLiteral("Combo3(0)"))->lineEdit(), "EtikettVarFontSize0",
         "Größe Zeile 1", Etikettengroessenbereich()},
        {kind<QLineEdit>(QStringLiteral("Text2(0)")), "EtikettVarZeichen0", "Höhe in mm Zeile 1",
         Etikettenhoehenbereich()},
    };
    for (const Feld& f : felder) {
        for (const Zahleneingabe& e : Zahleneingaben()) {
            SCOPED_TRACE(std::string(f.name) + " " + e.text);
            const QString t = QString::fromUtf8(e.text);
            const QString vorher = datei(QString::fromLatin1(f.schluessel));
            // A text is accepted only if it parses as a number within the box's range. Otherwise
            // the message naming the box must be queued before the key, because it comes up while
            // the key is handled.
            const bool gilt = e.zahl && *e.zahl >= f.bereich.von && *e.zahl <= f.bereich.bis;
            if (!gilt)
                dlg().erwarteMeldung(Antwort::OK, Bereichsmeldung(QString::fromUtf8(f.name), t, f.bereich));
            f.box->setFocus();
            f.box->selectAll();
            // One key types the whole text over the selection, as a paste does.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, t);
            QApplication::sendEvent(f.box, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, t);
            QApplication::sendEvent(f.box, &los);
            EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
            // What is stored is the trimmed text; the box keeps the text as typed.
            EXPECT_EQ(datei(QString::fromLatin1(f.schluessel)), gilt ? t.trimmed() : vorher);
            EXPECT_EQ(f.box->text(), gilt ? t : vorher);
        }
    }
    // An emptied box shows the stored value again when it is left; the settings keep it.
    QLineEdit* hoehe = kind<QLineEdit>(QStringLiteral("Text2(0)"));
    const QString gespeichert = datei(QStringLiteral("EtikettVarZeichen0"));
    // The window is activated and events processed so that the focus changes below deliver
    // focus-out to the emptied box. That is when it shows the stored value again.
    hoehe->window()->activateWindow();
    QApplication::processEvents();
    hoehe->setFocus();
    hoehe->clear();
    kind<QLineEdit>(QStringLiteral("Text34"))->setFocus();
    EXPECT_EQ(hoehe->text(), gespeichert);
    EXPECT_EQ(datei(QStringLiteral("EtikettVarZeichen0")), gespeichert);
}

TEST_F(Etikettenfenster, GroesseUndHoeheAusserhalbDesBereichsWerdenZurVorgabe) {
    struct Fall {
        const char* groesse;
        const char* hoehe;
        const char* groesseDanach;
        const char* hoeheDanach;
        double schrift;
        double boxhoehe;
    };
    // Unreadable, empty, too small (size 0, height -3) and too large texts fall back to size "8"
    // and height "12". "10,5" rounds half to even to font 10, "11.5" to 12. Heights draw as tenths
    // of whole numbers: "4,5" gives a box 0.4 high, "5" gives 0.5.
    const Fall faelle[] = {
        {"abc", "x", "8", "12", 8, 1.2},         {"", "", "8", "12", 8, 1.2},
        {"0", "-3", "8", "12", 8, 1.2},          {"99999", "70000", "8", "12", 8, 1.2},
        {"10,5", "4,5", "10,5", "4,5", 10, 0.4},  // whole numbers rounded half to even
        {"11.5", "5", "11.5", "5", 12, 0.5},
    };
    for (const Fall& f : faelle) {
        Etikettenzeilen zeilen;
        // ZeichneEtikettAuf receives the rows by reference and writes the corrected values back,
        // which the two checks after the call read.
        zeilen[0] = {QStringLiteral("Artikelnummer"), QString::fromUtf8(f.groesse),
                     QString::fromUtf8(f.hoehe)};
        druck::Dokument doc;
        // An empty result means the label was drawn with nothing to report, even with invalid
        // numbers.
        EXPECT_TRUE(
            ZeichneEtikettAuf(doc, zeilen, QStringLiteral("K3"), ArtikelSatz{}, QStringLiteral("CODE93"))
                .empty());
        EXPECT_EQ(zeilen[0].groesse, f.groesseDanach) << f.groesse;
        EXPECT_EQ(zeilen[0].hoehe, f.hoeheDanach) << f.hoehe;
        const druck::Textobjekt* t = finde(doc.Seiten().seiten.at(0), QStringLiteral("K3"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->schrift.groesse, f.schrift) << f.groesse;
        EXPECT_NEAR(t->box.height(), f.boxhoehe, 1e-9) << f.hoehe;
        // Row 1 was never filled, yet its numbers come back checked: the default height here is
        // "12".
        EXPECT_EQ(zeilen[1], (Etikettenzeile{QString(), "8", "12"}));  // every row's numbers are checked
    }
}

TEST_F(Etikettenfenster, ZeilentexteJeInhalt) {
    // Groups 1 to 59 are filler and WZ sits at index 60, so the lookup must go past the 52nd
    // group.
    auto& g = zustand().GeladeneWarengruppen;
    for (int i = 1; i < 60; ++i)
        g[i] = {QStringLiteral("G%1").arg(i), QStringLiteral("Gruppe %1").arg(i), 10};
    g[60] = {QStringLiteral("WZ"), QStringLiteral("Werkzeug"), 20};
    ArtikelSatz a;
    a.artikelnummer = QStringLiteral("K3");
    a.bezeichnung = QStringLiteral("Kabel");
    a.vk = 10;
    a.steuersatz = 20;
    a.warengruppe = QStringLiteral("WZ");
    a.lieferantartikelnummer = QStringLiteral("L-77");
    a.herstellerbezeichnung = QStringLiteral("HB 1");
    a.zusatztext = QStringLiteral("Zusatz");
    auto text = [&](const char* inhalt) {
        return Etikettentext(QString::fromUtf8(inhalt), QStringLiteral("K3-x"), a);
    };
    EXPECT_EQ(text("Artikelnummer"), "K3-x");  // the number asked for, also when no article has it
    // The group line is name, code and tax rate with two decimals: 20 becomes "20,00%".
    EXPECT_EQ(text("Warengruppe"), "Werkzeug [WZ | 20,00%]");  // found beyond the 52nd group
    EXPECT_EQ(text("Lieferantartikelnummer"), "L-77");
    EXPECT_EQ(text("Herstellerbezeichnung"), "HB 1");
    EXPECT_EQ(text("Zusatztext"), "Zusatz");
    // Gross price: vk 10 at 20 % gives "€ 12,00"; with the gross flag off, the net "€ 10,00".
    EXPECT_EQ(text("Preis"), "€ 12,00");
    zustand().BruttoArtikelPreisZeigen = 0;
    EXPECT_EQ(text("Preis"), "€ 10,00");
    // An unknown content prints as it stands; "EAN" with no EAN stored gives an empty text.
    EXPECT_EQ(text("irgendwas"), "irgendwas");
    EXPECT_EQ(text("EAN"), "");
    a.warengruppe.clear();  // no group: no group line at all
    EXPECT_EQ(text("Warengruppe"), "");
    // An empty article with no number still prints a price, "€ 0,00".
    EXPECT_EQ(Etikettentext(QStringLiteral("Preis"), QString(), ArtikelSatz{}), "€ 0,00");

    Etikettenzeilen zeilen;
    zeilen[0] = {QStringLiteral("Warengruppe"), "8", "6"};
    zeilen[1] = {QStringLiteral("Zusatztext"), "8", "6"};
    druck::Dokument doc;
    // The group was cleared above, so row 0 draws nothing. Row 1 still sits at its own place, top
    // 0.65: rows do not move up.
    ZeichneEtikettAuf(doc, zeilen, QStringLiteral("K3"), a, QStringLiteral("CODE93"));
    ASSERT_EQ(texte(doc.Seiten().seiten.at(0)).size(), 1u);
    EXPECT_NEAR(texte(doc.Seiten().seiten.at(0))[0]->box.top(), 0.65, 1e-9);
}

TEST_F(Etikettenfenster, BarcodeartenUndGetippteArtWirdNichtGespeichert) {
    EXPECT_EQ(Etikettenbarcodearten(),
              QStringList({"EAN13", "EAN8", "CODABAR", "CODE93", "CODE93EXT", "CODE11", "CODE128"}));
    // Each name in the list maps to its type number. An unknown name such as "QR" gets 21, the
    // number of CODE93.
    const int typen[] = {1, 2, 5, 21, 31, 39, 26};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(BarcodeTypnummer(Etikettenbarcodearten()[i]), typen[i]);
    EXPECT_EQ(BarcodeTypnummer(QStringLiteral("QR")), 21);

    zeile(0, QStringLiteral("EAN aus Artikelnummer"));
    ArtikelSatz a = lagerartikel(QStringLiteral("12345"), QStringLiteral("Codabar"), 1);
    speichere(a);
    designer(QStringLiteral("12345"));
    waehle(QStringLiteral("Combo5"), QStringLiteral("CODABAR"));
    EXPECT_EQ(einstellung(QStringLiteral("EANCode")), "CODABAR");
    // The scanner reads Codabar with the start and stop character A around "12345".
    EXPECT_EQ(gelesen(Zavevoz_Artikeletiketten::instanz()->dokument()), "Codabar:A12345A");

    // Typed, not chosen: drawn with it, not stored.
    kind<Kombinationsfeld>(QStringLiteral("Combo5"))->setEditText(QStringLiteral("CODE128"));
    Zavevoz_Artikeletiketten::instanz()->ZeichneEtikette();
    EXPECT_EQ(gelesen(Zavevoz_Artikeletiketten::instanz()->dokument()), "CODE-128:12345");
    EXPECT_EQ(einstellung(QStringLiteral("EANCode")), "CODABAR");
}

// Each barcode type of the list as a scanner reads it off the label, from the EAN row and from the article
// number row.
TEST_F(Etikettenfenster, JedeBarcodeartLiestDerScannerWieGedruckt) {
    struct Fall {
        QString barcodeart;
        QString code;
        QString erwartet;
    };
    // EAN8 and EAN13 given without a check digit get it added (4017072 becomes 40170725). Numbers
    // that already carry a correct one are kept. The other types encode letters, spaces and
    // slashes as given.
    const std::vector<Fall> faelle = {
        {QStringLiteral("EAN8"), QStringLiteral("4017072"), QStringLiteral("EAN-8:40170725")},
        {QStringLiteral("EAN8"), QStringLiteral("40170725"), QStringLiteral("EAN-8:40170725")},
        {QStringLiteral("EAN13"), QStringLiteral("590123412345"), QStringLiteral("EAN-13:5901234123457")},
        {QStringLiteral("EAN13"), QStringLiteral("4006381333931"), QStringLiteral("EAN-13:4006381333931")},
        {QStringLiteral("CODE93"), QStringLiteral("ART-4711"), QStringLiteral("CODE-93:ART-4711")},
        {QStringLiteral("CODE93EXT"), QStringLiteral("Kabel 3m"), QStringLiteral("CODE-93:Kabel 3m")},
        {QStringLiteral("CODABAR"), QStringLiteral("40170725"), QStringLiteral("Codabar:A40170725A")},
        {QStringLiteral("CODE128"), QStringLiteral("Art-128/b"), QStringLiteral("CODE-128:Art-128/b")},
    };
    for (const Fall& f : faelle) {
        for (const QString& inhalt : {QStringLiteral("EAN"), QStringLiteral("EAN aus Artikelnummer")}) {
            SCOPED_TRACE((f.barcodeart + u' ' + f.code + u' ' + inhalt).toStdString());
            ArtikelSatz a;
            // For the EAN row the article number is "A-1", so the barcode can only come from the
            // EAN field; for the number row the EAN is empty.
            a.artikelnummer = inhalt == u"EAN" ? QStringLiteral("A-1") : f.code;
            a.ean = inhalt == u"EAN" ? f.code : QString();
            Etikettenzeilen zeilen;
            zeilen[0] = {QStringLiteral("Artikelnummer"), QStringLiteral("8"), QStringLiteral("3")};
            zeilen[2] = {inhalt, QStringLiteral("8"), QStringLiteral("6")};
            druck::Dokument doc;
            EXPECT_TRUE(ZeichneEtikettAuf(doc, zeilen, a.artikelnummer, a, f.barcodeart).empty());
            EXPECT_EQ(gelesen(doc), f.erwartet.toStdString());
        }
    }
}

TEST_F(Etikettenfenster, FalschePruefzifferWirdGenanntUndNichtGedruckt) {
    zeile(0, QStringLiteral("EAN"));
    setze(QStringLiteral("EANCode"), QStringLiteral("EAN8"));
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    ArtikelSatz a = lagerartikel(QStringLiteral("E8"), QStringLiteral("Etikettenrolle"), 1);
    // Check digit for 4017072: 4·3+0·1+1·3+7·1+0·3+7·1+2·3 = 35, so 5 is right and the stored 7 is
    // wrong.
    a.ean = QStringLiteral("40170727");
    speichere(a);
    Druckaufzeichnung druck;
    designer(QStringLiteral("E8"));
    // No barcode is drawn. The reason is shown in the hint label, and again as a message when
    // printing is asked for, and no job is sent.
    EXPECT_TRUE(barcodes(seite()).empty());
    const QString grund = QStringLiteral(
        "„40170727“ kann nicht als Barcode EAN8 gedruckt werden (Prüfziffer 7 falsch, richtig wäre 5).");
    EXPECT_EQ(kind<QLabel>(QStringLiteral("LabelHinweis"))->text(), grund);
    dlg().erwarteMeldung(Antwort::OK, grund);
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(druck.auftraege().empty());
}

TEST_F(Etikettenfenster, NichtKodierbareNummerMeldetUndDrucktNicht) {
    zeile(0, QStringLiteral("EAN aus Artikelnummer"));
    setze(QStringLiteral("EANCode"), QStringLiteral("EAN13"));
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    Druckaufzeichnung druck;
    // The letters of K3 cannot be encoded as EAN13, so the hint names it and printing is refused
    // with a critical "Etikettendruck" message.
    designer();  // "K3" is no EAN
    EXPECT_TRUE(barcodes(seite()).empty());
    EXPECT_TRUE(kind<QLabel>(QStringLiteral("LabelHinweis"))
                    ->text()
                    .contains(QStringLiteral("„K3“ kann nicht als Barcode EAN13")));
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("„K3“ kann nicht als Barcode EAN13 gedruckt werden"));
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(druck.auftraege().empty());
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Etikettendruck");
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().symbol, dialoge::Symbol::Kritisch);
}

TEST_F(Etikettenfenster, DruckausgabeMeldetFehlendenArtikelUndFehlendenDrucker) {
    zeile(0, QStringLiteral("Artikelnummer"));
    Druckaufzeichnung druck;
    // With no article, both print (Command3) and preview (Command2) stop with "Kein Artikel"
    // before drawing or printing.
    designer(QString());
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Artikel ausgewählt!"));
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    dlg().erwarteMeldung(Antwort::OK, QStringLiteral("Kein Artikel ausgewählt!"));
    kind<QPushButton>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Kein Artikel");

    kind<QLineEdit>(QStringLiteral("Text34"))->setText(QStringLiteral("K3"));
    dlg().erwarteMeldung(
        Antwort::OK,
        QStringLiteral("Bitte definieren Sie zuerst den Labeldrucker in den Grundeinstellungen!"));
    // With an article but no label printer set, printing stops with the "Labeldrucker" message.
    // Frame14 stays enabled after the refused print.
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Meldung).back().titel, "Labeldrucker");
    EXPECT_TRUE(druck.auftraege().empty());
    EXPECT_TRUE(kind<QGroupBox>(QStringLiteral("Frame14"))->isEnabled());
}

TEST_F(Etikettenfenster, GewaehlterEtikettendruckerGiltSofort) {
    zeile(0, QStringLiteral("Artikelnummer"));
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    Druckaufzeichnung druck;
    designer();
    EXPECT_EQ(kind<Kombinationsfeld>(QStringLiteral("Combo4"))->text(), "QL-800");
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    // Choosing a printer stores it at once, and the next print goes to it.
    waehle(QStringLiteral("Combo4"), QStringLiteral("QL-700"));
    EXPECT_EQ(einstellung(QStringLiteral("Labeldrucker")), "QL-700");
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    // A label printer that is not installed: the default printer.
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("Weg"));
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    ASSERT_EQ(druck.auftraege().size(), 3u);
    EXPECT_EQ(druck.auftraege()[0].auftrag.drucker, "QL-800");
    EXPECT_EQ(druck.auftraege()[1].auftrag.drucker, "QL-700");
    EXPECT_EQ(druck.auftraege()[2].auftrag.drucker, "");
    EXPECT_EQ(druck.auftraege()[0].auftrag.kopien, 1);
    EXPECT_EQ(druck.auftraege()[0].seiten.texte(0), QStringList({"K3"}));
}

// The PDF printer ends the list of label printers as in the printer dialog; each label printed there goes
// into the file the user names (read back from that file).
TEST_F(Etikettenfenster, PdfDruckerSchreibtJedesEtikettInDieGenannteDatei) {
    zeile(0, QStringLiteral("Artikelnummer"), QStringLiteral("9"), QStringLiteral("4"));
    zeile(2, QStringLiteral("EAN"));
    setze(QStringLiteral("EANCode"), QStringLiteral("EAN13"));
    designer();
    // Three installed printers plus "In PDF-Datei drucken".
    EXPECT_EQ(kind<Kombinationsfeld>(QStringLiteral("Combo4"))->count(), 4);
    waehle(QStringLiteral("Combo4"), QStringLiteral("In PDF-Datei drucken"));
    EXPECT_EQ(einstellung(QStringLiteral("Labeldrucker")), "In PDF-Datei drucken");

    // No printer is installed: the real printing writes the file.
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("etikett k3")));
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    const auto wahl = dlg().aufrufe(SkriptDialoge::Art::DateiSpeichern).back();
    EXPECT_EQ(wahl.titel, "In PDF-Datei drucken");
    EXPECT_EQ(wahl.vorgabe, "Etikett K3.pdf");
    const QString pdf = datei(QStringLiteral("etikett k3.pdf"));
    ASSERT_EQ(PdfSeitengroessen(pdf).size(), 1u);
    EXPECT_NEAR(PdfSeitengroessen(pdf)[0].width(), 6.2, 0.02);
    EXPECT_NEAR(PdfSeitengroessen(pdf)[0].height(), 2.9, 0.02);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("K3")));
    EXPECT_EQ(LiesBarcodes(PdfAlsPng(pdf, 1, 600)).join(u'|').toStdString(), "EAN-13:9001234567896");
    EXPECT_TRUE(kind<QGroupBox>(QStringLiteral("Frame14"))->isEnabled());

    // Cancelling the file prints nothing and says nothing.
    dlg().erwarteDateiSpeichern(QString());
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(dlg().aufrufe(SkriptDialoge::Art::Meldung).empty());
    // Command1 closes the designer before the direct print below.
    kind<QPushButton>(QStringLiteral("Command1"))->click();

    // Direct printing of two labels: one file each.
    dlg().erwarteEingabe(QStringLiteral("2"));
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("erstes.pdf")));
    dlg().erwarteDateiSpeichern(datei(QStringLiteral("zweites.pdf")));
    druckeDirekt(QStringLiteral("K3"), true);
    for (const char* name : {"erstes.pdf", "zweites.pdf"})
        EXPECT_TRUE(PdfText(datei(QString::fromLatin1(name))).contains(QStringLiteral("K3"))) << name;
}

TEST_F(Etikettenfenster, DirektdruckMitAnzahl) {
    zeile(0, QStringLiteral("Artikelnummer"));
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    struct Fall {
        std::optional<QString> antwort;
        size_t auftraege;
    };
    // "Abbrechen" prints nothing.
    const Fall faelle[] = {{QStringLiteral("3"), 3},   {QStringLiteral("0"), 1},  {std::nullopt, 0},
                           {QStringLiteral(""), 1},    {QStringLiteral("-2"), 0}, {QStringLiteral("2,5"), 2},
                           {QStringLiteral("drei"), 1}};
    for (const Fall& f : faelle) {
        Druckaufzeichnung druck;
        dlg().erwarteEingabe(f.antwort, QStringLiteral("Anzahl der Etiketten angeben:"));
        druckeDirekt(QStringLiteral("K3"), true);
        EXPECT_EQ(druck.auftraege().size(), f.auftraege) << f.antwort.value_or("<Abbruch>").toStdString();
        for (const auto& a : druck.auftraege()) EXPECT_EQ(a.auftrag.drucker, "QL-800");
        // After each run both flags are 0 again and the caller's selection K3 is kept.
        EXPECT_EQ(zustand().EtikettendruckDirekt, 0);
        EXPECT_EQ(zustand().EtikettenanzahlFragen, 0);
        EXPECT_EQ(zustand().GewaehlteArtikelnummer, "K3");
    }
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).front().titel, "Etikettenanzahl");
    // The quantity question is titled "Etikettenanzahl" and offers "1".
    EXPECT_EQ(dlg().aufrufe(SkriptDialoge::Art::Eingabe).front().vorgabe, "1");

    // Without the question: one label, the window never shows.
    Druckaufzeichnung druck;
    druckeDirekt(QStringLiteral("K3"), false);
    EXPECT_EQ(druck.auftraege().size(), 1u);
}

TEST_F(Etikettenfenster, DirektdruckOhneZeileninhaltOeffnetDenDesigner) {
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    Druckaufzeichnung druck;
    QString gezeigt;
    // With no row content, direct printing shows the designer modally instead of printing. The
    // zero timer fires inside that modal loop, records the modal window's title and closes it, so
    // druckeDirekt returns.
    QTimer::singleShot(0, [&gezeigt] {
        QWidget* w = QApplication::activeModalWidget();
        gezeigt = w ? w->windowTitle() : QString();
        if (w) w->close();
    });
    druckeDirekt(QStringLiteral("K3"), false);
    EXPECT_EQ(gezeigt, "Artikeletiketten Designer");
    EXPECT_TRUE(druck.auftraege().empty());
    EXPECT_EQ(zustand().EtikettendruckDirekt, 0);
}

TEST_F(Etikettenfenster, TestartikelAusDerAuswahlUndZurueckAnDenAufrufer) {
    zeile(0, QStringLiteral("Artikelbezeichnung"));
    ArtikelSatz d = lagerartikel(QStringLiteral("D8"), QStringLiteral("Dübel 8 mm"), 1);
    speichere(d);
    qint16 auswahlOffen = 0;
    // Stands in for the article selection. During it ArtikelauswahlOffen is 1, and it returns D8
    // as the user's choice.
    OeffnerErsatz ersatz(OeffneArtikelauswahl(), [&] {
        auswahlOffen = zustand().ArtikelauswahlOffen;
        zustand().GewaehlteArtikelnummer = QStringLiteral("D8");
    });
    designer(QStringLiteral("X9"));  // the caller's selection names no article
    kind<QToolButton>(QStringLiteral("Command9"))->click();
    EXPECT_EQ(auswahlOffen, 1);
    // After the selection the flag is 0 again; the test box and the drawing show D8.
    EXPECT_EQ(zustand().ArtikelauswahlOffen, 0);
    EXPECT_EQ(kind<QLineEdit>(QStringLiteral("Text34"))->text(), "D8");
    EXPECT_NE(finde(seite(), QStringLiteral("Dübel 8 mm")), nullptr);
    // A number typed into the test box draws that article.
    auto* text34 = kind<QLineEdit>(QStringLiteral("Text34"));
    text34->setText(QStringLiteral("K3"));
    // Enter in the test box redraws with the typed article.
    emit text34->returnPressed();
    EXPECT_NE(finde(seite(), QStringLiteral("Kabel 3 m")), nullptr);
    // Closing gives the caller its selection back.
    kind<QPushButton>(QStringLiteral("Command1"))->click();
    // Closing restores the caller's X9, even though the designer showed D8 and K3.
    EXPECT_EQ(zustand().GewaehlteArtikelnummer, "X9");
    EXPECT_FALSE(Zavevoz_Artikeletiketten::instanz()->isVisible());
}

TEST_F(Etikettenfenster, ProduktbildAusDemWebordner) {
    ASSERT_TRUE(QDir(datenordner()).mkpath(QStringLiteral("web")));
    QImage bild(200, 100, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    // The picture lies in the "web" folder of the data folder, where the designer looks for
    // product pictures.
    ASSERT_TRUE(bild.save(datei(QStringLiteral("web/K3_1.jpg")), "JPG"));
    ArtikelSatz a;
    a.bild1 = QStringLiteral("..\\K3_1.jpg");  // a stored name stays inside the folder
    Etikettenzeilen zeilen;
    zeilen[4] = {QStringLiteral("Produktbild"), QStringLiteral("4"), QStringLiteral("2,5")};
    druck::Dokument doc;
    ZeichneEtikettAuf(doc, zeilen, QStringLiteral("K3"), a, QStringLiteral("CODE93"));
    const auto& objekte = doc.Seiten().seiten.at(0).objekte;
    // Only the picture row is set, so the page holds just one object.
    ASSERT_EQ(objekte.size(), 1u);
    const auto* b = std::get_if<druck::Bildobjekt>(&objekte[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->box.left(), 4, 1e-9);
    EXPECT_NEAR(b->box.top(), 0.2, 1e-9);
    EXPECT_NEAR(b->box.bottom(), 2.5, 1e-9);
    // The box is 2.5 − 0.2 = 2.3 high, and the 200 by 100 picture keeps its 2:1 proportions at 4.6
    // wide.
    EXPECT_NEAR(b->box.width(), 2 * 2.3, 1e-6);  // the picture's proportions
}

TEST_F(Etikettenfenster, VorschauImFensterOderAlsPdf) {
    zeile(0, QStringLiteral("Artikelnummer"));
    designer();
    // Normally the preview is the window's own ArtDoc widget, holding the drawn pages.
    auto* vorschau = kind<druck::Vorschau>(QStringLiteral("ArtDoc"));
    ASSERT_TRUE(vorschau->hatSeiten());
    EXPECT_EQ(vorschau->seiten()->texte(0), QStringList({"K3"}));

    // Records the paths handed to the system opener instead of opening them.
    class Merker : public systemdienste::Oeffner {
      public:
        explicit Merker(QStringList* liste) : liste_(liste) {}
        bool oeffne(const QString& pfad) override {
            *liste_ << pfad;
            return true;
        }

      private:
        QStringList* liste_;
    };
    QStringList geoeffnet;
    auto vorher = systemdienste::setzeOeffner(std::make_unique<Merker>(&geoeffnet));
    // With this flag set, preview writes the workstation's temporary PDF and hands it to the
    // system opener. The opener is restored right after the click, before any check can fail.
    zustand().VorschauAdobe = 1;
    kind<QPushButton>(QStringLiteral("Command2"))->click();
    systemdienste::setzeOeffner(std::move(vorher));
    const QString pdf = datei(QStringLiteral("PC1tmp.pdf"));
    EXPECT_EQ(geoeffnet, QStringList({pdf}));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("K3")));
}

TEST_F(Etikettenfenster, PreisAlsWortWirdGenanntUndNichtGedruckt) {
    // A price another program stored as "auf Anfrage": the label names it instead of "€ 0,00" and is not
    // printed.
    zeile(0, QStringLiteral("Preis"));
    setze(QStringLiteral("Labeldrucker"), QStringLiteral("QL-800"));
    ArtikelSatz a = lagerartikel(QStringLiteral("P1"), QStringLiteral("Pumpe"), 1);
    a.vk = GespeicherteZahl::Wort(QStringLiteral("auf Anfrage"));
    speichere(a);
    // Etikettentext throws for a price stored as a word. The designer shows the reason in the hint
    // instead of "€ 0,00", and printing brings up the same reason with no job.
    EXPECT_THROW(Etikettentext(QStringLiteral("Preis"), QStringLiteral("P1"), a), KeineZahlGespeichert);
    Druckaufzeichnung druck;
    designer(QStringLiteral("P1"));
    const QString grund = QStringLiteral(
        "Der Wert „auf Anfrage“ in „vk“ von Artikel P1 ist keine Zahl; das "
        "Etikett wird nicht gedruckt.");
    EXPECT_TRUE(kind<QLabel>(QStringLiteral("LabelHinweis"))->text().contains(grund))
        << kind<QLabel>(QStringLiteral("LabelHinweis"))->text().toStdString();
    dlg().erwarteMeldung(Antwort::OK, grund);
    kind<QPushButton>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_TRUE(druck.auftraege().empty());
}
