// The page "Emailversand" of the print and e-mail dialog: composing, e-mail templates, formatting, sending.
#include <QCheckBox>
#include <QColor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "core/aufzaehlungen.h"
#include "core/dateiwege.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "datastore/globaldaten.h"
#include "output/ausgabehilfen.h"
#include "output/emailtexte.h"
#include "output/mailversand.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_formulare.h"
#include "platform/dialoge.h"
#include "platform/farbfeld.h"
#include "platform/textdokument.h"

namespace {

// Creates a line edit under the given parent with the given object name (such as "Text4") and
// returns it; the caller places it in a layout.
QLineEdit* feld(const char* name, QWidget* eltern) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// OLE colours are 0x00BBGGRR.
QColor ausOle(qint32 ole) {
    // Each colour takes one byte of the OLE value and the top byte is masked away: 0x00332211
    // gives red 0x11, green 0x22 and blue 0x33.
    return QColor(ole & 0xff, (ole >> 8) & 0xff, (ole >> 16) & 0xff);
}

// The character formats of the selected text (of the cursor position when nothing is selected).
std::vector<QTextCharFormat> formate(const htmltext::Reichtextfeld* e) {
    // Without a selection the result is the cursor's one format. With a selection it is one format
    // per overlapping fragment, so the result is never empty, which lets zeigeAuswahlformat use
    // v.front() and schalteStil iterate it.
    const QTextCursor c = e->textCursor();
    if (!c.hasSelection()) return {e->currentCharFormat()};
    std::vector<QTextCharFormat> v;
    const int von = c.selectionStart(), bis = c.selectionEnd();
    // Walks the blocks from the one holding the selection start and stops at the first block that
    // begins at or after the selection end.
    for (QTextBlock b = e->document()->findBlock(von); b.isValid() && b.position() < bis; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment that only partly overlaps the selection still counts. For a selection
            // from 5 to 9, a fragment at 0 of length 5 ends at 5 and is skipped, and one at 8 of
            // length 4 is kept.
            if (f.position() + f.length() <= von || f.position() >= bis) continue;
            v.push_back(f.charFormat());
        }
    }
    // When no fragment lies inside the selection, the cursor's format stands in, so the result
    // still has one element.
    if (v.empty()) v.push_back(e->currentCharFormat());
    return v;
}

}  // namespace

