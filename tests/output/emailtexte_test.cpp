// Composing: template rows, placeholders, reminder subject, e-mail templates, mail link, log text and search.
#include <QTextDocument>
#include <QTextEdit>

#include "datastore/datenbankdateien.h"
#include "datastore/emaillog.h"
#include "output/ausgabetest.h"
#include "output/emailtexte.h"
#include "output/zavevoz_druckform.h"
#include "output/zavevoz_email_anhang.h"
#include "output/zavevoz_emaillogfile.h"
#include "support/sqlcipherschale.h"

namespace {

// Collects only the formular field of each row, in order, so the checks below compare template
// names as a list and ignore the descriptions.
QStringList namen(const std::vector<Formularzeile>& z) {
    QStringList l;
    for (const Formularzeile& r : z) l << r.formular;
    return l;
}

}  // namespace

// The third argument switches between a normal print (0) and a reminder print (1): with 1 an
// invoice keeps only its four reminder templates, and a delivery note gets none at all.
TEST(Formularzeilen, NachBelegartUndMahndruck) {
    const QStringList mahnungen{"Zahlungserinnerung", "Zahlungserinnerung (1)", "Zahlungserinnerung (2)",
                                "Zahlungserinnerung (3)"};
    // An invoice lists its five own templates followed by the four reminder templates, nine names
    // in all.
    EXPECT_EQ(namen(Formularzeilen("Rechnung", Rechnung, 0)),
              QStringList({"Rechnung", "RechnungBondruck", "Rechnung (1)", "Rechnung (2)", "Rechnung (3)"}) +
                  mahnungen);
    EXPECT_EQ(namen(Formularzeilen("Rechnung", Rechnung, 1)), mahnungen);
    EXPECT_EQ(Formularzeilen("Rechnung", Rechnung, 1).back().beschreibung, "Inkassomitteilung");
    // A credit note gets its own five templates but no reminder rows.
    EXPECT_EQ(namen(Formularzeilen("Gutschrift", Gutschrift, 0)),
              QStringList({"Gutschrift", "GutschriftBondruck", "Gutschrift (1)", "Gutschrift (2)",
                           "Gutschrift (3)"}));
    const auto angebot = Formularzeilen("Angebot", Angebot, 0);
    // A quotation has exactly four rows, and only rows 2 and 3 carry the extended-form
    // descriptions checked here.
    ASSERT_EQ(angebot.size(), 4u);
    EXPECT_EQ(angebot[2].beschreibung, "Erweitertes Angebotsformular 2");
    EXPECT_EQ(angebot[3].beschreibung, "Erweitertes Angebotsformular 3 (Kostenvoranschlag)");
    EXPECT_EQ(
        namen(Formularzeilen(QString::fromUtf16(u"Zavevozsbestätigung"), Zavevozsbestaetigung, 0)).size(), 4);
    EXPECT_EQ(namen(Formularzeilen("Bestellung", Bestellung, 0)), QStringList{"Bestellung"});
    EXPECT_EQ(namen(Formularzeilen("Reparatur", Reparatur, 0)), QStringList{"Reparatur"});
    // The kind alone does not decide: with the kind Angebot but an unknown name, the list is
    // empty.
    EXPECT_TRUE(Formularzeilen("Sonderbeleg", Angebot, 0).empty());
    EXPECT_TRUE(Formularzeilen("Lieferschein", Lieferschein, 1).empty())
        << "a reminder print of a delivery note";
    // The instant delivery note of an invoice lists the delivery-note templates.
    EXPECT_EQ(namen(Formularzeilen("Lieferschein", Lieferschein, 0)).front(), "Lieferschein");
}

using Emailtexte = AusgabeTest;

