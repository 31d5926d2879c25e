/*
 * Answers every dialog request of the program from a queue the test fills beforehand. Each
 * override copies its request into an Aufruf and hands it to nimm. nimm records the call and
 * compares it with the front of erwartet_, first by kind and then by contained text. A match is
 * popped and turned into the override's result; a mismatch fails the test and gives the cancel
 * answer, leaving the queue as it was. Printer answers sit in their own queue, druckerwahlen_, and
 * are consumed together with their Art::Drucker expectation.
 */
#include "support/skriptdialoge.h"

#include <gtest/gtest.h>

#include <algorithm>

using dialoge::Antwort;

QString SkriptDialoge::artName(Art art) {
    switch (art) {
        case Art::Meldung:
            return QStringLiteral("Meldung");
        case Art::Eingabe:
            return QStringLiteral("Eingabe");
        case Art::DateiOeffnen:
            return QStringLiteral("Datei öffnen");
        case Art::DateiSpeichern:
            return QStringLiteral("Datei speichern");
        case Art::Ordner:
            return QStringLiteral("Ordnerwahl");
        case Art::Schrift:
            return QStringLiteral("Schriftwahl");
        case Art::Drucker:
            return QStringLiteral("Druckerwahl");
        case Art::Farbe:
            return QStringLiteral("Farbwahl");
    }
    return {};
}

// An empty enthaltenerText matches any message, since every text contains the empty string; the
// other optional fields stay empty because meldung reads only antwort.
void SkriptDialoge::erwarteMeldung(Antwort antwort, const QString& enthaltenerText) {
    erwartet_.push_back({Art::Meldung, enthaltenerText, antwort, std::nullopt, std::nullopt, std::nullopt});
}

// A nullopt answer makes eingabe return nothing, as if the user cancelled; antwort stays OK and is
// not read for this kind.
void SkriptDialoge::erwarteEingabe(std::optional<QString> antwort, const QString& enthaltenerText) {
    erwartet_.push_back(
        {Art::Eingabe, enthaltenerText, Antwort::OK, std::move(antwort), std::nullopt, std::nullopt});
}

void SkriptDialoge::erwarteDateiOeffnen(const QString& pfad) {
    erwartet_.push_back({Art::DateiOeffnen, {}, Antwort::OK, pfad, std::nullopt, std::nullopt});
}

void SkriptDialoge::erwarteDateiSpeichern(const QString& pfad) {
    erwartet_.push_back({Art::DateiSpeichern, {}, Antwort::OK, pfad, std::nullopt, std::nullopt});
}

void SkriptDialoge::erwarteOrdner(const QString& ordner) {
    erwartet_.push_back({Art::Ordner, {}, Antwort::OK, ordner, std::nullopt, std::nullopt});
}

void SkriptDialoge::erwarteSchrift(std::optional<QFont> schrift) {
    erwartet_.push_back({Art::Schrift, {}, Antwort::OK, std::nullopt, std::move(schrift), std::nullopt});
}

void SkriptDialoge::erwarteFarbe(std::optional<QColor> farbe) {
    Erwartung e{Art::Farbe, {}, Antwort::OK, std::nullopt, std::nullopt, std::nullopt};
    e.farbe = std::move(farbe);
    erwartet_.push_back(std::move(e));
}

// The Erwartung holds only the place and the kind; the answer goes to druckerwahlen_, so the two
// queues keep one entry each per printer dialog and druckerWaehlen pops both.
void SkriptDialoge::erwarteDruckerwahl(std::optional<dialoge::Druckerwahl> wahl) {
    erwartet_.push_back({Art::Drucker, {}, Antwort::OK, std::nullopt, std::nullopt, std::nullopt});
    druckerwahlen_.push_back(std::move(wahl));
}

// Not queued: every later call of drucker() and standardDrucker() reports these until the next
// call here.
void SkriptDialoge::setzeDrucker(const QStringList& namen, const QString& standard) {
    drucker_ = namen;
    standardDrucker_ = standard;
}

std::vector<SkriptDialoge::Aufruf> SkriptDialoge::aufrufe(Art art) const {
    std::vector<Aufruf> liste;
    std::copy_if(aufzeichnung_.begin(), aufzeichnung_.end(), std::back_inserter(liste),
                 [art](const Aufruf& a) { return a.art == art; });
    return liste;
}

QString SkriptDialoge::offeneErwartungen() const {
    QStringList zeilen;
    for (const Erwartung& e : erwartet_) {
        QString zeile = artName(e.art);
        if (!e.enthaltenerText.isEmpty()) zeile += QStringLiteral(" mit \"%1\"").arg(e.enthaltenerText);
        zeilen << zeile;
    }
    for (const auto& w : waehrend_)
        zeilen << QStringLiteral("Schritt während der Meldung \"%1\"").arg(w.first);
    return zeilen.join(QLatin1Char('\n'));
}

// Takes the call by value so that an empty title can be replaced by the program's name before it
// is recorded; unexpected calls are recorded too.
std::optional<SkriptDialoge::Erwartung> SkriptDialoge::nimm(Aufruf aufruf) {
    if (aufruf.titel.isEmpty()) aufruf.titel = dialoge::programmname();
    aufzeichnung_.push_back(aufruf);
    const QString beschreibung =
        QStringLiteral("%1, Titel \"%2\", Text \"%3\"").arg(artName(aufruf.art), aufruf.titel, aufruf.text);
    if (erwartet_.empty()) {
        ADD_FAILURE() << "Unerwarteter Dialog (keine Antwort vorgesehen): " << beschreibung.toStdString();
        return std::nullopt;
    }
    // Only the front is compared: kind first, then contained text. A mismatch leaves it queued, so
    // every later call is still compared against the same expectation.
    const Erwartung& vorn = erwartet_.front();
    if (vorn.art != aufruf.art) {
        ADD_FAILURE() << "Unerwarteter Dialog: " << beschreibung.toStdString() << "; erwartet war "
                      << artName(vorn.art).toStdString();
        return std::nullopt;
    }
    if (!aufruf.text.contains(vorn.enthaltenerText)) {
        ADD_FAILURE() << "Unerwarteter Dialog: " << beschreibung.toStdString()
                      << "; erwartet war ein Text mit \"" << vorn.enthaltenerText.toStdString() << "\"";
        return std::nullopt;
    }
    // Copied before pop_front, which would invalidate the reference vorn.
    Erwartung e = vorn;
    erwartet_.pop_front();
    return e;
}