// Builds the page's widgets as children of the group box frame3_, lays them out and connects their
// actions. It must run before the fill methods, because they use the member pointers it sets,
// which are null until then.
QWidget* Zavevoz_Druckform::baueEmailseite() {
    auto* seite = new QWidget;
    frame3_ = new QGroupBox(QStringLiteral("Email verfassen"), seite);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    QWidget* f = frame3_;

    text4_ = feld("Text4", f);
    text1_ = feld("Text1", f);
    text2_ = feld("Text2", f);
    text3_ = feld("Text3", f);
    check2_ = new QCheckBox(QStringLiteral("merken"), f);
    check2_->setObjectName(QStringLiteral("Check2"));
    // check2_ decides whether the Bcc is kept: gemerkteEinstellungen stores the Bcc text only
    // while this box is checked.
    check2_->setAccessibleName(QStringLiteral("Bcc merken"));

    combo3_ = new Kombinationsfeld(f);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setzeNurAuswahl(true);
    command14_ = ausgabe::knopf("Command14", QStringLiteral("Vorlage speichern"), f);
    command9_ = ausgabe::knopf("Command9", QString::fromUtf16(u"Vorlage löschen"), f);
    command16_ = ausgabe::knopf("Command16", QStringLiteral("Als Standardvorlage verwenden"), f);

    combo2_ = new Kombinationsfeld(f);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setAccessibleName(QStringLiteral("Schriftart"));
    // The preset font family matches the text box's default font set below, so the box and the
    // text agree before any formatting.
    combo2_->setzeText(QStringLiteral("Verdana"));
    combo2_->setMinimumWidth(150);
    combo4_ = new Kombinationsfeld(f);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->setAccessibleName(QString::fromUtf16(u"Schriftgröße"));
    combo4_->setMinimumWidth(55);
    command6_ = ausgabe::knopf("Command6", QStringLiteral("b"), f);
    command7_ = ausgabe::knopf("Command7", QStringLiteral("i"), f);
    command8_ = ausgabe::knopf("Command8", QStringLiteral("u"), f);
    const char* stilnamen[] = {"Fett", "Kursiv", "Unterstrichen"};
    int nr = 0;
    // stilnamen is indexed in the same order as the three buttons. Each button's caption shows its
    // own style: bold for command6_, italic for command7_ and underline for command8_.
    for (QPushButton* k : {command6_, command7_, command8_}) {
        k->setFixedWidth(28);
        k->setAccessibleName(QString::fromLatin1(stilnamen[nr++]));
        QFont s = k->font();
        s.setBold(k == command6_);
        s.setItalic(k == command7_);
        s.setUnderline(k == command8_);
        k->setFont(s);
    }
    label10_ = new dialoge::Farbfeld(f);
    label10_->setObjectName(QStringLiteral("Label10"));
    label10_->setFixedSize(28, 22);
    label10_->setAccessibleName(QStringLiteral("Textfarbe"));
    label10_->setToolTip(QStringLiteral("Textfarbe"));
    connect(label10_, &QToolButton::clicked, this, [this] { waehleFarbe(); });
    combo5_ = new Kombinationsfeld(f);
    combo5_->setObjectName(QStringLiteral("Combo5"));
    // The preset placeholder is the text that command15_ inserts if the user picks nothing else.
    combo5_->setzeText(QStringLiteral("<[Zavevozsnummer]>"));
    combo5_->setMinimumWidth(170);
    command15_ = ausgabe::knopf("Command15", QString::fromUtf16(u"einfügen"), f);

    richTextBox1_ = new htmltext::Reichtextfeld(f);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setAcceptRichText(true);
    // The mail text's own font, as the font box presets it.
    richTextBox1_->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));

    // Creates the check box, path field and "..." button for attachment n and writes them into the
    // member pointers passed by reference. The button's connection keeps its own copy of the field
    // pointer, so a chosen file goes into that attachment's field.
    auto anlage = [&](const char* check, const char* text, const char* knopfname, int n, QCheckBox*& c,
                      QLineEdit*& t, QPushButton*& k) {
        c = new QCheckBox(f);
        c->setObjectName(QString::fromLatin1(check));
        c->setAccessibleName(QStringLiteral("Anlage %1 senden").arg(n));
        t = feld(text, f);
        t->setAccessibleName(QStringLiteral("Anlage %1").arg(n));
        k = ausgabe::knopf(knopfname, QStringLiteral("..."), f);
        k->setFixedWidth(32);
        k->setAccessibleName(QString::fromUtf16(u"Anlage %1 auswählen").arg(n));
        QLineEdit* ziel = t;
        connect(k, &QPushButton::clicked, this, [this, ziel] { waehleAnlage(ziel); });
    };
    anlage("Check3", "Text5", "Command11", 1, check3_, text5_, command11_);
    anlage("Check4", "Text6", "Command12", 2, check4_, text6_, command12_);
    anlage("Check5", "Text7", "Command13", 3, check5_, text7_, command13_);

    // Stays hidden until koerperGeaendert finds the PayPal placeholder in the text.
    command4_ = ausgabe::knopf("Command4", QStringLiteral("PayPal Link (Test)"), f);
    command4_->hide();
    // While this box is checked, zeigeMailprogramm disables and unchecks the three attachment
    // boxes.
    check6_ = new QCheckBox(QStringLiteral("mit Outlook versenden"), f);
    check6_->setObjectName(QStringLiteral("Check6"));
    command10_ = ausgabe::knopf("Command10", QStringLiteral("Email senden"), f);
    command10_->setMinimumHeight(34);
    QFont fett = command10_->font();
    fett.setBold(true);
    command10_->setFont(fett);

    // Layout.
    auto* kopf = new QGridLayout;
    // Puts the label in column s and its buddy widget in column s + 1. Email and Cc therefore use
    // columns 0 to 1 and 3 to 4, column 2 stays free for check2_ in the Bcc row, and the field
    // columns 1 and 4 stretch.
    auto beschriftet = [&](int z, int s, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, f);
        l->setBuddy(w);
        kopf->addWidget(l, z, s);
        kopf->addWidget(w, z, s + 1);
    };
    beschriftet(0, 0, QStringLiteral("Email"), text4_);
    beschriftet(0, 3, QStringLiteral("Cc"), text1_);
    beschriftet(1, 0, QStringLiteral("Bcc"), text2_);
    kopf->addWidget(check2_, 1, 2);
    beschriftet(1, 3, QStringLiteral("Betreff"), text3_);
    kopf->setColumnStretch(1, 1);
    kopf->setColumnStretch(4, 1);

    auto* vorlagen = new QHBoxLayout;
    auto* vorlageLabel = new QLabel(QStringLiteral("Vorlage"), f);
    vorlageLabel->setBuddy(combo3_);
    vorlagen->addWidget(vorlageLabel);
    vorlagen->addWidget(combo3_, 1);
    vorlagen->addWidget(command14_);
    vorlagen->addWidget(command9_);
    vorlagen->addWidget(command16_);

    auto* format = new QHBoxLayout;
    format->addWidget(combo2_);
    format->addWidget(combo4_);
    format->addWidget(command6_);
    format->addWidget(command7_);
    format->addWidget(command8_);
    format->addWidget(label10_);
    format->addStretch();
    auto* platzhalter = new QLabel(QStringLiteral("Platzhalter"), f);
    platzhalter->setBuddy(combo5_);
    format->addWidget(platzhalter);
    format->addWidget(combo5_);
    format->addWidget(command15_);

    auto* textLabel = new QLabel(QStringLiteral("Text"), f);
    textLabel->setBuddy(richTextBox1_);

    auto* anlagen = new QGridLayout;
    auto* anlagenLabel = new QLabel(QStringLiteral("Anlagen"), f);
    anlagen->addWidget(anlagenLabel, 0, 0, Qt::AlignTop);
    int z = 0;
    // Each attachment triple fills one row in columns 1 to 3. The "Anlagen" label sits only in row
    // 0, column 0, aligned to the top.
    for (auto [c, t, k] : {std::tuple{check3_, text5_, command11_}, std::tuple{check4_, text6_, command12_},
                           std::tuple{check5_, text7_, command13_}}) {
        anlagen->addWidget(c, z, 1);
        anlagen->addWidget(t, z, 2);
        anlagen->addWidget(k, z, 3);
        ++z;
    }
    anlagen->setColumnStretch(2, 1);
    anlagen->setVerticalSpacing(3);

    auto* senden = new QHBoxLayout;
    senden->addWidget(command4_);
    senden->addStretch();
    senden->addWidget(check6_);
    senden->addSpacing(12);
    senden->addWidget(command10_);

    auto* l = new QVBoxLayout(frame3_);
    l->addLayout(kopf);
    l->addLayout(vorlagen);
    l->addLayout(format);
    l->addWidget(textLabel);
    // The text box is the only item with stretch, so it takes any extra height of the page.
    l->addWidget(richTextBox1_, 1);
    l->addLayout(anlagen);
    l->addLayout(senden);
    auto* aussen = new QVBoxLayout(seite);
    aussen->addWidget(frame3_);

    // Actions.
    connect(combo3_, &Kombinationsfeld::geklickt, this, [this] { Combo3_Click(); });
    connect(command14_, &QPushButton::clicked, this, [this] { VorlageSpeichern(); });
    connect(command9_, &QPushButton::clicked, this, [this] { VorlageLoeschen(); });
    connect(command16_, &QPushButton::clicked, this, [this] { AlsStandardvorlage(); });
    // An empty font box changes nothing. Otherwise the family applies to the selection, or to the
    // typing format when nothing is selected. It runs both on a pick from the list and on an edit.
    auto schrift = [this] {
        if (combo2_->text().isEmpty()) return;
        QTextCharFormat fmt;
        fmt.setFontFamilies({combo2_->text()});
        setzeZeichenformat(fmt);
    };
    connect(combo2_, &Kombinationsfeld::geklickt, this, schrift);
    connect(combo2_, &Kombinationsfeld::bearbeitet, this, schrift);
    auto groesse = [this] {
        // A size that does not parse, or lies below 1 or above 400 points, is ignored, and the
        // text keeps its size.
        const std::optional<double> pt = DeutscheZahl(combo4_->text().trimmed());
        if (!pt || *pt < 1 || *pt > 400) return;
        QTextCharFormat fmt;
        fmt.setFontPointSize(*pt);
        setzeZeichenformat(fmt);
    };
    connect(combo4_, &Kombinationsfeld::geklickt, this, groesse);
    connect(combo4_, &Kombinationsfeld::bearbeitet, this, groesse);
    connect(command6_, &QPushButton::clicked, this, [this] { schalteStil(0); });
    connect(command7_, &QPushButton::clicked, this, [this] { schalteStil(1); });
    connect(command8_, &QPushButton::clicked, this, [this] { schalteStil(2); });
    connect(combo5_, &Kombinationsfeld::geklickt, this, [this] { Combo5_Click(); });
    connect(command15_, &QPushButton::clicked, this, [this] {
        // Inserts the placeholder as plain text at the cursor, replacing any selection, and gives
        // the focus back to the text so typing can continue.
        richTextBox1_->textCursor().insertText(combo5_->text());
        richTextBox1_->setFocus();
    });
    // Every text change rechecks for the PayPal placeholder. Every cursor or selection change
    // makes the format boxes follow the text.
    connect(richTextBox1_, &QTextEdit::textChanged, this, [this] { koerperGeaendert(); });
    connect(richTextBox1_, &QTextEdit::cursorPositionChanged, this, [this] { zeigeAuswahlformat(); });
    connect(richTextBox1_, &QTextEdit::selectionChanged, this, [this] { zeigeAuswahlformat(); });
    connect(command4_, &QPushButton::clicked, this, [this] { PayPalTest(); });
    connect(check6_, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(command10_, &QPushButton::clicked, this, [this] { EmailSenden(); });
    return seite;
}

