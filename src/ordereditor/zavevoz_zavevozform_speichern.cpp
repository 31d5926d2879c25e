// Zavevoz_Zavevozform: saving the document. "Speichern" checks in order, then draws the number, books the
// stock, writes the crematorium link, the document with its positions and the customer's turnover in one
// transaction (all or nothing), then warns about low stock, offers the print dialog and closes the editor.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/datumsfeld.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/satzabgleich.h"
#include "core/steuerelemente.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlungsbedingung.h"
#include "core/zugaenglichkeit.h"
#include "datastore/aktion.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/belegabgleich.h"
#include "ordereditor/belegtransaktion.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/statusmarken.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/deutschertext.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// A number box as the save reads it: German format, anything else 0.
double zahl(const QLineEdit* box) {
    return DeutscheZahl(box->text()).value_or(0.0);
}
// A box that shows a stored number: a word another program stored stays the word while the box shows it,
// else the typed number.
GespeicherteZahl zahl(const QLineEdit* box, const GespeicherteZahl& gespeichert) {
    if (gespeichert.istWort() && box->text() == gespeichert.wort()) return gespeichert;
    return zahl(box);
}

// A reminder date box: empty (or the zero time the save writes into an empty box) is no date.
bool ohneMahndatum(const QString& text) {
    const std::optional<DatumZeit> d = LeseMahndatum(text);
    return d && d->istNull();
}

const char* const Mahndaten[] = {"Text19", "Text24", "Text25"};

// The VAT number the document keeps: the working customer's when he was taken over for the document's
// customer number, else the one the document holds while its customer number stays (a stored document keeps
// the VAT number it was made with, whatever the customer record says later or when it is deleted), else none.
QString belegUid(const QString& kundennummer, const KundeSatz& kunde, const ZavevozSatz& beleg,
                 bool uebernommen) {
    const bool kundeGeladen = !kunde.kundennummer.isEmpty() && kunde.kundennummer == kundennummer;
    if (uebernommen && kundeGeladen) return kunde.uid;
    if (beleg.kundennummer == kundennummer) return beleg.uid;
    return kundeGeladen ? kunde.uid : QString();
}

}  // namespace

QString Zavevoz_Zavevozform::Unveraendert(const Schreibauftrag& a, bool rueckbuchungen) {
    QStringList teile;
    if (a.nummerZiehen) teile << QStringLiteral("Nummernkreis");
    if (rueckbuchungen || !a.lager.buchungen.empty()) teile << QStringLiteral("Lagerbestand");
    if (a.kassenbuch) teile << QStringLiteral("Kassenbuch");
    if (a.kundenumsatz) teile << QStringLiteral("Kundenumsatz");
    if (teile.isEmpty()) return QStringLiteral("Der gespeicherte Deduziz ist unverändert.");
    teile.insert(teile.size() - (a.kundenumsatz ? 1 : 0) - (a.kassenbuch ? 1 : 0), QStringLiteral("Deduziz"));
    const QString letzter = teile.takeLast();
    return teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter +
           QStringLiteral(" sind unverändert.");
}

bool IstEnglischerBeleg(const QString& land) {
    return !land.isEmpty() && land != u"Deutschland" && land != u"Schweiz" && land != u"Österreich";
}

void Zavevoz_Zavevozform::verbindeSpeichern() {
    connect(el<QPushButton>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { Command1_Click(); });
}

// ------------------------------------------------------------------------------------------ header →
// document

