#include "register/zavevoz_kasse.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/dateinamen.h"
#include "core/einstellungsspeicher.h"
#include "core/fenster.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "platform/dateileser.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/textschnitt.h"
#include "register/geldlade.h"
#include "register/kassenspeicherung.h"

namespace kasseui {

// Pixels: with its frame, a title bar and a task bar the window fits a screen of 1024 × 768.
constexpr int Breite = 1000, Hoehe = 680;
// The largest size of the keys' captions (points); all keys of a page share one size.
constexpr double Tastenpunkte = 10;
const QString CrLf = QStringLiteral("\r\n");

// Key backgrounds: key editing, an assigned key, an empty key (the system's button colour).
const QColor Bearbeitungsfarbe(255, 128, 128);
const QColor Weiss(255, 255, 255);

Zavevoz_Kasse*& gemeinsam() {
    static Zavevoz_Kasse* fenster = nullptr;
    return fenster;
}

QRect lage(const QRect& twips) {
    return QRect(TwipsZuPixel(twips.left()), TwipsZuPixel(twips.top()), TwipsZuPixel(twips.width()),
                 TwipsZuPixel(twips.height()));
}

QFont schrift(const QFont& basis, double punkte, bool fett = false) {
    QFont f = basis;
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// A push button for a finger: its caption wraps onto further lines, "&" marks the access key.
class Kassenknopf : public QPushButton {
  public:
    Kassenknopf(const QString& text, const char* name, QWidget* eltern) : QPushButton(text, eltern) {
        setObjectName(QString::fromLatin1(name));
        setAutoDefault(false);
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString text = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                   text);
    }
};

// The line list has the room of a narrow column beside the keys, so each sale line takes two text lines:
// above the article's name across the whole row (beside the scroll bar a name of 31 letters shows whole);
// below the article number, reaching up to the quantity, then quantity, unit price and total under their
// captions. Quantities down to -999 and amounts up to 99.999,99 always fit their columns. Where a row's
// number is wider than its room (amounts in the millions widen their columns), the row's quantity moves
// right into the free part of the unit price's column, so that the number shows whole.
namespace zeile {
constexpr int Rand = 5;  // pixels beside a text
constexpr int Oben = 3, Unten = 3;
enum Spalte { Id = 0, Nummer = 1, Name = 2, Menge = 3, Einzel = 4, Gesamt = 5 };
QRect oben(const QRect& zeile, const QFontMetrics& fm) {
    return QRect(zeile.left() + Rand, zeile.top() + Oben, zeile.width() - 2 * Rand, fm.height());
}
QRect unten(const QRect& zeile, const QFontMetrics& fm) {
    return oben(zeile, fm).translated(0, fm.lineSpacing());
}
QColor schriftfarbe(const QPalette& palette, bool gewaehlt, bool aktiv) {
    const QPalette::ColorGroup gruppe = aktiv ? QPalette::Active : QPalette::Inactive;
    return palette.color(gruppe, gewaehlt ? QPalette::HighlightedText : QPalette::Text);
}
}  // namespace zeile

// The cells: their background, and the lower line's texts (the row writes the upper line).
class Zeilendarstellung : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics fm(option.font);
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     std::max(32, zeile::Oben + fm.lineSpacing() + fm.height() + zeile::Unten));
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        // The quantity is written by the row, which places it after the article number.
        if (index.column() <= zeile::Menge || text.isEmpty()) return;
        const QFontMetrics fm(opt.font);
        const QRect r = zeile::unten(opt.rect, fm);
        p->save();
        p->setFont(opt.font);
        p->setPen(zeile::schriftfarbe(opt.palette, opt.state.testFlag(QStyle::State_Selected),
                                      opt.state.testFlag(QStyle::State_Active)));
        p->drawText(r, int(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                    fm.elidedText(text, Qt::ElideRight, r.width()));
        p->restore();
    }
};

class Kassenliste : public Listenfeld {
  public:
    explicit Kassenliste(QWidget* eltern) : Listenfeld(eltern) {
        setItemDelegate(new Zeilendarstellung(this));
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void setzeZeilen(std::shared_ptr<const Listeninhalt> inhalt) {
        setzeInhalt(std::move(inhalt));
        passeSpalten();
    }
    // The rows in the list font, the captions a point smaller.
    void setzeSchriften(const QString& name, int punkte) {
        setzeSchrift(name, punkte);
        QFont kopf = font();
        kopf.setPointSizeF(std::max(9.0, kopf.pointSizeF() - 1));
        header()->setFont(kopf);
        passeSpalten();
    }

  protected:
    void resizeEvent(QResizeEvent* ereignis) override {
        Listenfeld::resizeEvent(ereignis);
        passeSpalten();
    }
    void drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Listenfeld::drawRow(p, option, index);
        if (header()->count() <= zeile::Gesamt) return;
        const QString name = index.siblingAtColumn(zeile::Name).data().toString();
        const int links = columnViewportPosition(zeile::Nummer);
        const int rechts = columnViewportPosition(zeile::Gesamt) + columnWidth(zeile::Gesamt);
        const QFontMetrics fm(font());
        const QRect n =
            zeile::oben(QRect(links, option.rect.top(), rechts - links, option.rect.height()), fm);
        const Unterzeile u = unterzeile(index, option.rect);
        p->save();
        p->setFont(font());
        p->setPen(zeile::schriftfarbe(palette(), selectionModel()->isRowSelected(index.row(), index.parent()),
                                      isActiveWindow()));
        p->drawText(n, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(name, Qt::ElideRight, n.width()));
        if (u.nummer.width() > 0) p->drawText(u.nummer, Qt::AlignLeft | Qt::AlignVCenter, u.gezeigteNummer);
        p->drawText(u.menge, Qt::AlignRight | Qt::AlignVCenter,
                    index.siblingAtColumn(zeile::Menge).data().toString());
        p->restore();
    }

  public:
    // The article number of a row as the row shows it ("…" where it is cut).
    QString gezeigteNummer(int r) const {
        const QModelIndex i = model()->index(r, zeile::Nummer);
        return header()->count() > zeile::Gesamt && i.isValid() ? unterzeile(i, visualRect(i)).gezeigteNummer
                                                                : QString();
    }

  private:
    // The lower line of a row: the number from the row's left, reaching into the quantity's column up to its
    // (right-aligned) text; a wider number moves the quantity right, at most up to the unit price's text.
    struct Unterzeile {
        QRect nummer, menge;
        QString gezeigteNummer;
    };
    Unterzeile unterzeile(const QModelIndex& index, const QRect& reihe) const {
        const QFontMetrics fm(font());
        const QString nummer = index.siblingAtColumn(zeile::Nummer).data().toString();
        const QString menge = index.siblingAtColumn(zeile::Menge).data().toString();
        const QString einzel = index.siblingAtColumn(zeile::Einzel).data().toString();
        const int links = columnViewportPosition(zeile::Nummer);
        const int mengenbreite = menge.isEmpty() ? 0 : fm.horizontalAdvance(menge) + zeile::Rand;
        const int spaltenende =
            columnViewportPosition(zeile::Menge) + columnWidth(zeile::Menge) - zeile::Rand;
        const int einzelAnfang = columnViewportPosition(zeile::Einzel) + columnWidth(zeile::Einzel) -
                                 zeile::Rand -
                                 (einzel.isEmpty() ? 0 : fm.horizontalAdvance(einzel) + zeile::Rand);
        const int noetig = links + 2 * zeile::Rand + fm.horizontalAdvance(nummer) + 1 + mengenbreite;
        const int mengenende = std::clamp(noetig, spaltenende, std::max(einzelAnfang, spaltenende));
        Unterzeile u;
        u.nummer =
            zeile::unten(QRect(links, reihe.top(), mengenende - mengenbreite - links, reihe.height()), fm);
        u.menge =
            zeile::unten(QRect(links, reihe.top(), mengenende - links + zeile::Rand, reihe.height()), fm);
        u.gezeigteNummer = fm.elidedText(nummer, Qt::ElideRight, std::max(0, u.nummer.width()));
        return u;
    }
    // Quantity, unit price and total as wide as their widest text (at least -999 and 99.999,99), the number
    // as wide as the widest number while the name's column keeps its caption; the name the rest.
    void passeSpalten() {
        const Listeninhalt* i = inhalt();
        if (!i || i->spalten().size() <= std::size_t(zeile::Gesamt)) return;
        const QFontMetrics fm(font()), kopf(header()->font());
        // The header draws its caption inside its own margins: a caption is never cut ("Ar…").
        const int kopfrand =
            2 * (header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 1) + 2;
        auto beschriftung = [&](int s) {
            return kopf.horizontalAdvance(i->spalten()[std::size_t(s)].beschriftung) +
                   std::max(2 * zeile::Rand + 2, kopfrand);
        };
        // A pixel more than the text: its advance is rounded.
        auto breite = [&](int s, const QString& muster) {
            int b = std::max(beschriftung(s), fm.horizontalAdvance(muster) + 2 * zeile::Rand + 1);
            for (int r = 0; r < i->zeilen(); ++r)
                b = std::max(b, fm.horizontalAdvance(i->zelle(r, s).text) + 2 * zeile::Rand + 1);
            return b;
        };
        const int menge = breite(zeile::Menge, QStringLiteral("-999"));
        const int einzel = breite(zeile::Einzel, QStringLiteral("99.999,99"));
        const int gesamt = breite(zeile::Gesamt, QStringLiteral("99.999,99"));
        const int frei = std::max(0, viewport()->width() - menge - einzel - gesamt);
        const int nummer =
            std::max(std::min(beschriftung(zeile::Nummer), frei),
                     std::min(breite(zeile::Nummer, QString()), frei - beschriftung(zeile::Name)));
        // The name is drawn across the row's upper line: where its column cannot hold its caption beside the
        // number, the column is left out (no caption cut to "Ar…") and the number takes its room.
        const bool namensspalte = frei - nummer >= beschriftung(zeile::Name);
        const int breiten[] = {
            0, namensspalte ? nummer : frei, namensspalte ? frei - nummer : 0, menge, einzel, gesamt};
        header()->setSectionHidden(zeile::Name, !namensspalte);
        for (int s = zeile::Nummer; s <= zeile::Gesamt; ++s)
            if (breiten[s] > 0) header()->resizeSection(s, breiten[s]);
    }
};