// Presets the mail from the working document: its e-mail address as the recipient, and a subject
// from the number range's name plus the order number, so a name "X" and number "1001" give "X
// 1001". Cc is emptied and the attachment paths and Bcc come from the settings.
void Zavevoz_Druckform::fuelleEmailBeimLaden() {
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    text4_->setText(d.email);
    text3_->setText(NummernkreisDerArt(d.art).bezeichnung + u' ' + d.auftragsnummer);
    text1_->clear();
    text5_->setText(ausgabe::einstellung("Anlage1"));
    text6_->setText(ausgabe::einstellung("Anlage2"));
    text7_->setText(ausgabe::einstellung("Anlage3"));
    text2_->setText(ausgabe::einstellung("Bcc"));
    // Checked exactly when a Bcc was stored, which matches the rule that a Bcc is stored only
    // while it is to be kept.
    check2_->setChecked(!text2_->text().isEmpty());
    // Stored attachment paths are shown but start unchecked, so nothing is attached unless the
    // user ticks it.
    for (QCheckBox* c : {check3_, check4_, check5_}) c->setChecked(false);
    // The mail program's choice as stored; showing it writes nothing.
    check6_->setChecked(ZahlAusText(ausgabe::einstellung("ExternEmail")) != 0);
    // Applies the attachment lock of the mail program choice just read.
    zeigeMailprogramm();
    combo5_->clear();
    combo5_->addItems(EmailPlatzhalterAuswahl());
    combo5_->setzeText(QStringLiteral("<[Zavevozsnummer]>"));
    // The body starts empty; fuelleVorlagen later puts the standard template's text into it when
    // there is one.
    richTextBox1_->clear();
}