void Zavevoz_Zavevozform::uebernimmKopf() {
    ZavevozSatz& b = arbeitsbeleg();
    const QString uid = belegUid(text(QStringLiteral("Text8"))->text(), arbeitskunde(), b, kundeUebernommen_);
    b.art = qint16(std::max(combo(QStringLiteral("Combo1"))->currentIndex(), 0));
    b.kundennummer = text(QStringLiteral("Text8"))->text();
    b.preisgruppe = qint16(std::max(combo(QStringLiteral("Combo7"))->currentIndex(), 0));
    b.kundenrabatt = zahl(text(QStringLiteral("Text46")), b.kundenrabatt);
    b.auftragsdatum = datumswert(datum(QStringLiteral("DTPicker1")));
    b.auftragsnummer = text(QStringLiteral("Text15"))->text();
    b.lieferdatum = datumswert(datum(QStringLiteral("DTPicker2")));
    b.bearbeiter = combo(QStringLiteral("Combo2"))->text();
    b.bestellreferenz = combo(QStringLiteral("Combo10"))->text();

    const std::pair<const char*, QString ZavevozSatz::*> felder[] = {
        {"Text4", &ZavevozSatz::firma},          {"Text5", &ZavevozSatz::nachname},
        {"Text6", &ZavevozSatz::vorname},        {"Text7", &ZavevozSatz::zusatz},
        {"Text9", &ZavevozSatz::strasse},        {"Text10", &ZavevozSatz::postleitzahl},
        {"Text11", &ZavevozSatz::ort},           {"Text12", &ZavevozSatz::land},
        {"Text23", &ZavevozSatz::Lieferfirma},   {"Text22", &ZavevozSatz::liefernachname},
        {"Text21", &ZavevozSatz::liefervorname}, {"Text20", &ZavevozSatz::lieferzusatz},
        {"Text18", &ZavevozSatz::lieferstrasse}, {"Text17", &ZavevozSatz::Lieferpostleitzahl},
        {"Text3", &ZavevozSatz::lieferort},      {"Text1", &ZavevozSatz::lieferland},
        {"Text2", &ZavevozSatz::freifeld1},      {"Text14", &ZavevozSatz::freifeld2},
        {"Text13", &ZavevozSatz::freifeld3},     {"Text26", &ZavevozSatz::email}};
    for (const auto& [name, feld] : felder) b.*feld = text(QString::fromLatin1(name))->text();

    b.header = feldtext(textbox(QStringLiteral("RichTextBox1")));
    b.footer = feldtext(textbox(QStringLiteral("RichTextBox3")));
    b.beleghistory = feldtext(textbox(QStringLiteral("RichTextBox2")));
    // A document keeps the payment term it was issued with: today's term of its text when it is new (a copy
    // and a conversion too) or when its text is changed, else the one stored with it.
    const QString bedingungVorher = b.zahlungsbedingungen;
    b.zahlungsbedingungen = combo(QStringLiteral("Combo3"))->text();
    if (eigeneNummer_.isEmpty() || b.zahlungsbedingungen != bedingungVorher) HalteZahlungsbedingungFest(b);
    b.faelligkeitsdatum = datumswert(datum(QStringLiteral("DTPicker3")));
    b.lieferart = combo(QStringLiteral("Combo4"))->text();
    b.zahlart = combo(QStringLiteral("Combo6"))->text();
    b.rabatt = zahl(text(QStringLiteral("Text29")), b.rabatt);
    b.uid = uid;
    // A yes/no mark keeps the number it was stored with while the box shows it (a -1 stays -1).
    const auto merkmal = [](Schalter& s, bool an) {
        if (s.ja() != an) s = an;
    };
    merkmal(b.steuerbar, check(QStringLiteral("Check6"))->isChecked());
    // The tax-exemption text a tax-exempt document shows; a taxable one keeps what it holds (the box is
    // hidden, its default no text of the document).
    if (!b.steuerbar.ja()) b.druckvorlage = combo(QStringLiteral("Combo9"))->text();

    QLineEdit* abschlag = text(QStringLiteral("Text49"));
    if (abschlag->text().isEmpty()) abschlag->setText(QStringLiteral("0"));
    b.abschlag = zahl(abschlag, b.abschlag);

    if (check(QStringLiteral("Check1"))->isChecked()) {
        if (!IstAbgeschlossen(b.aktiv)) b.aktiv = Abgeschlossen;
        b.zahldatum = datumswert(datum(QStringLiteral("DTPicker4")));
    } else {
        b.aktiv = 0;
        b.zahldatum = DatumZeit();
    }
    merkmal(b.gedruckt, check(QStringLiteral("Check2"))->isChecked());
    merkmal(b.geemailt, check(QStringLiteral("Check3"))->isChecked());

    // Dunning level: the last reminder with a date wins; without any the level stays.
    if (!check(QStringLiteral("Check4"))->isChecked()) {
        b.mahnstatus = 0;
    } else {
        for (int i = 0; i < 3; ++i)
            if (!ohneMahndatum(text(QString::fromLatin1(Mahndaten[i]))->text())) b.mahnstatus = qint16(i + 1);
    }
    DatumZeit ZavevozSatz::*const mahndatum[] = {&ZavevozSatz::mahndatum1, &ZavevozSatz::mahndatum2,
                                                 &ZavevozSatz::mahndatum3};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = text(QString::fromLatin1(Mahndaten[i]));
        if (box->text().isEmpty()) box->setText(QStringLiteral("00:00:00"));
        b.*mahndatum[i] = LeseMahndatum(box->text()).value_or(DatumZeit());
    }

    // Amounts that are not known (a word stands in their way) stay as stored; the revenue too while a
    // purchase price is a word.
    if (summeOhneZahl_) return;
    const double vorzeichen = b.art == Gutschrift ? -1.0 : 1.0;
    b.nettobetrag =
        vorzeichen * (zahl(text(QStringLiteral("Text33"))) + zahl(text(QStringLiteral("Text30"))));
    b.bruttobetrag = vorzeichen * zahl(text(QStringLiteral("Text32")));
    if (!summen_.keinEinkauf)
        b.erloes = vorzeichen * (zahl(text(QStringLiteral("Text33"))) - zustand().EinkaufswertPositionen);
}

