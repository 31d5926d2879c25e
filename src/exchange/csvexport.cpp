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

QString Exportzeile(const QStringList& felder) {
    return felder.join(u';') + QStringLiteral("\r\n");
}

QString MitExportendung(const QString& name) {
    if (name.endsWith(QStringLiteral(".txt")) || name.endsWith(QStringLiteral(".csv"))) return name;
    return name + QStringLiteral(".csv");
}

void MeldeExportfehler(const QString& meldung) {
    dateischreiber::melde(meldung, QStringLiteral("Export nicht möglich"));
}

void MeldeZeichenverluste(const Zeichenverluste& verluste, const QString& titel) {
    if (verluste.zeilen.isEmpty()) return;
    dialoge::meldung(csv::Verlusttext(verluste.zeilen), dialoge::Knoepfe::OK, dialoge::Symbol::Information,
                     titel);
}
