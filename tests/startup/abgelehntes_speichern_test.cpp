// A save of the basic settings that is refused (SSL without a port, "Nein" to a lowered counter) stores
// nothing: "Abbrechen" afterwards, its question answered "Nein", leaves the settings store and memory as they
// were.
#include <functional>

#include "core/eingabeabschluss.h"
#include "core/fenster.h"
#include "grundeinstellungentest.h"

namespace {

class AbgelehntesSpeichern : public GrundeinstellungenTest {};

}  // namespace

TEST_F(AbgelehntesSpeichern, NachDerAblehnungSpeichertAbbrechenNichts) {
    auto& z = zustand();
    struct Fall {
        const char* wie;
        std::function<void()> ablehnen;
    };
    const Fall faelle[] = {
        {"SSL ohne Port",
         [this] {
             check("Check_ssl")->setChecked(true);
             text("Text_portnummer")->clear();
             dlg().erwarteMeldung(dialoge::Antwort::OK, "Secure Versand SSL benötigt eine Portnummer");
         }},
        {"Zähler gesenkt, Nein",
         [this, &z] {
             klicke("ListView1", 1);
             const qint32 start = z.GeladeneNummernkreise[2].nummer;
             ASSERT_GT(start, 1);
             ueberschreibe(text("Text2"), QString::number(start - 1));
             dlg().erwarteMeldung(dialoge::Antwort::Nein, "Trotzdem speichern?");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        oeffne();
        const QString vorher = z.FreifeldNamen[2];
        ueberschreibe(text("txt_freifeld2"), "Hobby");
        f.ablehnen();
        knopf("Command1")->click();
        ASSERT_TRUE(fenster()->isVisible()) << "the save was refused";
        EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
        // "Abbrechen" asks as a close does; "Nein" drops what was typed.
        dlg().erwarteMeldung(dialoge::Antwort::Nein, Schliessregel::Fragetext());
        knopf("Command3")->click();
        EXPECT_FALSE(fenster()->isVisible());
        EXPECT_EQ(gespeichert("Freifeld2"), "<fehlt>");
        EXPECT_EQ(z.FreifeldNamen[2], vorher);
        EXPECT_NE(z.FreifeldNamen[2], "Hobby");
    }
}
