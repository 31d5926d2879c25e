/*
 * Builds sample document i from i alone, so equal i gives equal records, while kinds, dates,
 * amounts and customer numbers vary with i.
 */
#pragma once
// Sample documents for the benchmarks.

#include <QDate>
#include <QTime>

#include "core/datensaetze.h"

// Document i: an invoice-like row with typical texts; dates spread over about five years.
inline ZavevozSatz beleg(int i) {
    ZavevozSatz z;
    // i is padded to six digits, e.g. i = 42 ends in 000042, so the number differs for every i
    // below one million.
    z.auftragsnummer = QStringLiteral("RE2026%1").arg(i, 6, 10, QChar(u'0'));
    z.art = qint16(i % 6);
    z.bearbeiter = QStringLiteral("Tessmoor");
    // Dates repeat every 2,000 documents (i % 2000 days on), and the due date stays 14 days after
    // the order date.
    z.auftragsdatum = DatumZeit::aus(QDate(2020, 1, 1).addDays(i % 2000), QTime(10, 15, 0));
    z.faelligkeitsdatum = DatumZeit::aus(QDate(2020, 1, 15).addDays(i % 2000));
    z.erstellt = z.auftragsdatum;
    z.geaendert = z.auftragsdatum;
    z.bruttobetrag = 120.0 + i % 97;
    z.nettobetrag = 100.0 + i % 97;
    z.erloes = 40.0;
    z.header = QStringLiteral(
        "Vielen Dank für Ihren Auftrag. Wir erlauben uns, Ihnen folgende Leistungen zu verrechnen:");
    z.footer = QStringLiteral("Zahlbar innerhalb von 14 Tagen ohne Abzug.");
    z.zahlungsbedingungen = QStringLiteral("14 Tage netto");
    z.zahlart = QStringLiteral("Banküberweisung");
    // There are 5,000 customer numbers, 10000 to 14999, and each is shared by every 5,000th
    // document.
    z.kundennummer = QString::number(10000 + i % 5000);
    z.vorname = QStringLiteral("Maria");
    z.nachname = QStringLiteral("Müller");
    z.firma = QStringLiteral("Müller & Söhne GmbH");
    z.postleitzahl = QStringLiteral("1010");
    z.ort = QStringLiteral("Wien");
    z.strasse = QStringLiteral("Hauptstraße 1");
    z.land = QStringLiteral("Österreich");
    z.uid = QStringLiteral("ATU12345678");
    z.steuerbar = 1;
    z.beleghistory = QStringLiteral("\r\ngedruckt am 07.03.2026 14:05:09");
    z.email = QStringLiteral("office@example.at");
    return z;
}
