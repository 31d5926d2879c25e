#include "core/satzabgleich.h"

#include "platform/dialoge.h"

namespace {

QString konflikttext(const QString& was, const QStringList& angaben) {
    QString text =
        was + QStringLiteral(
                  " inzwischen an einem anderen Arbeitsplatz oder in einem anderen Fenster geändert, "
                  "und Sie haben dieselben Angaben geändert");
    if (!angaben.isEmpty()) text += QStringLiteral(": ") + angaben.join(QStringLiteral(", "));
    return text +
           QStringLiteral(".\n\nDamit keine der beiden Änderungen verloren geht, wurde nichts gespeichert.");
}

}  // namespace

// what() is the message too: a caller that shows any failure's text tells the conflict as it is.
Abgleichkonflikt::Abgleichkonflikt(const QString& was, const QStringList& angaben)
    : std::runtime_error(konflikttext(was, angaben).toStdString()), was_(was), angaben_(angaben) {}

QString Abgleichkonflikt::meldung() const {
    return konflikttext(was_, angaben_);
}

bool FrageNeuLaden(const Abgleichkonflikt& k, QWidget* eltern, const QString& schonGespeichert) {
    dialoge::Meldung m;
    m.text = k.meldung() +
             (schonGespeichert.isEmpty() ? QString() : QStringLiteral("\n\n") + schonGespeichert) +
             QStringLiteral(
                 "\n\nMöchten Sie den gespeicherten Stand neu laden? Ihre Änderungen gehen dabei "
                 "verloren.\nMit \"Nein\" bleiben Ihre Eingaben im Fenster, ohne gespeichert zu "
                 "sein.");
    m.titel = QStringLiteral("Inzwischen geändert");
    m.knoepfe = dialoge::Knoepfe::JaNein;
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = eltern;
    return dialoge::aktiv().meldung(m) == dialoge::Antwort::Ja;
}

namespace abgleich {

std::optional<QString> Historie(const QString& basis, const QString& fensterBasis, const QString& eigen,
                                const QString& jetzt) {
    if (eigen == fensterBasis) return jetzt;
    if (eigen.startsWith(fensterBasis)) return jetzt + eigen.mid(fensterBasis.size());
    if (jetzt == basis) return eigen;
    return std::nullopt;
}

}  // namespace abgleich
