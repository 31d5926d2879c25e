/*
 * Searches the e-mail log database for recorded mails and shows them in a modal dialog as text
 * that can be copied. SucheEmailLog builds a row filter for one of three search kinds, reads at
 * most the requested number of rows with the newest first, and flags whether more rows match.
 * EmaillogText turns those rows into one text block. On opening, the dialog fills its three search
 * boxes from the shared program state and runs a search for the first non-empty one. A new search
 * starts when Enter is pressed in a box holding at least three characters, or when a customer is
 * picked through the chooser. Zeige refuses a second opening while the instance is shown, and
 * deletes the instance after it closes.
 */
#include "output/zavevoz_emaillogfile.h"

#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dateiwege.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/symbole.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// Static instance pointer; istOffen reads it to detect a nested opening.
Zavevoz_Emaillogfile*& emaillogFenster() {
    static Zavevoz_Emaillogfile* fenster = nullptr;
    return fenster;
}

// The CRLF pair is replaced first so it becomes one space instead of two: "a.pdf\r\nb.pdf" gives
// "a.pdf b.pdf", and the result is then trimmed.
QString ohneUmbrueche(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return text.trimmed();
}

QString alsText(const QString& inhalt) {
    return htmltext::Gezeigt(inhalt);
}

}  // namespace

Emaillogtreffer SucheEmailLog(Emaillogsuche art, const QString& text, int hoechstens) {
    // Zero or a negative count falls back to the list limit.
    if (hoechstens <= 0) hoechstens = listengrenze::Emaillog.zeilen;
    Zeilenfilter f(Dateien::EmailLog, u"Email");
    switch (art) {
        case Emaillogsuche::Zavevozsnummer:
            f.gleich(u"auftragsnummer", text);
            break;
        case Emaillogsuche::Kundennummer:
            f.gleich(u"kundennummer", text);
            break;
        case Emaillogsuche::Volltext:
            // Free text is searched in the subject, body, recipient, copy and blind-copy columns.
            f.enthaelt({u"betreff", u"inhalt", u"email", u"cc", u"bcc"}, text);
            break;
    }
    // The newest mails first: a cut list leaves out the oldest.
    f.sortiere(u"datum", true).sortiereNachEingang(true);
    // One row beyond the limit is fetched only to tell whether more rows match: with hoechstens
    // 50, up to 51 rows come back.
    f.begrenze(hoechstens + 1);
    datenbank::Verbindung v = OeffneOderErstelleDatenbank(Dateien::EmailLog);
    datenbank::Abfrage a = v.bereite(f.selectSql());
    f.binde(a);
    // The reader is set up once on the prepared query and reused for every row.
    const satzzugriff::Satzleser<EmailLogSatz> leser(a);
    Emaillogtreffer t;
    while (a.schritt()) {
        // The extra row is never kept: with 50 rows stored, the 51st step sets mehr and stops the
        // loop.
        if (int(t.zeilen.size()) == hoechstens) {
            t.mehr = true;
            break;
        }
        EmailLogSatz s;
        leser.lies(a, s);
        t.zeilen.push_back(std::move(s));
    }
    return t;
}

QString EmaillogText(const std::vector<EmailLogSatz>& zeilen) {
    QString t;
    // Separator of 102 asterisks that closes each mail's block.
    const QString sterne(102, u'*');
    for (const EmailLogSatz& s : zeilen) {
        // A row without a date (written by another program) shows none, never the zero date.
        t += QStringLiteral("Datum: ") +
             (s.datum.istNull() ? QString()
                                : s.datum.alsQDateTime().toString(QStringLiteral("dd. MM. yyyy. HH:mm:ss"))) +
             u'\n';
        t += QStringLiteral("Zavevozsnummer: ") + s.auftragsnummer + u'\n';
        t += QStringLiteral("Kundennummer: ") + s.kundennummer + u'\n';
        t += QString::fromUtf16(u"Emfänger: ") + s.email + u'\n';
        // Copy and blind-copy lines appear only when filled; the recipient and subject lines
        // always appear.
        if (!s.cc.isEmpty()) t += QStringLiteral("CC: ") + s.cc + u'\n';
        if (!s.bcc.isEmpty()) t += QStringLiteral("BCC: ") + s.bcc + u'\n';
        t += QStringLiteral("Betreff: ") + s.betreff + u'\n';
        // As this code reads ReserveInt, 2 means the sending is uncertain, any other non-zero
        // value means it failed, and 0 adds no line.
        if (s.ReserveInt == 2)
            t += QStringLiteral(
                "Versand: ungewiss, möglicherweise angekommen (die Bestätigung des Servers fehlt)\n");
        else if (s.ReserveInt != 0)
            t += QStringLiteral("Versand: fehlgeschlagen, nicht gesendet\n");
        const QString anlagen = ohneUmbrueche(s.anlagen);
        // The attachments, flattened to one line, are followed by a blank line; when there are
        // none, the line is left out.
        if (!anlagen.isEmpty()) t += QStringLiteral("Anlage(n): ") + anlagen + QStringLiteral("\n\n");
        // The body passes through htmltext::Gezeigt, then comes a blank line, the separator and
        // another blank line.
        t += alsText(s.inhalt) + QStringLiteral("\n\n") + sterne + QStringLiteral("\n\n");
    }
    return t;
}