// The customer's address beside the customer box: each line cut with "…" where it is wider than the room
// (the whole address is the label's text and its tool tip).
class Anschriftanzeige : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    bool event(QEvent* ereignis) override {
        if (ereignis->type() == QEvent::ToolTip) {
            const auto* hilfe = static_cast<QHelpEvent*>(ereignis);
            QToolTip::showText(hilfe->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(ereignis);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QFontMetrics fm(font());
        int y = contentsRect().top() + std::max(0, (contentsRect().height() - 3 * fm.lineSpacing()) / 2);
        for (const QString& z : text().split(u'\n')) {
            p.drawText(QRect(contentsRect().left(), y, contentsRect().width(), fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(z, Qt::ElideRight, contentsRect().width()));
            y += fm.lineSpacing();
        }
    }
};

// A sum display: the amount right-aligned, bold, in the largest size up to its own in which it shows whole; a
// caption in small type above it when given.
class Summenanzeige : public QLineEdit {
  public:
    Summenanzeige(const char* name, double punkte, const QString& ueberschrift, QWidget* eltern)
        : QLineEdit(QStringLiteral("0,00"), eltern), punkte_(punkte) {
        setObjectName(QString::fromLatin1(name));
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFont(schrift(font(), punkte, true));
        if (!ueberschrift.isEmpty()) {
            auto* kopf = new QLabel(ueberschrift, this);
            kopf->setFont(schrift(eltern->font(), 9));
            kopf->setBuddy(this);
            kopf->adjustSize();
            kopf->move(6, 3);
            kopf->setAttribute(Qt::WA_TransparentForMouseEvents);
            setTextMargins(0, kopf->height(), 0, 0);
            setAccessibleName(ueberschrift);
        }
        connect(this, &QLineEdit::textChanged, this, [this] { passe(); });
    }
    // The width the amount has at the full size.
    int breiteFuer(const QString& betrag) const {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const QRect innen = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
        return QFontMetrics(schrift(font(), punkte_, true)).horizontalAdvance(betrag) + width() -
               innen.width() + textMargins().left() + textMargins().right() + 2 * Innenrand + 2;
    }

  protected:
    void resizeEvent(QResizeEvent* ereignis) override {
        QLineEdit::resizeEvent(ereignis);
        passe();
    }

  private:
    static constexpr int Innenrand = 2;  // what a line edit keeps free beside its text
    void passe() {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const int platz = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).width() -
                          textMargins().left() - textMargins().right() - 2 * Innenrand - 1;
        QFont f = font();
        for (double p = punkte_; p >= 6; p -= 0.5) {
            f.setPointSizeF(p);
            if (QFontMetrics(f).horizontalAdvance(text()) <= platz) break;
        }
        if (f.pointSizeF() != font().pointSizeF()) setFont(f);
    }
    double punkte_;
};

// The caption of a key in the room given, in the font given: wrapped at words (a long word after its hyphens,
// and one still wider than the key between two letters, the line ending in a hyphen and at least three
// letters going on), on as many lines as the room holds, three at most; what does not fit then ends in "…".
struct Tastentext {
    QFont schrift;
    QString text;
    bool ganz = false;      // every letter shows, nothing ends in "…"
    bool getrennt = false;  // a word is broken between two letters
};
// Whether a German word may be broken before its letter at `stelle`: a syllable begins there with one
// consonant (or "ch", "ck", "ph", "sch", "th" whole) before a vowel, after a vowel earlier in the word.
bool silbengrenze(const QString& wort, qsizetype stelle) {
    static const QString vokale = QStringLiteral("aeiouyäöüAEIOUYÄÖÜ");
    auto vokal = [&](qsizetype i) { return i >= 0 && i < wort.size() && vokale.contains(wort[i]); };
    auto konsonant = [&](qsizetype i) {
        return i >= 0 && i < wort.size() && wort[i].isLetter() && !vokal(i);
    };
    if (stelle <= 0 || stelle >= wort.size() || !konsonant(stelle) || !wort[stelle - 1].isLetter())
        return false;
    bool vorher = false;
    for (qsizetype i = 0; i < stelle; ++i) vorher = vorher || vokal(i);
    if (!vorher) return false;
    // Letters that sound as one stay together, on either side of the break.
    for (const QString& einheit : {QStringLiteral("sch"), QStringLiteral("ch"), QStringLiteral("ck"),
                                   QStringLiteral("ph"), QStringLiteral("th")})
        for (qsizetype a = std::max<qsizetype>(0, stelle - einheit.size() + 1); a < stelle; ++a)
            if (wort.mid(a, einheit.size()).compare(einheit, Qt::CaseInsensitive) == 0) return false;
    qsizetype anlaut = 1;
    for (const QString& einheit :
         {QStringLiteral("sch"), QStringLiteral("ch"), QStringLiteral("ph"), QStringLiteral("th")})
        if (wort.mid(stelle, einheit.size()).compare(einheit, Qt::CaseInsensitive) == 0) {
            anlaut = einheit.size();
            break;
        }
    return vokal(stelle + anlaut);
}

Tastentext tastentext(const QFont& schrift, const QString& text, int breite, int hoehe) {
    const QFontMetrics fm(schrift);
    Tastentext t{schrift, {}, true, false};
    QStringList zeilen;
    std::vector<bool> fortsetzung;  // per line: it goes on with the word of the line before
    std::vector<bool> trennstrich;  // per line: it ends in a hyphen of its own, put where a word is broken
    QString zeile;
    bool imWort = false;
    bool getrenntesEnde = false;
    // The layout's own measure decides: a letter the advance puts at the edge may still be cut.
    auto passt = [&](const QString& z) { return fm.elidedText(z, Qt::ElideRight, breite) == z; };
    auto neueZeile = [&] {
        if (zeile.isEmpty()) return;
        zeilen << std::exchange(zeile, QString());
        fortsetzung.push_back(std::exchange(imWort, false));
        trennstrich.push_back(std::exchange(getrenntesEnde, false));
    };
    static const QRegularExpression nachBindestrich(QStringLiteral("(?<=-)"));
    for (const QString& wort : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (passt(zeile.isEmpty() ? wort : zeile + u' ' + wort)) {
            zeile = zeile.isEmpty() ? wort : zeile + u' ' + wort;
            continue;
        }
        neueZeile();
        if (passt(wort)) {
            zeile = wort;
            continue;
        }
        // Wider than a line: broken after its hyphens, a part still too wide between two letters.
        const QStringList teile = wort.split(nachBindestrich, Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < teile.size(); ++k) {
            if (passt(zeile + teile[k])) {
                zeile += teile[k];
                continue;
            }
            neueZeile();
            imWort = k > 0;
            const QString& teil = teile[k];
            for (qsizetype von = 0; von < teil.size();) {
                if (passt(teil.mid(von))) {
                    zeile = teil.mid(von);
                    break;
                }
                // As many letters as fit with the hyphen, at least one, broken before a syllable where one
                // lies within them; at least three go on where it can. A break falls between whole
                // characters (an emoji or an accented letter is never split).
                const auto bis = [&](qsizetype stelle) {
                    return NaechsteZeichengrenze(teil, stelle + 1) - von;
                };
                qsizetype n = bis(von);
                while (von + n < teil.size() && passt(teil.mid(von, bis(von + n)) + u'-')) n = bis(von + n);
                const qsizetype rest = teil.size() - von - n;
                if (rest < 3 && n > 3)
                    n = std::max(Zeichengrenze(teil, von + n - std::min(n - 3, 3 - rest)) - von, bis(von));
                for (qsizetype k = n; k >= 3; --k)
                    if (teil.size() - von - k >= 3 && silbengrenze(teil, von + k)) {
                        n = k;
                        break;
                    }
                zeile = teil.mid(von, n) + u'-';
                getrenntesEnde = true;
                t.getrennt = true;
                neueZeile();
                imWort = true;
                von += n;
            }
        }
    }
    neueZeile();
    const int moeglich = std::clamp(hoehe / fm.lineSpacing(), 1, 3);
    if (zeilen.size() > moeglich) {
        t.ganz = false;
        QString rest = zeilen[moeglich - 1];
        for (qsizetype i = moeglich; i < zeilen.size(); ++i) {
            // A word broken here goes on without the hyphen put at the break.
            if (trennstrich[std::size_t(i - 1)]) rest.chop(1);
            rest += (fortsetzung[std::size_t(i)] ? QString() : QStringLiteral(" ")) + zeilen[i];
        }
        zeilen = zeilen.mid(0, moeglich - 1);
        zeilen << rest;
    }
    for (QString& z : zeilen) {
        const QString gekuerzt = fm.elidedText(z, Qt::ElideRight, breite);
        if (gekuerzt != z) t.ganz = false;
        z = gekuerzt;
    }
    t.text = zeilen.join(u'\n');
    return t;
}

// The picture of a key's article: "web" folder of the data folder, the article's first picture as the
// article editor names it (number + "_1.jpg", the number as a file name).
QPixmap tastenbild(const QString& artikelnummer, QSize hoechstens) {
    const QString name = Artikelbildname(artikelnummer, 1);
    dateileser::Bildleser b(Unterordner(zustand().Datenpfad, QStringLiteral("web")) + u'/' + name);
    if (!b.fehler().isEmpty()) return {};
    QImageReader& leser = b.leser();
    leser.setAutoTransform(true);
    const QSize natuerlich = leser.size();
    if (natuerlich.isValid()) leser.setScaledSize(natuerlich.scaled(hoechstens, Qt::KeepAspectRatio));
    return QPixmap::fromImage(leser.read());
}

void melde(QWidget* eltern, const QString& text, const QString& titel, dialoge::Symbol symbol) {
    dialoge::Meldung m;
    m.text = text;
    m.titel = titel;
    m.symbol = symbol;
    m.eltern = eltern;
    dialoge::aktiv().meldung(m);
}

bool frage(QWidget* eltern, const QString& text, const QString& titel) {
    dialoge::Meldung m;
    m.text = text;
    m.titel = titel;
    m.knoepfe = dialoge::Knoepfe::JaNein;
    m.symbol = dialoge::Symbol::Frage;
    m.eltern = eltern;
    return dialoge::aktiv().meldung(m) == dialoge::Antwort::Ja;
}

void meldeDatenbankfehler(const datenbank::Fehler& f) {
    MeldeDatenbankfehler(f);
}

QString einstellung(const QString& schluessel) {
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

}  // namespace kasseui

// ------------------------------------------------------------------------------------------ Touchtaste

Touchtaste::Touchtaste(QWidget* eltern)
    : QToolButton(eltern), hintergrund_(palette().color(QPalette::Button)) {
    setFocusPolicy(Qt::TabFocus);
    setText(QStringLiteral("Artikel"));
}

void Touchtaste::setzeBild(const QPixmap& bild) {
    bild_ = bild;
    update();
}

void Touchtaste::setzeHintergrund(const QColor& farbe) {
    hintergrund_ = farbe;
    update();
}

// Where picture and caption go in the key.
struct Touchtaste::Aufteilung {
    QPixmap bild;  // scaled for the screen; null: none drawn
    QRect bildfeld, textfeld;
    kasseui::Tastentext text;
};

QFont Touchtaste::beschriftungsschrift() const {
    QFont f = font();
    if (punkte_ > 0) f.setPointSizeF(punkte_);
    return f;
}

void Touchtaste::setzeSchriftgroesse(double punkte) {
    if (punkte == punkte_) return;
    punkte_ = punkte;
    update();
}

bool Touchtaste::zeigtGanz(double punkte, bool ungetrennt) const {
    QFont f = font();
    f.setPointSizeF(punkte);
    const QRect feld = rect().adjusted(4, 3, -4, -3);
    const kasseui::Tastentext t = kasseui::tastentext(f, text(), feld.width(), feld.height());
    return t.ganz && !(ungetrennt && t.getrennt);
}

Touchtaste::Aufteilung Touchtaste::teileAuf() const {
    Aufteilung a;
    a.textfeld = rect().adjusted(4, 3, -4, -3);
    const QFont schrift = beschriftungsschrift();
    a.text = kasseui::tastentext(schrift, text(), a.textfeld.width(), a.textfeld.height());
    if (bild_.isNull()) return a;
    // Beside the caption on a normal key, above it on a large one. The caption comes first: the picture takes
    // a third of the key (half of a large one) or less, so that every word shows, and stays out where even a
    // small one would cut the caption.
    const QRect innen = a.textfeld;
    const bool oben = height() > 2 * width() / 3;
    for (int teil = oben ? 2 : 3; teil <= 6; ++teil) {
        const QSize platz =
            oben ? QSize(innen.width(), innen.height() / teil) : QSize(innen.width() / teil, innen.height());
        const QPixmap b =
            bild_.scaled(platz * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QSize gross = b.size() / devicePixelRatioF();
        if (std::min(gross.width(), gross.height()) < 16) break;
        const QRect ziel(oben ? innen.left() + (innen.width() - gross.width()) / 2 : innen.left(),
                         oben ? innen.top() : innen.top() + (innen.height() - gross.height()) / 2,
                         gross.width(), gross.height());
        QRect rest = innen;
        if (oben)
            rest.setTop(ziel.bottom() + 3);
        else
            rest.setLeft(ziel.right() + 4);
        const kasseui::Tastentext daneben = kasseui::tastentext(schrift, text(), rest.width(), rest.height());
        // A caption that is cut even alone keeps the picture at its first size.
        if (daneben.ganz || !a.text.ganz) {
            a.bild = b;
            a.bildfeld = ziel;
            a.textfeld = rest;
            a.text = daneben;
            break;
        }
    }
    return a;
}

QString Touchtaste::gezeigteBeschriftung() const {
    return teileAuf().text.text;
}

bool Touchtaste::zeigtBild() const {
    return !teileAuf().bild.isNull();
}

void Touchtaste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rahmen = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor flaeche = hintergrund_;
    if (isDown()) flaeche = flaeche.darker(115);
    p.setPen(QPen(hasFocus() ? QColor(36, 69, 110) : QColor(150, 160, 175), hasFocus() ? 2 : 1));
    p.setBrush(flaeche);
    p.drawRoundedRect(rahmen, 5, 5);

    const Aufteilung a = teileAuf();
    if (!a.bild.isNull()) p.drawPixmap(a.bildfeld, a.bild);
    p.setFont(a.text.schrift);
    p.setPen(isEnabled() ? QColor(20, 28, 40) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(a.textfeld, Qt::AlignCenter, a.text.text);
}

// ------------------------------------------------------------------------------------------ the window

Zavevoz_Kasse* Zavevoz_Kasse::instanz() {
    if (!kasseui::gemeinsam()) kasseui::gemeinsam() = new Zavevoz_Kasse();
    return kasseui::gemeinsam();
}

QString Zavevoz_Kasse::gezeigteArtikelnummer(int zeile) const {
    return listView1_->gezeigteNummer(zeile);
}

void Zavevoz_Kasse::entlade() {
    delete kasseui::gemeinsam();
    kasseui::gemeinsam() = nullptr;
}

void Zavevoz_Kasse::ZeigeKasse() {
    if (kasseui::gemeinsam() && kasseui::gemeinsam()->isVisible()) {
        kasseui::melde(kasseui::gemeinsam(), QStringLiteral("Das Kassenmodul ist bereits geöffnet."),
                       QStringLiteral("Schnellbeleg / Kassenmodul"), dialoge::Symbol::Information);
        return;
    }
    instanz()->exec();
    entlade();
}

qint16& Zavevoz_Kasse::TouchSeitenAnfang() {
    static qint16 anfang = 0;
    return anfang;
}

Zavevoz_Kasse::Zavevoz_Kasse(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Zavevoz_Kasse"));
    setWindowTitle(QStringLiteral("Schnellbeleg / Kassenmodul"));
    setModal(true);
    setFixedSize(kasseui::Breite, kasseui::Hoehe);
    setFont(kasseui::schrift(font(), 11));
    setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #f4f6f9; border: 1px solid #9aa6b5; border-radius: 5px; }"
        " QPushButton:pressed, QPushButton:checked { background-color: #cfdcee; border-color: #24456e; }"
        " QPushButton:disabled { color: #59626e; background-color: #eceef1; border-color: #c4cad2; }"
        " QPushButton:focus { border: 2px solid #24456e; }"
        " QPushButton#Command13 { background-color: #257a4a; color: white; border-color: #1a5c37; }"
        " QPushButton#Command13:pressed { background-color: #1c5c38; }"
        " QPushButton#Command13:disabled { background-color: #c3d3c9; color: #2f4a3a; }"
        " QRadioButton { background-color: #f4f6f9; border: 1px solid #9aa6b5; border-radius: 5px;"
        " padding: 4px 6px; }"
        " QRadioButton:checked { background-color: #cfdcee; border: 2px solid #24456e; font-weight: bold; }"
        " QRadioButton::indicator { width: 22px; height: 22px; }"
        " QCheckBox::indicator { width: 22px; height: 22px; }"));

