// Zavevoz_Zavevozform: the postcode and town hit lists of the two addresses, the invoice country's label
// language and the change marks of the free fields.
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "core/eingaberegel.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "datastore/datenbankdateien.h"
#include "datastore/plz.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"

namespace {

// The boxes and lists of one address.
struct Adresse {
    const char* plz;
    const char* ort;
    const char* land;
    const char* plzListe;
    const char* ortListe;
    const char* landListe;
};
const Adresse RechnungsAdresse{"Text10", "Text11", "Text12", "List3", "List4", "List5"};
const Adresse LieferAdresse{"Text17", "Text3", "Text1", "List6", "List7", "List8"};

const Adresse& adresseVon(const QString& name) {
    return name == u"Text17" || name == u"Text3" || name == u"List6" || name == u"List7" ? LieferAdresse
                                                                                         : RechnungsAdresse;
}

bool istPlzFeld(const QString& feld) {
    return feld == u"Text10" || feld == u"Text17";
}

// The postcode file's country code as written into the editor.
QString Landname(const QString& code) {
    if (code == u"A") return QStringLiteral("Österreich");
    if (code == u"D") return QStringLiteral("Deutschland");
    return code;
}

QString nurZiffern(const QString& text) {
    QString r;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

}  // namespace

void Zavevoz_Zavevozform::verbindeAdressen() {
    for (const Adresse* a : {&RechnungsAdresse, &LieferAdresse}) {
        for (const char* feld : {a->plz, a->ort}) {
            const QString name = QString::fromLatin1(feld);
            beiEingabe(name, [this, name] { PlzOrt_KeyUp(name, 0); });
            // Escape goes up to the window, which closes the hits shown before it cancels.
            beiTaste(name, eingaberegel::Enter, [this, name](int taste) { PlzOrt_KeyUp(name, taste); });
            beiDoppelklick(name, [this, name] { PlzOrt_DblClick(name); });
        }
        auto* plzListe = el<QListWidget>(QString::fromLatin1(a->plzListe));
        auto* ortListe = el<QListWidget>(QString::fromLatin1(a->ortListe));
        // One scroll bar for both: the town list's.
        plzListe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QListWidget* l : {plzListe, ortListe}) {
            const QString name = l->objectName();
            // A click on a hit takes it, and Enter the hit the list shows chosen (reached with the keys or
            // Tab).
            connect(FolgeListenwahl(l, this, {}, [this, name](int zeile) { Treffer_Click(name, zeile); }),
                    &Listenwahl::angeklickt, this, [this, name](int zeile) { Treffer_Click(name, zeile); });
            l->setFrameShape(QFrame::Box);
            l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // The postcode and town of one hit stay side by side.
        connect(plzListe->verticalScrollBar(), &QScrollBar::valueChanged, ortListe->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(ortListe->verticalScrollBar(), &QScrollBar::valueChanged, plzListe->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(plzListe, &QListWidget::currentRowChanged, ortListe,
                qOverload<int>(&QListWidget::setCurrentRow));
        connect(ortListe, &QListWidget::currentRowChanged, plzListe,
                qOverload<int>(&QListWidget::setCurrentRow));
    }
    beiVerlassen(QStringLiteral("Text12"), [this] { Text12_LostFocus(); });
    for (const char* feld : {"Text13", "Text14", "Text2"})
        beiEingabe(QString::fromLatin1(feld), [] { zustand().BelegGeaendert = 1; });
}

// Shows or hides the postcode and town lists of an address, laid over the tab just below the boxes.
void Zavevoz_Zavevozform::setzeTrefferlisten(bool rechnung, bool sichtbar) {
    const Adresse& a = rechnung ? RechnungsAdresse : LieferAdresse;
    auto* plzListe = el<QListWidget>(QString::fromLatin1(a.plzListe));
    auto* ortListe = el<QListWidget>(QString::fromLatin1(a.ortListe));
    if (!sichtbar) {
        plzListe->hide();
        ortListe->hide();
        return;
    }
    QWidget* seite = plzListe->parentWidget();
    QLineEdit* plz = text(QString::fromLatin1(a.plz));
    QLineEdit* ort = text(QString::fromLatin1(a.ort));
    // Ten whole rows.
    const int zeile =
        plzListe->count() > 0 ? plzListe->sizeHintForRow(0) : plzListe->fontMetrics().height() + 2;
    const int hoehe = 10 * zeile + 2 * plzListe->frameWidth();
    const int plzBreite =
        std::max(plz->width(), plzListe->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 28);
    QPoint unten = plz->mapTo(seite, QPoint(0, plz->height()));
    // Above the boxes when the tab has no room below them.
    if (unten.y() + hoehe > seite->height()) unten.setY(std::max(0, unten.y() - plz->height() - hoehe));
    plzListe->setGeometry(unten.x(), unten.y(), plzBreite, hoehe);
    const int ortLinks = std::max(ort->mapTo(seite, QPoint(0, 0)).x(), unten.x() + plzBreite);
    const int ortRechts = ort->mapTo(seite, QPoint(ort->width(), 0)).x();
    ortListe->setGeometry(ortLinks, unten.y(), std::max(ortRechts - ortLinks, 120), hoehe);
    plzListe->show();
    ortListe->show();
    plzListe->raise();
    ortListe->raise();
}

// The hits of the last search into the three lists of the address of `feld`, at most `hoechstens` rows
// (0: all).
void Zavevoz_Zavevozform::zeigeTreffer(const QString& feld, int hoechstens) {
    const auto& z = zustand();
    const Adresse& a = adresseVon(feld);
    QListWidget* listen[] = {el<QListWidget>(QString::fromLatin1(a.plzListe)),
                             el<QListWidget>(QString::fromLatin1(a.ortListe)),
                             el<QListWidget>(QString::fromLatin1(a.landListe))};
    QStringList spalten[3];
    const int n = hoechstens > 0 ? std::min<int>(z.AnzahlPlzTreffer, hoechstens) : z.AnzahlPlzTreffer;
    for (int i = 1; i <= n; ++i) {
        const PlzSatz& t = z.PlzTreffer[i];
        spalten[0] << t.plz;
        spalten[1] << t.ort;
        spalten[2] << t.land;
    }
    for (int k = 0; k < 3; ++k) {
        listen[k]->clear();
        listen[k]->addItems(spalten[k]);
    }
}

void Zavevoz_Zavevozform::PlzOrt_KeyUp(const QString& feld, int taste) {
    const Adresse& a = adresseVon(feld);
    const bool rechnung = &a == &RechnungsAdresse;
    const bool enter = istEnter(taste);
    // Escape closes the lists; it changes nothing in the box.
    if (taste == Qt::Key_Escape) {
        setzeTrefferlisten(rechnung, false);
        return;
    }
    QLineEdit* box = text(feld);
    // What is typed is cleaned (digits in a postcode, no apostrophe in a town); Enter only searches, with the
    // text as it stands cleaned, so that a stored "D-80331" stays as it is.
    QString suchtext = box->text();
    if (istPlzFeld(feld)) {
        suchtext = nurZiffern(suchtext);
        if (!enter && suchtext != box->text()) box->setText(suchtext);
    } else if (suchtext.contains(u'\'')) {
        if (!enter) box->clear();
        suchtext.clear();
    }
    if (!enter && element(QString::fromLatin1(a.plzListe))->isHidden()) return;
    if (suchtext.size() < 3) {
        setzeTrefferlisten(rechnung, false);
        return;
    }
    if (enter) setzeTrefferlisten(rechnung, true);
    try {
        if (istPlzFeld(feld))
            SuchePLZ(suchtext, QString());
        else
            SuchePLZ(QString(), suchtext);
    } catch (const datenbank::Fehler& f) {
        setzeTrefferlisten(rechnung, false);
        if (enter) MeldeDatenbankfehler(f);
        return;
    }
    // While typing the first 11 hits, after Enter all.
    zeigeTreffer(feld, enter ? 0 : 11);
}

void Zavevoz_Zavevozform::PlzOrt_DblClick(const QString& feld) {
    const Adresse& a = adresseVon(feld);
    const bool rechnung = &a == &RechnungsAdresse;
    if (element(QString::fromLatin1(a.plzListe))->isVisible()) {
        setzeTrefferlisten(rechnung, false);
        return;
    }
    const QString suchtext = text(feld)->text();
    try {
        if (istPlzFeld(feld))
            SuchePLZ(suchtext, QString());
        else
            SuchePLZ(QString(), suchtext);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    zeigeTreffer(feld, 41);
    setzeTrefferlisten(rechnung, true);
}

void Zavevoz_Zavevozform::Treffer_Click(const QString& liste, int zeile) {
    const Adresse& a = adresseVon(liste);
    auto* plzListe = el<QListWidget>(QString::fromLatin1(a.plzListe));
    auto* ortListe = el<QListWidget>(QString::fromLatin1(a.ortListe));
    auto* landListe = el<QListWidget>(QString::fromLatin1(a.landListe));
    if (zeile < 0 || zeile >= plzListe->count()) return;
    auto eintrag = [zeile](QListWidget* l) {
        return zeile < l->count() ? l->item(zeile)->text() : QString();
    };
    text(QString::fromLatin1(a.plz))->setText(eintrag(plzListe));
    text(QString::fromLatin1(a.ort))->setText(eintrag(ortListe));
    text(QString::fromLatin1(a.land))->setText(Landname(eintrag(landListe)));
    setzeTrefferlisten(&a == &RechnungsAdresse, false);
}

void Zavevoz_Zavevozform::Text12_LostFocus() {
    zustand().EnglischerBeleg = IstEnglischerBeleg(text(QStringLiteral("Text12"))->text()) ? Wahr : Falsch;
}
