/*
 * Puts the program's dialogs behind the Dialoge interface. QtDialoge shows them with Qt widgets,
 * and a replacement set by setzeDialoge takes its place while one is set. The free functions
 * meldung and eingabe go through aktiv(), a Vorgangsfilter that forwards to whichever is in use.
 * On the main thread the filter counts messages and, between beginneVorgang and beendeVorgang,
 * shows each OK-only message text just once. beginneVorgang is ignored while a message box is
 * open, so a press inside one does not restart the running action.
 */
#include "platform/dialoge.h"

#include <algorithm>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

namespace dialoge {
namespace {

// An empty title becomes the program's name, so no dialog window is left without a caption.
QString titelOder(const QString& titel) {
    return titel.isEmpty() ? programmname() : titel;
}

// A null parent falls back to the active window, which may itself be null when no window of the
// program has focus.
QWidget* elternOder(QWidget* eltern) {
    return eltern ? eltern : QApplication::activeWindow();
}

// Symbol::Keins, and any value outside the enum, give a box without an icon.
QMessageBox::Icon qtSymbol(Symbol s) {
    switch (s) {
        case Symbol::Kritisch:
            return QMessageBox::Critical;
        case Symbol::Frage:
            return QMessageBox::Question;
        case Symbol::Ausruf:
            return QMessageBox::Warning;
        case Symbol::Information:
            return QMessageBox::Information;
        case Symbol::Keins:
            break;
    }
    return QMessageBox::NoIcon;
}

// The role decides where the platform places the button; Abbrechen and Abbruch fall through to the
// reject role.
QMessageBox::ButtonRole rolle(Antwort a) {
    switch (a) {
        case Antwort::OK:
        case Antwort::Wiederholen:
        case Antwort::Ignorieren:
            return QMessageBox::AcceptRole;
        case Antwort::Ja:
            return QMessageBox::YesRole;
        case Antwort::Nein:
            return QMessageBox::NoRole;
        case Antwort::Abbrechen:
        case Antwort::Abbruch:
            break;
    }
    return QMessageBox::RejectRole;
}

class QtDialoge final : public Dialoge {
  public:
    Antwort meldung(const Meldung& m) override {
        QMessageBox box(qtSymbol(m.symbol), titelOder(m.titel), QString(), QMessageBox::NoButton,
                        elternOder(m.eltern));
        // A name or typed text in the message is shown as it is ("<s>12</s>"), never as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(m.text);
        // Buttons are added in the order antworten lists them, so an index into knoepfe is also an
        // index into liste.
        const std::vector<Antwort> liste = antworten(m.knoepfe);
        std::vector<QPushButton*> knoepfe;
        for (Antwort a : liste) knoepfe.push_back(box.addButton(knopfText(a), rolle(a)));
        const auto standard = static_cast<std::size_t>(m.standardKnopf);
        // standardKnopf is an index into that order and is ignored when negative or past the end,
        // e.g. 2 with JaNein's two buttons.
        if (m.standardKnopf >= 0 && standard < knoepfe.size()) box.setDefaultButton(knoepfe[standard]);
        const Antwort abbruch = abbruchAntwort(m.knoepfe);
        // The escape button carries abbruchAntwort, so Esc or closing the window ends the box as
        // that answer.
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i] == abbruch) box.setEscapeButton(knoepfe[i]);
        box.exec();
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (box.clickedButton() == knoepfe[i]) return liste[i];
        // Reached when no listed button was clicked; the cancel answer stands in for it.
        return abbruch;
    }

    std::optional<QString> eingabe(const Eingabe& e) override {
        QInputDialog dlg(elternOder(e.eltern));
        dlg.setWindowTitle(titelOder(e.titel));
        dlg.setLabelText(e.aufforderung);
        // Runs after setLabelText so the prompt's label exists; angle brackets in a prompt then
        // show as typed, as in meldung.
        for (QLabel* l : dlg.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
        dlg.setTextEchoMode(e.verborgen ? QLineEdit::Password : QLineEdit::Normal);
        dlg.setTextValue(e.vorgabe);
        dlg.setOkButtonText(knopfText(Antwort::OK));
        dlg.setCancelButtonText(knopfText(Antwort::Abbrechen));
        // Cancel and closing both give nullopt, which keeps an accepted empty text apart from a
        // cancel.
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return dlg.textValue();
    }

    QString dateiOeffnen(const Dateiwahl& w) override {
        // QFileDialog returns an empty string when the user cancels.
        return QFileDialog::getOpenFileName(elternOder(w.eltern), titelOder(w.titel), startpfad(w), w.filter);
    }

    QString dateiSpeichern(const Dateiwahl& w) override {
        return QFileDialog::getSaveFileName(elternOder(w.eltern), titelOder(w.titel), startpfad(w), w.filter);
    }

    QString ordnerWaehlen(const QString& titel, const QString& startordner) override {
        const QString ordner =
            QFileDialog::getExistingDirectory(elternOder(nullptr), titelOder(titel), startordner);
        // Cancel gives an empty string; otherwise "C:/daten/" comes back as "C:\daten" on Windows.
        if (ordner.isEmpty()) return {};
        return QDir::toNativeSeparators(QDir::cleanPath(ordner));  // no final separator except for a root
    }

    std::optional<QFont> schriftWaehlen(const QFont& vorgabe, const QString& titel) override {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, vorgabe, elternOder(nullptr), titelOder(titel));
        // ok is false on cancel, and the font returned then is not used.
        if (!ok) return std::nullopt;
        return f;
    }