    auto* verkauf = baueVerkauf();
    verkauf->setGeometry(8, 8, TwipsZuPixel(6240) - 16, kasseui::Hoehe - 16);
    baueTasten();
    baueRechts();
    baueUnten();
}

QWidget* Zavevoz_Kasse::baueVerkauf() {
    ssTab1_ = new QTabWidget(this);
    ssTab1_->setObjectName(QStringLiteral("SSTab1"));
    auto* seite = new QWidget;
    ssTab1_->addTab(seite, QString());

    auto beschriftung = [seite](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, seite);
        l->setBuddy(buddy);
        l->setFont(kasseui::schrift(l->font(), 10));
        return l;
    };
    auto eingabe = [seite](const char* name) {
        auto* t = new QLineEdit(seite);
        t->setObjectName(QString::fromLatin1(name));
        t->setFont(kasseui::schrift(t->font(), 14));
        t->setMinimumHeight(40);
        return t;
    };
    auto auswahlknopf = [seite](const char* name, const QString& hinweis) {
        auto* k = new kasseui::Kassenknopf(QStringLiteral("…"), name, seite);
        k->setFont(kasseui::schrift(k->font(), 14, true));
        k->setFixedSize(48, 40);
        k->setToolTip(hinweis);
        k->setAccessibleName(hinweis);
        return k;
    };

    text1_ = eingabe("Text1");
    command9_ = auswahlknopf("Command9", QStringLiteral("Artikel suchen"));
    text2_ = eingabe("Text2");
    command1_ = auswahlknopf("Command1", QStringLiteral("Kunden suchen"));
    label6_ = new kasseui::Anschriftanzeige(seite);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setAccessibleName(QStringLiteral("Kundenanschrift"));
    label6_->setFont(kasseui::schrift(label6_->font(), 9));
    label6_->setFixedHeight(std::max(42, 3 * label6_->fontMetrics().lineSpacing() + 2));

    sperrhinweis_ = new QLabel(seite);
    sperrhinweis_->setObjectName(QStringLiteral("Sperrhinweis"));
    sperrhinweis_->setWordWrap(true);
    sperrhinweis_->setFont(kasseui::schrift(sperrhinweis_->font(), 10, true));
    sperrhinweis_->setStyleSheet(
        QStringLiteral("QLabel { background: #fff6c8; border: 1px solid #d8c060; padding: 6px; }"));
    sperrhinweis_->hide();

    listView1_ = new kasseui::Kassenliste(seite);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setAccessibleName(QStringLiteral("Positionen"));
    listView1_->setzeSchriften(zustand().ListenSchriftart, std::max<int>(zustand().ListenSchriftgroesse, 11));

    command3_ = new kasseui::Kassenknopf(QStringLiteral("Position löschen"), "Command3", seite);
    command5_ = new kasseui::Kassenknopf(QStringLiteral("+1"), "Command5", seite);
    command6_ = new kasseui::Kassenknopf(QStringLiteral("-1"), "Command6", seite);
    command7_ = new kasseui::Kassenknopf(QStringLiteral("Preis ändern"), "Command7", seite);
    command5_->setAccessibleName(QStringLiteral("Menge plus eins"));
    command6_->setAccessibleName(QStringLiteral("Menge minus eins"));
    for (QPushButton* k : {command5_, command6_}) k->setFont(kasseui::schrift(k->font(), 15, true));
    for (QPushButton* k : {command3_, command5_, command6_, command7_}) k->setFixedHeight(46);

    text4_ = new kasseui::Summenanzeige("Text4", 12, {}, seite);
    text5_ = new kasseui::Summenanzeige("Text5", 12, {}, seite);
    text3_ = new kasseui::Summenanzeige("Text3", 24, QStringLiteral("Summe"), seite);
    text3_->setMinimumHeight(62);
    text3_->setStyleSheet(QStringLiteral("QLineEdit { color: #123a6b; background: #eef3fa; }"));
    // Net and VAT show up to 999.999,99 at their full size; the gross sum has the rest of the row.
    for (kasseui::Summenanzeige* t : {text4_, text5_})
        t->setFixedWidth(t->breiteFuer(QStringLiteral("999.999,99")));

    auto* artikelzeile = new QHBoxLayout;
    artikelzeile->addWidget(text1_, 1);
    artikelzeile->addWidget(command9_);
    // The customer number shows whole beside any address: the address gives way, each line ending in "…".
    text2_->setMinimumWidth(text2_->fontMetrics().horizontalAdvance(QStringLiteral("K-1000000")) + 16);
    label6_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* kundenzeile = new QHBoxLayout;
    kundenzeile->addWidget(text2_, 2);
    kundenzeile->addWidget(command1_);
    kundenzeile->addSpacing(4);
    kundenzeile->addWidget(label6_, 3);

    auto* zeilenknoepfe = new QHBoxLayout;
    zeilenknoepfe->setSpacing(6);
    zeilenknoepfe->addWidget(command3_, 3);
    zeilenknoepfe->addWidget(command5_, 2);
    zeilenknoepfe->addWidget(command6_, 2);
    zeilenknoepfe->addWidget(command7_, 3);

    auto* summen = new QGridLayout;
    summen->setHorizontalSpacing(6);
    summen->setVerticalSpacing(4);
    summen->addWidget(beschriftung(QStringLiteral("Netto:"), text4_), 0, 0);
    summen->addWidget(text4_, 0, 1);
    summen->addWidget(beschriftung(QStringLiteral("MWST:"), text5_), 1, 0);
    summen->addWidget(text5_, 1, 1);
    summen->addWidget(text3_, 0, 2, 2, 1);
    summen->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 6, 8, 8);
    l->setSpacing(3);
    l->addWidget(beschriftung(QStringLiteral("EAN/Artikelnummer"), text1_));
    l->addLayout(artikelzeile);
    l->addSpacing(2);
    l->addWidget(beschriftung(QStringLiteral("Kunde"), text2_));
    l->addLayout(kundenzeile);
    l->addSpacing(2);
    l->addWidget(sperrhinweis_);
    l->addWidget(listView1_, 1);
    l->addSpacing(2);
    l->addLayout(zeilenknoepfe);
    l->addSpacing(4);
    l->addLayout(summen);

    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
    // The box is also the quantity of a quick key: whole pieces of the register.
    SetzeZahlbereich(text1_, kasse::Tastenmengenbereich());
    connect(command9_, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(text2_, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    // The line selected follows the row the list shows chosen (a click, the keys, type-ahead); a list rebuilt
    // has none. Enter and a double-click change its price.
    FolgeListenwahl(
        listView1_, this, [this](int zeile) { ListView1_Click(zeile); },
        [this](int) { ListView1_DblClick(); });
    connect(command3_, &QPushButton::clicked, this, [this] { Zeilenaktion(3); });
    connect(command5_, &QPushButton::clicked, this, [this] { Zeilenaktion(5); });
    connect(command6_, &QPushButton::clicked, this, [this] { Zeilenaktion(6); });
    connect(command7_, &QPushButton::clicked, this, [this] { Zeilenaktion(7); });
    return ssTab1_;
}

void Zavevoz_Kasse::baueTasten() {
    for (int i = 0; i < kasse::Tasten; ++i) {
        auto* t = new Touchtaste(this);
        t->setObjectName(QStringLiteral("Command2(%1)").arg(i));
        t->setFont(kasseui::schrift(t->font(), kasseui::Tastenpunkte));
        t->hide();
        connect(t, &QToolButton::clicked, this, [this, i] { Command2_Click(i); });
        command2_[std::size_t(i)] = t;
    }
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setStyleSheet(
        QStringLiteral("QFrame#Frame1 { background: #fff6c8; border: 1px solid #d8c060; }"));
    frame1_->setGeometry(TwipsZuPixel(6240), 6, TwipsZuPixel(11640 + 1695 - 6240), TwipsZuPixel(600) - 12);
    auto* hinweis = new QLabel(QStringLiteral("Sie können die Schnelltasten rechts konfigurieren!"), frame1_);
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setFont(kasseui::schrift(hinweis->font(), 11, true));
    auto* l = new QHBoxLayout(frame1_);
    l->setContentsMargins(4, 0, 4, 0);
    l->addWidget(hinweis);
}

void Zavevoz_Kasse::baueRechts() {
    const int links = TwipsZuPixel(11640 + 1695) + 6;
    auto* spalte = new QWidget(this);
    spalte->setGeometry(links, TwipsZuPixel(600), kasseui::Breite - links - 4, TwipsZuPixel(8080 - 600));
    auto seitenknopf = [spalte](const char* name, const QString& text) {
        auto* k = new kasseui::Kassenknopf(text, name, spalte);
        k->setCheckable(true);
        k->setFixedHeight(64);
        k->setFont(kasseui::schrift(k->font(), 12, true));
        return k;
    };
    command8_ = seitenknopf("Command8", QStringLiteral("Seite 1"));
    command10_ = seitenknopf("Command10", QStringLiteral("Seite 2"));
    command11_ = seitenknopf("Command11", QStringLiteral("Seite 3"));
    auto* seiten = new QButtonGroup(this);
    seiten->setExclusive(true);
    for (QPushButton* k : {command8_, command10_, command11_}) seiten->addButton(k);
    connect(command8_, &QPushButton::clicked, this, [this] { zeigeSeite(0); });
    connect(command10_, &QPushButton::clicked, this, [this] { zeigeSeite(32); });
    connect(command11_, &QPushButton::clicked, this, [this] { zeigeSeite(64); });

    auto schalter = [spalte](const char* name, const QString& text) {
        auto* c = new Umbruchschalter(text, spalte);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(kasseui::schrift(c->font(), 10));
        c->setMinimumHeight(44);
        return c;
    };
    check1_ = schalter("Check1", QStringLiteral("bearbeite Tasten"));
    check2_ = schalter("Check2", QStringLiteral("Grafiken zeigen"));
    check3_ = schalter("Check3", QStringLiteral("Große Tasten"));
    connect(check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(check2_, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(check3_, &QCheckBox::toggled, this, [this] { Check3_Click(); });

    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(command8_);
    l->addWidget(command10_);
    l->addWidget(command11_);
    l->addSpacing(14);
    l->addWidget(check1_);
    l->addWidget(check2_);
    l->addWidget(check3_);
    l->addStretch(1);
}

void Zavevoz_Kasse::baueUnten() {
    const int links = TwipsZuPixel(6240);
    const int oben = TwipsZuPixel(8080) + 8;
    auto* unten = new QWidget(this);
    unten->setGeometry(links, oben, kasseui::Breite - links - 6, kasseui::Hoehe - oben - 8);

    const char* texte[4] = {"Bar", "EC-Karte", "Kreditkarte", "unbezahlt / offener Deduziz"};
    zahlungsgruppe_ = new QButtonGroup(this);
    auto* zahlungen = new QHBoxLayout;
    zahlungen->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(texte[i]), unten);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setMinimumHeight(44);
        o->setFont(kasseui::schrift(o->font(), 10));
        o->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        zahlungsgruppe_->addButton(o, i);
        zahlungen->addWidget(o);
        option1_[std::size_t(i)] = o;
    }

    command13_ = new kasseui::Kassenknopf(QStringLiteral("Drucken und Buchung speichern/schließen"),
                                          "Command13", unten);
    command13_->setFont(kasseui::schrift(command13_->font(), 13, true));
    command12_ = new kasseui::Kassenknopf(QStringLiteral("Kassenlade öffnen"), "Command12", unten);
    command4_ = new kasseui::Kassenknopf(QStringLiteral("&Kassenmodul schließen"), "Command4", unten);
    connect(command13_, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(command12_, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    knoepfe->addWidget(command13_, 5);
    knoepfe->addWidget(command12_, 2);
    knoepfe->addWidget(command4_, 3);

    auto* l = new QVBoxLayout(unten);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addLayout(zahlungen);
    l->addLayout(knoepfe, 1);
}

// ------------------------------------------------------------------------------------------ opening

int Zavevoz_Kasse::exec() {
    Form_Load();
    return QDialog::exec();
}

void Zavevoz_Kasse::Form_Load() {
    Programmzustand& z = zustand();
    verlassen_ = false;
    command12_->setEnabled(GeldladeEingerichtet());

    z.Positionen.leeren();
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg] = ZavevozSatz{};
    text1_->clear();
    {
        const QSignalBlocker sperre(text2_);
        text2_->clear();
    }
    label6_->clear();
    option1_[0]->setChecked(true);
    setzeZeilenknoepfe(false);

    // Where the register may not save a sale (cash-receipt obligation, cash book), it only edits its keys.
    sperrgrund_ = kasse::Sperrgrund();
    const bool nurTasten = !sperrgrund_.isEmpty();
    sperrhinweis_->setText(sperrgrund_ + u'\n' +
                           QStringLiteral("Hier können Sie nur die Schnelltasten bearbeiten."));
    sperrhinweis_->setVisible(nurTasten);
    for (QWidget* w :
         std::initializer_list<QWidget*>{text1_, command9_, text2_, command1_, listView1_, command13_,
                                         option1_[0], option1_[1], option1_[2], option1_[3]})
        w->setEnabled(!nurTasten);
    frame1_->setVisible(z.TouchtastenBearbeiten != Falsch || nurTasten);

    kasse::LeseTasten();
    {
        // Key editing from the settings menu starts in edit mode.
        const QSignalBlocker sperre(check1_);
        check1_->setChecked(z.TouchtastenBearbeiten != Falsch || nurTasten);
        check1_->setEnabled(!nurTasten);
    }
    ladeEigeneArtikel();
    ListeKassenTouchTasten();
    ListeKassenPositionen();

    // The sales are invoices. The number shown is the next free one, taken only when the sale is saved.
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].art = Rechnung;
    const NummernkreisSatz& kreis = std::as_const(z.GeladeneNummernkreise)[Rechnung + 1];
    const QString vorschau = kreis.prefix + QString::number(kreis.nummer) + kreis.suffix;
    z.GeladeneAuftraege[Programmzustand::Arbeitsbeleg].auftragsnummer = vorschau;
    ssTab1_->setTabText(0, nurTasten ? QStringLiteral("Kein Verkauf") : vorschau);

    check2_->setChecked(FuehrendeZahl16(kasseui::einstellung(QStringLiteral("ShopGrafikenZeigen"))) != 0);
    check3_->setChecked(FuehrendeZahl16(kasseui::einstellung(QStringLiteral("ShopGrosseTasten"))) != 0);
    text1_->setFocus();
}

bool Zavevoz_Kasse::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::WindowActivate) text1_->setFocus();
    return QDialog::event(ereignis);
}