// Refills the size list, templates and fonts. fuelleSchriften keeps the font box text that
// zeigeAuswahlformat sets here. For a reminder print the subject built at load time is passed
// through Mahnbetreff with the current reminder level.
void Zavevoz_Druckform::fuelleEmailBeimAktivieren() {
    combo4_->clear();
    combo4_->addItems({"8", "10", "12", "16", "24", "48"});
    zeigeAuswahlformat();
    fuelleVorlagen();
    fuelleSchriften();
    const auto& z = zustand();
    if (z.Mahndruck == 1) text3_->setText(Mahnbetreff(text3_->text(), z.AktuelleMahnstufe));
}

void Zavevoz_Druckform::fuelleVorlagen() {
    // Lists the template names and selects the standard one. The body is replaced by the standard
    // text only when a standard is named; otherwise it stays as it is.
    const Emailvorlagenliste l = LeseEmailvorlagen();
    combo3_->clear();
    combo3_->addItems(l.namen);
    combo3_->setzeText(l.standard);
    if (!l.standard.isEmpty()) setzeKoerper(l.standardText);
}

void Zavevoz_Druckform::fuelleSchriften() {
    // The font box text is saved and put back after the refill, so refilling does not change the
    // shown family.
    const QString vorher = combo2_->text();
    QStringList schriften = QFontDatabase::families();
    schriften.removeAll(QString());
    // With the setting "100Fonts" at 1, only the first 101 family names stay: 250 families become
    // 101, and 80 stay 80.
    if (ZahlAusText(ausgabe::einstellung("100Fonts")) == 1 && schriften.size() > 101)
        schriften = schriften.mid(0, 101);
    combo2_->clear();
    combo2_->addItems(schriften);
    combo2_->setzeText(vorher);
}

