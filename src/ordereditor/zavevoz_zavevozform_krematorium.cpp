// The order editor's link to the jobs of the companion crematorium program: the list of open jobs (ListView2,
// shown and hidden by Command43), taking a job over into the document (customer, price group, discount and
// positions) and the write-back of the document number into the job when the document is saved.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/satzzugriff.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/krematorium.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/deutschertext.h"
#include "platform/dialoge.h"

namespace {

void meldeKrematoriumsfehler(QWidget* eltern, const QString& was, const datenbank::Fehler& f) {
    dialoge::Meldung m;
    m.text = was + CrLf + CrLf + f.meldung();
    m.titel = QStringLiteral("Krematorium");
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

void meldeUnbekanntenAuftrag(QWidget* eltern, const QString& auftrag) {
    dialoge::Meldung m;
    m.text =
        QStringLiteral("Der Krematoriumsauftrag %1 wurde nicht gefunden. Der Deduziz bleibt unverändert.")
            .arg(auftrag);
    m.titel = QStringLiteral("Krematorium");
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

}  // namespace

void Zavevoz_Zavevozform::verbindeKrematorium() {
    connect(el<QPushButton>(QStringLiteral("Command43")), &QPushButton::clicked, this,
            [this] { Command43_Click(); });
    Listenfeld* liste = ListView2();
    liste->setRootIsDecorated(false);
    liste->setFrameShape(QFrame::Box);
    // Enter and a double-click take the job of the row the list shows chosen.
    FolgeListenwahl(liste, this, {}, [this](int) { ListView2_DblClick(); });
}

Listenfeld* Zavevoz_Zavevozform::ListView2() const {
    return el<Listenfeld>(QStringLiteral("ListView2"));
}

void Zavevoz_Zavevozform::Command43_Click() {
    if (ListView2()->isVisible())
        ListView2()->hide();
    else
        ZeigeKrematoriumsListe();
}

void Zavevoz_Zavevozform::platziereKrematoriumsliste() {
    // Below the reference field, over the customer and text columns of the tab, as wide as its columns.
    Listenfeld* liste = ListView2();
    QWidget* seite = liste->parentWidget();
    QWidget* bezug = combo(QStringLiteral("Combo10"));
    const QPoint unter = bezug->mapTo(seite, QPoint(0, bezug->height() + 4));
    int breite = 2 * liste->frameWidth() + liste->verticalScrollBar()->sizeHint().width();
    for (const Listenspalte& s : liste->inhalt()->spalten())
        breite += liste->spaltenbreitePixel(s.breiteTwips);
    // A narrow window moves the list to the left edge of the tab before it cuts columns off.
    const int links = std::max(12, std::min(unter.x(), seite->width() - 12 - breite));
    breite = std::min(breite, seite->width() - links - 12);
    const int zeile = std::max(liste->fontMetrics().height() + 4, liste->sizeHintForRow(0));
    const int hoehe = liste->header()->sizeHint().height() + 2 * liste->frameWidth() +
                      std::max(liste->zeilen() + 1, 8) * zeile;
    liste->setGeometry(links, unter.y(), breite,
                       std::min({hoehe, TwipsZuPixel(5400), seite->height() - unter.y() - 12}));
}

void Zavevoz_Zavevozform::ZeigeKrematoriumsListe() {
    auto& z = zustand();
    Listenfeld* liste = ListView2();
    liste->leeren();
    liste->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    std::vector<krematorium::Auftrag> auftraege;
    try {
        auftraege = krematorium::LadeOffeneAuftraege(z.KrematoriumPfad);
    } catch (const datenbank::Fehler& f) {
        liste->hide();
        meldeKrematoriumsfehler(this, QStringLiteral("Die Krematoriumsaufträge können nicht gelesen werden."),
                                f);
        return;
    }
    auto inhalt = std::make_shared<krematorium::Auftragsliste>(std::move(auftraege));
    // No text is cut off: a column is widened to its longest cell (the hidden running number stays hidden).
    const QFontMetrics fm(liste->font());
    for (int s = 1; s < int(inhalt->spalten().size()); ++s) {
        int pixel = 0;
        for (int r = 0; r < inhalt->zeilen(); ++r)
            pixel = std::max(pixel, fm.horizontalAdvance(inhalt->text(r, s)) + 16);
        int twips = inhalt->spalten()[std::size_t(s)].breiteTwips;
        while (liste->spaltenbreitePixel(twips) < pixel && twips < 9000) twips += TwipsJePixel;
        inhalt->setzeMindestbreite(s, twips);
    }
    liste->setzeInhalt(inhalt);
    platziereKrematoriumsliste();
    liste->show();
    liste->raise();
    liste->setFocus();
}

void Zavevoz_Zavevozform::ListView2_DblClick() {
    Listenfeld* liste = ListView2();
    const int gewaehlt = GewaehlteZeile(liste);
    if (gewaehlt < 0) {
        liste->hide();
        return;
    }
    const QString auftrag = liste->text(gewaehlt, 1);
    if (summen_.gelistet == 0) {
        dialoge::Meldung frage;
        frage.text = QStringLiteral("Sollen Zavevozspositionen und Kundeninformationen vom") + CrLf +
                     QStringLiteral("Krematoriumsauftrag ") + auftrag + QStringLiteral(" importiert werden?");
        frage.titel = QStringLiteral("Krematorium Daten importieren");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) == dialoge::Antwort::Ja &&
            uebernimmKrematoriumsauftrag(auftrag, true, true)) {
            combo(QStringLiteral("Combo10"))->setzeText(auftrag);
            arbeitsbeleg().bestellreferenz = auftrag;
            ZeigeArtikelPos();
        }
    } else {
        dialoge::Meldung m;
        m.text = QStringLiteral("Entfernen Sie die gebuchten Artikel um einen neuen Deduziz zu übernehmen!");
        m.titel = QStringLiteral("Deduziz bereits zugeordnet");
        m.symbol = dialoge::Symbol::Kritisch;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
    }
    liste->hide();
}