void Zavevoz_Kasse::ladeEigeneArtikel() {
    try {
        eigeneArtikel_.lade();
    } catch (const datenbank::Fehler& f) {
        kasseui::meldeDatenbankfehler(f);
    }
}

bool Zavevoz_Kasse::bearbeitung() const {
    return check1_->isChecked();
}

// ------------------------------------------------------------------------------------------ lines and sums

void Zavevoz_Kasse::ListeKassenPositionen() {
    summen_ = kasse::BerechneSummen();
    zustand().EinkaufswertPositionen = summen_.einkauf;
    listView1_->setzeZeilen(kasse::Zeilenliste());
    text4_->setText(kasse::Betragstext(summen_.netto));
    text5_->setText(kasse::Betragstext(summen_.mwst));
    text3_->setText(kasse::Betragstext(summen_.brutto));
    gewaehltePosition_ = 0;
}

void Zavevoz_Kasse::BucheKassenArtikel(const kasse::Artikel& artikel, qint16 menge) {
    if (!sperrgrund_.isEmpty()) return;  // no sale to add to
    int platz = 0;
    const auto vorher = zustand().Positionen;
    const kasse::Buchung b = kasse::BucheArtikel(artikel, menge, &platz);
    // A line or a total beyond what the amount boxes take: the sale stays as it was, the box is named.
    if (const std::optional<QString> grenze = kasse::Grenzueberschreitung()) {
        zustand().Positionen = vorher;
        ListeKassenPositionen();
        kasseui::melde(this, *grenze, QStringLiteral("Schnellbeleg"), dialoge::Symbol::Ausruf);
        return;
    }
    ListeKassenPositionen();
    text1_->clear();
    if (b == kasse::Buchung::KeineZahl) {
        kasseui::melde(this, artikel.keineZahl, QStringLiteral("Schnellbeleg"), dialoge::Symbol::Ausruf);
        return;
    }
    if (b == kasse::Buchung::Voll) {
        kasseui::melde(
            this,
            QStringLiteral("Der Schnellbeleg hat bereits %1 Positionen. Der Artikel \"%2\" wurde nicht "
                           "hinzugefügt.")
                    .arg(kasse::Zeilen)
                    .arg(artikel.artikelnummer) +
                kasseui::CrLf +
                QStringLiteral("Speichern Sie diesen Schnellbeleg und beginnen Sie einen neuen."),
            QStringLiteral("Schnellbeleg voll"), dialoge::Symbol::Ausruf);
        return;
    }
    // The line just changed stays in sight; nothing is selected.
    for (int zeile = 0; zeile < listView1_->zeilen(); ++zeile)
        if (listView1_->text(zeile).toInt() == platz) {
            listView1_->scrollTo(listView1_->model()->index(zeile, 0));
            break;
        }
}

