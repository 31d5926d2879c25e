#include "ordereditor/belegtransaktion.h"

#include <optional>

#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/datenbank.h"

namespace {

// Schema names of the attached files.
const QString Globaldatei = QStringLiteral("globaldatei");
const QString Artikeldatei = QStringLiteral("artikeldatei");
const QString Journal = QStringLiteral("journal");
const QString Kundendatei = QStringLiteral("kundendatei");

// How often a drawn number that another document carries is drawn again before the save gives up.
constexpr int Ziehungen = 1000;

datenbank::Verbindung oeffneBelege() {
    if (!IstDatenbankVorhanden(Dateien::Zavevoz)) ErstelleZavevozDatenbank();
    return OeffneDatenbank(Dateien::Zavevoz);
}

// Attaches an existing file; a missing one is reported under its own name.
void haengeAn(datenbank::Verbindung& v, const QString& datei, const QString& schema) {
    if (!IstDatenbankVorhanden(datei)) OeffneDatenbank(datei);  // throws the failure naming the file
    const QString schluessel = Datenbankschluessel(datei);
    v.fuehreAus(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(schema),
                {Datenbankpfad(datei), schluessel});
    if (!schluessel.isEmpty()) v.fuehreAus(QStringLiteral("PRAGMA %1.cipher_page_size = 4096").arg(schema));
}

}  // namespace

struct Belegtransaktion::Innen {
    datenbank::Verbindung v;
    std::optional<datenbank::Transaktion> t;
    bool kunden = false;
    std::vector<GezogeneNummer> gezogen;
    Positionswerte summen;
    explicit Innen(datenbank::Verbindung verbindung) : v(std::move(verbindung)) {}
};

Belegtransaktion::Belegtransaktion(const Dateien& dateien) : d_(std::make_unique<Innen>(oeffneBelege())) {
    if (dateien.nummernkreise) haengeAn(d_->v, ::Dateien::Global, Globaldatei);
    if (dateien.lager) {
        // Files of their own kind: a missing one is created empty, as every first use does.
        for (const QString& datei : {::Dateien::Artikel, ::Dateien::Lagerbewegungen})
            if (!IstDatenbankVorhanden(datei)) OeffneOderErstelleDatenbank(datei);
        haengeAn(d_->v, ::Dateien::Artikel, Artikeldatei);
        haengeAn(d_->v, ::Dateien::Lagerbewegungen, Journal);
    }
    if (dateien.kunden && IstDatenbankVorhanden(::Dateien::Kunden)) {
        haengeAn(d_->v, ::Dateien::Kunden, Kundendatei);
        d_->kunden = true;
    }
    // BEGIN IMMEDIATE takes the write lock of every attached file at once.
    d_->t.emplace(d_->v);
}

Belegtransaktion::~Belegtransaktion() = default;

QString Belegtransaktion::zieheNummer(const QString& name) {
    for (int versuch = 0; versuch < Ziehungen; ++versuch) {
        const GezogeneNummer g = ZieheBelegnummer(d_->v, Globaldatei, name);
        if (g.ergebnis != Nummernziehung::Gezogen) throw Belegfehler(Nummernfehler(name, g.ergebnis));
        d_->gezogen.push_back(g);
        const QString nummer = g.belegnummer();
        if (!IstBelegVorhanden(d_->v, nummer)) return nummer;
    }
    throw Belegfehler(
        QStringLiteral("Die nächsten %1 Nummern des Nummernkreises \"%2\" sind bereits vergeben. "
                       "Prüfen Sie den Zähler in den Grundeinstellungen.")
            .arg(Ziehungen)
            .arg(name));
}

void Belegtransaktion::pruefeNummer(const QString& nummer, const QString& geoeffneteNummer) {
    if (nummer.trimmed().isEmpty())
        throw Belegfehler(QStringLiteral("Der Deduziz hat keine Nummer und kann nicht gespeichert werden."));
    if (nummer.compare(geoeffneteNummer, Qt::CaseInsensitive) == 0) return;
    if (IstBelegVorhanden(d_->v, nummer))
        throw Belegfehler(QStringLiteral("Es gibt bereits einen Deduziz mit der Nummer \"%1\". Er wird nicht "
                                         "überschrieben; wählen Sie eine andere Nummer.")
                              .arg(nummer));
}

QString Belegtransaktion::buche(const std::vector<Lagerbuchung>& buchungen) {
    if (buchungen.empty()) return {};
    return BucheLagerbewegungenIn(d_->v, Artikeldatei, Journal, buchungen);
}

std::optional<Belegtransaktion::GespeicherterBeleg> Belegtransaktion::liesBeleg(const QString& nummer) {
    std::optional<ZavevozSatz> kopf = LiesZavevoz(d_->v, nummer);
    if (!kopf) return std::nullopt;
    return GespeicherterBeleg{std::move(*kopf), LiesZavevozsPositionen(d_->v, nummer)};
}

void Belegtransaktion::schreibeBeleg(const QString& nummer) {
    d_->summen = SchreibeZavevoz(d_->v, nummer);
}

void Belegtransaktion::setzeKundenumsatz(const QString& kundennummer) {
    if (!d_->kunden || kundennummer.isEmpty()) return;
    ::SetzeKundenumsatz(d_->v, Kundendatei, kundennummer, Kundenumsatz(d_->v, kundennummer));
}

void Belegtransaktion::bestaetige() {
    d_->t->bestaetige();
    for (const GezogeneNummer& g : d_->gezogen) FolgeGezogenerNummer(g);
    UebernimmPositionswerte(d_->summen);
}
