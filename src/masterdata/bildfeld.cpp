/*
 * A label that shows a stored picture scaled down into its frame, or the text "kein Bild" when it
 * holds none, and draws the picture again on each resize. Drags that carry URLs are accepted on
 * entry; a drop reports its first local file through dateiAbgelegt, and a left double-click raises
 * doppelklick.
 */
#include "masterdata/bildfeld.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

Bildfeld::Bildfeld(QWidget* eltern) : QLabel(eltern) {
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(120, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QLabel { background: white; color: #5f6670; }"));
    setToolTip(QStringLiteral("Bilddatei (JPG, BMP, GIF) hierher ziehen; Doppelklick öffnet das Bild"));
    zeichne();
}

void Bildfeld::zeigeBild(const QImage& bild) {
    bild_ = bild;
    zeichne();
}

void Bildfeld::zeichne() {
    if (bild_.isNull()) {
        setPixmap(QPixmap());
        setText(QStringLiteral("kein Bild"));
        return;
    }
    // A margin of 4 pixels; expandedTo(1, 1) keeps the scale target from being empty when the box
    // is smaller than that margin.
    const QSize platz = contentsRect().size() - QSize(4, 4);
    QImage gezeigt = bild_;
    // Only a picture larger than the room is scaled, and only down; smaller pictures keep their
    // size.
    if (bild_.width() > platz.width() || bild_.height() > platz.height())
        gezeigt = bild_.scaled(platz.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(gezeigt));
}

void Bildfeld::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void Bildfeld::dropEvent(QDropEvent* e) {
    for (const QUrl& url : e->mimeData()->urls()) {
        // Web links are passed over, and the drop is accepted only once a local file is found, so
        // a drop of web links alone is not accepted.
        if (!url.isLocalFile()) continue;
        e->acceptProposedAction();
        emit dateiAbgelegt(url.toLocalFile());
        return;
    }
}

void Bildfeld::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doppelklick();
}

void Bildfeld::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Without a picture, the placeholder text needs no redraw.
    if (!bild_.isNull()) zeichne();
}
