#pragma once
// How a local test server misbehaves at one step of its protocol (the reply to one command, the answer to
// one request), for the sweep of the exchanges.

#include <QString>

enum class Fehlform {
    Stumm,     // that reply and every later one never comes: the line stays open and silent
    Spaet,     // the reply comes late
    Doppelt,   // the reply comes twice
    Ablehnen,  // the step is refused (4xx/5xx) with a reason that holds "Testgrund"
    Lang,      // the reply's line is 100,000 bytes long (its code and text, then "x" to that length)
};

// The words of the servers' control files: "stumm", "spaet:<ms>", "doppelt", "ablehnen", "lang".
inline QString fehlformText(Fehlform f, int spaetMs) {
    switch (f) {
        case Fehlform::Stumm:
            return QStringLiteral("stumm");
        case Fehlform::Spaet:
            return QStringLiteral("spaet:") + QString::number(spaetMs);
        case Fehlform::Doppelt:
            return QStringLiteral("doppelt");
        case Fehlform::Ablehnen:
            return QStringLiteral("ablehnen");
        case Fehlform::Lang:
            return QStringLiteral("lang");
    }
    return {};
}