    std::optional<QColor> farbeWaehlen(const QColor& vorgabe, const QString& titel) override {
        const QColor f = QColorDialog::getColor(vorgabe, elternOder(nullptr), titelOder(titel));
        // getColor returns an invalid colour when the user cancels.
        if (!f.isValid()) return std::nullopt;
        return f;
    }

    QStringList drucker() override { return QPrinterInfo::availablePrinterNames(); }

    QString standardDrucker() override { return QPrinterInfo::defaultPrinterName(); }

    std::optional<Druckerwahl> druckerWaehlen(const Druckerwahl& vorgabe) override {
        QPrinter drucker;
        if (!vorgabe.drucker.isEmpty()) drucker.setPrinterName(vorgabe.drucker);
        // A copy count below 1 is raised to 1 before the dialog shows it.
        drucker.setCopyCount(std::max<int>(1, vorgabe.kopien));
        QPrintDialog dlg(&drucker, elternOder(vorgabe.eltern));
        dlg.setWindowTitle(titelOder(vorgabe.titel));
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        Druckerwahl wahl = vorgabe;
        // With output to a file, drucker is left empty and the path goes to ausgabedatei;
        // otherwise ausgabedatei is empty.
        wahl.drucker = drucker.outputFileName().isEmpty() ? drucker.printerName() : QString();
        // Clamped to 1..999 so the value fits qint16; for example 5000 becomes 999.
        wahl.kopien = static_cast<qint16>(std::clamp(drucker.copyCount(), 1, 999));
        wahl.ausgabedatei = drucker.outputFileName();
        return wahl;
    }

  private:
    // Joins folder and file name when both are given ("C:/a" and "b.txt" give "C:/a/b.txt");
    // either one alone is used as it is.
    static QString startpfad(const Dateiwahl& w) {
        if (w.dateiname.isEmpty()) return w.ordner;
        if (w.ordner.isEmpty()) return w.dateiname;
        return QDir(w.ordner).filePath(w.dateiname);
    }
};

// Holds the replacement implementation; while it is empty the Qt dialogs are used. setzeDialoge
// hands the old one back.
std::unique_ptr<Dialoge>& ersatz() {
    static std::unique_ptr<Dialoge> e;
    return e;
}

}  // namespace

// This order is the button order in meldung and the meaning of Meldung::standardKnopf as an index.
// A value outside the enum gets a single OK.
std::vector<Antwort> antworten(Knoepfe k) {
    switch (k) {
        case Knoepfe::OK:
            return {Antwort::OK};
        case Knoepfe::OKAbbrechen:
            return {Antwort::OK, Antwort::Abbrechen};
        case Knoepfe::AbbrechenWiederholenIgnorieren:
            return {Antwort::Abbruch, Antwort::Wiederholen, Antwort::Ignorieren};
        case Knoepfe::JaNeinAbbrechen:
            return {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen};
        case Knoepfe::JaNein:
            return {Antwort::Ja, Antwort::Nein};
        case Knoepfe::WiederholenAbbrechen:
            return {Antwort::Wiederholen, Antwort::Abbrechen};
    }
    return {Antwort::OK};
}

// The answer that Esc or closing gives. For every enumerator it is one of antworten(k), so meldung
// always finds an escape button.
Antwort abbruchAntwort(Knoepfe k) {
    switch (k) {
        case Knoepfe::OK:
            return Antwort::OK;
        case Knoepfe::AbbrechenWiederholenIgnorieren:
            return Antwort::Abbruch;
        case Knoepfe::JaNein:
            return Antwort::Nein;
        case Knoepfe::OKAbbrechen:
        case Knoepfe::JaNeinAbbrechen:
        case Knoepfe::WiederholenAbbrechen:
            break;
    }
    return Antwort::Abbrechen;
}

QString knopfText(Antwort a) {
    switch (a) {
        case Antwort::OK:
            return QStringLiteral("OK");
        case Antwort::Abbrechen:
            return QStringLiteral("Abbrechen");
        case Antwort::Abbruch:
            return QStringLiteral("Abbruch");
        case Antwort::Wiederholen:
            return QStringLiteral("Wiederholen");
        case Antwort::Ignorieren:
            return QStringLiteral("Ignorieren");
        case Antwort::Ja:
            return QStringLiteral("Ja");
        case Antwort::Nein:
            return QStringLiteral("Nein");
    }
    return {};
}

