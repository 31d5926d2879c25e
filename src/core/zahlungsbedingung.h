#pragma once
// The payment term a document is issued with: its cash-discount line prints the term as it was when the
// document was issued (kept with it: skonto, skontotage, nettotage of ZavevozSatz), never today's term of the
// same text. A row stored before the terms were kept (skonto -1) has no other record than today's list.

#include <QString>
#include <QtGlobal>

#include <optional>

struct ZavevozSatz;

struct Skontobedingung {
    double skonto = 0;  // percent
    qint16 skontotage = 0;
    qint16 nettotage = 0;
};

// Today's term of the text: the first of GeladeneZahlungsbedingungen (every stored term) whose text equals it
// exactly and whose cash discount is not 0; none otherwise.
std::optional<Skontobedingung> HeutigeSkontobedingung(const QString& text);

// Keeps with the document the term its payment-terms text stands for today (skonto 0 when it has no cash
// discount): when it is issued and when its text is changed.
void HalteZahlungsbedingungFest(ZavevozSatz& d);

// The term the document's cash-discount line prints: the one it was issued with, none when it was issued
// without a cash discount; a row stored before the terms were kept takes today's.
std::optional<Skontobedingung> SkontobedingungDesBelegs(const ZavevozSatz& d);