// The fixture's document supplies the company name, document number, date and first name; this
// test fills in the amount, free fields, delivery and payment method and the first reminder date.
TEST_F(Emailtexte, PlatzhalterInDreiDurchgaengen) {
    ZavevozSatz& d = beleg();
    d.bruttobetrag = 1234.5;
    d.freifeld1 = QStringLiteral("F1");
    d.freifeld2 = QStringLiteral("TRACK-77");
    d.freifeld3 = QStringLiteral("+43 1 234");
    d.lieferart = QStringLiteral("Post");
    d.zahlart = QStringLiteral("PayPal");
    d.mahndatum1 = DatumZeit::aus(QDate(2024, 4, 2), QTime(13, 5));
    // The input is HTML-escaped first, as the editor delivers it, so each placeholder arrives as
    // &lt;[...]&gt;; a placeholder that is not replaced stays in that escaped form.
    const auto ersetzt = [](const QString& text) { return ErsetzeEmailPlatzhalter(text.toHtmlEscaped()); };

    // Four identical placeholders, but only the first three are replaced; the fourth stays as
    // escaped text, so the replacements per placeholder are bounded at three.
    EXPECT_EQ(ersetzt("<[Firma]> <[Firma]> <[Firma]> <[Firma]>"),
              "Muster GmbH Muster GmbH Muster GmbH &lt;[Firma]&gt;");
    EXPECT_EQ(ersetzt("<[Zavevozsart]> <[Zavevozsnummer]> vom <[Zavevozsdatum]>"),
              "Rechnung RE1001 vom 01.03.2024");
    // The amount 1234.5 is written in German style as 1.234,50; Telefon reads freifeld3,
    // TrackingNr and Freifeld 2 both read freifeld2, and Versandart and Lieferart both read
    // lieferart.
    EXPECT_EQ(
        ersetzt("<[Gesamtsumme]>|<[Telefon]>|<[TrackingNr]>|<[Freifeld 2]>|<[Versandart]>|<[Lieferart]>"),
        "1.234,50|+43 1 234|TRACK-77|TRACK-77|Post|Post");
    // With the fixture's data the due date comes out as 00:00:00; the reminder date shows only the
    // day of 13:05 on 2 April; PayPalLink becomes the bare word.
    EXPECT_EQ(ersetzt("<[Faelligkeitsdatum]>|<[Mahndatum 1]>|<[PayPalLink]>"),
              "00:00:00|02.04.2024|PayPalLink");
    // A value that holds a placeholder is replaced in a later pass; markup in values stays text.
    d.firma = QStringLiteral("<[Vorname]> & <b>Söhne</b>");
    // The value's own placeholder becomes Anna, while its ampersand and tags come out escaped, so
    // they show as text rather than becoming markup.
    EXPECT_EQ(ersetzt("<[Firma]>"), "Anna &amp; &lt;b&gt;Söhne&lt;/b&gt;");

    // As the body box gives it: a placeholder typed in one run of formatting is found.
    QTextEdit e;
    e.setHtml(QStringLiteral("<p>Guten Tag <b>&lt;[Vorname]&gt;</b>, Rechnung &lt;[Zavevozsnummer]&gt;</p>"));
    // toHtml returns a full HTML document with style spans around the bold run, so the replacement
    // works on that markup and not on plain text.
    const QString html = ErsetzeEmailPlatzhalter(e.toHtml());
    QTextEdit aus;
    aus.setHtml(html);
    // The result is read back through a second editor and compared as plain text, so the checked
    // words do not depend on the markup Qt generates.
    EXPECT_EQ(aus.toPlainText(), "Guten Tag Anna, Rechnung RE1001");
    // The menu offers 19 placeholders and leaves out Versandart, although the replacement handles
    // it with the same value as Lieferart.
    EXPECT_EQ(EmailPlatzhalterAuswahl().size(), 19);
    EXPECT_FALSE(EmailPlatzhalterAuswahl().contains("<[Versandart]>"));
}

// Level 0 has no number; level n from 1 upward is prefixed with n+1, so 1 gives "2." and 2 gives
// "3.".
TEST(Mahnbetreff, NachMahnstufe) {
    EXPECT_EQ(Mahnbetreff("Rechnung RE1001", 0), "Zahlungserinnerung: Rechnung RE1001");
    EXPECT_EQ(Mahnbetreff("Rechnung RE1001", 1), "2. Zahlungserinnerung: Rechnung RE1001");
    EXPECT_EQ(Mahnbetreff("Rechnung RE1001", 2), "3. Zahlungserinnerung: Rechnung RE1001");
}