bool Zavevoz_Zavevozform::uebernimmKrematoriumsauftrag(const QString& auftrag, bool kunde, bool positionen) {
    auto& z = zustand();
    // Read first: a file that cannot be read, or a job that is gone, leaves the document as it is.
    std::optional<krematorium::Auftragsdaten> daten;
    try {
        daten = krematorium::LadeAuftrag(z.KrematoriumPfad, auftrag);
    } catch (const datenbank::Fehler& f) {
        meldeKrematoriumsfehler(
            this, QStringLiteral("Der Krematoriumsauftrag %1 kann nicht übernommen werden.").arg(auftrag), f);
        return false;
    }
    if (!daten) {
        meldeUnbekanntenAuftrag(this, auftrag);
        return false;
    }
    // A discount, price group or position value the other program stored as a text that is no number is
    // named; nothing of the job is taken over with 0 in its place.
    std::optional<QString> keineZahl;
    if (kunde)
        for (const char16_t* spalte : {u"Preisgruppe", u"rabatt"})
            if (const auto w = daten->auftrag.keineZahlIn(spalte); w && !keineZahl)
                keineZahl = satzzugriff::KeineZahlText(QString::fromUtf16(spalte), *w,
                                                       QStringLiteral("des Krematoriumsauftrags ") + auftrag,
                                                       QStringLiteral("der Auftrag wurde nicht übernommen."));
    if (positionen)
        for (const PositionSatz& p : daten->positionen) {
            if (keineZahl) break;
            if (const auto w = satzzugriff::ErsteKeineZahl(p))
                keineZahl =
                    satzzugriff::KeineZahlText(w->first, w->second,
                                               QStringLiteral("der Position %1 des Krematoriumsauftrags %2")
                                                   .arg(p.dbPosition)
                                                   .arg(auftrag),
                                               QStringLiteral("die Positionen wurden nicht übernommen."));
        }
    if (keineZahl) {
        dialoge::Meldung m;
        m.text = *keineZahl;
        m.titel = QStringLiteral("Krematoriumsauftrag");
        m.symbol = dialoge::Symbol::Ausruf;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return false;
    }
    z.BelegGeaendert = 1;
    if (kunde) {
        // The customer as if typed, then the job's price group and discount in place of the customer's.
        const krematorium::Auftrag& j = daten->auftrag;
        text(QStringLiteral("Text8"))->setText(j.kundennummer);
        KundeUebernehmen();
        Kombinationsfeld* combo7 = combo(QStringLiteral("Combo7"));
        if (j.preisgruppe >= 0 && j.preisgruppe < combo7->count()) {
            combo7->setCurrentIndex(int(j.preisgruppe));
            Combo7_Click();
        }
        // A discount the box refuses is not taken: the customer's stays.
        nimmKundenrabatt(j.rabatt, QStringLiteral("Der Krematoriumsauftrag %1").arg(auftrag), std::nullopt);
        const QString rabatt = text(QStringLiteral("Text46"))->text();
        el<QLabel>(QStringLiteral("Label57"))
            ->setText(QStringLiteral("Rabatt ") + rabatt + QStringLiteral(" %"));
        arbeitsbeleg().preisgruppe = qint16(std::max(combo7->currentIndex(), 0));
        arbeitsbeleg().kundenrabatt = DeutscheZahl(rabatt).value_or(0.0);
    }
    if (positionen) {
        // The job's positions replace those of the document, as stored in the job.
        z.ListenwertRabattierterPositionen = 0;
        z.VerkaufswertRabattierterPositionen = 0;
        z.GewaehrterPositionsrabatt = 0;
        z.PositionsrabattKeineZahl.reset();
        z.Positionen.leeren();
        int k = 0;
        for (const PositionSatz& p : daten->positionen) z.Positionen[++k] = p;
        z.AnzahlPositionen = k;
        if (daten->positionenGekuerzt) {
            dialoge::Meldung m;
            m.text = QStringLiteral(
                         "Der Krematoriumsauftrag %1 hat mehr als %2 Positionen; übernommen wurden die "
                         "ersten %2. Tragen Sie die übrigen in einem weiteren Deduziz ein.")
                         .arg(auftrag)
                         .arg(krematorium::HoechstePositionen);
            m.titel = QStringLiteral("Zu viele Positionen");
            m.symbol = dialoge::Symbol::Ausruf;
            m.eltern = this;
            dialoge::aktiv().meldung(m);
        }
    }
    return true;
}