namespace {

// The state of the user's action now running: whether one began, the texts it has told, and how many
// message boxes are open (a press inside one answers it and begins nothing).
struct Vorgang {
    bool laeuft = false;
    // Texts of OK-only messages already shown in this action, compared exactly, so a text that
    // differs only in whitespace counts as new.
    QSet<QString> gezeigt;
    int offeneMeldungen = 0;
};

// False before a QCoreApplication exists, so such messages skip both the counting and the
// once-only rule.
bool imHauptfaden() {
    const QCoreApplication* a = QCoreApplication::instance();
    return a && QThread::currentThread() == a->thread();
}

Vorgang& vorgang() {
    static Vorgang v;
    return v;
}

// Counts every message asked for on the main thread, including repeats that are not shown.
quint64& zaehler() {
    static quint64 n = 0;
    return n;
}

// Looked up on each call, so a replacement set later takes effect at once; the Qt implementation
// is built on first use without one.
Dialoge& umgesetzt() {
    if (ersatz()) return *ersatz();
    static QtDialoge qt;
    return qt;
}

// Every call goes to the implementation in use; a message told once in the running action is not told again.
class Vorgangsfilter final : public Dialoge {
  public:
    Antwort meldung(const Meldung& m) override {
        // Off the main thread the shared Vorgang state is left untouched and the call goes
        // straight through.
        if (!imHauptfaden()) return umgesetzt().meldung(m);
        ++zaehler();
        Vorgang& v = vorgang();
        // Only OK-only messages are shown once; a question is always shown because its answer
        // matters. A repeat returns OK as if it had been clicked.
        if (m.knoepfe == Knoepfe::OK && v.laeuft) {
            if (v.gezeigt.contains(m.text)) return Antwort::OK;
            v.gezeigt.insert(m.text);
        }
        ++v.offeneMeldungen;
        // The guard lowers the count even if the dialog call throws, so beginneVorgang is not left
        // blocked.
        const auto zu = qScopeGuard([&v] { --v.offeneMeldungen; });
        return umgesetzt().meldung(m);
    }
    std::optional<QString> eingabe(const Eingabe& e) override { return umgesetzt().eingabe(e); }
    QString dateiOeffnen(const Dateiwahl& w) override { return umgesetzt().dateiOeffnen(w); }
    QString dateiSpeichern(const Dateiwahl& w) override { return umgesetzt().dateiSpeichern(w); }
    QString ordnerWaehlen(const QString& titel, const QString& startordner) override {
        return umgesetzt().ordnerWaehlen(titel, startordner);
    }
    std::optional<QFont> schriftWaehlen(const QFont& vorgabe, const QString& titel) override {
        return umgesetzt().schriftWaehlen(vorgabe, titel);
    }
    std::optional<QColor> farbeWaehlen(const QColor& vorgabe, const QString& titel) override {
        return umgesetzt().farbeWaehlen(vorgabe, titel);
    }
    QStringList drucker() override { return umgesetzt().drucker(); }
    QString standardDrucker() override { return umgesetzt().standardDrucker(); }
    std::optional<Druckerwahl> druckerWaehlen(const Druckerwahl& vorgabe) override {
        return umgesetzt().druckerWaehlen(vorgabe);
    }
};

}  // namespace

// One filter lives for the whole program; going through it rather than umgesetzt() is what applies
// counting and deduplication.
Dialoge& aktiv() {
    static Vorgangsfilter filter;
    return filter;
}

quint64 meldungszaehler() {
    return zaehler();
}

void beginneVorgang() {
    if (!imHauptfaden()) return;
    Vorgang& v = vorgang();
    // A press handled while a message box is open only answers that box; the running action and
    // its shown texts stay as they are.
    if (v.offeneMeldungen > 0) return;
    v.laeuft = true;
    v.gezeigt.clear();
}

// Unlike beginneVorgang, this has no main-thread check and clears the state from any thread.
void beendeVorgang() {
    vorgang().laeuft = false;
    vorgang().gezeigt.clear();
}

// Passing nullptr brings back the Qt dialogs; the previous replacement is returned so a caller can
// put it back.
std::unique_ptr<Dialoge> setzeDialoge(std::unique_ptr<Dialoge> neu) {
    std::unique_ptr<Dialoge> vorher = std::move(ersatz());
    ersatz() = std::move(neu);
    return vorher;
}

Antwort meldung(const QString& text, Knoepfe k, Symbol s, const QString& titel) {
    Meldung m;
    m.text = text;
    m.knoepfe = k;
    m.symbol = s;
    m.titel = titel;
    return aktiv().meldung(m);
}

void meldeFensterOffen(const QString& fenstername) {
    // The window name is both the text and the title, so within one action the note appears only
    // once per window name.
    meldung(QStringLiteral("Das Fenster \"%1\" ist bereits geöffnet.\nSchließen Sie es zuerst, um es von "
                           "hier aus zu öffnen.")
                .arg(fenstername),
            Knoepfe::OK, Symbol::Information, fenstername);
}

// Returns nullopt on cancel; verborgen hides the typed characters.
std::optional<QString> eingabe(const QString& aufforderung, const QString& titel, const QString& vorgabe,
                               bool verborgen) {
    Eingabe e;
    e.aufforderung = aufforderung;
    e.titel = titel;
    e.vorgabe = vorgabe;
    e.verborgen = verborgen;
    return aktiv().eingabe(e);
}

}  // namespace dialoge
