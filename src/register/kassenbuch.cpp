#include "register/kassenbuch.h"

#include <QDate>

#include <cmath>

#include "core/module1.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/schema.h"

namespace {

double neuesterSaldo(datenbank::Verbindung& v, QStringView schema = u"main") {
    const std::optional<datenbank::Wert> w = v.einzelwert(
        QStringLiteral("SELECT Saldo FROM %1.Kassenbuch ORDER BY Belegnummer DESC LIMIT 1").arg(schema));
    if (!w) return 0;
    if (const auto* d = std::get_if<double>(&*w)) return *d;
    if (const auto* g = std::get_if<qint64>(&*w)) return double(*g);
    return 0;
}

}  // namespace

double LeseKassenbestand() {
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    return neuesterSaldo(v);
}

int LadeKassenbuch(const QString& zeitraum) {
    Programmzustand& z = zustand();
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::Kassenbuch);
    z.GeladeneKassenbuchEintraege.leeren();
    // The period is a value, never part of the statement; Belegdatum is text "dd.mm.yyyy".
    datenbank::Abfrage a =
        v.bereite(u"SELECT * FROM Kassenbuch WHERE instr(Belegdatum, ?) > 0 ORDER BY Belegnummer");
    a.binde(1, zeitraum);
    const satzzugriff::Satzleser<KassenbuchSatz> leser(a);
    int anzahl = 0;
    while (a.schritt()) leser.lies(a, z.GeladeneKassenbuchEintraege[++anzahl]);
    return anzahl;
}

double Kassenbetrag(double betrag) {
    const double c = RundeKaufmaennisch(betrag, 2);
    return c == 0 ? 0 : c;  // no -0
}

double Saldoaenderung(double zugang, double abgang) {
    return Kassenbetrag(zugang) - std::abs(Kassenbetrag(abgang));
}

Kassenbuchbuchung::Kassenbuchbuchung()
    : aktion_(std::make_unique<Aktion>(QStringLiteral("NeueKassenbuchBuchung"),
                                       std::initializer_list<Aktion::Datei>{{Dateien::Kassenbuch, true}})) {}

double Kassenbuchbuchung::bestand() {
    return neuesterSaldo(aktion_->verbindung());
}

KassenbuchSatz Kassenbuchbuchung::buche(const QString& zavevozsnummer, double zugang, double abgang,
                                        const QString& buchungstext, const QString& zusatz,
                                        const QString& benutzer, const QString& reserve) {
    return BucheKassenbuchIn(aktion_->verbindung(), u"main", zavevozsnummer, zugang, abgang, buchungstext,
                             zusatz, benutzer, reserve);
}

void Kassenbuchbuchung::bestaetige() {
    aktion_->bestaetige();
}

KassenbuchSatz BucheKassenbuchIn(datenbank::Verbindung& v, QStringView schema, const QString& zavevozsnummer,
                                 double zugang, double abgang, const QString& buchungstext,
                                 const QString& zusatz, const QString& benutzer, const QString& reserve) {
    KassenbuchSatz s;
    s.Zavevozsnummer = zavevozsnummer;
    s.Belegdatum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    s.Zugang = Kassenbetrag(zugang);
    s.Abgang = Kassenbetrag(abgang);
    s.Saldo = Kassenbetrag(neuesterSaldo(v, schema) + Saldoaenderung(zugang, abgang));
    s.Buchungstext = buchungstext;
    s.Buchungstext_Zusatz = zusatz;
    s.Benutzer = benutzer;
    s.Reserve1 = reserve;
    satzzugriff::Satzschreiber<KassenbuchSatz> schreiber(
        v, *Katalogdatei(Dateien::Kassenbuch).tabelle(u"Kassenbuch"));
    schreiber.schreibe(s);
    s.Belegnummer = qint32(v.letzteZeilennummer());
    return s;
}

KassenbuchSatz NeueKassenbuchBuchung(const QString& zavevozsnummer, double zugang, double abgang,
                                     const QString& buchungstext, const QString& zusatz,
                                     const QString& benutzer, const QString& reserve) {
    Kassenbuchbuchung b;
    KassenbuchSatz s = b.buche(zavevozsnummer, zugang, abgang, buchungstext, zusatz, benutzer, reserve);
    b.bestaetige();
    return s;
}