void Zavevoz_Kasse::setzeZeilenknoepfe(bool an) {
    for (QPushButton* k : {command3_, command5_, command6_, command7_}) k->setEnabled(an);
}

void Zavevoz_Kasse::ListView1_Click(int zeile) {
    if (zeile < 0 || zeile >= listView1_->zeilen()) {
        // No line chosen: the line buttons wait for one.
        gewaehltePosition_ = 0;
        setzeZeilenknoepfe(false);
        return;
    }
    gewaehltePosition_ = qint16(listView1_->text(zeile).toInt());
    setzeZeilenknoepfe(true);
}

void Zavevoz_Kasse::ListView1_DblClick() {
    if (gewaehltePosition_ != 0) Zeilenaktion(7);
}

void Zavevoz_Kasse::Zeilenaktion(int aktion) {
    // The line of the row the list shows chosen when the button is pressed.
    ListView1_Click(GewaehlteZeile(listView1_));
    setzeZeilenknoepfe(false);
    const int platz = kasse::PlatzDerZeile(gewaehltePosition_);
    const auto vorher = zustand().Positionen;
    if (platz != 0) {
        switch (aktion) {
            case 3:
                kasse::LoescheZeile(platz);
                break;
            case 5:
                kasse::AendereMenge(platz, 1);
                break;
            case 6:
                kasse::AendereMenge(platz, -1);
                break;
            case 7: {
                const QString nummer = std::as_const(zustand().Positionen)[platz].artikelnummer;
                dialoge::Eingabe e;
                e.aufforderung = QStringLiteral("Bitte gewünschten Verkaufspreis für ") + nummer +
                                 QStringLiteral(" eingeben");
                e.titel = QStringLiteral("Preis ändern");
                // The price as the row shows it (gross in gross display), and so it is taken.
                e.vorgabe = kasse::Einzelpreis(platz).zeige([](double w) { return ZahlAlsEingabe(w); });
                e.eltern = this;
                const std::optional<QString> antwort = dialoge::aktiv().eingabe(e);
                const std::optional<double> preis =
                    antwort ? ZahlImBereich(*antwort, kasse::Verkaufspreisbereich()) : std::nullopt;
                if (antwort && !antwort->trimmed().isEmpty() && !preis)
                    dialoge::meldung(Bereichsmeldung(QStringLiteral("Verkaufspreis"), *antwort,
                                                     kasse::Verkaufspreisbereich()),
                                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, e.titel);
                // Written into the slot only while it still holds the line the price was asked for.
                if (preis && std::isfinite(*preis) &&
                    std::as_const(zustand().Positionen)[platz].artikelnummer == nummer)
                    kasse::SetzePreis(platz, *preis);
                break;
            }
            default:
                break;
        }
    }
    // A line or a total beyond what the amount boxes take: the line stays as it was, the box is named.
    const std::optional<QString> grenze = kasse::Grenzueberschreitung();
    if (grenze) zustand().Positionen = vorher;
    ListeKassenPositionen();
    if (grenze) kasseui::melde(this, *grenze, QStringLiteral("Schnellbeleg"), dialoge::Symbol::Ausruf);
    text1_->setFocus();
}

