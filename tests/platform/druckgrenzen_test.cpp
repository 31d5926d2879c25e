// The work of a page is bounded by the page: a print document whose objects claim sizes far beyond any page
// (a damaged ".vpe" file) loads with them brought back to the page's reach and draws what lies on the page; a
// number that is no number refuses the file. A text flowing over pages whose page head draws texts itself
// ends after as many pages as it needs.
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "platform/druck.h"
#include "platform/druckintern.h"
#include "support/fixture.h"
#include "support/pdfwerkzeuge.h"

namespace {

class Druckgrenzen : public ZavevozTest {};

// One page: a visible text, then a text, a frame, a line, a picture and a barcode whose size is `riesig`.
druck::Seitenliste seitenMit(double riesig) {
    druck::Dokument d;
    d.OpenDoc();
    d.PrintBox(2, 2, QStringLiteral("Sichtbar"));
    druck::Seitenliste l = d.Seiten();
    druck::Seite& s = l.seiten.front();
    druck::Textobjekt t = std::get<druck::Textobjekt>(s.objekte.front());
    t.box = QRectF(1, 3, riesig, riesig);
    t.rahmen = riesig;
    t.beschnitten = true;
    t.schrift.groesse = riesig;
    t.zeilen.front().text = QStringLiteral("Riesig");
    t.zeilen.front().breite = riesig;
    s.objekte.push_back(t);
    t.zeilen.front().grundlinie = riesig;
    t.zeilen.front().x = riesig;
    s.objekte.push_back(t);
    s.objekte.push_back(druck::Linienobjekt{QPointF(-riesig, 5), QPointF(riesig, 5), riesig, 0xFF000000});
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    druck::Dokument b;
    b.OpenDoc();
    b.Picture(0, 0, riesig, riesig, bild);
    b.Barcode(0, 0, riesig, riesig, 26, QStringLiteral("FIS012345R1"));
    for (const druck::Objekt& o : b.Seiten().seiten.front().objekte) s.objekte.push_back(o);
    return l;
}

}  // namespace

TEST_F(Druckgrenzen, RiesigeGroessenBleibenBeiDerSeite) {
    for (const double riesig : {2e9, 1e300, -1e300}) {
        SCOPED_TRACE(riesig);
        druck::Seitenliste geladen;
        QString fehler;
        ASSERT_TRUE(druck::LeseVpeDaten(druck::VpeDaten(seitenMit(riesig)), geladen, fehler))
            << fehler.toStdString();
        for (const druck::Objekt& o : geladen.seiten.front().objekte) {
            std::visit(
                [](const auto& x) {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, druck::Linienobjekt>) {
                        EXPECT_LE(std::abs(x.von.x()), 1e6);
                        EXPECT_LE(x.staerke, 100);
                    } else {
                        EXPECT_LE(std::abs(x.box.width()), 2e6);
                        EXPECT_LE(std::abs(x.box.height()), 2e6);
                    }
                    if constexpr (std::is_same_v<T, druck::Textobjekt>) {
                        EXPECT_LE(x.schrift.groesse, 1000);
                        EXPECT_LE(x.rahmen, 100);
                    }
                },
                o);
        }
        // Drawn like the preview draws a page, and written as PDF: the text on the page is there.
        QImage seite(595, 842, QImage::Format_ARGB32);
        seite.fill(Qt::white);
        QPainter p(&seite);
        druck::intern::zeichneSeite(p, geladen.seiten.front(), QRectF(0, 0, 595, 842));
        p.end();
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(QStringLiteral("a.pdf"));
        ASSERT_TRUE(druck::SchreibePdf(geladen, pdf, fehler)) << fehler.toStdString();
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Sichtbar")));
    }
}

TEST_F(Druckgrenzen, KeineZahlVerweigertDieDatei) {
    for (const double falsch :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(falsch);
        druck::Seitenliste geladen;
        QString fehler;
        EXPECT_FALSE(druck::LeseVpeDaten(druck::VpeDaten(seitenMit(falsch)), geladen, fehler));
        EXPECT_EQ(fehler, QStringLiteral("Das Druckdokument ist beschädigt."));
        druck::Seitenliste seite = seitenMit(10);
        seite.seiten.front().hoehe = falsch;
        EXPECT_FALSE(druck::LeseVpeDaten(druck::VpeDaten(seite), geladen, fehler));
    }
}

// A page head that writes below the bottom margin (a subtotal line) and a text that reaches the bottom over
// and over: the head never breaks its own page, and every page the text breaks to takes at least one of its
// lines, also when the head leaves the writing position below the page.
TEST_F(Druckgrenzen, SeitenkopfImUmbruchBrichtNichtUmUndDerTextEndet) {
    for (const double weiter : {11.7, 40.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(weiter);
        druck::Dokument d;
        d.OpenDoc();
        druck::Dokument::Raender r;
        r.unten = 2.0;
        d.Seitenraender(r);
        int koepfe = 0;
        d.Umbruchbehandlung = [&](druck::Dokument& doc) {
            ++koepfe;
            doc.PrintBox(2.1, doc.nBottom() + 0.1, QStringLiteral("Zwischensumme"));
            doc.WriteBox(2.0, 28.5, 19.0, druck::VFREE, QStringLiteral("Fuß\n").repeated(20));
            doc.PageBreak();
            doc.PrintBox(2.0, 2.0, QStringLiteral("Kopf"));
            return weiter;
        };
        d.WriteBox(2, 20, 19, druck::VFREE, QStringLiteral("Zeile\n").repeated(300));
        int zeilen = 0, kopf = 0;
        for (int s = 0; s < d.PageCount(); ++s) {
            zeilen += int(d.Seiten().texte(s).count(QStringLiteral("Zeile")));
            kopf += int(d.Seiten().texte(s).count(QStringLiteral("Kopf")));
        }
        EXPECT_EQ(zeilen, 300);
        EXPECT_EQ(kopf, koepfe);
        EXPECT_EQ(d.PageCount(), koepfe + 1);
        EXPECT_LE(d.PageCount(), 301);
    }
}
