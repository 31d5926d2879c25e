/*
 * Builds the German conflict message for Abgleichkonflikt and the reload question shown to the
 * user, and joins "already stored" texts of several save steps. konflikttext is the single source
 * of the wording: the exception's what(), meldung() and FrageNeuLaden all call it with the same
 * three parts. Historie merges a history text that only grows by comparing the window's text with
 * what it loaded and with what is stored now.
 */
#include "core/satzabgleich.h"

#include "platform/dialoge.h"

namespace {

QString konflikttext(const QString& was, const QStringList& angaben, const QString& schonGespeichert) {
    QString text =
        was + QStringLiteral(
                  " inzwischen an einem anderen Arbeitsplatz oder in einem anderen Fenster geändert, "
                  "und Sie haben dieselben Angaben geändert");
    if (!angaben.isEmpty()) text += QStringLiteral(": ") + angaben.join(QStringLiteral(", "));
    // With nothing stored before, the message says nothing was saved; otherwise it says only these
    // items were not saved and appends the earlier step's text.
    if (schonGespeichert.isEmpty())
        return text + QStringLiteral(
                          ".\n\nDamit keine der beiden Änderungen verloren geht, wurde nichts gespeichert.");
    return text +
           QStringLiteral(
               ".\n\nDamit keine der beiden Änderungen verloren geht, wurden diese Angaben nicht "
               "gespeichert.") +
           QStringLiteral("\n\n") + schonGespeichert;
}

}  // namespace

// what() is the message too: a caller that shows any failure's text tells the conflict as it is.
Abgleichkonflikt::Abgleichkonflikt(const QString& was, const QStringList& angaben,
                                   const QString& schonGespeichert)
    : std::runtime_error(konflikttext(was, angaben, schonGespeichert).toStdString()),
      was_(was),
      angaben_(angaben),
      schonGespeichert_(schonGespeichert) {}

// Rebuilt from the kept parts, giving the text as a QString rather than through what().
QString Abgleichkonflikt::meldung() const {
    return konflikttext(was_, angaben_, schonGespeichert_);
}

QString Gespeichertes(const QString& a, const QString& b) {
    // Empty parts are dropped so no blank line appears: "" with "B" gives "B"; "A" with "B" gives
    // "A\nB".
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QStringLiteral("\n") + b;
}

bool FrageNeuLaden(const Abgleichkonflikt& k, QWidget* eltern, const QString& schonGespeichert) {
    // The earlier step's text and the conflict's own together pick which closing question is
    // shown.
    const QString gespeichert = Gespeichertes(schonGespeichert, k.schonGespeichert());
    dialoge::Meldung m;
    m.text = konflikttext(k.was(), k.angaben(), gespeichert) +
             (gespeichert.isEmpty()
                  ? QStringLiteral(
                        "\n\nMöchten Sie den gespeicherten Stand neu laden? Ihre Änderungen gehen dabei "
                        "verloren.\nMit \"Nein\" bleiben Ihre Eingaben im Fenster, ohne gespeichert zu "
                        "sein.")
                  : QStringLiteral(
                        "\n\nMöchten Sie den gespeicherten Stand neu laden? Ihre nicht gespeicherten "
                        "Änderungen gehen dabei verloren.\nMit \"Nein\" bleiben Ihre Eingaben im Fenster."));
    m.titel = QStringLiteral("Inzwischen geändert");
    m.knoepfe = dialoge::Knoepfe::JaNein;
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = eltern;
    // Only "Ja" reloads; any other answer keeps the user's input in the window.
    return dialoge::aktiv().meldung(m) == dialoge::Antwort::Ja;
}

namespace abgleich {

std::optional<QString> Historie(const QString& basis, const QString& fensterBasis, const QString& eigen,
                                const QString& jetzt) {
    // The window left the text as loaded: the stored text wins.
    if (eigen == fensterBasis) return jetzt;
    // Only appended lines: fensterBasis "L1\n", eigen "L1\nL2\n", jetzt "L1\nX\n" gives
    // "L1\nX\nL2\n".
    if (eigen.startsWith(fensterBasis)) return jetzt + eigen.mid(fensterBasis.size());
    // The window rewrote the text; kept only when nobody changed it since the load.
    if (jetzt == basis) return eigen;
    return std::nullopt;
}

}  // namespace abgleich
