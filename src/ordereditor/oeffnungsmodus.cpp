/*
 * Prepares the working document for the order editor's opening and builds the refusals the window
 * shows. BereiteBelegVor picks the mode with BestimmeOeffnungsmodus and clears the loaded
 * documents and customers. It then runs the branch for that mode: load and reset a copy, load a
 * stored document, or start a new one. After that it overlays merged positions, fills empty dates
 * and settles the display mode. Each refusal is an Eroeffnung with fehler set and is returned at
 * once; a datenbank::Fehler from any step becomes a "Datenbankfehler" refusal.
 */
#include "ordereditor/oeffnungsmodus.h"

#include <algorithm>
#include <optional>

#include "core/belegbetraege.h"
#include "core/programmzustand.h"
#include "datastore/belege.h"
#include "datastore/kunden.h"
#include "datastore/nummernkreise.h"
#include "ordereditor/belegabgleich.h"
#include "ordereditor/belegsummen.h"
#include "ordereditor/editorhilfen.h"
#include "platform/datenbank.h"

namespace {

// Declared ahead because ladeGespeichertenBeleg returns it.
Eroeffnung nichtGefunden(const QString& nummer);

// The stored document into the working document and its positions; the error of the opening when no document
// has the number, or when it has more positions than a document holds (its save would lose the others).
std::optional<Eroeffnung> ladeGespeichertenBeleg(const QString& nummer) {
    auto& z = zustand();
    // An empty number refuses whatever the load did; otherwise the load counts only when
    // AnzahlAuftraege equals the working element index and that element carries a number.
    LadeAuftraege(Belegfilter(), nummer);
    if (nummer.isEmpty() || z.AnzahlAuftraege != Programmzustand::Arbeitsbeleg ||
        arbeitsbeleg().auftragsnummer.isEmpty())
        return nichtGefunden(nummer);
    const Listenumfang positionen = LadeZavevozsPositionen(arbeitsbeleg().auftragsnummer);
    if (positionen.gekuerzt()) {
        Eroeffnung e;
        e.fehlertitel = QStringLiteral("Zu viele Positionen");
        e.fehler = PositionsgrenzeText(nummer, positionen);
        return e;
    }
    // nullopt means the document is loaded; callers treat a present value as the refusal.
    return std::nullopt;
}

void ladeKunde() {
    const QString kunde = arbeitsbeleg().kundennummer;
    // Without a customer number the customers stay as BereiteBelegVor cleared them.
    if (!kunde.isEmpty()) LadeKunden(Kundenfilter(), kunde);
}

void nummerVorschau(qint16 art) {
    auto& z = zustand();
    // Kind and number preview are set together, and auftragsnummer is overwritten, so a copy no
    // longer carries its source's number.
    z.NeueBelegart = art;
    arbeitsbeleg().art = art;
    arbeitsbeleg().auftragsnummer = Nummernvorschau(art);
}

Eroeffnung nichtGefunden(const QString& nummer) {
    Eroeffnung e;
    e.fehlertitel = QStringLiteral("Deduziz nicht gefunden");
    // A blank or whitespace-only number reads as nothing chosen; any other number is quoted as
    // given.
    e.fehler = nummer.trimmed().isEmpty()
                   ? QStringLiteral("Es wurde kein Deduziz ausgewählt.")
                   : QStringLiteral("Der Deduziz \"%1\" ist nicht mehr vorhanden.").arg(nummer) + CrLf +
                         QStringLiteral("Er wurde gelöscht oder umbenannt.");
    return e;
}

Eroeffnung ohneNummernkreis(qint16 art) {
    Eroeffnung e;
    e.fehlertitel = QStringLiteral("Nummernkreis fehlt");
    e.fehler = QStringLiteral("Für die Zavevozsart %1 ist kein Nummernkreis angelegt.").arg(art) + CrLf +
               QStringLiteral("Legen Sie ihn in den Grundeinstellungen an.");
    return e;
}

}  // namespace