Zavevoz_Emaillogfile* Zavevoz_Emaillogfile::instanz() {
    if (!emaillogFenster()) emaillogFenster() = new Zavevoz_Emaillogfile();
    return emaillogFenster();
}

void Zavevoz_Emaillogfile::entlade() {
    delete emaillogFenster();
    emaillogFenster() = nullptr;
}

void Zavevoz_Emaillogfile::Zeige() {
    // A nested call while the dialog is shown only shows a message; the open instance is neither
    // run again nor deleted.
    if (istOffen()) return dialoge::meldeFensterOffen(QStringLiteral("Email Logfile"));
    instanz()->exec();
    entlade();
}

bool Zavevoz_Emaillogfile::istOffen() {
    // True only while the instance exists and is visible; after entlade the pointer is null, so
    // this returns false.
    return emaillogFenster() && emaillogFenster()->isVisible();
}

Zavevoz_Emaillogfile::Zavevoz_Emaillogfile(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Emaillogfile"));
    setWindowTitle(QStringLiteral("Email Logfile (Suche im Postausgang)"));
    setModal(true);

    auto* ueberschrift = new QLabel(QStringLiteral("Email Logfile (Suche im Postausgang)"), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont f = ueberschrift->font();
    f.setPointSizeF(f.pointSizeF() + 4);
    f.setBold(true);
    ueberschrift->setFont(f);

    auto feld = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Each box sends its events to this dialog, and eventFilter uses that to catch a double
        // click on the customer box.
        e->installEventFilter(this);
        return e;
    };
    text49_ = feld("Text49");
    text1_ = feld("Text1");
    text2_ = feld("Text2");
    // Enter pressed in a box searches; the Enter that closed "Zu viele Treffer" does not search again.
    const std::pair<QLineEdit*, Emaillogsuche> suchen[] = {{text49_, Emaillogsuche::Zavevozsnummer},
                                                           {text1_, Emaillogsuche::Kundennummer},
                                                           {text2_, Emaillogsuche::Volltext}};
    for (const auto& [e, art] : suchen)
        BeiTaste(e, eingaberegel::Enter, [this, e, art](int) {
            // With fewer than three characters Enter does nothing, so a very short text never
            // starts a search.
            if (e->text().size() >= 3) Suche_EmailLogfile(art, e->text());
        });
    command7_ = new QToolButton(this);
    command7_->setObjectName(QStringLiteral("Command7"));
    command7_->setIcon(KnopfSymbol(Knopfbild::Kunden));
    command7_->setToolTip(QStringLiteral("Kunden auswählen"));
    command7_->setAccessibleName(QStringLiteral("Kunden auswählen"));
    // Both this button and a double click on the customer number box open the customer chooser.
    connect(command7_, &QToolButton::clicked, this, [this] { waehleKunde(); });

    auto* suche = new QGridLayout;
    auto beschriftet = [&](int spalte, const QString& text, QLineEdit* e) {
        auto* l = new QLabel(text, this);
        l->setBuddy(e);
        suche->addWidget(l, 0, spalte);
    };
    beschriftet(0, QStringLiteral("Zavevozsnummer"), text49_);
    beschriftet(1, QStringLiteral("Kundennummer"), text1_);
    beschriftet(2, QStringLiteral("Volltextsuche"), text2_);
    suche->addWidget(text49_, 1, 0);
    auto* kunde = new QHBoxLayout;
    kunde->setSpacing(2);
    kunde->addWidget(text1_, 1);
    kunde->addWidget(command7_);
    suche->addLayout(kunde, 1, 1);
    suche->addWidget(text2_, 1, 2);
    suche->setColumnStretch(0, 2);
    suche->setColumnStretch(1, 2);
    suche->setColumnStretch(2, 3);

    richTextBox1_ = new QPlainTextEdit(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setReadOnly(true);
    // Read-only but selectable, so the result can be copied with the keyboard or the mouse.
    richTextBox1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    richTextBox1_->setAccessibleName(QStringLiteral("Gefundene Emails"));

    auto* hinweis = new QLabel(
        QStringLiteral("Verwenden Sie die Kopierfunktionen (CTRL-C und CTRL-V) um Informationen in andere "
                       "Anwendungen zu kopieren."),
        this);
    hinweis->setObjectName(QStringLiteral("Label4"));
    hinweis->setWordWrap(true);
    command1_ = new QPushButton(QStringLiteral("&Schließen"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, [this] { accept(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(hinweis, 1);
    unten->addWidget(command1_);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(ueberschrift);
    aussen->addLayout(suche);
    aussen->addWidget(richTextBox1_, 1);
    aussen->addLayout(unten);
    setMinimumSize(640, 420);
    resize(860, 620);
}

int Zavevoz_Emaillogfile::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Emaillogfile::Form_Load() {
    const auto& z = zustand();
    text49_->setText(z.EmaillogZavevozsnummer);
    text1_->setText(z.EmaillogKundennummer);
    text2_->setText(z.EmaillogSuchtext);
    // Only the first filled value, in this order, is searched; unlike with Enter, no minimum
    // length applies here.
    if (!z.EmaillogZavevozsnummer.isEmpty())
        Suche_EmailLogfile(Emaillogsuche::Zavevozsnummer, z.EmaillogZavevozsnummer);
    else if (!z.EmaillogKundennummer.isEmpty())
        Suche_EmailLogfile(Emaillogsuche::Kundennummer, z.EmaillogKundennummer);
    else if (!z.EmaillogSuchtext.isEmpty())
        Suche_EmailLogfile(Emaillogsuche::Volltext, z.EmaillogSuchtext);
}

QString Zavevoz_Emaillogfile::ergebnis() const {
    // The text the result box shows: the found mails, the no-result message, or the earlier text
    // if the last search failed.
    return richTextBox1_->toPlainText();
}

void Zavevoz_Emaillogfile::Suche_EmailLogfile(Emaillogsuche art, const QString& text) {
    Emaillogtreffer t;
    try {
        t = SucheEmailLog(art, text);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    if (t.zeilen.empty()) {
        richTextBox1_->setPlainText(QStringLiteral("Keine Emails anhand Ihrer Suchparameter gefunden."));
        return;
    }
    richTextBox1_->setPlainText(EmaillogText(t.zeilen));
    // The cursor goes to the start so the newest mail, which comes first, is in view.
    richTextBox1_->moveCursor(QTextCursor::Start);
    // The count in the message is the default limit, the same one SucheEmailLog used, because no
    // count is passed to it.
    if (t.mehr)
        dialoge::meldung(
            QStringLiteral("Es wurden über %1 passende Emails gefunden - gezeigt werden die %1 neuesten. "
                           "Grenzen Sie Ihre Suche mit längeren Suchparametern ein!")
                .arg(listengrenze::Emaillog.zeilen),
            dialoge::Knoepfe::OK, dialoge::Symbol::Information, QStringLiteral("Zu viele Treffer"));
}

void Zavevoz_Emaillogfile::waehleKunde() {
    auto& z = zustand();
    // The caller's selected customer (the customer editor's own) stays as it was.
    const QString vorher = z.GewaehlteKundennummer;
    // Cleared before the chooser opens, so an empty value afterwards means nothing was picked; the
    // caller's value is restored in both cases.
    z.GewaehlteKundennummer.clear();
    // OeffneKundenauswahl returns a callable that is invoked at once; the pick is then read from
    // GewaehlteKundennummer.
    OeffneKundenauswahl()();
    const QString gewaehlt = z.GewaehlteKundennummer;
    z.GewaehlteKundennummer = vorher;
    if (gewaehlt.isEmpty()) return;
    text1_->setText(gewaehlt);
    // The picked number is always shown in the box, but it is searched only with at least three
    // characters, as with Enter.
    if (gewaehlt.size() >= 3) Suche_EmailLogfile(Emaillogsuche::Kundennummer, gewaehlt);
}

bool Zavevoz_Emaillogfile::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonDblClick && objekt == text1_) {
        waehleKunde();
        // Returning true consumes the double click, so the box does not also handle it.
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}
