/*
 * Fills a Diagramm from the shared Monatssummen and Jahressummen: twelve month points, one series
 * per year, with a legend for each series. Redrawing is off while the values are set; it is
 * switched back on before zeichne and aktualisiere.
 */
#include "overview/monatsgrafik.h"

#include <algorithm>

#include "core/datumzeit.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "overview/diagramm.h"

// The first three letters of Monatsname.
QString Monatskurzname(int monat) {
    return Monatsname(monat).left(3);
}

QString Legendentext(int jahr, double summe) {
    return QString::number(jahr) + QStringLiteral(":  ") + zustand().WaehrungsSymbol + u' ' +
           FormatZahl(summe, u"#,##0.00");
}

void MonatsGrafikAnzeigen(Diagramm& graph, const QString& titel, const QString& unterschrift) {
    const auto& z = zustand();
    graph.setzeNeuzeichnenAus(true);
    graph.setzeTitel(titel);
    graph.setzeSchriftgroesse(8);
    graph.setzeReihenanzahl(2);
    graph.setzePunktanzahl(12);
    for (int m = 1; m <= 12; ++m) {
        for (int s = 1; s <= 2; ++s) {
            graph.setzeAktuelleReihe(s);
            // Series s takes elements (s − 1) × 12 + m. Series 1 is 1..12 and series 2 is 13..24,
            // so element 0 is never read.
            graph.setzePunktwert(m, z.Monatssummen[std::size_t((s - 1) * 12 + m)]);
            graph.setzePunktbeschriftung(m, Monatskurzname(m));
        }
    }
    graph.setzeReihenname(1, Legendentext(z.StatistikJahr, z.Jahressummen[1]));
    graph.setzeReihenstil(1, 9);
    graph.setzeReihenname(2, Legendentext(z.StatistikJahr - 1, z.Jahressummen[2]));
    graph.setzeReihenstil(2, 5);
    graph.setzeUnterschrift(unterschrift);
    graph.setzeAnzeige(2);
    graph.setzeNeuzeichnenAus(false);
    graph.zeichne();
    graph.aktualisiere();
}

void MonatsGrafikAnzeigen5(Diagramm& graph, const QString& titel, const QString& unterschrift) {
    const auto& z = zustand();
    // The result is clamped to 1..5 because Monatssummen holds 5 × 12 month slots. A setting of 7
    // draws 5 series.
    const int jahre = std::clamp(int(z.StatistikJahreZurueck), 1, 5);
    graph.setzeNeuzeichnenAus(true);
    graph.setzeReihenanzahl(jahre);
    graph.setzeTitel(titel);
    graph.setzeSchriftgroesse(8);
    graph.setzePunktanzahl(12);
    for (int m = 1; m <= 12; ++m) {
        for (int s = 1; s <= jahre; ++s) {
            graph.setzeAktuelleReihe(s);
            graph.setzePunktwert(m, z.Monatssummen[std::size_t((s - 1) * 12 + m)]);
            graph.setzePunktbeschriftung(m, Monatskurzname(m));
        }
    }
    const int stile[] = {5, 10, 2, 12, 8};
    // All five styles are set even when fewer series are shown.
    for (int s = 1; s <= 5; ++s) graph.setzeReihenstil(s, stile[s - 1]);
    for (int s = 1; s <= jahre; ++s)
        graph.setzeReihenname(s, Legendentext(z.StatistikJahr - s + 1, z.Jahressummen[std::size_t(s)]));
    graph.setzeUnterschrift(unterschrift);
    graph.setzeAnzeige(2);
    graph.setzeNeuzeichnenAus(false);
    graph.zeichne();
    graph.aktualisiere();
}
