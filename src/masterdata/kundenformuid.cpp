// Zavevoz_Kundenform: the EU VAT-number check.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

#include "core/module1.h"
#include "core/twips.h"
#include "masterdata/uidanzeige.h"
#include "masterdata/uidpruefung.h"
#include "masterdata/zavevoz_kundenform.h"
#include "platform/dialoge.h"

void Zavevoz_Kundenform::zeigeUidPanel(bool zeigen) {
    if (zeigen)
        webBrowser1_->setFixedSize(TwipsZuPixel(5400), TwipsZuPixel(4200));
    else
        webBrowser1_->setFixedSize(0, 0);
    webBrowser1_->setVisible(zeigen);
}

void Zavevoz_Kundenform::Command8_Click() {
    // 1. - 3. The box without blanks around it; another country than AT or DE: the service's own page.
    const uidpruefung::Anfrage a = uidpruefung::ZerlegeUid(text27_->text());
    text27_->setText(a.box);
    if (!a.imEditor) {
        OeffneDatei(uidpruefung::Startseite(), systemdienste::Oeffnungsziel::Webseite);
        return;
    }
    // A number of another length is named; what is asked is only ever what was typed.
    if (!a.fehler.isEmpty()) {
        dialoge::meldung(a.fehler, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("UID-Nummer prüfen"));
        return;
    }
    // 4. - 9. Ask the service; only a page with the result block is shown, otherwise a short hint says why.
    command8_->setEnabled(false);
    zeigeUidPanel(false);
    lblUidHinweis_->hide();
    uidpruefung::Ergebnis ergebnis;
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        ergebnis = uidpruefung::Pruefe(a.land, a.nummer);
        QApplication::restoreOverrideCursor();
    }
    if (ergebnis.seite) {
        zeigeUidPanel(true);
        ZeigeUidSeite(webBrowser1_, *ergebnis.seite);
    } else {
        lblUidHinweis_->setText(ergebnis.hinweis);
        lblUidHinweis_->show();
    }
    // 10.
    btnUidinfoausblenden_->setVisible(true);
    command8_->setEnabled(true);
}

void Zavevoz_Kundenform::btn_uidinfoausblenden_Click() {
    btnUidinfoausblenden_->hide();
    lblUidHinweis_->hide();
    zeigeUidPanel(false);
}