TEST_F(Emailtexte, VorlagenSpeichernLoeschenStandard) {
    // The table is indexed by element number; each entry holds a name, an HTML text and a default
    // mark. Element 2 starts free, between the used elements 1 and 3.
    auto& v = zustand().GeladeneEmailvorlagen;
    v[1] = {"Rechnung", "<p>R</p>", 1};
    v[3] = {"Mahnung", "<p>M alt</p>", 0};

    // An empty name (or a cancelled input) takes the element's number.
    EXPECT_EQ(SpeichereEmailvorlage(QString(), "<p>neu</p>"), 2);
    EXPECT_EQ(std::as_const(v)[2].bezeichnung, "Neue Vorlage 2");
    // The bare name "Neue Vorlage" is treated like an empty one: element 3 is taken, so the
    // template lands in 4 and is renamed "Neue Vorlage 4".
    EXPECT_EQ(SpeichereEmailvorlage("Neue Vorlage", "<p>noch</p>"), 4);
    EXPECT_EQ(std::as_const(v)[4].bezeichnung, "Neue Vorlage 4");
    // The default mark stays where it was.
    EXPECT_EQ(SpeichereEmailvorlage("Rechnung", "<p>R2</p>"), 1);
    EXPECT_TRUE(std::as_const(v)[1].alsStandard.ja());
    EXPECT_EQ(*EmailvorlagenText("Rechnung"), "<p>R2</p>");

    // A free element before a template of the same name takes the text; choosing by name finds the first.
    ASSERT_TRUE(LoescheEmailvorlage("Neue Vorlage 2"));
    EXPECT_TRUE(std::as_const(v)[2].bezeichnung.isEmpty());
    // Element 2 now holds a second Mahnung beside element 3's older text, and a lookup by name
    // returns element 2's text.
    EXPECT_EQ(SpeichereEmailvorlage("Mahnung", "<p>M neu</p>"), 2);
    EXPECT_EQ(*EmailvorlagenText("Mahnung"), "<p>M neu</p>");
    // An unknown name neither deletes anything nor yields a text.
    EXPECT_FALSE(LoescheEmailvorlage("Gibt es nicht"));
    EXPECT_FALSE(EmailvorlagenText("Gibt es nicht").has_value());

    // Setting a default moves the mark, so element 1 loses it.
    SetzeStandardEmailvorlage("Mahnung");
    const Emailvorlagenliste l = LeseEmailvorlagen();
    // The names come in element order, duplicates kept: Rechnung in 1, Mahnung in 2 and 3, Neue
    // Vorlage 4 in 4.
    EXPECT_EQ(l.namen, QStringList({"Rechnung", "Mahnung", "Mahnung", "Neue Vorlage 4"}));
    EXPECT_EQ(l.standard, "Mahnung");
    EXPECT_FALSE(std::as_const(v)[1].alsStandard.ja());
    // An unknown name clears the default instead of leaving the old one.
    SetzeStandardEmailvorlage("kein Name");
    EXPECT_TRUE(LeseEmailvorlagen().standard.isEmpty());

    // Beyond the original's 100 templates: a new one goes after the last, the list holds every one.
    for (int i = 1; i <= 150; ++i) v[i].bezeichnung = QStringLiteral("V%1").arg(i);
    EXPECT_EQ(SpeichereEmailvorlage("Neu", "x"), 151);
    EXPECT_EQ(*EmailvorlagenText("Neu"), "x");
    EXPECT_EQ(LeseEmailvorlagen().namen.size(), 151);
}

