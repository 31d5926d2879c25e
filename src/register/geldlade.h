#pragma once
// The cash drawer: an opener on a serial port of the workstation, pulsed with two bytes. There is no reply:
// the program cannot tell whether the drawer opened. The setting "KassenLadenComPort" names the port by its
// number ("3": the third port) or, for ports that carry no number (USB adapters, virtual ports), by its
// device path; "0" or an empty text: no drawer. The port is held only while the pulse is sent.

#include <QByteArray>
#include <QString>

#include <optional>

// Line settings and pulse of the drawer opener.
inline const QString GeldladenLeitung = QStringLiteral("9600,N,8,1");
inline const QByteArray GeldladenImpuls = QByteArray("\x07\x0D", 2);

// The device the setting names: a device path as typed, else the port of its leading number (halves to even;
// "" for a number beyond every port, which then fails to open). Nothing when no drawer is connected: no
// leading number, or one below 1 ("0", "", "COM3").
std::optional<QString> GeldladenGeraet(const QString& einstellung);

// A drawer port is set: the setting is neither "0" nor empty (the register's drawer button). "COM3" counts as
// set, though it opens nothing.
bool GeldladeEingerichtet();

// OeffneGeldlade, behind the opener of that name: reads "KassenLadenComPort", opens that port, sets
// 9600,N,8,1, writes 07 0D and closes. A port that cannot be opened is reported ("Hinweis", naming the
// setting's text); nothing else is reported: the caller goes on in every case.
void GeldladeOeffnen();
