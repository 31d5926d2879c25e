#pragma once
// Enumerations of the program. Unscoped on purpose: the values are the 16-bit integers that records, settings
// and shared values hold (`z.NeueBelegart = Rechnung;`); `Belegart::Rechnung` works too.

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Flags hold True (-1) or False (0); switches hold 1 or 0.
inline constexpr qint16 Wahr = -1;
inline constexpr qint16 Falsch = 0;

// Kind of a document (`art` of a document, `auftragsart` of a position, `type` of a number range).
enum Belegart : qint16 {
    Angebot = 0,
    Rechnung = 1,
    Lieferschein = 2,
    Gutschrift = 3,
    Zavevozsbestaetigung = 4,
    Bestellung = 5,
    Reparatur = 6,
};
inline constexpr int BelegartAnzahl = 7;

// Name of a document kind as shown and as the number ranges carry it; "" for an unknown kind.
inline QString Belegartname(qint16 art) {
    switch (art) {
        case Angebot:
            return QStringLiteral("Angebot");
        case Rechnung:
            return QStringLiteral("Rechnung");
        case Lieferschein:
            return QStringLiteral("Lieferschein");
        case Gutschrift:
            return QStringLiteral("Gutschrift");
        case Zavevozsbestaetigung:
            return QStringLiteral("Zavevozsbestätigung");
        case Bestellung:
            return QStringLiteral("Bestellung");
        case Reparatur:
            return QStringLiteral("Reparatur");
    }
    return {};
}

// Default number-range prefix of a document kind; "" for an unknown kind.
inline QString Belegartprefix(qint16 art) {
    switch (art) {
        case Angebot:
            return QStringLiteral("AN");
        case Rechnung:
            return QStringLiteral("RE");
        case Lieferschein:
            return QStringLiteral("LI");
        case Gutschrift:
            return QStringLiteral("GU");
        case Zavevozsbestaetigung:
            return QStringLiteral("AB");
        case Bestellung:
            return QStringLiteral("BE");
        case Reparatur:
            return QStringLiteral("REP");
    }
    return {};
}

// Kind whose name is `name` (exact); -1 when no kind has that name.
inline qint16 BelegartAusName(const QString& name) {
    for (qint16 art = 0; art < BelegartAnzahl; ++art)
        if (Belegartname(art) == name) return art;
    return -1;
}

// Kind of a position (`art` of a position).
enum Positionsart : qint16 {
    Stammartikel = 0,
    Nebenleistung = 1,  // article number "SPED"
    Textposition = 2,   // article number "TEXT"
};

// What the next document output does; every output ends with KeineAusgabe.
enum Ausgabemodus : qint16 {
    KeineAusgabe = -1,
    Vorschau = 0,
    Drucker = 1,
    EmailDialog = 2,
    EmailSmtp = 3,
    EmailMapi = 4,
    VpeDokument = 5,
    PdfDatei = 6,
};

// How the order editor opens, decided in this order.
enum Oeffnungsmodus : qint16 {
    Duplizieren = 0,
    Weiterfuehren = 1,
    Bearbeiten = 2,
    Neu = 3,
    Zusammenfuehren = 4,
};

// `aktiv` of a document.
enum Belegstatus : qint16 {
    Offen = 0,
    Abgeschlossen = 1,
};
// A document paid or archived: aktiv not 0 (other programs store -1 for it), but not 2, the mark of a
// document imported as closed.
inline bool IstAbgeschlossen(qint16 aktiv) {
    return aktiv != Offen && aktiv != 2;
}

// `mahnstatus` of a document.
enum Mahnstufe : qint16 {
    NichtGemahnt = 0,
    Mahnung1 = 1,
    Mahnung2 = 2,
    Mahnung3 = 3,
};

// Price group of a customer and a document (article prices vk…, hek…, ghek…, sek…).
enum Preisgruppe : qint16 {
    Kundenpreis = 0,
    Haendlerpreis = 1,
    Grosshandelspreis = 2,
    Spezialpreis = 3,
};

