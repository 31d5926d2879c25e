#pragma once
// Marks and history lines of one document row in `zavevoz`: printed, e-mailed, dunning step, archiving,
// re-opening. Only the named columns change; history lines are appended to the stored history inside the
// database, so lines written meanwhile by other operations or workstations stay. Every line is preceded by
// CR LF; the date-time is "dd.MM.yyyy HH:mm:ss". The first row of the number is changed; a number that no
// row holds changes nothing. Failures throw datenbank::Fehler.

#include <QString>

// For the working document (GeladeneAuftraege[100000]): gedruckt 1 sets the printed mark and appends
// "gedruckt am <date-time>"; geemailt 1 sets the e-mailed mark and appends
// "gemailt am <date-time> an <email> Betreff: <betreff>". The same marks and lines go into the row and into
// the working document; other flag values leave their mark alone.
void VermerkeDruckUndEmail(qint16 gedruckt, qint16 geemailt, const QString& betreff);
// Today's date into mahndatum1 (level 1), mahndatum2 (level 2) or mahndatum3 (any other level), the level
// into mahnstatus, and "Mahnung mit Mahnstufe <level> am <date-time>", as one action that reads the stored
// document first: a document paid meanwhile (closed, or its payments cover its amount), deleted, or already
// at that level or a higher one is left as it is, and Inzwischengeaendert says why (a level never goes down).
void VermerkeMahnung(const QString& auftragsnummer, qint16 mahnstufe);
// Whether a document is paid as far as dunning goes: closed (aktiv not 0), or an invoice whose payments cover
// its amount to the cent.
bool IstBezahlterBeleg(qint16 aktiv, double bruttobetrag, double abschlag);
// The archive mark of a fully paid invoice (the main window's "Barbeleg erstellen" for an invoice paid
// already): aktiv 1, zahlart (when empty), zahldatum (when empty) and geaendert now, and the history line
// "<date-time> Deduziz autom. archiviert: ", as one action on the document as stored now. A document
// archived, changed in its amounts or payments, or deleted since it was loaded (`geladenerAbschlag`,
// `geladenesBrutto`) is left as it is, and Inzwischengeaendert says what happened.
void ArchiviereBezahlteRechnung(const QString& auftragsnummer, const QString& zahlart, double geladenesBrutto,
                                double geladenerAbschlag);
// aktiv into the row unless it is 2, and "archiviert am <date-time>" when text is empty, else text.
// ArchiviertAmZeile is that line (CR LF first) at this moment.
void ArchiviereZavevoz(const QString& auftragsnummer, qint16 aktiv, const QString& text);
QString ArchiviertAmZeile();
// Sets aktiv back to 0 (Offen).
void SetzeZavevozAktiv(const QString& auftragsnummer);
// Replaces the tracking and shipping note freifeld2; nothing else of the row changes. False when no row holds
// the number.
bool SetzeVersandinfo(const QString& auftragsnummer, const QString& versandinfo);