// ------------------------------------------------------------------------------------------ article box

bool Zavevoz_Kasse::eventFilter(QObject* objekt, QEvent* ereignis) {
    if ((objekt == text1_ || objekt == text2_) && ereignis->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(ereignis);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objekt == text1_)
                Text1_Enter();
            else
                Text2_Enter();
            return true;  // Enter never closes the window
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Zavevoz_Kasse::Text1_Enter() {
    Programmzustand& z = zustand();
    const QString t = text1_->text();
    if (t.isEmpty()) return;
    text1_->clear();
    bool gefunden = false;
    try {
        gefunden = kasse::SucheArtikel(t, z.ArtikelnummerAusAuswahl == 1);
    } catch (const datenbank::Fehler& f) {
        kasseui::meldeDatenbankfehler(f);
    }
    if (gefunden) {
        // A copy: the questions below are modal boxes.
        ArtikelSatz a = std::as_const(z.GeladeneArtikel)[Programmzustand::Arbeitsartikel];
        if (a.gesperrt.ja())
            kasseui::melde(this, QStringLiteral("Dieser Artikel ist für den Verkauf gesperrt!"),
                           QStringLiteral("Artikel gesperrt"), dialoge::Symbol::Kritisch);
        if (a.infowert2.zahl() == 1.0 &&
            kasseui::frage(this,
                           QStringLiteral("Achtung, dieser Artikel ist ein externer Lieferanten-Artikel!") +
                               kasseui::CrLf +
                               QStringLiteral("Soll der Artikel in den internen Stamm übernommen werden?"),
                           QStringLiteral("Fremdartikel"))) {
            try {
                UebernehmeFremdartikel(a.artikelnummer);
                a.infowert2 = 0;
                ArtikelSatz& geladen = z.GeladeneArtikel[Programmzustand::Arbeitsartikel];
                if (geladen.artikelnummer == a.artikelnummer) geladen.infowert2 = 0;
                eigeneArtikel_.fuegeHinzu(kasse::Artikel::aus(a));
            } catch (const datenbank::Fehler& f) {
                kasseui::meldeDatenbankfehler(f);
            }
        }
        text1_->setText(a.artikelnummer);
        BucheKassenArtikel(kasse::Artikel::aus(a), 1);
    }
    QApplication::processEvents();
    text1_->setFocus();
}

void Zavevoz_Kasse::Command9_Click() {
    Programmzustand& z = zustand();
    z.GewaehlteArtikelnummer.clear();
    OeffneArtikelauswahl()();
    // The dialog may have changed articles through the article editor.
    ladeEigeneArtikel();
    if (!z.GewaehlteArtikelnummer.isEmpty()) {
        text1_->setText(z.GewaehlteArtikelnummer);
        z.ArtikelnummerAusAuswahl = 1;
        Text1_Enter();
        Warte(0.5);
        z.ArtikelnummerAusAuswahl = 0;
    }
    text1_->setFocus();
}

// ------------------------------------------------------------------------------------------ customer

void Zavevoz_Kasse::Text2_Change() {
    if (text2_->text().isEmpty()) label6_->clear();
}

std::optional<kasse::Kundensuche> Zavevoz_Kasse::Text2_Enter() {
    Programmzustand& z = zustand();
    const QString t = text2_->text();
    if (t.isEmpty()) return kasse::Kundensuche::Keiner;
    kasse::Kundensuche ergebnis = kasse::Kundensuche::Keiner;
    bool fehler = false;
    try {
        ergebnis = kasse::SucheKunde(t);
    } catch (const datenbank::Fehler& f) {
        kasseui::meldeDatenbankfehler(f);
        fehler = true;
    }
    if (ergebnis == kasse::Kundensuche::Mehrere) {
        // Several customers match: the user chooses among them.
        z.KundensucheText = t;
        z.GewaehlteKundennummer.clear();
        OeffneKundenauswahl()();
        z.KundensucheText.clear();
        const QString nummer = z.GewaehlteKundennummer;
        z.GeladeneKunden[Programmzustand::Arbeitskunde] = KundeSatz{};
        if (!nummer.isEmpty()) {
            try {
                LadeKunden(Kundenfilter(), nummer);
            } catch (const datenbank::Fehler& f) {
                kasseui::meldeDatenbankfehler(f);
                fehler = true;
            }
            if (!std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer.isEmpty())
                ergebnis = kasse::Kundensuche::Gefunden;
        }
    }
    if (ergebnis == kasse::Kundensuche::Gefunden) {
        nimmKunde();
        return ergebnis;
    }
    text2_->clear();
    z.GewaehlteKundennummer.clear();
    label6_->clear();
    if (fehler) return std::nullopt;
    return ergebnis;
}

void Zavevoz_Kasse::nimmKunde() {
    Programmzustand& z = zustand();
    const KundeSatz& k = std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde];
    if (k.gesperrt.ja())
        kasseui::melde(this, QStringLiteral("Dieser Kunde ist für den Verkauf gesperrt!"),
                       QStringLiteral("Kunde gesperrt"), dialoge::Symbol::Kritisch);
    else if (k.lieferstopp.ja())
        kasseui::melde(this, QStringLiteral("Bei diesem Kunden besteht Lieferstopp!"),
                       QStringLiteral("Lieferstopp"), dialoge::Symbol::Kritisch);
    label6_->setText(kasse::Kundenanzeige(k));
    text2_->setText(k.kundennummer);
    z.GewaehlteKundennummer = k.kundennummer;
}