// Setting "WannLagerBuchung".
enum Lagerbuchungszeitpunkt : qint16 {
    Nie = 0,
    BeiRechnung = 1,
    BeiLieferschein = 2,
};

// List shown by the main window.
enum Listenansicht : qint16 {
    KeineListe = 0,
    Zavevozsliste = 1,
    Kundenliste = 2,
    Artikelliste = 3,
};

// State of the main window's two filter buttons (meaning per view).
enum Listenfilter : qint16 {
    Standard = 1,
    Alternativ = 2,
};

// Catalogue variant.
enum Katalogart : qint16 {
    DetailliertVK = 0,
    DetailliertHaendler = 1,
    DetailliertOhnePreise = 2,
    EinfachVK = 3,
    EinfachHaendler = 4,
};

// Statistic of the company overview.
enum Statistikart : qint16 {
    Zavevozseingaenge = 1,
    NettoErloese = 2,
    OffeneForderungen = 3,
    Artikelumsaetze = 4,
    Kundenumsaetze = 5,
};

// Connection of the mail account: port 25, 587, 465.
enum SmtpVerbindungsart : qint16 {
    Normal = 0,
    StartTls = 1,
    Ssl = 2,
};

// Login method of the mail account.
enum SmtpAnmeldeverfahren : qint16 {
    OhneAnmeldung = 0,
    Plain = 1,
    Login = 2,
    CramMd5 = 3,
    Ntlm = 4,
    Msn = 5,
};

// Payment kinds, stored as text.
namespace Zahlart {
inline constexpr QLatin1String Barzahlung("Barzahlung");
inline constexpr QLatin1String Nachnahme("Nachnahme");
inline constexpr QLatin1String Bankueberweisung(
    "Bank\xFC"
    "berweisung");
inline constexpr QLatin1String PayPal("PayPal");
inline constexpr QLatin1String ECKarte("EC-Karte");
inline constexpr QLatin1String Kreditkarte("Kreditkarte");
inline constexpr QLatin1String AmazonPayment("Amazon Payment");
}  // namespace Zahlart

// Every payment kind, in the order offered.
inline QStringList Zahlarten() {
    using namespace Zahlart;
    return {Barzahlung, Nachnahme, Bankueberweisung, PayPal, ECKarte, Kreditkarte, AmazonPayment};
}
// The payment kinds of cash receipts.
inline QStringList BarbelegZahlarten() {
    using namespace Zahlart;
    return {Barzahlung, ECKarte, Kreditkarte, PayPal};
}

// Label barcodes, stored as text in the setting "EANCode".
namespace Barcodeart {
inline constexpr QLatin1String EAN13("EAN13");
inline constexpr QLatin1String EAN8("EAN8");
inline constexpr QLatin1String CODEBAR("CODEBAR");
inline constexpr QLatin1String CODE93("CODE93");
inline constexpr QLatin1String CODE93EXT("CODE93EXT");
inline constexpr QLatin1String CODE128("CODE128");
inline constexpr QLatin1String CODE11("CODE11");
}  // namespace Barcodeart

inline QStringList Barcodearten() {
    using namespace Barcodeart;
    return {EAN13, EAN8, CODEBAR, CODE93, CODE93EXT, CODE128, CODE11};
}

// Template elements (`FormularelementSatz`): kind, page rule, alignment, font style. Scoped by their
// namespace (their values are common words), still plain 16-bit integers: `e.art ==
// Formularelementart::Text`.
namespace Formularelementart {
enum Wert : qint16 { Text = 0, Bild = 1, Variable = 2, Linie = 3 };
}
namespace Seitenregel {
enum Wert : qint16 { JedeSeite = 0, ErsteSeite = 1, LetzteSeite = 2 };
}
namespace Textausrichtung {
enum Wert : qint16 { Links = 0, Rechts = 1, Zentriert = 2 };
}
namespace Schriftstil {
enum Wert : qint16 { Normal = 0, Fett = 1, Kursiv = 2, FettKursiv = 3 };
}
