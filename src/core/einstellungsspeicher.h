#pragma once
// The program's settings: application, section and key in the per-user settings store
// (platform/einstellungen). The per-company operations append the active company's code (MandantKuerzel, ""
// for the main company) to the application name without a separator: "TovikZavevoz" + "M1" =
// "TovikZavevozM1".
//
// Reads take a preset: a missing key leaves the target as it was, an existing empty value yields "".
// Writes throw std::runtime_error when the store refuses them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

#include "core/zahlenfeld.h"

// Application names.
inline const QString AnwendungZavevoz = QStringLiteral("TovikZavevoz");
inline const QString AnwendungTovik = QStringLiteral("Tovik");
inline const QString AnwendungKrematorium = QStringLiteral("TovikKrematorium");

// Section names.
inline const QString AbschnittDeduziz = QStringLiteral("Deduziz");      // every program setting
inline const QString AbschnittMandanten = QStringLiteral("Mandanten");  // company table (plain application)
inline const QString AbschnittKrematorium =
    QStringLiteral("Krematorium");  // written by the crematorium program

// Per company: application + MandantKuerzel.
void LeseEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                     QString& ziel);
void SchreibeEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                         const QString& wert);
// Several values of one section in one write, all or none (a save of a settings group).
void SchreibeEinstellungen(const QString& anwendung, const QString& abschnitt,
                           const QList<std::pair<QString, QString>>& werte);
// A group of settings (key, value) as its save writes it.
using Einstellungsgruppe = QList<std::pair<QString, QString>>;
// The save of a group that a window or the program read before: writes, in one write, only the keys whose
// value differs from `geladen` (the group as the save wrote it right after the read; a key it lacks is
// written), onto the settings file as it is now, so that a key of the group another workstation or window
// wrote meanwhile stays as it wrote it. This is the one road of a window's save, close or action that writes
// the values its boxes show: compared with what it loaded, never with the file as it is now. The read of the
// file as it is now, the check and the write are one step under the file's lock: a key changed here that was
// changed elsewhere meanwhile to another value throws Abgleichkonflikt naming the keys, and nothing is written.
// `geladen` then holds each key of `werte` with its value (`werte` may be a part of the group: the other keys
// stay as loaded; unchanged when the store refuses: it throws as SchreibeEinstellungen). Returns the keys
// written.
QStringList SchreibeGeaenderteEinstellungen(const QString& anwendung, const QString& abschnitt,
                                            const Einstellungsgruppe& werte, Einstellungsgruppe& geladen);
// The same for a group of the company's settings (TovikZavevoz + company, "Deduziz") whose base lives in the
// shared state (EinstellungenWieGeladen[gruppe]); a group never read in this run is written whole.
QStringList SchreibeGeaenderteEinstellungen(const QString& gruppe, const Einstellungsgruppe& werte);
// Notes the group as read: the base of its next save.
void MerkeEinstellungen(const QString& gruppe, const Einstellungsgruppe& werte);

// Application name unchanged.
void LeseGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                            QString& ziel);
void SchreibeGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                                const QString& wert);

// Value forms of the reads: the stored text, or vorgabe when the key is missing.
// (With a non-const QString variable as the last argument the in/out form above is chosen.)
QString LeseEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe);
QString LeseGlobaleEinstellung(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                               const QString& vorgabe);

// A number setting of the company (TovikZavevoz + company, "Deduziz"), read as a typed number is read
// (DeutscheZahl: "13,00" is 13, "1.000" is 1000, "7.5" is 7,5): a missing key or an empty value gives
// `vorgabe`; a text that is no number, or a number the range does not take (outside it, more decimals than it
// keeps), gives `vorgabe` as well, and the user is told once which key of which file holds what and what
// counts instead (`vorgabeText`, else the number). Never another value in silence.
double LeseZahleinstellung(const QString& schluessel, double vorgabe, const Zahlbereich& bereich,
                           const QString& vorgabeText = {});
// The same without a default: nothing when the key is missing, empty or holds what the range does not take
// (told, naming `stattdessen` as what counts instead).
std::optional<double> Zahleinstellung(const QString& schluessel, const Zahlbereich& bereich,
                                      const QString& stattdessen);

// How a key was read: as the stored text, or as a number by LeseZahleinstellung.
enum class Einstellungslesart { Text, Zahl };
// Told of every key read through the operations above, with the application as the caller named it (without
// the company code); for the census of the keys in tests. Empty: nothing is told.
using Einstellungsprotokoll = std::function<void(const QString& anwendung, const QString& abschnitt,
                                                 const QString& schluessel, Einstellungslesart art)>;
void SetzeEinstellungsprotokoll(Einstellungsprotokoll protokoll);

// FreifeldNamen 1..8 from "Freifeld1".."Freifeld8" (TovikZavevoz + company, "Deduziz"); the current caption
// is the preset, an empty result becomes "Freifeld " + i.
void LadeFreifeldNamen();
// FreifeldNamen 1..8 to "Freifeld1".."Freifeld8", in one write: the captions changed since they were loaded
// (their keys returned).
QStringList SpeichereFreifeldNamen();

// A single value of the Windows registry. Not available on this platform: both return
// RegistryNichtVerfuegbar and touch neither the registry nor the target.
using RegistrySchluessel = void*;              // an open key (HKEY)
constexpr qint32 RegSz = 1;                    // REG_SZ
constexpr qint32 RegDword = 4;                 // REG_DWORD
constexpr long RegistryNichtVerfuegbar = 120;  // ERROR_CALL_NOT_IMPLEMENTED

long LeseRegistryWert(RegistrySchluessel schluessel, const QString& wertname, QString& ziel);
long LeseRegistryWert(RegistrySchluessel schluessel, const QString& wertname, qint32& ziel);
long SchreibeRegistryWert(RegistrySchluessel schluessel, const QString& wertname, qint32 typ,
                          const QString& wert);
long SchreibeRegistryWert(RegistrySchluessel schluessel, const QString& wertname, qint32 typ, qint32 wert);
