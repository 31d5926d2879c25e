/*
 * Keeps the fiscal log in one plain-text box, with the newest text placed on top. ohneCR turns
 * every line break into a single LF before text enters the box, so inserting, replacing and
 * measuring all see the same text.
 */
#include "register/frm_efstaclient.h"

#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/textdokument.h"

namespace {

QString ohneCR(QString text) {
    // CR LF is replaced first; if lone CRs were replaced first, each CR LF would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

frm_EFSTAClient* frm_EFSTAClient::instanz() {
    static frm_EFSTAClient* fenster = new frm_EFSTAClient();
    return fenster;
}

frm_EFSTAClient::frm_EFSTAClient(QWidget* eltern) : QWidget(eltern, Qt::Window) {
    setObjectName(QStringLiteral("frm_EFSTAClient"));
    setWindowTitle(QStringLiteral("TovikSuite Fiskalanbindung an EFSTA Online Fiskalspeicher"));
    richTextBox1_ = new htmltext::Reichtextfeld(this);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox1_->setAcceptRichText(false);
    richTextBox1_->setLineWrapMode(QTextEdit::WidgetWidth);
    richTextBox1_->setAccessibleName(QStringLiteral("Protokoll"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(richTextBox1_);
    resize(648, 634);
}

void frm_EFSTAClient::FuegeObenEin(const QString& text) {
    QTextCursor cursor(richTextBox1_->document());
    cursor.setPosition(0);
    cursor.insertText(ohneCR(text));
    // Inserting through a cursor on the document leaves the view where it was; moving the box's
    // cursor to the start keeps the newest entry in view.
    richTextBox1_->moveCursor(QTextCursor::Start);
}

void frm_EFSTAClient::SetzeLog(const QString& text) {
    richTextBox1_->setPlainText(ohneCR(text));
}

QString frm_EFSTAClient::LogText() const {
    return richTextBox1_->toPlainText();
}

qsizetype frm_EFSTAClient::LogLaenge() const {
    // Counts characters after CR normalization, so each CR LF in the input counts as one.
    return richTextBox1_->toPlainText().size();
}