void Zavevoz_Zavevozform::ImportKrematorium(const QString& auftrag) {
    uebernimmKrematoriumsauftrag(auftrag, true, false);
}

void Zavevoz_Zavevozform::ImportZavevozPos(const QString& auftrag) {
    uebernimmKrematoriumsauftrag(auftrag, false, true);
}

void Zavevoz_Zavevozform::ZavevozsnummerZuKrematorium(const QString& zavevozsnummer, const QString& auftrag) {
    const QString ordner = zustand().KrematoriumPfad;
    // The save that calls this has stored the document; it reports the missing link.
    const auto fehlendeVerknuepfung = [&](const datenbank::Fehler& f) {
        return datenbank::Fehler(
            f.art(), f.datei(),
            QStringLiteral("Die Zavevozsnummer %1 konnte nicht in den Krematoriumsauftrag "
                           "%2 eingetragen werden.")
                    .arg(zavevozsnummer, auftrag) +
                CrLf + f.meldung(),
            f.technisch());
    };
    std::optional<QString> bisher;
    try {
        bisher = krematorium::VerknuepfterBeleg(ordner, auftrag);
    } catch (const datenbank::Fehler& f) {
        throw fehlendeVerknuepfung(f);
    }
    // A job number that no job has links nothing; a job already linked to this document stays so.
    if (!bisher || deutschertext::gleich(bisher->trimmed(), zavevozsnummer.trimmed())) return;
    // The job of another document (the one that settled it) is taken from it only when the user says so.
    if (!bisher->trimmed().isEmpty()) {
        dialoge::Meldung frage;
        frage.text =
            QStringLiteral("Der Krematoriumsauftrag %1 ist bereits mit dem Deduziz %2 verknüpft.")
                .arg(auftrag, bisher->trimmed()) +
            CrLf +
            QStringLiteral("Soll er stattdessen mit dem Deduziz %1 verknüpft werden?").arg(zavevozsnummer);
        frage.titel = QStringLiteral("Krematorium");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Frage;
        frage.standardKnopf = 1;
        if (hatInstanz()) frage.eltern = instanz();
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) return;
    }
    try {
        krematorium::VerknuepfeAuftrag(ordner, auftrag, zavevozsnummer, *bisher);
    } catch (const datenbank::Fehler& f) {
        throw fehlendeVerknuepfung(f);
    }
}

void Zavevoz_Zavevozform::SchreibeKrematoriumZurueck() {
    const auto& z = zustand();
    if (z.KrematoriumAnbindung != 1) return;
    const ZavevozSatz& b = std::as_const(z.GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    const QString auftrag = b.bestellreferenz.trimmed();
    if (auftrag.isEmpty() || b.auftragsnummer.isEmpty()) return;
    ZavevozsnummerZuKrematorium(b.auftragsnummer, auftrag);
}
