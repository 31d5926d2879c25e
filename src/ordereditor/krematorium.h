#pragma once
// The job file of the companion crematorium program, "Krematorium_Zavevoz.mdb" in its folder: the open jobs
// (one animal each), a job with its positions, and the link of a job to the document that bills it. The file
// is an SQLite file without password that belongs to the companion program: it is never created here, every
// operation opens it, checks that it has the tables and columns used here, and closes it again.
//
// Failures throw datenbank::Fehler with a German message naming the file: a missing file (NichtVorhanden), a
// file that is no database or has another layout (KeineDatenbank), a file the companion program holds
// (Gesperrt).

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "core/datensaetze.h"
#include "core/listenfeld.h"

namespace krematorium {

// The file in the companion program's folder (a separator is put between them when the folder lacks one).
QString Dateipfad(const QString& ordner);

// One job as the list and the take-over use it; missing values read as empty texts and 0.
struct Auftrag {
    QString auftragsnummer;
    QString kundennummer;
    QString kunde;
    QString tierarzt;
    QString tierart;
    QString namedestieres;
    double gewicht = 0;
    qint64 einzelsammel = 0;      // 0 single cremation
    qint64 gewerblichprivat = 0;  // 0 private customer
    qint64 status = 0;
    double bruttobetrag = 0;
    qint64 preisgruppe = 0;
    double rabatt = 0;  // percent
    // The number columns the other program stored as a text that is no number, with that text (such a
    // field holds 0): listed as stored, refused where a document would take them.
    std::vector<std::pair<QString, QString>> keineZahl{};
    std::optional<QString> keineZahlIn(QStringView spalte) const {
        for (const auto& [name, text] : keineZahl)
            if (name == spalte) return text;
        return std::nullopt;
    }
};

// The most positions a job hands over.
inline constexpr int HoechstePositionen = 1999;

// Open jobs: link column the empty text (no value at all does not count) and status 0 to 4, by id.
std::vector<Auftrag> LadeOffeneAuftraege(const QString& ordner);

struct Auftragsdaten {
    Auftrag auftrag;
    std::vector<PositionSatz> positionen;  // by dbPosition, at most HoechstePositionen
    bool positionenGekuerzt = false;       // the job has more positions than that
};
// The first job with that number and its positions; nothing when no job has the number.
std::optional<Auftragsdaten> LadeAuftrag(const QString& ordner, const QString& auftragsnummer);

// The document the first job with that number is linked to: "" while it is open (also when its link column
// holds no value); nothing when no job has the number.
std::optional<QString> VerknuepfterBeleg(const QString& ordner, const QString& auftragsnummer);
// Writes the document number into the link column of the first job with that number, while that column still
// holds `bisher` (no value counts as ""): a link set meanwhile by another workstation is kept. False when
// nothing was written (no job has the number, or its link is no longer `bisher`).
bool VerknuepfeAuftrag(const QString& ordner, const QString& auftragsnummer, const QString& zavevozsnummer,
                       const QString& bisher);

// Cells of the job list.
QString Statusname(qint64 status);  // "neu" … "storniert", "" for any other value
QString ArtDerKremierung(qint64 gewerblichprivat, qint64 einzelsammel);  // "privat/einzel" …
QString Gewichtstext(double kg);                                         // "12,50 kg"

// The job list of the editor (ListView2): running number, job, customer number, customer, veterinarian,
// animal, weight, kind, status, sum.
class Auftragsliste : public Listeninhalt {
  public:
    explicit Auftragsliste(std::vector<Auftrag> auftraege);
    // The columns with their designed widths (twips).
    static const std::vector<Listenspalte>& entwurf();
    // Widens a column to at least that many twips (long job numbers, heavy animals).
    void setzeMindestbreite(int spalte, int twips);
    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(auftraege_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override;
    const Auftrag& auftrag(int zeile) const { return auftraege_[std::size_t(zeile)]; }
    QString text(int zeile, int spalte) const;

  private:
    std::vector<Auftrag> auftraege_;
    std::vector<Listenspalte> spalten_;
};

}  // namespace krematorium