Oeffnungsmodus BestimmeOeffnungsmodus() {
    const auto& z = zustand();
    // BelegKopieren wins over DatensatzBearbeiten: when both are 1, the mode is a copy.
    if (z.BelegKopieren == 1) return z.WeiterfuehrenVon.isEmpty() ? Duplizieren : Weiterfuehren;
    if (z.DatensatzBearbeiten == 1) return Bearbeiten;
    return Neu;
}

bool IstZusammenfuehrung() {
    return zustand().ZusammenfuehrungPositionszaehler >= 1;
}

QString KopieVermerk(const DatumZeit& jetzt) {
    return CrLf + QStringLiteral("per 'Beleg duplizieren' erstellt am ") + jetzt.deutsch();
}

QString WeiterfuehrungVermerk(const QString& quelle) {
    return CrLf + QStringLiteral("Beleg weitergeführt von ") + quelle;
}

QString ZusammenfuehrungVermerk(const QString& nummern) {
    return QStringLiteral("Zusammengeführt aus :") + CrLf + nummern;
}

qint16 ZielDerZusammenfuehrung(const QString& belegart, qint16 sonst) {
    // Kinds are compared as names, so ZusammenfuehrungBelegart must hold a text produced by
    // Belegartname.
    if (belegart == Belegartname(Rechnung)) return Lieferschein;
    if (belegart == Belegartname(Lieferschein) || belegart == Belegartname(Angebot) ||
        belegart == Belegartname(Zavevozsbestaetigung))
        return Rechnung;
    return sonst;
}

bool HatNummernkreis(qint16 art) {
    // Kinds outside 0..99 are refused before any indexing; kind 0 reads element 1.
    return art >= 0 && art < 100 && !zustand().GeladeneNummernkreise[art + 1].bezeichnung.isEmpty();
}

QString Nummernvorschau(qint16 art) {
    if (art < 0 || art >= 100) return {};
    const NummernkreisSatz& n = zustand().GeladeneNummernkreise[art + 1];
    // Example: prefix "RE", nummer 1042 and an empty suffix give "RE1042"; the stored range is
    // only read, not advanced.
    return n.prefix + QString::number(n.nummer) + n.suffix;
}

bool IstSteuerbarerBeleg() {
    const auto& z = zustand();
    // A document without a customer number counts as taxable, whichever customer is loaded.
    if (z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].kundennummer.isEmpty()) return true;
    return z.GeladeneKunden[Programmzustand::Arbeitskunde].steuerbareumsaetze;
}