Einstellungsgruppe Zavevoz_Druckform::gemerkteEinstellungen() const {
    // Kopien comes from the print page's copies field. Bcc is empty unless check2_ is checked, and
    // ExternEmail is "1" or "0" from the mail program box.
    return {
        {QStringLiteral("Kopien"), text8_->text()},
        {QStringLiteral("Anlage1"), text5_->text()},
        {QStringLiteral("Anlage2"), text6_->text()},
        {QStringLiteral("Anlage3"), text7_->text()},
        {QStringLiteral("Bcc"), check2_->isChecked() ? text2_->text() : QString()},
        {QStringLiteral("ExternEmail"), check6_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
}

void Zavevoz_Druckform::speichereGemerkteEinstellungen() {
    // An unkept Bcc is also cleared from its field, in line with the empty value written below.
    if (!check2_->isChecked()) text2_->clear();
    // What was changed here, in one write: a value another workstation or window stored meanwhile stays.
    SchreibeGeaenderteEinstellungen(AnwendungZavevoz, AbschnittDeduziz, gemerkteEinstellungen(),
                                    einstellungenGeladen_);
}

void Zavevoz_Druckform::setzeKoerper(const QString& text) {
    richTextBox1_->zeigeText(text);
}

void Zavevoz_Druckform::GenerateEmailText() {
    // Takes the body as HTML, so its formatting goes with it, and replaces its placeholders.
    // EmailSenden calls this first, so the mail carries the text as it is at that moment.
    zustand().AusgehendeEmail.inhalt = ErsetzeEmailPlatzhalter(richTextBox1_->toHtml());
}

namespace {

// Shared by both places that refuse the PayPal placeholder while the payment address or backlink
// is not set.
void meldePayPalDaten() {
    dialoge::meldung(
        QStringLiteral("Definieren Sie zuerst in den Grundeinstellungen die Email Adresse für den "
                       "Zahlungsempfang und den Backlink!"),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information,
        QString::fromUtf16(u"Wichtige Daten für PayPal fehlen"));
}

}  // namespace

void Zavevoz_Druckform::Combo3_Click() {
    // A name that yields no template text leaves the body untouched.
    const std::optional<QString> text = EmailvorlagenText(combo3_->text());
    if (!text) return;
    setzeKoerper(*text);
    // When the loaded template holds the PayPal placeholder without complete PayPal data, the user
    // is told and the placeholder box is emptied. The body keeps the text it loaded.
    if (richTextBox1_->toPlainText().contains(QStringLiteral("<[PayPalLink]>")) &&
        !PayPalDatenVollstaendig()) {
        meldePayPalDaten();
        combo5_->setzeText(QString());
    }
}

void Zavevoz_Druckform::Combo5_Click() {
    // Choosing the PayPal placeholder without complete data empties the box, so command15_ then
    // inserts an empty string.
    if (combo5_->text() == u"<[PayPalLink]>" && !PayPalDatenVollstaendig()) {
        meldePayPalDaten();
        combo5_->setzeText(QString());
    }
}

// Returns true only when SpeichereGlobaleDaten returns without throwing. On a conflict the user
// may reload: load errors are reported and the template list is refilled from what was loaded. The
// result is false either way. The specific handlers come first, so the generic one only gets
// exceptions they do not match.
bool Zavevoz_Druckform::globaleDatenGespeichert() {
    try {
        SpeichereGlobaleDaten();
        return true;
    } catch (const Abgleichkonflikt& k) {
        if (FrageNeuLaden(k, this)) {
            try {
                LadeGlobaleDaten();
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
            }
            fuelleVorlagen();
        }
        return false;
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return false;
    } catch (const std::exception& e) {
        // The settings after the tables (what was stored is told) or their file held elsewhere.
        dialoge::meldung(QString::fromUtf8(e.what()), dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch,
                         QStringLiteral("Vorlage"));
        return false;
    }
}

void Zavevoz_Druckform::VorlageSpeichern() {
    const std::optional<QString> name =
        dialoge::eingabe(QStringLiteral("Bitte geben Sie einen Vorlagennamen ein!"),
                         QStringLiteral("Vorlage erstellen"), QStringLiteral("Neue Vorlage"));
    // Cancelled: nothing is stored.
    if (!name) return;
    // The body is stored as HTML with its placeholders still in place, so they are replaced afresh
    // in each mail that uses the template.
    SpeichereEmailvorlage(*name, richTextBox1_->toHtml());
    // The list is refilled from the data in memory before the write, so a new name shows even if
    // the write then fails.
    fuelleVorlagen();
    globaleDatenGespeichert();
}

void Zavevoz_Druckform::VorlageLoeschen() {
    // Only an answer of Ja deletes anything. The name deleted is whatever the template box shows.
    if (dialoge::meldung(QStringLiteral("Möchten Sie diese Vorlage wirklich löschen?"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Information,
                         QString::fromUtf16(u"Vorlage löschen")) != dialoge::Antwort::Ja)
        return;
    LoescheEmailvorlage(combo3_->text());
    fuelleVorlagen();
    globaleDatenGespeichert();
}

void Zavevoz_Druckform::AlsStandardvorlage() {
    if (dialoge::meldung(QStringLiteral("Möchten Sie diese Vorlage als Standard-Vorlage definieren?"),
                         dialoge::Knoepfe::JaNein, dialoge::Symbol::Frage,
                         QStringLiteral("Standardvorlage")) != dialoge::Antwort::Ja)
        return;
    // The name in the template box becomes the standard one, which the next fuelleVorlagen selects
    // and loads.
    SetzeStandardEmailvorlage(combo3_->text());
    globaleDatenGespeichert();
}

void Zavevoz_Druckform::PayPalTest() {
    // Opens the PayPal payment address that the placeholder stands for in the web browser.
    OeffneDatei(PayPalZahlungsadresse(), systemdienste::Oeffnungsziel::Webseite);
}

void Zavevoz_Druckform::zeigeMailprogramm() {
    // With the mail program chosen, the attachment boxes are disabled and unchecked, so
    // EmailSenden then sends no attachment paths. Without it they are enabled again but stay
    // unchecked.
    const bool mailprogramm = check6_->isChecked();
    for (QCheckBox* c : {check3_, check4_, check5_}) {
        c->setEnabled(!mailprogramm);
        if (mailprogramm) c->setChecked(false);
    }
}

void Zavevoz_Druckform::Check6_Click() {
    zeigeMailprogramm();
    // The user's choice is stored at once (the output reads it when it sends).
    SchreibeGeaenderteEinstellungen(
        AnwendungZavevoz, AbschnittDeduziz,
        {{QStringLiteral("ExternEmail"), check6_->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}},
        einstellungenGeladen_);
}

void Zavevoz_Druckform::waehleAnlage(QLineEdit* ziel) {
    dialoge::Dateiwahl w;
    w.titel = QString::fromUtf16(u"Anlage auswählen");
    w.weg = &dateiweg::Anlagenauswahl;
    w.dateiname = ziel->text();
    // The file dialog opens with the field's current file and its folder; an empty field gives no
    // folder preset.
    if (!ziel->text().isEmpty()) w.ordner = QFileInfo(ziel->text()).absolutePath();
    w.filter = QStringLiteral("Alle Dateien (*)");
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    // A cancelled choice returns an empty path and leaves the field unchanged.
    if (!pfad.isEmpty()) ziel->setText(pfad);
}

void Zavevoz_Druckform::waehleFarbe() {
    const QColor vorher = label10_->farbe();
    const std::optional<QColor> farbe = dialoge::aktiv().farbeWaehlen(vorher, QStringLiteral("Textfarbe"));
    if (!farbe) return;
    // The colour is stored in the program state as an OLE value. The swatch is set from that
    // stored value, so it shows the colour as stored; the text then gets the chosen colour.
    zustand().GewaehlteFarbe = ausgabe::alsOle(*farbe);
    label10_->setzeFarbe(ausOle(zustand().GewaehlteFarbe));
    QTextCharFormat fmt;
    fmt.setForeground(*farbe);
    setzeZeichenformat(fmt);
}

// art 0 is bold, 1 is italic and 2 is underline. The style is switched off only when every format
// in the selection already has it; otherwise it is switched on for all. A selection that is half
// bold becomes fully bold, and any weight of Bold or heavier counts as bold.
void Zavevoz_Druckform::schalteStil(int art) {
    bool durchgehend = true;
    for (const QTextCharFormat& f : formate(richTextBox1_)) {
        const bool hat = art == 0   ? f.fontWeight() >= QFont::Bold
                         : art == 1 ? f.fontItalic()
                                    : f.fontUnderline();
        durchgehend = durchgehend && hat;
    }
    QTextCharFormat fmt;
    if (art == 0) fmt.setFontWeight(durchgehend ? QFont::Normal : QFont::Bold);
    if (art == 1) fmt.setFontItalic(!durchgehend);
    if (art == 2) fmt.setFontUnderline(!durchgehend);
    setzeZeichenformat(fmt);
}

// Merging changes only the properties set in format. With a selection those characters change;
// without one, only the format for the next typed text changes.
void Zavevoz_Druckform::setzeZeichenformat(const QTextCharFormat& format) {
    QTextCursor c = richTextBox1_->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    else
        richTextBox1_->mergeCurrentCharFormat(format);
    // Repaints the view so the new format shows at once.
    richTextBox1_->viewport()->update();
}

// Each box follows the text only where all formats agree; mixed values leave the box as it was. An
// empty family or a size of 0 means the format inherits, so the document's default font is shown,
// Verdana 10 as set at build time.
void Zavevoz_Druckform::zeigeAuswahlformat() {
    const std::vector<QTextCharFormat> v = formate(richTextBox1_);
    auto gleich = [&v](auto wert) {
        for (const QTextCharFormat& f : v)
            if (wert(f) != wert(v.front())) return false;
        return true;
    };
    const QTextCharFormat& erst = v.front();
    const QFont grund = richTextBox1_->document()->defaultFont();
    if (gleich([](const QTextCharFormat& f) { return f.fontFamilies().toStringList(); })) {
        const QStringList familien = erst.fontFamilies().toStringList();
        combo2_->setzeText(familien.isEmpty() ? grund.family() : familien.front());
    }
    if (gleich([](const QTextCharFormat& f) { return f.fontPointSize(); }))
        combo4_->setzeText(
            QString::number(erst.fontPointSize() > 0 ? erst.fontPointSize() : grund.pointSizeF()));
    // The colour swatch changes only for a uniform, explicitly set foreground; inherited text
    // colour leaves it as it is.
    if (gleich([](const QTextCharFormat& f) { return f.foreground().color().rgb(); }) &&
        erst.foreground().style() != Qt::NoBrush)
        label10_->setzeFarbe(erst.foreground().color());
}

void Zavevoz_Druckform::koerperGeaendert() {
    // The test button is visible exactly while the plain text contains the PayPal placeholder.
    command4_->setVisible(richTextBox1_->toPlainText().contains(QStringLiteral("<[PayPalLink]>")));
}

void Zavevoz_Druckform::EmailSenden() {
    // One action: the mail's document, its history line and its log row carry one reading of the clock.
    const Handlung handlung;
    auto& z = zustand();
    // The body is built before the other fields are copied, so the mail sends exactly what the
    // text box holds now.
    GenerateEmailText();
    EmailNachrichtSatz& m = z.AusgehendeEmail;
    m.email = text4_->text();
    m.cc = text1_->text();
    m.bcc = text2_->text();
    m.betreff = text3_->text();
    // An attachment path is sent only while its box is checked, and an unchecked one goes out
    // empty.
    m.anhang1 = check3_->isChecked() ? text5_->text() : QString();
    m.anhang2 = check4_->isChecked() ? text6_->text() : QString();
    m.anhang3 = check5_->isChecked() ? text7_->text() : QString();
    z.AktuellerAusgabemodus = EmailSmtp;

    // The page is locked and the progress bar shown from 10 % for the whole output; sendet_ stays
    // true until it returns.
    frame3_->setEnabled(false);
    progressBar1_->show();
    progressBar1_->setValue(10);
    sendet_ = true;
    // Reset so that a result left by an earlier output cannot count. The output reports 1 for sent
    // and 2 for uncertain, and anything else counts as not sent.
    z.AusgabeErfolgreich = 0;
    {
        // The progress object lives only inside this block and moves the bar through its callback;
        // it ends before the page is unlocked.
        Mailfortschritt fortschritt([this](int prozent) { progressBar1_->setValue(prozent); });
        NummernkreisSatz nummernkreis = NummernkreisDerArt(ausgabe::arbeitsbeleg().art);
        GibZavevozAus()(nummernkreis, z.GewaehlteZavevozsnummer, z.AktuellerAusgabemodus, z.AnzahlKopien);
    }
    sendet_ = false;
    frame3_->setEnabled(true);
    progressBar1_->hide();

    // The history names the recipient; a mail that did not go out is logged as such and not noted as sent; a
    // mail that may have arrived (its server's answer was lost) is logged so, and not noted as sent either.
    const bool gesendet = z.AusgabeErfolgreich == 1;
    const bool ungewiss = z.AusgabeErfolgreich == 2;
    // The recipient goes into the working document even when the mail failed.
    ausgabe::arbeitsbelegAendern().email = text4_->text();
    try {
        // Only a sent mail gets a history note, carrying the subject. Every outcome gets a log
        // row.
        if (gesendet) VermerkeDruckUndEmail(0, 1, text3_->text());
        EmailLogSatz satz = BaueEmailLogSatz();
        // A sent mail leaves the log row's reserve fields as built. An uncertain one is marked 2
        // and a failed one 1, each with a readable note.
        if (ungewiss) {
            satz.ReserveInt = 2;
            satz.ReserveTxt = QStringLiteral("möglicherweise gesendet (Bestätigung des Servers fehlt)");
        } else if (!gesendet) {
            satz.ReserveInt = 1;
            satz.ReserveTxt = QStringLiteral("nicht gesendet");
        }
        SchreibeEmailLog(satz);
    } catch (const datenbank::Fehler& f) {
        // A data folder that stopped the output has been told already.
        if (gesendet || IstDatenordnerErreichbar(z.Datenpfad)) MeldeDatenbankfehler(f);
    }
    // After a failure the user can correct the mail and send it again.
    if (gesendet) accept();
}