ZavevozSatz Zavevoz_Zavevozform::fensterkopf() {
    // uebernimmKopf fills empty boxes ("0", "00:00:00") and the working document: both are put back.
    const char* const gefuellt[] = {"Text49", "Text19", "Text24", "Text25"};
    QStringList texte;
    for (const char* name : gefuellt) texte << text(QString::fromLatin1(name))->text();
    const ZavevozSatz vorher = arbeitsbeleg();
    uebernimmKopf();
    ZavevozSatz kopf = arbeitsbeleg();
    arbeitsbeleg() = vorher;
    const bool schrieb = programmSchreibt_;
    programmSchreibt_ = true;
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = text(QString::fromLatin1(gefuellt[i]));
        if (box->text() != texte[i]) box->setText(texte[i]);
    }
    programmSchreibt_ = schrieb;
    return kopf;
}

void Zavevoz_Zavevozform::ladeGespeichertenBelegNeu() {
    auto& z = zustand();
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = eigeneNummer_;
    z.BelegKopieren = 0;
    z.WeiterfuehrenVon.clear();
    z.ZusammenfuehrungPositionszaehler = 0;
    if (!Form_Load()) schliesseFenster();
}

bool Zavevoz_Zavevozform::pruefeDaten() {
    const std::pair<const char*, int> daten[] = {{"DTPicker1", Allgemein},
                                                 {"DTPicker2", Allgemein},
                                                 {"DTPicker3", Gesamtbetrag},
                                                 {"DTPicker4", Info},
                                                 {"DTPicker5", Positionen}};
    for (const auto& [name, seite] : daten) {
        Datumsfeld* box = datum(QString::fromLatin1(name));
        if (box->pruefe()) continue;
        waehleReiter(seite);
        box->setFocus();
        return false;
    }
    return true;
}

