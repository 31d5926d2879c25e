#pragma once
// The export of the data collection protocol ("Datenerfassungsprotokoll", DEP) that the fiscal register
// service keeps for this program's register: fetched over HTTP and stored as "DEP.txt" in a folder the caller
// chooses (the fiscal configuration window, the finance export).

#include <QString>
#include <QUrl>

// "http://" + host + ":" + port + "/control/export?from=01.01.2016&RN=" + register number; invalid when the
// host or the port is not valid.
QUrl DEPAdresse(const QString& host, const QString& port, const QString& kassennummer);

// Fetches the protocol of EFSTAKassennummer from EFSTAHost:EFSTAPort and writes it unchanged, byte for byte
// as the service sent it, followed by CR LF, to ordner + "/DEP.txt" (an existing file is replaced whole). The
// protocol only grows: the reply has no size limit and is streamed to a temporary file; the time limit
// (exportZeitlimitMs) is on the service's silence, not on the whole transfer. The protocol is one JSON
// document: it is written only when the reply parses to its end (or is empty, the empty protocol). True when
// the file was written. Every failure is shown and writes nothing, an earlier "DEP.txt" stays as it was: a
// request that fails, ends with another status than 200 or falls silent ("Auf den Registerpfad '…' kann nicht
// zugegriffen werden!"); a reply of status 200 cut off (closed half way without a length, a chunked or sized
// reply broken off) or no JSON document ("Der Datenerfassungsprotokoll-Export ist unvollständig!").
bool ExportiereDEP(const QString& ordner);