void Zavevoz_Kasse::Command1_Click() {
    Programmzustand& z = zustand();
    // The dialog's searches replace the customer array, and its customer editor may change the customer taken
    // before: that one is loaded again by its number when nothing else is picked.
    const QString vorher = std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer;
    z.KundensucheText.clear();
    z.GewaehlteKundennummer.clear();
    OeffneKundenauswahl()();
    const QString gewaehlt = z.GewaehlteKundennummer;
    for (const QString& nummer : {gewaehlt, vorher}) {
        if (nummer.isEmpty()) continue;
        try {
            LadeKunden(Kundenfilter(), nummer);
        } catch (const datenbank::Fehler& f) {
            kasseui::meldeDatenbankfehler(f);
        }
        if (std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde].kundennummer.isEmpty()) continue;
        if (nummer == gewaehlt) {
            nimmKunde();
        } else {
            // The same customer again, as now stored: its display, no second warning.
            const KundeSatz& k = std::as_const(z.GeladeneKunden)[Programmzustand::Arbeitskunde];
            label6_->setText(kasse::Kundenanzeige(k));
            z.GewaehlteKundennummer = k.kundennummer;
        }
        break;
    }
    // A customer that cannot be loaded again leaves the working customer empty: the save searches the box.
    text1_->setFocus();
}

bool Zavevoz_Kasse::kundeBestaetigt() {
    const QString t = text2_->text();
    if (t.isEmpty()) return true;
    const KundeSatz& k = std::as_const(zustand().GeladeneKunden)[Programmzustand::Arbeitskunde];
    if (!k.kundennummer.isEmpty() && k.kundennummer == t) return true;
    const std::optional<kasse::Kundensuche> suche = Text2_Enter();
    if (!text2_->text().isEmpty()) return true;
    // A failed search has told its cause already.
    if (!suche) return false;
    if (*suche == kasse::Kundensuche::Mehrere)
        kasseui::melde(this,
                       QStringLiteral("Zu \"%1\" wurde kein Kunde gewählt. Der Schnellbeleg wurde nicht "
                                      "gespeichert.")
                           .arg(t),
                       QStringLiteral("Kein Kunde gewählt"), dialoge::Symbol::Information);
    else
        kasseui::melde(
            this,
            QStringLiteral("Zu \"%1\" wurde kein Kunde gefunden. Der Schnellbeleg wurde nicht gespeichert.")
                .arg(t),
            QStringLiteral("Kunde nicht gefunden"), dialoge::Symbol::Information);
    return false;
}

// ------------------------------------------------------------------------------------------ saving

kasse::Zahlung Zavevoz_Kasse::zahlung() const {
    const int id = zahlungsgruppe_->checkedId();
    return id < 0 ? kasse::Zahlung::Bar : kasse::Zahlung(id);
}

void Zavevoz_Kasse::Command13_Click() {
    Programmzustand& z = zustand();
    if (const QString grund = kasse::Sperrgrund(); !grund.isEmpty()) {
        kasseui::melde(this,
                       grund + kasseui::CrLf + QStringLiteral("Der Schnellbeleg wurde nicht gespeichert."),
                       QStringLiteral("Schnellbeleg nicht verfügbar"), dialoge::Symbol::Ausruf);
        return;
    }
    if (!kasse::HatZeilen() &&
        !kasseui::frage(
            this,
            QStringLiteral("Der Deduziz enthält keine Artikelpositionen. Möchten Sie trotzdem speichern?"),
            QStringLiteral("Keine Artikelpositionen")))
        return;
    if (!kundeBestaetigt()) return;

    bool lagerBuchen = false;
    if (kasse::BuchtLager(Rechnung) && kasse::HatUnbuchteZeilen()) {
        lagerBuchen = kasseui::einstellung(QStringLiteral("keineNachfrage")) == u"1" ||
                      kasseui::frage(this, QStringLiteral("Möchten Sie die Lagerbuchung durchführen?"),
                                     QStringLiteral("Lagerbuchung"));
    }
    if (!JetztZavevozSpeichernSchnellKasse(lagerBuchen)) return;
    const QString nummer = ssTab1_->tabText(0);

    if (z.DruckFrage == 0) {
        if (z.SchnellbelegBondruck == 1) z.NurBondruck = 1;
        z.AktuellerAusgabemodus = KeineAusgabe;
        z.GewaehlteZavevozsnummer = nummer;
        z.SofortDruckausgabe = 1;
        OeffneDruckform()();
        z.SofortDruckausgabe = 0;
    }
    z.NurBondruck = FuehrendeZahl16(kasseui::einstellung(QStringLiteral("NurBondruck")));
    OeffneGeldlade()();
    verlassen_ = true;
    accept();
}

bool Zavevoz_Kasse::JetztZavevozSpeichernSchnellKasse(bool lagerBuchen) {
    Programmzustand& z = zustand();
    kasse::Verkauf v;
    v.kundennummer = text2_->text();
    v.zahlung = zahlung();
    v.lagerBuchen = lagerBuchen;
    v.benutzer = z.GlobalUser;
    kasse::Gespeichert g;
    try {
        g = kasse::SpeichereVerkauf(v);
    } catch (const std::exception& f) {
        dialoge::Meldung m;
        m.titel = QStringLiteral("Schnellbeleg nicht gespeichert");
        m.eltern = this;
        if (const auto* s = dynamic_cast<const kasse::Speicherfehler*>(&f)) {
            m.text = s->text();
            m.symbol = dialoge::Symbol::Ausruf;
        } else {
            const auto* d = dynamic_cast<const datenbank::Fehler*>(&f);
            m.text = d ? d->meldung() : QString::fromUtf8(f.what());
            m.symbol = dialoge::Symbol::Kritisch;
        }
        m.text += kasseui::CrLf + kasseui::CrLf +
                  QStringLiteral(
                      "Der Schnellbeleg wurde nicht gespeichert. Nummernkreis und Lagerbestand sind "
                      "unverändert; der Verkauf bleibt offen.");
        dialoge::aktiv().meldung(m);
        return false;
    }
    ssTab1_->setTabText(0, g.nummer);
    if (lagerBuchen) {
        z.Mindestbestandswarnung = kasseui::CrLf + g.mindestbestand;
        if (!g.mindestbestand.isEmpty())
            kasseui::melde(this,
                           QStringLiteral("Der Mindestlagerbestand bei") + kasseui::CrLf +
                               z.Mindestbestandswarnung + kasseui::CrLf +
                               QStringLiteral("wurde bereits unterschritten!") + kasseui::CrLf +
                               QStringLiteral("Beachten Sie dies bei Ihrer nächsten Bestellung!"),
                           QStringLiteral("Lagerwarnung"), dialoge::Symbol::Keins);
    }
    return true;
}

