#pragma once
// What the customer import window does with files: the import with a column mapping, the import of a Lexware
// Deduziz customer export, the customer CSV export and the import of a Lexware Deduziz document export.
// Each import reads and checks the whole file first and then changes the table in one transaction: it lands
// whole or changes nothing. Database failures throw datenbank::Fehler (nothing changed).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/datensaetze.h"
#include "exchange/csvexport.h"
#include "exchange/importdatei.h"

// The fourteen internal customer fields of the mapping ("Kundennummer" … "IstLieferant (0/1)"), element k
// for field k (element 0 empty).
const std::array<QString, 15>& Kundenimportfelder();

// The import with the column mapping: zuweisungen[k] is the file column (1-based, 0 none) of field k. The
// header line is skipped; every further line that yields a field becomes a customer. A number that is empty
// or in use (in the table, or earlier in the file) gets random digits appended until it is unique. With
// `vorherLoeschen` the customers in the table are replaced, otherwise the new ones are added. Returns the
// number of customers imported (0: the file holds none, the table stays as it is), or nothing when the file
// cannot be read (after a message).
std::optional<int> ImportiereKunden(const QString& pfad, const std::array<qint16, 21>& zuweisungen,
                                    bool vorherLoeschen, const Zeilenmeldung& meldung = {});

// The outcome of reading an import file of Lexware Deduziz.
struct Fremdimport {
    // KeineDaten: the file holds no record to import; nothing was deleted.
    enum class Ergebnis { Importiert, FalscheDatei, Unlesbar, FehlerhafteZeile, KeineDaten };
    Ergebnis ergebnis = Ergebnis::Importiert;
    int anzahl = 0;   // rows written
    QString meldung;  // for FehlerhafteZeile: what is wrong where
};

// True when the first line carries `kennung` from its second character on ("Kunde", "Beleg", "Artik").
bool HatLexwareKennung(const QString& kopfzeile, QStringView kennung);

// Replaces every customer by the customers of a Lexware Deduziz customer export (first line with "Kunde" at
// its second character). A line without number gives no customer; a file without any (KeineDaten) changes
// nothing.
Fremdimport ImportiereLexwareKunden(const QString& pfad, const Zeilenmeldung& meldung = {});

// Replaces every document (and every position) by the invoices ("RG") and credit notes ("GS") of a Lexware
// Deduziz document export (first line with "Beleg" at its second character); lines holding "USt." and lines
// of other kinds are left out; a later line of a number replaces the earlier one. A date or amount that
// cannot be read refuses the file (FehlerhafteZeile, nothing changed), and so does a file without a document
// to store (KeineDaten).
Fremdimport ImportiereLexwareAuftraege(const QString& pfad, const Zeilenmeldung& meldung = {});

// The customer CSV export: every customer and supplier of the table in table order. Returns the number of
// customers written, or nothing when the file could not be written (after a message). `verluste` (when
// given) gets the fields whose characters the file cannot hold.
std::optional<int> ExportiereKunden(const QString& pfad, const Zeilenmeldung& meldung = {},
                                    Zeichenverluste* verluste = nullptr);
// Its header line and the line of one customer (without CR LF).
QStringList KundenexportKopf();
QStringList KundenexportFelder(const KundeSatz& k);
