// Zavevoz_Hauptform: the web panel (four web buttons, embedded browser with back, forward, address box,
// collapse and progress).
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>

#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/schnelllinks.h"
#include "core/steuerelemente.h"
#include "mainwindow/hauptformlayout.h"
#include "mainwindow/webbereich.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/browser.h"
#include "platform/dialoge.h"

namespace {

// Names of the widgets whose stored geometry in lage_ is re-applied each time the web area is laid
// out large.
const char* const Webelemente[] = {"Frame3", "Image6",    "Command39",   "Command35",   "Command37",
                                   "Combo6", "Command38", "WebBrowser1", "ProgressBar2"};

// Information box with a single OK button and the title "Hinweis".
void meldeHinweis(const QString& text) {
    dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Hinweis"));
}

}  // namespace

// LegeWebbereichAus first computes the large layout into lage_, and then each listed widget takes
// its geometry from there, so the order of these two steps matters.
void Zavevoz_Hauptform::zeigeWebbereichGross() {
    LegeWebbereichAus(lage_);
    for (const char* name : Webelemente) wendeLageAn(QString::fromLatin1(name));
}

// The four web buttons map to quick-link slots 1 to 4, in that order.
void Zavevoz_Hauptform::Command19_Click() {
    oeffneWeblink(1);
}

void Zavevoz_Hauptform::Command20_Click() {
    oeffneWeblink(2);
}

void Zavevoz_Hauptform::Command23_Click() {
    oeffneWeblink(3);
}

void Zavevoz_Hauptform::Command24_Click() {
    oeffneWeblink(4);
}

// The slot number indexes IndividuelleLinks directly, so the slots count from 1. An empty link and
// a refused link only show a hint. A link that is no web address, or a setting of "Embedded" that
// IstEingebettet rejects, opens outside the program. Otherwise the button toggles the embedded
// browser: a hidden frame navigates and opens, and a visible frame closes without loading
// anything.
void Zavevoz_Hauptform::oeffneWeblink(int i) {
    const QString link = zustand().IndividuelleLinks[std::size_t(i)].trimmed();
    if (link.isEmpty()) {
        meldeHinweis(QStringLiteral("Definieren Sie URL und Button-Icon in den Grundeinstellungen!"));
        return;
    }
    // Only web pages and mail links, never a local file or program ("www.firma.at" is a web page): what the
    // basic settings let this quick link hold.
    const QUrl webseite = browser::Webadresse(link);
    const QString adresse = SchnelllinkAdresse(link);
    // A non-empty text from SchnelllinkVerweigert means refused. The hint shows the link itself,
    // not that text.
    if (!SchnelllinkVerweigert(i, link).isEmpty()) {
        meldeHinweis(QStringLiteral("Die Adresse \"%1\" wird nicht geöffnet: Als Quicklink sind nur "
                                    "Adressen mit http://, https:// oder mailto: erlaubt.")
                         .arg(link));
        return;
    }
    // A mail link always goes to the mail program.
    if (!webseite.isValid() || !IstEingebettet(LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz,
                                                               QStringLiteral("Embedded"), QString()))) {
        OeffneDatei(adresse, systemdienste::Oeffnungsziel::Webseite);
        return;
    }
    if (frame3_->isHidden()) {
        // The embedded browser loads the trimmed link, not SchnelllinkAdresse's form of it,
        // without cache and with its own toolbar.
        webBrowser1_->navigiere(link, browser::OhneCache | browser::Browserleiste);
        // These four commands are enabled each time the frame opens, and nothing in this panel
        // disables them again.
        for (const char* name : {"Command1", "Command3", "Command11", "Command12"})
            knopf(QString::fromLatin1(name))->setEnabled(true);
        zeigeWebbereichGross();
        frame3_->show();
        frame3_->raise();
    } else {
        frame3_->hide();
    }
}

// After going back (and forward, below), the area is laid out large again.
void Zavevoz_Hauptform::Command35_Click() {
    webBrowser1_->zurueck();
    zeigeWebbereichGross();
}

void Zavevoz_Hauptform::Command37_Click() {
    webBrowser1_->vor();
    zeigeWebbereichGross();
}

// The address box's go button. Empty or blank text only re-lays out the area. A non-web address
// shows a hint and returns without re-laying out.
void Zavevoz_Hauptform::Command38_Click() {
    const QString text = combo6_->text();
    if (!text.trimmed().isEmpty()) {
        if (!browser::Webadresse(text).isValid()) {
            meldeHinweis(
                QStringLiteral("Es können nur Internetadressen (http:// oder https://) geladen werden."));
            return;
        }
        QStringList eintraege;
        // The current entries are copied so that GehoertInAdressliste can decide whether the text
        // is added as a new entry.
        for (int i = 0; i < combo6_->count(); ++i) eintraege << combo6_->itemText(i);
        if (GehoertInAdressliste(text, eintraege)) {
            combo6_->addItem(text);
            combo6_->setzeText(text);
        }
        webBrowser1_->navigiere(text);
    }
    zeigeWebbereichGross();
}

// The heights stored in lage_ tell which state the area is in. A Frame3 taller than the collapse
// button (say 5000 against 300 twips) counts as open and is collapsed, with only Frame3
// re-applied. Otherwise the area is laid out large.
void Zavevoz_Hauptform::Command39_Click() {
    if (lage_.value(QStringLiteral("Frame3")).height() > lage_.value(QStringLiteral("Command39")).height()) {
        KlappeWebbereichEin(lage_, true);
        wendeLageAn(QStringLiteral("Frame3"));
    } else {
        zeigeWebbereichGross();
    }
}

void Zavevoz_Hauptform::WebBrowser1_ProgressChange(int fortschritt, int maximum) {
    // The cast relies on the element of that name being a QProgressBar.
    auto* balken = static_cast<QProgressBar*>(element(QStringLiteral("ProgressBar2")));
    // NaechsterFortschritt derives the next maximum and value from the bar's current pair and the
    // browser's report.
    const Fortschrittsstand s =
        NaechsterFortschritt({balken->maximum(), balken->value()}, fortschritt, maximum);
    balken->setMaximum(s.maximum);
    balken->setValue(s.wert);
    // Each progress event also copies the browser's current address into the address box.
    combo6_->setzeText(webBrowser1_->adresse());
}