TEST(Mailtolink, AdressenKopieBlindkopie) {
    // An empty copy or blind copy adds no field; the first field present opens with "?", the next
    // with "&".
    EXPECT_EQ(BaueMailtoLink("k@f.at", "", ""), "mailto:k@f.at");
    EXPECT_EQ(BaueMailtoLink("k@f.at", "c@f.at", "b@f.at"), "mailto:k@f.at?cc=c@f.at&bcc=b@f.at");
    EXPECT_EQ(BaueMailtoLink("k@f.at", "", "b@f.at"), "mailto:k@f.at?bcc=b@f.at");
    EXPECT_EQ(BaueMailtoLink("", "c@f.at", ""), "mailto:?cc=c@f.at");
    // A semicolon-separated list of addresses passes through unencoded.
    EXPECT_EQ(BaueMailtoLink("k@f.at", "a@f.at;b@f.at", ""), "mailto:k@f.at?cc=a@f.at;b@f.at");
    // Typed text cannot add fields.
    EXPECT_EQ(BaueMailtoLink("k@f.at?body=x", "c@f.at&attach=/etc/passwd", "b@f.at\r\n"),
              "mailto:k@f.at%3Fbody%3Dx?cc=c@f.at%26attach%3D%2Fetc%2Fpasswd&bcc=b@f.at");
}

using Emaillog = AusgabeTest;

TEST_F(Emaillog, TextUndSuche) {
    auto& z = zustand();
    // Searching when the log file does not exist creates the file in the data folder and returns
    // no rows.
    EXPECT_TRUE(SucheEmailLog(Emaillogsuche::Volltext, "x").zeilen.empty()) << "a missing log file is made";
    EXPECT_TRUE(QFile::exists(datei("Zavevoz_EmailLog.mdb")));

    EmailLogSatz s;
    s.kundennummer = "10001";
    s.auftragsnummer = "RE1001";
    s.datum = DatumZeit::aus(QDate(2024, 3, 5), QTime(14, 7, 9));
    s.email = "anna@kunde.at";
    s.betreff = "Rechnung RE1001";
    s.anlagen = "C:\\daten\\pdf\\Rechnung_RE1001.pdf\r\n\r\n";
    s.inhalt = "<p>Guten Tag,</p><p>anbei <b>die</b> Rechnung.</p>";
    // The date is written with dots and spaces, trailing line breaks in the attachments are
    // dropped, HTML paragraphs become lines, and each mail ends with a blank line, 102 asterisks
    // and another blank line.
    EXPECT_EQ(EmaillogText({s}), QString::fromUtf16(u"Datum: 05. 03. 2024. 14:07:09\n"
                                                    u"Zavevozsnummer: RE1001\nKundennummer: 10001\n"
                                                    u"Emfänger: anna@kunde.at\nBetreff: Rechnung RE1001\n"
                                                    u"Anlage(n): C:\\daten\\pdf\\Rechnung_RE1001.pdf\n\n"
                                                    u"Guten Tag,\nanbei die Rechnung.\n\n") +
                                     QString(102, u'*') + "\n\n");
    s.cc = "cc@kunde.at";
    s.bcc = "archiv@firma.at";
    s.anlagen = "a.pdf\r\nb.pdf\r\n";
    s.ReserveInt = 1;
    const QString t = EmaillogText({s});
    // CC and BCC lines go between the recipient and the subject, only when they are set.
    EXPECT_TRUE(t.contains("\nCC: cc@kunde.at\nBCC: archiv@firma.at\nBetreff: "));
    // A ReserveInt of 1 adds the failed-delivery line before the attachments, and several
    // attachment lines are joined with spaces.
    EXPECT_TRUE(t.contains("Versand: fehlgeschlagen, nicht gesendet\nAnlage(n): a.pdf b.pdf\n\n"));
    s.anlagen = "\r\n\r\n";
    s.cc.clear();
    // Attachments made only of line breaks give no attachment line at all.
    EXPECT_FALSE(EmaillogText({s}).contains("Anlage(n)"));
    EXPECT_FALSE(EmaillogText({s}).contains("\nCC: "));

    // 51 matching mails of one customer, one of them with a blind copy only.
    for (int i = 1; i <= 51; ++i) {
        beleg().auftragsnummer = QStringLiteral("RE%1").arg(2000 + i);
        // The outgoing mail is reset on each pass, so the blind copy belongs to mail 7 only; the
        // customer number comes from the fixture's document.
        z.AusgehendeEmail = {};
        z.AusgehendeEmail.email = "anna@kunde.at";
        // The subject holds "%" and "_" for the literal-search checks below.
        z.AusgehendeEmail.betreff = QStringLiteral("Rechnung %1 50%_Rabatt").arg(i);
        if (i == 7) z.AusgehendeEmail.bcc = "nur-blind@firma.at";
        SchreibeEmailLog();
    }
    // The third argument is a row limit; with 51 rows and a limit of 51, every row comes back.
    EXPECT_EQ(SucheEmailLog(Emaillogsuche::Kundennummer, "10001", 51).zeilen.size(), 51u);
    // Without a limit at most 50 rows come back, and mehr reports that more rows matched.
    const Emaillogtreffer t50 = SucheEmailLog(Emaillogsuche::Kundennummer, "10001");
    EXPECT_EQ(t50.zeilen.size(), 50u);
    EXPECT_TRUE(t50.mehr);
    EXPECT_EQ(t50.zeilen.front().auftragsnummer, "RE2051") << "the newest first";
    EXPECT_EQ(t50.zeilen.back().auftragsnummer, "RE2002") << "the oldest is the one left out";
    // A limit of 60 leaves room for all 51 rows, so mehr is false.
    EXPECT_FALSE(SucheEmailLog(Emaillogsuche::Kundennummer, "10001", 60).mehr);
    // The full-text search also looks at the blind copy, without regard to case.
    const Emaillogtreffer blind = SucheEmailLog(Emaillogsuche::Volltext, "NUR-BLIND");
    ASSERT_EQ(blind.zeilen.size(), 1u);
    EXPECT_EQ(blind.zeilen[0].auftragsnummer, "RE2007");
    // The document-number search ignores case as well.
    EXPECT_EQ(SucheEmailLog(Emaillogsuche::Zavevozsnummer, "re2010").zeilen.size(), 1u);
    // Wildcards and quotes are searched literally.
    EXPECT_EQ(SucheEmailLog(Emaillogsuche::Volltext, "50%_R", 60).zeilen.size(), 51u);
    // "5_%R" would match "50%_R" as a LIKE pattern, yet nothing is found, which shows "%" and "_"
    // are plain characters here.
    EXPECT_TRUE(SucheEmailLog(Emaillogsuche::Volltext, "5_%R").zeilen.empty());
    // The quoted text is taken as a document number to look for, so the OR clause matches nothing.
    EXPECT_TRUE(SucheEmailLog(Emaillogsuche::Zavevozsnummer, "x' OR '1'='1").zeilen.empty());
}

