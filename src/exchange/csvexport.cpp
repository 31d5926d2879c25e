/*
 * Builds the pieces of the customer and article CSV exports: quoted, formula-guarded text fields
 * and decimal-comma number fields through the csv:: helpers, lines joined by ";" and ended by CR
 * LF, the file name with its ending, and the dialogs shown after writing. Each record's fields go
 * through the field functions and then into Exportzeile.
 */
#include "exchange/csvexport.h"

#include <QDir>

#include "core/csvdatei.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"

QString GeneriereDatensatzTXT(const QString& text) {
    return csv::Textfeld(csv::MitFormelschutz(text));
}

QString GeneriereDatensatzZahl(double wert) {
    return csv::Zahlfeld(wert);
}

QString GeneriereDatensatzZahl(const GespeicherteZahl& wert) {
    // A value that holds a number is written as a number field; otherwise its stored word goes out
    // as a quoted, formula-guarded text field.
    if (const std::optional<double> zahl = wert.zahl()) return GeneriereDatensatzZahl(*zahl);
    return GeneriereDatensatzTXT(wert.wort());
}

QString Exportzeile(const QStringList& felder) {
    return felder.join(u';') + QStringLiteral("\r\n");
}

QString MitExportendung(const QString& name) {
    // The check is case-sensitive: "Liste.CSV" becomes "Liste.CSV.csv".
    if (name.endsWith(QStringLiteral(".txt")) || name.endsWith(QStringLiteral(".csv"))) return name;
    return name + QStringLiteral(".csv");
}

void MeldeExportfehler(const QString& meldung) {
    dateischreiber::melde(meldung, QStringLiteral("Export nicht möglich"));
}

void MeldeZeichenverluste(const Zeichenverluste& verluste, const QString& titel) {
    if (!verluste.zeilen.isEmpty())
        dialoge::meldung(csv::Verlusttext(verluste.zeilen), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, titel);
    if (verluste.keineZahl.isEmpty()) return;
    // At most 20 of these fields are listed, followed by a count line: 23 entries give 20 lines
    // and "… und 3 weitere".
    QStringList zeilen = verluste.keineZahl.mid(0, 20);
    if (verluste.keineZahl.size() > 20)
        zeilen << QStringLiteral("… und %1 weitere").arg(verluste.keineZahl.size() - 20);
    dialoge::meldung(
        QStringLiteral("Als Text geschrieben, weil dort keine Zahl steht:\n") + zeilen.join(u'\n'),
        dialoge::Knoepfe::OK, dialoge::Symbol::Information, titel);
}
