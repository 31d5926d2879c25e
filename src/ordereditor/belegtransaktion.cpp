/*
 * Runs the steps of a document save against the files of one Aktion named "JetztZavevozSpeichern",
 * all through that Aktion's single connection. The numbers drawn and the position sums written are
 * kept in Innen and applied to memory only in bestaetige, after the commit. After a failure or
 * rollback, the in-memory number ranges and sums therefore match the unchanged files. The
 * constructor decides which files take part, so a step whose file was not requested finds it
 * missing.
 */
#include "ordereditor/belegtransaktion.h"

#include <optional>

#include "core/fenster.h"
#include "core/programmzustand.h"
#include "datastore/aktion.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/datenbank.h"
#include "platform/deutschertext.h"

namespace {

// How often a drawn number that another document carries is drawn again before the save gives up.
constexpr int Ziehungen = 1000;

std::vector<Aktion::Datei> dateienDerSpeicherung(const Belegtransaktion::Dateien& d) {
    // The document file is always attached and is created when missing. The number ranges join
    // only when a number is drawn.
    std::vector<Aktion::Datei> dateien{{::Dateien::Zavevoz, true}};
    if (d.nummernkreise) dateien.push_back({::Dateien::Global});
    if (d.lager) {
        // Files of their own kind: a missing one is made on its first use.
        dateien.push_back({::Dateien::Artikel, true});
        dateien.push_back({::Dateien::Lagerbewegungen, true});
    }
    // The customer file is attached only when requested and already present, and without the
    // create flag, so a save never makes it.
    if (d.kunden && IstDatenbankVorhanden(::Dateien::Kunden)) dateien.push_back({::Dateien::Kunden});
    if (d.kassenbuch) dateien.push_back({::Dateien::Kassenbuch, true});
    return dateien;
}

}  // namespace

struct Belegtransaktion::Innen {
    Aktion aktion;
    // This refers into aktion. Because aktion is declared before v, it is constructed first, and v
    // binds to a connection that already exists.
    datenbank::Verbindung& v;
    std::vector<GezogeneNummer> gezogen;
    Positionswerte summen;
    explicit Innen(const std::vector<Aktion::Datei>& dateien)
        : aktion(QStringLiteral("JetztZavevozSpeichern"), dateien), v(aktion.verbindung()) {}
};

Belegtransaktion::Belegtransaktion(const Dateien& dateien)
    : d_(std::make_unique<Innen>(dateienDerSpeicherung(dateien))) {}

Belegtransaktion::~Belegtransaktion() = default;

QString Belegtransaktion::zieheNummer(const QString& name) {
    // Every draw, including a skipped number, is recorded in gezogen, and each one is passed to
    // FolgeGezogenerNummer after the commit.
    for (int versuch = 0; versuch < Ziehungen; ++versuch) {
        const GezogeneNummer g = ZieheBelegnummer(d_->v, d_->aktion.schema(::Dateien::Global), name);
        // Any result other than Gezogen, for example a missing range, ends the save at once
        // without drawing again.
        if (g.ergebnis != Nummernziehung::Gezogen) throw Belegfehler(Nummernfehler(name, g));
        d_->gezogen.push_back(g);
        const QString nummer = g.belegnummer();
        // A free number is returned. A number already carried by a stored document leads to
        // another draw, up to Ziehungen (1000) times.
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
    // Keeping the opened document's own number is always allowed. The match uses
    // deutschertext::gleich, not a plain string comparison.
    if (deutschertext::gleich(nummer, geoeffneteNummer)) return;
    if (IstBelegVorhanden(d_->v, nummer))
        throw Belegfehler(QStringLiteral("Es gibt bereits einen Deduziz mit der Nummer \"%1\". Er wird nicht "
                                         "überschrieben; wählen Sie eine andere Nummer.")
                              .arg(nummer));
}

QString Belegtransaktion::buche(const std::vector<Lagerbuchung>& buchungen) {
    // No movements: nothing is booked and the low-stock text is empty, so this is fine even when
    // the stock files were not attached.
    if (buchungen.empty()) return {};
    return BucheLagerbewegungenIn(d_->v, d_->aktion.schema(::Dateien::Artikel),
                                  d_->aktion.schema(::Dateien::Lagerbewegungen), buchungen);
}

std::optional<Belegtransaktion::GespeicherterBeleg> Belegtransaktion::liesBeleg(const QString& nummer) {
    std::optional<ZavevozSatz> kopf = LiesZavevoz(d_->v, nummer);
    // No stored row: nothing is returned, and the positions are not read.
    if (!kopf) return std::nullopt;
    return GespeicherterBeleg{std::move(*kopf), LiesZavevozsPositionen(d_->v, nummer)};
}

void Belegtransaktion::schreibeBeleg(const QString& nummer) {
    // The position sums of the write are kept until bestaetige, so a rollback never puts them into
    // memory.
    d_->summen = SchreibeZavevoz(d_->v, nummer);
}

void Belegtransaktion::setzeKundenumsatz(const QString& kundennummer) {
    // Nothing happens when the customer file is not attached (not requested or missing) or the
    // document has no customer number.
    if (!d_->aktion.hat(::Dateien::Kunden) || kundennummer.isEmpty()) return;
    // A net another program stored as a word: the stored turnover stays as it is.
    if (const std::optional<double> umsatz = Kundenumsatz(d_->v, kundennummer))
        ::SetzeKundenumsatz(d_->v, d_->aktion.schema(::Dateien::Kunden), kundennummer, *umsatz);
}

bool Belegtransaktion::bucheKassenbuch(const QString& nummer, double zugang, double abgang,
                                       const QString& text, const QString& benutzer) {
    // The cash book takes part only when requested in Dateien. Otherwise the caller gets false and
    // no entry is written.
    if (!d_->aktion.hat(::Dateien::Kassenbuch)) return false;
    return KassenbuchEintragen()(d_->v, d_->aktion.schema(::Dateien::Kassenbuch), nummer, zugang, abgang,
                                 text, benutzer);
}

void Belegtransaktion::bestaetige() {
    // Commit first. Only if it returns without throwing do the drawn numbers and the position sums
    // enter memory.
    d_->aktion.bestaetige();
    for (const GezogeneNummer& g : d_->gezogen) FolgeGezogenerNummer(g);
    UebernimmPositionswerte(d_->summen);
}