// The full-text search looks through the text a mail shows, as the log window shows it: "Müller & Söhne"
// and "Preis < 5" are found in mail bodies written as rich text, the markup ("font-family") is not; a body
// of plain text is searched as it is.
TEST_F(Emaillog, VolltextSuchtImGezeigtenText) {
    // Turns plain text into the rich-text HTML Qt writes, with "&" and "<" escaped and style
    // properties such as font-family and white-space in the markup.
    const auto reich = [](const QString& text) {
        QTextDocument d;
        d.setPlainText(text);
        return d.toHtml();
    };
    // RE4 is stored as plain text, so its "font-family", "<" and "&" are part of the text it
    // shows.
    const std::pair<const char*, QString> mails[] = {
        {"RE1", reich(QStringLiteral("Guten Tag,\nanbei die Lieferung an Müller & Söhne."))},
        {"RE2", reich(QStringLiteral("Preis < 5 € je Stück, Rabatt 10 %"))},
        {"RE3", reich(QStringLiteral("Grüße  aus Graz"))},
        {"RE4", QStringLiteral("Reiner Text: font-family als Wort, 3 < 4 & 5 > 2")},
    };
    for (const auto& [nummer, inhalt] : mails) {
        EmailLogSatz s;
        s.auftragsnummer = QString::fromLatin1(nummer);
        s.betreff = QStringLiteral("Rechnung");
        s.inhalt = inhalt;
        SchreibeEmailLog(s);
    }
    // The found numbers are sorted and joined with spaces, so the order of rows does not matter
    // and no hit gives an empty string.
    const auto gefunden = [](const char* text) {
        QStringList r;
        for (const EmailLogSatz& s : SucheEmailLog(Emaillogsuche::Volltext, QString::fromUtf8(text)).zeilen)
            r << s.auftragsnummer;
        r.sort();
        return r.join(u' ');
    };
    EXPECT_EQ(gefunden("Müller & Söhne"), "RE1");
    // Case is ignored for umlauts too.
    EXPECT_EQ(gefunden("MÜLLER & söhne"), "RE1");
    EXPECT_EQ(gefunden("Preis < 5 €"), "RE2");
    // The double space in RE3's body is matched as written.
    EXPECT_EQ(gefunden("Grüße  aus"), "RE3");
    EXPECT_EQ(gefunden("font-family"), "RE4") << "only the plain body holds it as text";
    EXPECT_EQ(gefunden("3 < 4 & 5"), "RE4");
    // The escaped form stored in RE1's HTML is not found, because the search looks at the shown
    // text.
    EXPECT_EQ(gefunden("&amp;"), "");
    EXPECT_EQ(gefunden("white-space"), "");
}

