#include "register/tagesbericht.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/datumzeit.h"
#include "core/exaktebetraege.h"
#include "core/module1.h"
#include "datastore/satzzugriff.h"
#include "platform/deutschertext.h"

namespace {

// An amount in whole cents, rounded as it was billed.
qint64 cent(double betrag) {
    return std::llround(RundeKaufmaennisch(betrag, 2) * 100);
}

double euro(qint64 cent) {
    return double(cent) / 100;
}

// The net part of what is paid of a document up to a payment (cents): the same share of its net, to the cent,
// so that what is paid of its gross holds its net; the amount itself without a gross amount. (Its net and
// gross are numbers, see wortIn.)
qint64 nettoBis(qint64 bezahlt, const ZavevozSatz& beleg) {
    const qint64 brutto = cent(*beleg.bruttobetrag.zahl()), netto = cent(*beleg.nettobetrag.zahl());
    if (brutto == 0) return bezahlt;
    return GeteiltGerundet(netto, bezahlt, brutto);
}

// The net of a payment of `betrag` cents after `vorher` cents paid of the document: the share of all paid up
// to it less the share before it, so that the parts of one document add up to its net.
double nettoanteil(qint64 vorher, qint64 betrag, const ZavevozSatz& beleg) {
    return euro(nettoBis(vorher + betrag, beleg) - nettoBis(vorher, beleg));
}

// The first of a document's gross and net amounts stored as a word: its column and the word.
std::optional<std::pair<QString, QString>> wortIn(const ZavevozSatz& b) {
    for (const auto& [name, feld] : {std::pair(u"bruttobetrag", &ZavevozSatz::bruttobetrag),
                                     std::pair(u"nettobetrag", &ZavevozSatz::nettobetrag)})
        if ((b.*feld).istWort()) return std::pair(QString::fromUtf16(name), (b.*feld).wort());
    return std::nullopt;
}

// What the receipts of a document took before the receipt numbered `bis` (all of them: 0), in cents; a
// receipt whose amount is a word counts nothing, the first is named in *wort ("Barbeleg 7" and its word).
qint64 mitBarbelegen(const std::vector<KommunikationSatz>& belege, qint32 bis,
                     std::optional<std::pair<QString, QString>>* wort = nullptr) {
    qint64 summe = 0;
    for (const KommunikationSatz& k : belege) {
        if (bis != 0 && k.barbelegnummer >= bis) continue;
        if (const std::optional<QString> w = satzzugriff::KeineZahlWert(k, &KommunikationSatz::betrag)) {
            if (wort && !*wort) *wort = std::pair(QStringLiteral("Barbeleg %1").arg(k.barbelegnummer), *w);
            continue;
        }
        summe += cent(*k.betrag.zahl());
    }
    return summe;
}

}  // namespace