void SkriptDialoge::waehrendMeldung(const QString& enthaltenerText, std::function<void()> schritt) {
    waehrend_.emplace_back(enthaltenerText, std::move(schritt));
}

Antwort SkriptDialoge::meldung(const dialoge::Meldung& m) {
    Aufruf a;
    a.art = Art::Meldung;
    a.text = m.text;
    a.titel = m.titel;
    a.knoepfe = m.knoepfe;
    a.symbol = m.symbol;
    a.standardKnopf = m.standardKnopf;
    // The first queued step whose text the message contains runs once. It is moved out and erased
    // before it runs, so a step that shows a message itself neither runs twice nor disturbs this
    // loop, and break stops before the stale iterator is used. Because the step runs before nimm,
    // any dialog it shows is matched ahead of this message and must be queued earlier.
    for (auto i = waehrend_.begin(); i != waehrend_.end(); ++i) {
        if (!m.text.contains(i->first)) continue;
        const std::function<void()> schritt = std::move(i->second);
        waehrend_.erase(i);
        schritt();
        break;
    }
    const auto e = nimm(a);
    if (!e) return dialoge::abbruchAntwort(m.knoepfe);
    // A queued answer missing from dialoge::antworten(m.knoepfe) could not be clicked: the test
    // fails and the message gets the same cancel answer as an unexpected call.
    const auto moeglich = dialoge::antworten(m.knoepfe);
    if (std::find(moeglich.begin(), moeglich.end(), e->antwort) == moeglich.end()) {
        ADD_FAILURE() << "Die vorgesehene Antwort \"" << dialoge::knopfText(e->antwort).toStdString()
                      << "\" ist kein Knopf der Meldung \"" << m.text.toStdString() << "\"";
        return dialoge::abbruchAntwort(m.knoepfe);
    }
    return e->antwort;
}

std::optional<QString> SkriptDialoge::eingabe(const dialoge::Eingabe& e) {
    Aufruf a;
    a.art = Art::Eingabe;
    a.text = e.aufforderung;
    a.titel = e.titel;
    a.verborgen = e.verborgen;
    a.vorgabe = e.vorgabe;
    const auto erw = nimm(a);
    if (!erw) return std::nullopt;
    return erw->text;
}

QString SkriptDialoge::datei(Art art, const dialoge::Dateiwahl& w) {
    Aufruf a;
    a.art = art;
    a.titel = w.titel;
    a.vorgabe = w.dateiname;
    a.ordner = w.ordner;
    a.filter = w.filter;
    const auto e = nimm(a);
    return e ? e->text.value_or(QString()) : QString();
}

QString SkriptDialoge::dateiOeffnen(const dialoge::Dateiwahl& w) {
    return datei(Art::DateiOeffnen, w);
}

QString SkriptDialoge::dateiSpeichern(const dialoge::Dateiwahl& w) {
    return datei(Art::DateiSpeichern, w);
}

QString SkriptDialoge::ordnerWaehlen(const QString& titel, const QString& startordner) {
    Aufruf a;
    a.art = Art::Ordner;
    a.titel = titel;
    // The start folder is recorded twice, as preset and as folder, so a test may check either
    // field.
    a.vorgabe = startordner;
    a.ordner = startordner;
    const auto e = nimm(a);
    return e ? e->text.value_or(QString()) : QString();
}

std::optional<QFont> SkriptDialoge::schriftWaehlen(const QFont& vorgabe, const QString& titel) {
    Aufruf a;
    a.art = Art::Schrift;
    a.titel = titel;
    a.schrift = vorgabe;
    const auto e = nimm(a);
    if (!e) return std::nullopt;
    return e->schrift;
}

std::optional<QColor> SkriptDialoge::farbeWaehlen(const QColor& vorgabe, const QString& titel) {
    Aufruf a;
    a.art = Art::Farbe;
    a.titel = titel;
    a.farbe = vorgabe;
    const auto e = nimm(a);
    if (!e) return std::nullopt;
    return e->farbe;
}

std::optional<dialoge::Druckerwahl> SkriptDialoge::druckerWaehlen(const dialoge::Druckerwahl& vorgabe) {
    Aufruf a;
    a.art = Art::Drucker;
    a.titel = vorgabe.titel;
    a.vorgabe = vorgabe.drucker;
    a.druckerwahl = vorgabe;
    // When nimm fails, the Drucker expectation was not consumed, so druckerwahlen_ is left
    // untouched too and both queues stay in step. With no answer queued, nothing is returned.
    if (!nimm(a) || druckerwahlen_.empty()) return std::nullopt;
    const bool gewaehlt = druckerwahlen_.front().has_value();
    // The front is popped whether it holds a choice or a cancel; the copy is taken first because
    // pop_front ends the front's lifetime.
    const dialoge::Druckerwahl wahl = gewaehlt ? *druckerwahlen_.front() : dialoge::Druckerwahl{};
    druckerwahlen_.pop_front();
    if (!gewaehlt) return std::nullopt;
    return wahl;
}
