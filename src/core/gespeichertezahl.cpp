/*
 * Builds the user messages for stored numbers that hold words, and sums numbers while keeping a
 * note for each word left out.
 */
#include "core/gespeichertezahl.h"

QString KeineZahlText(const QString& spalte, const QString& wert, const QString& wessen, const QString& was) {
    // An empty value means the record kept no text, so the message uses the form without a value.
    if (wert.isEmpty())
        return QStringLiteral("In „%1“ %2 steht keine Zahl; %3 Tragen Sie dort eine Zahl ein.")
            .arg(spalte, wessen, was);
    return QStringLiteral("Der Wert „%1“ in „%2“ %3 ist keine Zahl; %4 Tragen Sie dort eine Zahl ein.")
        .arg(wert, spalte, wessen, was);
}

QString KeineZahlHinweis(const QString& spalte, const QString& wert, const QString& wessen) {
    return QStringLiteral("„%1“ in „%2“ %3 ist keine Zahl").arg(wert, spalte, wessen);
}

bool Zahlsumme::addiere(const GespeicherteZahl& z, const QString& spalte, const QString& wessen) {
    if (const std::optional<double> n = z.zahl()) {
        summe += *n;
        return true;
    }
    // The word is named by its stored text, and the sum stays unchanged.
    ausgelassen << KeineZahlHinweis(spalte, z.wort(), wessen);
    return false;
}

void KeineZahlStelle::verweigere(const QString& was) const {
    throw KeineZahlGespeichert(text(was));
}

QString NichtGezaehltText(const QStringList& hinweise) {
    if (hinweise.isEmpty()) return QString();
    QString text = QStringLiteral("Nicht gezählt: ") + hinweise.mid(0, 3).join(QStringLiteral("; "));
    // Example: five notes give the first three joined by "; " followed by " und 2 weitere".
    if (hinweise.size() > 3) text += QStringLiteral(" und %1 weitere").arg(hinweise.size() - 3);
    return text;
}