std::vector<Zahlungseingang> Zahlungseingaenge(
    const std::vector<KommunikationSatz>& barbelege, const std::vector<ZavevozSatz>& bezahlt,
    const std::function<std::optional<ZavevozSatz>(const QString&)>& beleg,
    const std::function<std::vector<KommunikationSatz>(const QString&)>& barbelegeDes) {
    const auto belegeDes = [&](const QString& nummer) {
        return barbelegeDes ? barbelegeDes(nummer) : std::vector<KommunikationSatz>();
    };
    std::vector<Zahlungseingang> zahlungen;
    // Receipts in the order they were taken.
    std::vector<const KommunikationSatz*> genommen;
    for (const KommunikationSatz& k : barbelege) {
        if (const std::optional<QString> wert = satzzugriff::KeineZahlWert(k, &KommunikationSatz::betrag)) {
            zahlungen.push_back({k.zahlart, 0, 0, k.auftragsnummer,
                                 QStringLiteral("Barbeleg %1").arg(k.barbelegnummer), *wert});
            continue;
        }
        if (cent(*k.betrag.zahl()) != 0) genommen.push_back(&k);
    }
    std::stable_sort(genommen.begin(), genommen.end(),
                     [](const auto* a, const auto* b) { return a->barbelegnummer < b->barbelegnummer; });
    for (const KommunikationSatz* k : genommen) {
        const double betrag = euro(cent(*k->betrag.zahl()));
        const std::optional<ZavevozSatz> b = beleg ? beleg(k->auftragsnummer) : std::nullopt;
        // A document whose amounts are words gives the receipt no net share: counted nowhere, named.
        if (const auto wort = b ? wortIn(*b) : std::nullopt) {
            zahlungen.push_back({k->zahlart, 0, 0, k->auftragsnummer,
                                 QStringLiteral("Beleg ") + k->auftragsnummer, wort->second});
            continue;
        }
        if (!b) {
            zahlungen.push_back({k->zahlart, betrag, betrag, k->auftragsnummer});
            continue;
        }
        const qint64 vorher = mitBarbelegen(belegeDes(k->auftragsnummer), k->barbelegnummer);
        zahlungen.push_back({k->zahlart, betrag, nettoanteil(vorher, cent(betrag), *b), k->auftragsnummer});
    }
    for (const ZavevozSatz& b : bezahlt) {
        if (const auto wort = wortIn(b)) {
            zahlungen.push_back({b.zahlart, 0, 0, b.auftragsnummer,
                                 QStringLiteral("Beleg ") + b.auftragsnummer, wort->second});
            continue;
        }
        // What its receipts of every day took; the rest is paid now, whatever filled its down payment.
        std::optional<std::pair<QString, QString>> wort;
        const qint64 vorher = mitBarbelegen(belegeDes(b.auftragsnummer), 0, &wort);
        if (wort) {
            zahlungen.push_back({b.zahlart, 0, 0, b.auftragsnummer, wort->first, wort->second});
            continue;
        }
        const qint64 rest = cent(*b.bruttobetrag.zahl()) - vorher;
        if (rest == 0) continue;  // its receipts took it all, each counted on its own day
        zahlungen.push_back({b.zahlart, euro(rest), nettoanteil(vorher, rest, b), b.auftragsnummer});
    }
    std::stable_sort(zahlungen.begin(), zahlungen.end(),
                     [](const Zahlungseingang& a, const Zahlungseingang& b) {
                         return deutschertext::vergleiche(a.zahlart, b.zahlart) < 0;
                     });
    return zahlungen;
}

int AnzahlBelege(const std::vector<Zahlungseingang>& zahlungen) {
    QSet<QString> nummern;
    for (const Zahlungseingang& z : zahlungen)
        if (z.keineZahl.isEmpty()) nummern.insert(deutschertext::schluessel(z.auftragsnummer));
    return int(nummern.size());
}

std::vector<Tagesberichtzeile> SummiereZahlungen(const std::vector<Zahlungseingang>& zahlungen) {
    struct Summe {
        QString zahlart;
        int anzahl = 0;
        qint64 brutto = 0, netto = 0;
    };
    std::vector<Summe> summen;
    for (const Zahlungseingang& b : zahlungen) {
        if (!b.keineZahl.isEmpty()) continue;
        auto s = std::find_if(summen.begin(), summen.end(),
                              [&](const Summe& x) { return x.zahlart == b.zahlart; });
        if (s == summen.end()) {
            summen.push_back({b.zahlart});
            s = summen.end() - 1;
        }
        ++s->anzahl;
        s->brutto += cent(b.bruttobetrag);
        s->netto += cent(b.nettobetrag);
    }
    std::vector<Tagesberichtzeile> zeilen;
    zeilen.reserve(summen.size());
    for (const Summe& s : summen) zeilen.push_back({s.zahlart, s.anzahl, euro(s.brutto), euro(s.netto)});
    return zeilen;
}

Tagesberichtzeile Tagesberichtsumme(const std::vector<Tagesberichtzeile>& zeilen) {
    Tagesberichtzeile summe;
    qint64 brutto = 0, netto = 0;
    for (const Tagesberichtzeile& z : zeilen) {
        summe.anzahl += z.anzahl;
        brutto += cent(z.bruttobetrag);
        netto += cent(z.nettobetrag);
    }
    summe.bruttobetrag = euro(brutto);
    summe.nettobetrag = euro(netto);
    return summe;
}

QString Zahlartbezeichnung(const QString& zahlart) {
    return zahlart.isEmpty() ? QStringLiteral("(ohne Zahlart)") : zahlart;
}

QString Berichtszeitraum(const QDate& tag, bool monat) {
    return monat ? MonatLang(tag) : DatumLang(tag);
}