// A log row another program wrote without a date shows none, never the zero date.
// The newest mails first by their day, whoever wrote the date; the limit leaves out the oldest.
TEST_F(Emaillog, NeuesteZuerstNachDemTagJederSchreibweise) {
    EXPECT_TRUE(SucheEmailLog(Emaillogsuche::Volltext, "x").zeilen.empty());  // makes the file
    // Rows go in directly with four date spellings: ISO with T, German with time, ISO again, and a
    // short German date.
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei("Zavevoz_EmailLog.mdb"), Datenbankschluessel(Dateien::EmailLog),
        "INSERT INTO Email (kundennummer, auftragsnummer, datum, email, betreff, inhalt) VALUES "
        "('10001', 'RE1', '2024-03-04T10:00:00', 'a@b.at', 'Rechnung', 'x'), "
        "('10001', 'RE2', '06.03.2024 08:00:00', 'a@b.at', 'Rechnung', 'x'), "
        "('10001', 'RE3', '2024-03-05T09:00:00', 'a@b.at', 'Rechnung', 'x'), "
        "('10001', 'RE4', '7.3.24', 'a@b.at', 'Rechnung', 'x');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    const Emaillogtreffer t = SucheEmailLog(Emaillogsuche::Volltext, "Rechnung", 3);
    QStringList nummern;
    for (const EmailLogSatz& s : t.zeilen) nummern << s.auftragsnummer;
    // By day the order is 7, 6, 5 and 4 March, so with a limit of 3 RE1 is the row left out.
    EXPECT_EQ(nummern, (QStringList{"RE4", "RE2", "RE3"}));
    EXPECT_TRUE(t.mehr);
}

TEST_F(Emaillog, ZeileOhneDatum) {
    EXPECT_TRUE(SucheEmailLog(Emaillogsuche::Volltext, "x").zeilen.empty());  // makes the file
    const Schalenergebnis e = FuehreSqlcipherAus(
        datei("Zavevoz_EmailLog.mdb"), Datenbankschluessel(Dateien::EmailLog),
        "INSERT INTO Email (kundennummer, auftragsnummer, datum, email, betreff, inhalt) VALUES "
        "('10001', 'RE7', NULL, 'a@b.at', 'Rechnung RE7', 'x');");
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    const Emaillogtreffer t = SucheEmailLog(Emaillogsuche::Volltext, "RE7");
    ASSERT_EQ(t.zeilen.size(), 1u);
    const QString text = EmaillogText(t.zeilen);
    // A NULL date leaves the Datum line empty.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datum: \nZavevozsnummer: RE7\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1899")));
}