Eroeffnung BereiteBelegVor(const DatumZeit& jetzt) {
    auto& z = zustand();
    Eroeffnung e;
    e.modus = BestimmeOeffnungsmodus();
    try {
        // Both stores are emptied first, so nothing from an earlier opening remains when a branch
        // refuses early.
        z.GeladeneAuftraege.leeren();
        z.GeladeneKunden.leeren();
        ZavevozSatz& b = arbeitsbeleg();

        if (e.modus == Duplizieren || e.modus == Weiterfuehren) {
            const QString quelle = z.GewaehlteZavevozsnummer;
            if (auto fehler = ladeGespeichertenBeleg(quelle)) return *fehler;
            // Every position is booked again for the copy.
            for (int i = 1; i < z.Positionen.belegt() && i <= Positionsliste::obergrenze; ++i)
                z.Positionen[i].aktiv = 0;
            ladeKunde();
            // A copy starts as a new document: open, not printed, mailed or reminded yet.
            b.aktiv = Offen;
            b.zahldatum = DatumZeit();
            b.abschlag = 0;
            b.gedruckt = 0;
            b.geemailt = 0;
            b.mahnstatus = 0;
            b.mahndatum1 = b.mahndatum2 = b.mahndatum3 = DatumZeit();
            // The ranges are reloaded so the preview shows the current next number.
            LadeNummernkreise();
            qint16 art = b.art;
            if (e.modus == Weiterfuehren) art = z.WeiterfuehrenZuBelegart;
            // The source kind and the target kind both need a range; for Duplizieren they are the
            // same kind.
            if (!HatNummernkreis(b.art) || !HatNummernkreis(art)) return ohneNummernkreis(art);
            b.auftragsdatum = jetzt;
            b.lieferdatum = jetzt;
            // The copy is saved as a new document, not over its source.
            z.DatensatzBearbeiten = 0;
            b.beleghistory += KopieVermerk(jetzt);
            if (e.modus == Weiterfuehren) b.beleghistory += WeiterfuehrungVermerk(z.WeiterfuehrenVon);
            nummerVorschau(art);
        } else if (e.modus == Bearbeiten) {
            const QString nummer = z.GewaehlteZavevozsnummer;
            if (auto fehler = ladeGespeichertenBeleg(nummer)) return *fehler;
            // Taken before any further step, so it is the document exactly as loaded.
            e.gespeichert = b;
            e.gespeichertePositionen = GefuelltePositionen(z.Positionen);
            if (!HatNummernkreis(b.art)) return ohneNummernkreis(b.art);
            ladeKunde();
            // A stored document keeps its kind.
            e.artWaehlbar = false;
        } else {
            // Positions are emptied only for a new document; copies and edits keep what the load
            // put in.
            z.Positionen.leeren();
            z.AnzahlPositionen = 0;
            LadeNummernkreise();
            if (!HatNummernkreis(z.NeueBelegart)) return ohneNummernkreis(z.NeueBelegart);
            nummerVorschau(z.NeueBelegart);
            b.auftragsdatum = jetzt;
            b.lieferdatum = jetzt;
            b.faelligkeitsdatum = jetzt;
            b.header = z.StandardKopftext;
            b.footer = z.StandardFusstext;
        }

        if (IstZusammenfuehrung()) {
            // The collected positions with one slot more, as many as the slots hold.
            const int bis = std::min<int>(z.ZusammenfuehrungPositionszaehler, Positionsliste::obergrenze);
            for (int i = 1; i <= bis; ++i) z.Positionen[i] = std::as_const(z.Zusammenfuehrungspositionen)[i];
            e.zusammengefuehrt = true;
            // The kind from the branch above is the fallback when the merged kind has no target.
            const qint16 art = ZielDerZusammenfuehrung(z.ZusammenfuehrungBelegart, b.art);
            if (!HatNummernkreis(art)) return ohneNummernkreis(art);
            nummerVorschau(art);
            e.artWaehlbar = true;
            // This assignment replaces the history, so the copy lines written above do not stay.
            b.beleghistory = ZusammenfuehrungVermerk(z.ZusammengefuehrteBelegnummern);
        }

        // A stored document shows its dates as stored (one never set stays empty): the opening changes
        // nothing a save would write without the user's edit.
        if (e.modus != Bearbeiten) {
            // Only dates still empty are filled here; a copy keeps its source's faelligkeitsdatum
            // unless that one was empty.
            if (b.auftragsdatum.istNull()) b.auftragsdatum = jetzt;
            if (b.lieferdatum.istNull()) b.lieferdatum = jetzt;
            if (b.faelligkeitsdatum.istNull()) b.faelligkeitsdatum = jetzt;
        }
        if (e.modus == Neu) {
            // A new document: today's display mode; taxable until a customer is taken over.
            b.steuerbar = IstSteuerbarerBeleg() ? 1 : 0;
            b.bruttoanzeige = z.BruttoNetto == 1 ? 1 : 0;
        } else {
            // A stored document and its copies keep their tax status and display mode (a row stored before
            // the mode was kept takes the one of its stored total): only a customer taken over changes them.
            b.bruttoanzeige = Anzeigemodus(b, z.Positionen, z.MwStSaetze);
        }
        e.art = b.art;
        // NeueBelegart follows the final kind, including a merge target.
        z.NeueBelegart = b.art;
    } catch (const datenbank::Fehler& f) {
        // A fresh Eroeffnung is returned, so the mode and the partial state of e do not reach the
        // window; the refusal keeps the editor closed.
        Eroeffnung fehler;
        fehler.fehlertitel = QStringLiteral("Datenbankfehler");
        fehler.fehler = f.meldung();
        return fehler;
    }
    return e;
}
