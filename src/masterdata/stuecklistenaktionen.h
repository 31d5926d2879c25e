#pragma once
// What the article editor does with the bill of materials of a set (Stuecklistenpositionen, slots 1..100):
// adding a component, changing its quantity, and assembling or dismantling sets. Assembling books every
// component out of stock and the set in, dismantling the other way; all bookings of one action are stored in
// one transaction, or none of them.

#include <QString>

#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "datastore/lager.h"
#include "datastore/satzzugriff.h"

namespace stuecklistenaktion {

inline const QString ArtMontieren = QStringLiteral("Stückliste montieren");
inline const QString ArtZerlegen = QStringLiteral("Stückliste zerlegen");
inline constexpr double Mengenschritt = 0.5;

// The first free slot (menge 0) of 1..100; 0 when every slot is used.
int ErsteFreiePosition();

// The quantity of a new component from the answer to "Bitte geben Sie die Menge an:": a German number the
// record holds as it is (stueckliste::Mengenbereich: 0 to 999.999,99, two decimals), 0 giving 1; nothing for
// an empty text, a text that is no number, a negative quantity or one with more decimals or beyond.
std::optional<double> MengeAusAntwort(const QString& antwort);

// The component of that number as the article table holds it (number as picked, bezeichnung, ek,
// steuersatz, einheit, gewicht; menge 0), read through a connection of its own; nothing when no row has the
// number. A purchase price, rate or weight stored as a text that is no number throws
// satzzugriff::KeineZahlGespeichert naming it. Throws datenbank::Fehler.
std::optional<StuecklistenpositionSatz> LiesKomponente(const QString& artikelnummer);

// Raises or lowers the quantity of a slot by schritt; at 0 or below the slot becomes free (menge 0). Returns
// whether the slot is still used.
bool AendereMenge(int slot, double schritt);

// The number of sets from the answer to the number-of-sets input: a German number rounded half to even;
// nothing for an empty text, a text that is no number, a count below 1 or beyond 32767.
std::optional<int> SatzzahlAusAntwort(const QString& antwort);

// The stock shown in "Bestand" (Text20) as the one-set dismantling reads it: its leading number with "." as
// the decimal point, so "2,5" reads as 2.
double BestandFuerZerlegen(const QString& bestandText);

// The preset of the number-of-sets input for assembling: the shown stock with its sign reversed ("-3" gives
// "3", "5" gives "-5").
QString MontageVorgabe(const QString& bestandText);

// The bookings of n sets: each used slot in order (out of stock when assembling, back when dismantling,
// n × menge; number and description without the blanks that fill their stored fields), then the set itself
// (+n / -n), all with the text of the action.
std::vector<Lagerbuchung> Buchungen(int saetze, bool montieren, const QString& setnummer,
                                    const QString& setbezeichnung);
// The same for the used records of a stored bill of materials.
std::vector<Lagerbuchung> Buchungen(int saetze, bool montieren, const QString& setnummer,
                                    const QString& setbezeichnung,
                                    const std::vector<StuecklistenpositionSatz>& positionen);

// Assembles or dismantles n sets of the set article as it is stored under `setnummer`: its row, its bill of
// materials and its name are read inside the booking's action (the article file and the stock journal under
// one write lock), so what the editor's boxes hold unsaved is never booked. A set no row holds any more
// throws Inzwischengeloescht, a stored article without a bill of materials, or one whose bill of materials
// names a component the article file does not hold, Inzwischengeaendert; a component's quantity that is no
// number throws satzzugriff::KeineZahlGespeichert; nothing is booked then. Returns the set's stock as stored
// after the booking (a stock that is no number, of an article without stock keeping, with its text); the
// low-stock names go to Mindestbestandswarnung. `nurAusBestand`: the set's stock as stored now must hold the
// sets (dismantling one set), else Inzwischengeaendert says what it is and nothing is booked. Throws
// datenbank::Fehler.
satzzugriff::Zahlwert BucheGespeichertesSet(const QString& setnummer, int saetze, bool montieren,
                                            bool nurAusBestand = false);

}  // namespace stuecklistenaktion
