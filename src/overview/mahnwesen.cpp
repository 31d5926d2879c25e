/*
 * Reads a row's dunning level and builds the question asked after a reminder is printed.
 */
#include "overview/mahnwesen.h"

qint16 MahnstufeAus(const QString& text) {
    if (text.isEmpty()) return 0;
    // digitValue is -1 for a character that is not a digit, and that case gives level 0.
    const int ziffer = text.front().digitValue();
    return ziffer < 0 ? qint16(0) : qint16(ziffer);
}

QString Mahnstatusfrage(qint16 stufe, const QString& beleg) {
    const QString frage = QStringLiteral(
                              "Soll der Mahnstatus von Stufe %1 auf Stufe %2 erhöht werden?\r\n"
                              "Wählen Sie 'Nein' um den aktuellen Mahnstatus beizubehalten")
                              .arg(stufe)
                              .arg(stufe + 1);
    // Without a document, only the question is returned.
    return beleg.isEmpty() ? frage : beleg + QStringLiteral("\r\n\r\n") + frage;
}