bool Zavevoz_Zavevozform::pruefeEingaben() {
    for (const char* name : Mahndaten) {
        QLineEdit* box = text(QString::fromLatin1(name));
        if (LeseMahndatum(box->text())) continue;
        meldeMahndatum(box, box->text());
        waehleReiter(Info);
        box->setFocus();
        return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------------ writing

bool Zavevoz_Zavevozform::schreibe(const Schreibauftrag& auftrag) {
    auto& z = zustand();
    // Every road that writes (a payment, the archive) takes the dates as shown, or nothing.
    if (!pruefeDaten()) return false;
    // Nor a document whose amounts must be reckoned anew while a word another program stored stands in
    // their way (a position's quantity, price or rate, the discount): it is named, nothing is written.
    if (summeOhneZahl_ && !summenWieGespeichert_) {
        dialoge::Meldung m;
        m.text = summeOhneZahl_->text(QStringLiteral("der Deduziz wird nicht gespeichert."));
        m.titel = QStringLiteral("Deduziz nicht gespeichert");
        m.symbol = dialoge::Symbol::Ausruf;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        waehleReiter(Positionen);
        return false;
    }
    // Nor a document whose totals lie beyond what the amount boxes take (merged or imported positions): the
    // total box is named.
    if (const std::optional<Summengrenze> g = UeberschritteneSumme(summen_)) {
        dialoge::Meldung m;
        m.text = Betragsgrenzmeldung(Bedienelementname(text(g->feld)), g->betrag);
        m.symbol = dialoge::Symbol::Ausruf;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        waehleReiter(Gesamtbetrag);
        return false;
    }
    // Nor an order discount its box refuses after a change of the positions (one deleted left it above the
    // net of the main services): the box is named. A stored document as stored keeps its own.
    if (!summenWieGespeichert_ && !pruefeRabattbetrag()) return false;
    // A stored document that moves to another customer changes the turnover of both.
    const QString kundeVorher = gespeicherterKunde_;
    const bool kundeGewechselt = !eigeneNummer_.isEmpty() && !auftrag.nummerZiehen &&
                                 kundeVorher != text(QStringLiteral("Text8"))->text();
    Schreibauftrag a = auftrag;
    a.kundenumsatz = a.kundenumsatz || kundeGewechselt;
    QLineEdit* nummernfeld = text(QStringLiteral("Text15"));
    htmltext::Reichtextfeld* historie = textbox(QStringLiteral("RichTextBox2"));
    // What the writing changes in memory and on screen, for a failure to put back.
    const QString nummerVorher = nummernfeld->text();
    const QString historieVorher = feldtext(historie);
    const ZavevozSatz belegVorher = arbeitsbeleg();
    const Positionsliste positionenVorher = z.Positionen;
    const qint32 anzahlVorher = z.AnzahlPositionen;
    QProgressBar* fortschritt = el<QProgressBar>(QStringLiteral("ProgressBar1"));
    auto stelleZurueck = [&] {
        fortschritt->hide();
        nummernfeld->setText(nummerVorher);
        setzeFeldtext(historie, historieVorher);
        arbeitsbeleg() = belegVorher;
        z.Positionen = positionenVorher;
        z.AnzahlPositionen = anzahlVorher;
    };

    QString warnungRueck, warnungPositionen;
    bool gespeichertePositionen = false;
    std::optional<Belegladestand> gespeichert;
    try {
        std::vector<Lagerbuchung> rueck = Buchungsliste(rueckbuchungen_);
        Lagerplan plan = a.lager;
        Belegtransaktion t(
            {a.nummerZiehen, !rueck.empty() || !plan.buchungen.empty(), a.kundenumsatz, a.kassenbuch});

        QString nummer = nummernfeld->text();
        if (a.nummerZiehen) {
            nummer = t.zieheNummer(combo(QStringLiteral("Combo1"))->text());
            nummernfeld->setText(nummer);
        } else {
            t.pruefeNummer(nummer, eigeneNummer_);
        }
        if (a.erstellt) {
            // The creation line heads the history; lines the opening wrote (copy, conversion, merge) stay.
            QString h = QStringLiteral("Deduziz erstellt am ") + DatumZeit::jetzt().deutsch();
            if (!historieVorher.isEmpty() && !historieVorher.startsWith(CrLf)) h += CrLf;
            setzeFeldtext(historie, h + historieVorher);
        }
        if (a.gedruckt)
            setzeFeldtext(historie, feldtext(historie) + CrLf + QStringLiteral("Deduziz gedruckt am ") +
                                        DatumZeit::jetzt().deutsch());

        uebernimmKopf();
        const ZavevozSatz eigenerKopf = arbeitsbeleg();
        // A stored document is merged with what is stored now: what the window left as loaded keeps what
        // others changed meanwhile; the same thing changed here and elsewhere stops the save.
        std::optional<Belegtransaktion::GespeicherterBeleg> jetzt;
        if (ladestand_ && deutschertext::gleich(nummer, eigeneNummer_)) {
            jetzt = t.liesBeleg(nummer);
            // Gone meanwhile (an import replaced the documents): stored again only by the user's choice.
            if (!jetzt && !wiederAnlegen_)
                throw Inzwischengeloescht(
                    QStringLiteral("Der Deduziz %1 wurde inzwischen an einem anderen Arbeitsplatz gelöscht.")
                        .arg(nummer));
        }
        if (jetzt) {
            const Belegabgleich ab = GleicheBelegAb(
                *ladestand_, eigenerKopf, GefuelltePositionen(z.Positionen), jetzt->kopf, jetzt->positionen);
            if (!ab.konflikte.isEmpty())
                throw Abgleichkonflikt(QStringLiteral("Der Deduziz %1 wurde").arg(nummer), ab.konflikte);
            arbeitsbeleg() = ab.kopf;
            if (!ab.rueckbuchungen) rueck.clear();
            if (ab.gespeichertePositionen) {
                // The positions stay as stored; the planned bookings apply to those still unbooked there.
                std::vector<PositionSatz> geplant;
                for (int i : plan.plaetze) geplant.push_back(std::as_const(z.Positionen)[i]);
                z.Positionen.leeren();
                int i = 0;
                for (const PositionSatz& p : jetzt->positionen)
                    if (i < Positionsliste::obergrenze) z.Positionen[++i] = p;
                z.AnzahlPositionen = i;
                plan.plaetze = EntsprechendePlaetze(geplant, z.Positionen);
                plan.buchungen.clear();
                for (int j : plan.plaetze)
                    plan.buchungen.push_back(Buchung(z.Positionen[j], arbeitsbeleg().art));
                gespeichertePositionen = true;
            }
        }

        warnungRueck = t.buche(rueck);
        warnungPositionen = t.buche(Buchungsliste(plan.buchungen));
        for (int i : plan.plaetze) z.Positionen[i].aktiv = 1;
        t.schreibeBeleg(nummer);
        // A cash payment's cash-book entry, with the gross amount stored, in the same commit.
        kassenbuchFehlte_ = false;
        const double brutto = a.kassenbuch
                                  ? ZahlFuer(arbeitsbeleg().bruttobetrag, QStringLiteral("bruttobetrag"),
                                             QStringLiteral("des Deduziz ") + nummer,
                                             QStringLiteral("es wird nichts ins Kassenbuch eingetragen."))
                                  : 0.0;
        if (a.kassenbuch && brutto != 0) {
            const Kassenbuchbetraege betrag = BarzahlungImKassenbuch(brutto);
            kassenbuchFehlte_ = !t.bucheKassenbuch(nummer, betrag.zugang, betrag.abgang,
                                                   BarzahlungBuchungstext(nummer), arbeitsbeleg().bearbeiter);
        }
        // What is stored now is the base of the next save of this editing.
        if (auto neu = t.liesBeleg(nummer)) {
            Belegladestand stand;
            stand.gespeichert = std::move(neu->kopf);
            stand.positionen = std::move(neu->positionen);
            stand.fenster = eigenerKopf;
            stand.fensterPositionen = GefuelltePositionen(z.Positionen);
            gespeichert = std::move(stand);
        }

        if (a.kundenumsatz) {
            fortschritt->setValue(1);
            fortschritt->show();
            fortschritt->repaint();
            t.setzeKundenumsatz(arbeitsbeleg().kundennummer);
            if (kundeGewechselt) t.setzeKundenumsatz(kundeVorher);
            fortschritt->setValue(3);
        }
        t.bestaetige();
    } catch (const Abgleichkonflikt& k) {
        stelleZurueck();
        if (FrageNeuLaden(k, this, schonGespeichert_)) ladeGespeichertenBelegNeu();
        return false;
    } catch (const Inzwischengeloescht& g) {
        stelleZurueck();
        dialoge::Meldung frage;
        frage.text = g.text() + CrLf + CrLf +
                     QStringLiteral(
                         "Soll er mit Ihren Angaben neu gespeichert werden? Mit \"Nein\" wird nichts "
                         "gespeichert.");
        frage.titel = QStringLiteral("Inzwischen gelöscht");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Frage;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return false;
        wiederAnlegen_ = true;
        const bool gespeichert = schreibe(auftrag);
        wiederAnlegen_ = false;
        return gespeichert;
    } catch (const std::exception& f) {
        stelleZurueck();

        dialoge::Meldung m;
        m.titel = QStringLiteral("Deduziz nicht gespeichert");
        m.eltern = this;
        if (const auto* b = dynamic_cast<const Belegfehler*>(&f)) {
            m.text = b->text();
            m.symbol = dialoge::Symbol::Ausruf;
        } else if (const auto* k = dynamic_cast<const KeineZahlGespeichert*>(&f)) {
            m.text = k->text();
            m.symbol = dialoge::Symbol::Ausruf;
        } else {
            const auto* d = dynamic_cast<const datenbank::Fehler*>(&f);
            m.text = d ? d->meldung() : QString::fromUtf8(f.what());
            m.symbol = dialoge::Symbol::Kritisch;
        }
        // What a cash receipt of this opening stored stays stored: the user is told so, not that nothing is.
        m.text += CrLf + CrLf +
                  (schonGespeichert_.isEmpty()
                       ? QStringLiteral("Der Deduziz wurde nicht gespeichert. ") +
                             Unveraendert(a, !rueckbuchungen_.empty())
                       : QStringLiteral("Die Änderungen im Fenster wurden nicht gespeichert. ") +
                             schonGespeichert_);
        dialoge::aktiv().meldung(m);
        return false;
    }
    fortschritt->hide();
    ladestand_ = std::move(gespeichert);
    schonGespeichert_.clear();
    if (a.kassenbuch) {
        kassenbuchBeimSpeichern_ = false;
        if (kassenbuchFehlte_)
            dialoge::meldung(
                QStringLiteral("Der Deduziz %1 wurde als bar bezahlt gespeichert, aber nicht in das "
                               "Kassenbuch eingetragen:")
                        .arg(arbeitsbeleg().auftragsnummer) +
                    CrLf + QStringLiteral("Das Kassenbuch ist nicht verfügbar.") + CrLf + CrLf +
                    QStringLiteral("Tragen Sie die Zahlung bitte von Hand im Kassenbuch ein."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Kassenbuch"));
    }
    if (gespeichertePositionen) ZeigeArtikelPos();

    // The crematorium job learns the number of the stored document only: a save taken back never links it.
    if (a.krematorium && z.KrematoriumAnbindung == 1 && !combo(QStringLiteral("Combo10"))->text().isEmpty()) {
        try {
            ::SchreibeKrematoriumZurueck()();
        } catch (const datenbank::Fehler& f) {
            dialoge::Meldung m;
            m.text = f.meldung() + CrLf + CrLf +
                     QStringLiteral(
                         "Der Deduziz %1 wurde gespeichert; nur die Verknüpfung mit dem "
                         "Krematoriumsauftrag fehlt. Speichern Sie den Deduziz erneut, sobald die "
                         "Krematoriumsdatei erreichbar ist.")
                         .arg(arbeitsbeleg().auftragsnummer);
            m.titel = QStringLiteral("Krematorium");
            m.symbol = dialoge::Symbol::Ausruf;
            m.eltern = this;
            dialoge::aktiv().meldung(m);
        }
    }

    rueckbuchungen_.clear();
    if (!warnungRueck.isEmpty()) z.Mindestbestandswarnung += warnungRueck;
    if (a.lager.buchen) z.Mindestbestandswarnung = CrLf + warnungPositionen;
    eigeneNummer_ = arbeitsbeleg().auftragsnummer;
    gespeicherterKunde_ = arbeitsbeleg().kundennummer;
    // The window now shows what is stored.
    z.BelegGeaendert = 0;
    z.EnglischerBeleg = IstEnglischerBeleg(arbeitsbeleg().land) ? Wahr : Falsch;
    return true;
}

bool Zavevoz_Zavevozform::JetztZavevozSpeichern() {
    return schreibe(Schreibauftrag{});
}

// ------------------------------------------------------------------------------------------ "Speichern"

void Zavevoz_Zavevozform::frageLieferadresse() {
    if (arbeitsbeleg().art != Lieferschein || !text(QStringLiteral("Text18"))->text().isEmpty() ||
        !text(QStringLiteral("Text20"))->text().isEmpty())
        return;
    dialoge::Meldung frage;
    frage.text = QStringLiteral("Sie haben keine Lieferadresse ausgefüllt.") + CrLf +
                 QStringLiteral("Soll die Rechnungsadresse als Lieferadresse übernommen werden?");
    frage.titel = QStringLiteral("Lieferadresse fehlt");
    frage.knoepfe = dialoge::Knoepfe::JaNein;
    frage.symbol = dialoge::Symbol::Frage;
    frage.eltern = this;
    if (dialoge::aktiv().meldung(frage) == dialoge::Antwort::Ja) Command6_Click();
    WarteOhneEingaben(0.2);
}

bool Zavevoz_Zavevozform::Command1_Click() {
    auto& z = zustand();
    // 1. A customer number, before anything else.
    if (text(QStringLiteral("Text8"))->text().trimmed().isEmpty()) {
        dialoge::Meldung m;
        m.text =
            QStringLiteral("Wählen Sie einen Kunden aus. Aufträge ohne Kundennummer sind nicht möglich!");
        m.titel = QStringLiteral("Kundennummer fehlt");
        m.symbol = dialoge::Symbol::Kritisch;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return false;
    }
    z.DatumsdialogAntwort = 1;
    // The dates as their boxes show them, before the position takes its dates from them.
    if (!pruefeDaten()) return false;

    // 3. The position still in the entry area is taken over; one its checks refuse stops the save (the typed
    // or edited position would be lost otherwise).
    waehleReiter(Gesamtbetrag);
    if (el<QPushButton>(QStringLiteral("Command15"))->isEnabled() && !Command15_Click()) return false;

    // 4. Delivery notes without delivery address.
    frageLieferadresse();

    // 5. The VAT-number note, for the VAT number this save stores.
    if (zahl(text(QStringLiteral("Text33"))) + zahl(text(QStringLiteral("Text30"))) > 10000 &&
        belegUid(text(QStringLiteral("Text8"))->text(), arbeitskunde(), arbeitsbeleg(), kundeUebernommen_)
            .isEmpty() &&
        z.UIDZehntausend == 0) {
        dialoge::Meldung m;
        m.text = QStringLiteral(
                     "Bei Aufträgen über 10.000 Euro muss in Österreich die UID-Nummer des Kunden angebeben "
                     "werden!") +
                 CrLf +
                 QStringLiteral(
                     "Die UID-Nummer müssen Sie in der Kundendatei speichern und den Kunden neu in den "
                     "Deduziz übernehmen.") +
                 CrLf + CrLf +
                 QStringLiteral(
                     "Diese Meldung können Sie über das Menü 'Einstellungen' > 'Grundeinstellungen' "
                     "deaktivieren.");
        m.titel = QStringLiteral("Hinweis");
        m.symbol = dialoge::Symbol::Information;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
    }

    // 6. Every position carries the document's kind.
    for (int i = 1; i <= Positionsliste::obergrenze; ++i) z.Positionen[i].auftragsart = arbeitsbeleg().art;

    // 7. No positions in the first slots.
    bool ohnePositionen = true;
    for (int i = 1; i <= 4; ++i)
        if (!std::as_const(z.Positionen)[i].artikelnummer.isEmpty()) ohnePositionen = false;
    if (ohnePositionen) {
        dialoge::Meldung frage;
        frage.text =
            QStringLiteral("Der Deduziz enthält keine Artikelpositionen. Möchten Sie trotzdem speichern?");
        frage.titel = QStringLiteral("Keine Artikelpositionen");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return false;
    }

    // 8. Some address.
    bool ohneAdresse = true;
    for (const char* name : {"Text4", "Text5", "Text6", "Text9", "Text23", "Text22", "Text21", "Text18"})
        if (!text(QString::fromLatin1(name))->text().isEmpty()) ohneAdresse = false;
    if (ohneAdresse) {
        dialoge::Meldung m;
        m.text =
            QStringLiteral("Füllen Sie bitte die wichtigsten Kundendaten aus, oder wählen Sie  'Abbrechen'!");
        m.titel = QStringLiteral("Daten fehlen");
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        waehleReiter(Allgemein);
        Command7_Click();
        return false;
    }
    if (!pruefeEingaben()) return false;

    // 9.-13., 15. Number, kind, stock, crematorium link, document and turnover: one transaction.
    Schreibauftrag a;
    a.nummerZiehen = !z.WeiterfuehrenVon.isEmpty() || z.DatensatzBearbeiten == 0;
    arbeitsbeleg().art = qint16(std::max(combo(QStringLiteral("Combo1"))->currentIndex(), 0));
    a.lager = PlaneLagerbuchung();
    a.krematorium = true;
    a.kundenumsatz = true;
    a.kassenbuch = kassenbuchBeimSpeichern_;
    if (!schreibe(a)) return false;
    if (a.lager.buchen) ZeigeLagerwarnung();

    // 14. The print question, at the first save only.
    if (z.DatensatzBearbeiten == 0 && z.DruckFrage == 0) {
        dialoge::Meldung frage;
        frage.text = QStringLiteral("Soll der Deduziz gedruckt werden?");
        frage.titel = QStringLiteral("Deduziz drucken");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Information;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) == dialoge::Antwort::Ja) {
            z.GewaehlteZavevozsnummer = text(QStringLiteral("Text15"))->text();
            z.AktuellerAusgabemodus = KeineAusgabe;
            OeffneDruckform()();
        }
    }

    // 16. Done.
    schliesseFenster();
    return true;
}
