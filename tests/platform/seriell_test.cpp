/*
 * Tests the serial layer: parsing of line settings from text, mapping of port numbers to device
 * paths, and writing through a pseudo-terminal pair whose far end is read back. The observer set
 * with `setzeSchreibbeobachter` is global, so it is cleared before its captured locals go out of
 * scope. An `Anschluss` holds its device exclusively until `schliesse`, and closing puts back the
 * line settings found at opening. Both the device pattern and the observer are restored so that
 * later tests see the defaults.
 */
#include "platform/seriell.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/seriellespaar.h"

using seriell::Leitung;
using seriell::Paritaet;
using seriell::Stoppbits;

// Each case pairs a text with the parsed line settings, or `std::nullopt` when the text must be
// refused.
TEST(Seriell, LeitungAusText) {
    struct Fall {
        const char* text;
        std::optional<Leitung> erwartet;
    };
    // Accepted: spaces around fields, lower-case parity letters and 1.5 stop bits. Refused: fewer
    // or more than four fields, a speed that is not a number or is 0, an unknown or two-letter
    // parity, data bits of 4 or 9, and stop bits of 3.
    const Fall faelle[] = {
        {"9600,N,8,1", Leitung{9600, Paritaet::Keine, 8, Stoppbits::Eins}},
        {" 19200 , e , 7 , 2 ", Leitung{19200, Paritaet::Gerade, 7, Stoppbits::Zwei}},
        {"4800,O,5,1.5", Leitung{4800, Paritaet::Ungerade, 5, Stoppbits::EinsEinhalb}},
        {"1200,M,6,1", Leitung{1200, Paritaet::Markierung, 6, Stoppbits::Eins}},
        {"1200,s,8,1", Leitung{1200, Paritaet::Leerzeichen, 8, Stoppbits::Eins}},
        {"", std::nullopt},
        {"9600,N,8", std::nullopt},
        {"9600,N,8,1,1", std::nullopt},
        {"abc,N,8,1", std::nullopt},
        {"0,N,8,1", std::nullopt},
        {"9600,X,8,1", std::nullopt},
        {"9600,NN,8,1", std::nullopt},
        {"9600,N,9,1", std::nullopt},
        {"9600,N,4,1", std::nullopt},
        {"9600,N,8,3", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(seriell::LeitungAusText(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(Seriell, GeraetNachNummerOderPfad) {
#ifdef Q_OS_WIN
    EXPECT_EQ(seriell::Geraet(3), "COM3");
#else
    // Port numbers count from 1, while the device names count from 0, so port 1 is `ttyS0` and
    // port 3 is `ttyS2`.
    EXPECT_EQ(seriell::Geraet(1), "/dev/ttyS0");
    EXPECT_EQ(seriell::Geraet(3), "/dev/ttyS2");
    // The returned previous pattern is put back afterwards. `%1` takes the number minus one, so 12
    // gives `port11`.
    const QString vorher = seriell::setzeGeraetemuster("/tmp/x/port%1");
    EXPECT_EQ(seriell::Geraet(12), "/tmp/x/port11");
    seriell::setzeGeraetemuster(vorher);
#endif
    // Port numbers of 0 or below have no device.
    EXPECT_EQ(seriell::Geraet(0), "");
    EXPECT_EQ(seriell::Geraet(-2), "");
    // Only a full device path counts as one; a bare port name or number does not.
    EXPECT_TRUE(seriell::IstGeraetepfad(u"/dev/ttyUSB0"));
    EXPECT_TRUE(seriell::IstGeraetepfad(u"\\\\.\\COM12"));
    EXPECT_FALSE(seriell::IstGeraetepfad(u"COM3"));
    EXPECT_FALSE(seriell::IstGeraetepfad(u"3"));
}

TEST(Seriell, SchreibtMitLeitungseinstellungAnDieGegenstelle) {
    SeriellesPaar paar;
    ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
    // A pseudo terminal keeps 8 bits without parity whatever is set: speed and stop bits show the change.
    ASSERT_TRUE(paar.setzeLeitungA(19200, 2));
    // This is what the pseudo terminal reports after `setzeLeitungA`, and it is compared again
    // after closing.
    const Leitung vorher{19200, Paritaet::Keine, 8, Stoppbits::Zwei};
    ASSERT_EQ(paar.leitungA(), vorher);

    std::vector<std::pair<std::optional<Leitung>, QByteArray>> geschrieben;
    // The lambda captures `paar` and `geschrieben` by reference, which is why it is set back to
    // nullptr at the end of this block.
    seriell::setzeSchreibbeobachter(
        [&](const QString& geraet, const std::optional<Leitung>& l, const QByteArray& b) {
            EXPECT_EQ(geraet, paar.a());
            geschrieben.emplace_back(l, b);
        });
    seriell::Anschluss a;
    ASSERT_TRUE(a.oeffne(paar.a())) << a.fehlertext().toStdString();
    EXPECT_TRUE(a.offen());
    EXPECT_TRUE(a.setzeLeitung(u"9600,N,8,1")) << a.fehlertext().toStdString();
    EXPECT_FALSE(a.setzeLeitung(u"9600,N,8")) << "refused before the port is touched";
    const Leitung gesetzt{9600, Paritaet::Keine, 8, Stoppbits::Eins};
    // The refused text above left the settings made by the valid one in place.
    EXPECT_EQ(a.geraeteleitung(), gesetzt);
    EXPECT_TRUE(a.schreibe(QByteArray("\x07\x0D", 2)));
    EXPECT_EQ(paar.liesB(), QByteArray("\x07\x0D", 2));
    seriell::setzeSchreibbeobachter(nullptr);
    // Exactly one record, made by the single successful write, carrying the settings in force at
    // that moment.
    ASSERT_EQ(geschrieben.size(), 1u);
    EXPECT_EQ(geschrieben[0].first, gesetzt);
    EXPECT_EQ(geschrieben[0].second, QByteArray("\x07\x0D", 2));

    // Held exclusively while open.
    seriell::Anschluss zweiter;
    EXPECT_FALSE(zweiter.oeffne(paar.a()));
    EXPECT_FALSE(zweiter.fehlertext().isEmpty());

    a.schliesse();
    EXPECT_FALSE(a.offen());
    EXPECT_EQ(a.geraeteleitung(), std::nullopt);
    EXPECT_FALSE(a.schreibe("x")) << "a closed port writes nothing";
    EXPECT_EQ(paar.leitungA(), vorher) << "the port is given back as it was found";
    EXPECT_TRUE(zweiter.oeffne(paar.a())) << "free again after closing";
}

TEST(Seriell, OeffnenScheitertOhneAnschluss) {
    // The pair is only needed for a folder that exists, so a path inside it can be missing.
    SeriellesPaar paar;  // a folder to point at
    ASSERT_TRUE(paar.laeuft()) << paar.fehler().toStdString();
    seriell::Anschluss a;
    // The same `Anschluss` is reused: after each failure it stays closed, keeps a message and
    // refuses line settings.
    for (const QString& geraet : {paar.ordner() + "/fehlt", QString()}) {
        EXPECT_FALSE(a.oeffne(geraet)) << geraet.toStdString();
        EXPECT_FALSE(a.offen());
        EXPECT_FALSE(a.fehlertext().isEmpty());
        EXPECT_FALSE(a.setzeLeitung(u"9600,N,8,1"));
    }
}