// ------------------------------------------------------------------------------------------ leaving

void Zavevoz_Kasse::Command4_Click() {
    if (summen_.brutto != 0 &&
        !kasseui::frage(this, QStringLiteral("Möchten Sie den Schnellbeleg wirklich abbrechen?"),
                        QStringLiteral("Sie haben bereits Daten eingegeben!")))
        return;
    verlassen_ = true;
    QDialog::reject();
}

void Zavevoz_Kasse::reject() {
    // Escape and the window's close box leave as "Kassenmodul schließen" does.
    if (verlassen_)
        QDialog::reject();
    else
        Command4_Click();
}

void Zavevoz_Kasse::done(int ergebnis) {
    // Every key is written when it is assigned or cleared: nothing is left to write, and keys changed
    // elsewhere meanwhile stay as they are stored.
    zustand().TouchtastenBearbeiten = Falsch;
    QDialog::done(ergebnis);
}

void Zavevoz_Kasse::Command12_Click() {
    OeffneGeldlade()();
    text1_->setFocus();
}

// ------------------------------------------------------------------------------------------ touch keys

void Zavevoz_Kasse::ListeKassenTouchTasten() {
    const Programmzustand& z = zustand();
    const bool bearbeiten = bearbeitung();
    const bool bilder = bearbeiten || check2_->isChecked();
    const bool gross = check3_->isChecked();
    const qint16 anfang = TouchSeitenAnfang();
    for (Touchtaste* t : command2_) t->hide();
    for (int i = anfang; i < anfang + kasse::TastenJeSeite && i < kasse::Tasten; ++i) {
        Touchtaste* t = command2_[std::size_t(i)];
        t->setGeometry(kasseui::lage(kasse::TastenLage(i, anfang, gross)));
        t->setText(z.TouchTastenBezeichnungen[std::size_t(i)]);
        t->setAccessibleName(z.TouchTastenBezeichnungen[std::size_t(i)].isEmpty()
                                 ? QStringLiteral("Schnelltaste %1").arg(i + 1)
                                 : z.TouchTastenBezeichnungen[std::size_t(i)]);
        t->setToolTip(z.TouchTastenBezeichnungen[std::size_t(i)]);
        t->setzeArtikelnummer(z.TouchTastenArtikelnummern[std::size_t(i)]);
        if (!t->artikelnummer().isEmpty()) {
            if (bilder) {
                // A picture that cannot be loaded leaves the key's picture as it was.
                const QPixmap bild = kasseui::tastenbild(t->artikelnummer(), QSize(160, 160));
                if (!bild.isNull()) t->setzeBild(bild);
            } else {
                t->entferneBild();
            }
            t->show();
        } else {
            if (bearbeiten) t->entferneBild();
            t->hide();
        }
        if (bearbeiten) {
            t->setzeHintergrund(kasseui::Bearbeitungsfarbe);
            t->show();
        } else {
            t->setzeHintergrund(t->artikelnummer().isEmpty() ? palette().color(QPalette::Button)
                                                             : kasseui::Weiss);
        }
    }
    // One size for the captions of the page's keys: the largest, down to the list font's, in which every
    // caption shows whole with no word broken inside, else whole at all; past that a caption ends in "…".
    const double kleinste = std::min(kasseui::Tastenpunkte, double(std::max<int>(z.ListenSchriftgroesse, 7)));
    auto zeigenGanz = [&](double punkte, bool ungetrennt) {
        for (const Touchtaste* t : command2_)
            if (!t->isHidden() && !t->text().isEmpty() && !t->zeigtGanz(punkte, ungetrennt)) return false;
        return true;
    };
    double groesse = kleinste;
    bool gefunden = false;
    for (bool ungetrennt : {true, false})
        for (double p = kasseui::Tastenpunkte; p >= kleinste && !gefunden; p -= 0.5)
            if (zeigenGanz(p, ungetrennt)) {
                groesse = p;
                gefunden = true;
            }
    for (Touchtaste* t : command2_) t->setzeSchriftgroesse(groesse);
    command8_->setChecked(anfang == 0);
    command10_->setChecked(anfang == 32);
    command11_->setChecked(anfang == 64);
}

void Zavevoz_Kasse::SpeichereTouchTastenAb(int i) {
    try {
        kasse::SpeichereTaste(i);
    } catch (const std::runtime_error& f) {
        kasseui::melde(this,
                       QStringLiteral("Die Schnelltasten konnten nicht gespeichert werden.") + kasseui::CrLf +
                           QString::fromUtf8(f.what()),
                       QStringLiteral("Schnelltasten"), dialoge::Symbol::Ausruf);
    }
}

void Zavevoz_Kasse::Command2_Click(int i) {
    Programmzustand& z = zustand();
    Touchtaste* t = command2_[std::size_t(i)];
    if (!bearbeitung()) {
        if (t->artikelnummer().isEmpty()) return;
        if (const kasse::Artikel* a = eigeneArtikel_.finde(t->artikelnummer())) {
            const std::optional<qint16> menge = kasse::Tastenmenge(text1_->text());
            if (!menge) {
                // Half a piece or a quantity beyond the register's: the box is named and keeps the text.
                kasseui::melde(this,
                               Bereichsmeldung(QStringLiteral("EAN/Artikelnummer"), text1_->text(),
                                               kasse::Tastenmengenbereich()),
                               QStringLiteral("Menge"), dialoge::Symbol::Ausruf);
                text1_->setFocus();
                return;
            }
            BucheKassenArtikel(*a, *menge);
            text1_->setFocus();
        }
        return;
    }
    z.GewaehlteArtikelbezeichnung.clear();
    z.GewaehlteArtikelnummer.clear();
    OeffneArtikelauswahl()();
    if (!z.GewaehlteArtikelnummer.isEmpty()) {
        const QString titel = SchneideText(z.GewaehlteArtikelbezeichnung, kasse::TitelLaenge);
        t->setText(titel);
        t->setzeArtikelnummer(z.GewaehlteArtikelnummer);
        t->setzeHintergrund(kasseui::Weiss);
        z.TouchTastenBezeichnungen[std::size_t(i)] = titel;
        z.TouchTastenArtikelnummern[std::size_t(i)] = z.GewaehlteArtikelnummer;
        SpeichereTouchTastenAb(i);
    } else if (!t->artikelnummer().isEmpty()) {
        // A cancelled pick clears an assigned key only when the user says so ("Nein" is the default).
        dialoge::Meldung frage;
        frage.text = QStringLiteral("Soll die Zuordnung der Taste „%1“ entfernt werden?")
                         .arg(z.TouchTastenBezeichnungen[std::size_t(i)]);
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Frage;
        frage.titel = QStringLiteral("Schnelltaste");
        frage.standardKnopf = 1;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) == dialoge::Antwort::Ja) {
            t->setText(QString());
            t->setzeArtikelnummer(QString());
            t->setzeHintergrund(palette().color(QPalette::Button));
            z.TouchTastenBezeichnungen[std::size_t(i)].clear();
            z.TouchTastenArtikelnummern[std::size_t(i)].clear();
            SpeichereTouchTastenAb(i);
        }
    }
    ListeKassenTouchTasten();
}

void Zavevoz_Kasse::zeigeSeite(qint16 anfang) {
    TouchSeitenAnfang() = anfang;
    ListeKassenTouchTasten();
}

void Zavevoz_Kasse::Check1_Click() {
    ladeEigeneArtikel();
    ListeKassenTouchTasten();
}

void Zavevoz_Kasse::Check2_Click() {
    schreibeSchalter(QStringLiteral("ShopGrafikenZeigen"), check2_->isChecked());
    zeigeSeite(0);
}

void Zavevoz_Kasse::Check3_Click() {
    schreibeSchalter(QStringLiteral("ShopGrosseTasten"), check3_->isChecked());
    zeigeSeite(0);
}

void Zavevoz_Kasse::schreibeSchalter(const QString& schluessel, bool an) {
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel,
                            an ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::runtime_error& f) {
        kasseui::melde(
            this,
            QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(schluessel) +
                kasseui::CrLf + QString::fromUtf8(f.what()),
            QStringLiteral("Schnelltasten"), dialoge::Symbol::Ausruf);
    }
}
