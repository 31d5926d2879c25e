#include "platform/browser.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace browser {

namespace {

bool istWebschema(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return s == u"http" || s == u"https";
}

// A page that follows links only to http and https addresses and opens new windows in itself. Frames inside
// a page keep the engine's own rules (many pages use "about:blank" frames).
class Seite : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool hauptrahmen) override {
        return !hauptrahmen || istWebschema(url);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

// Chromium's sandbox refuses to run as root; there it must be switched off before the engine starts.
void bereiteEngineVor() {
#if defined(Q_OS_UNIX)
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

}  // namespace

QUrl Webadresse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // "www.example.at" and "localhost:8080/seite" have no scheme: they are web addresses.
    const QUrl url = QUrl::fromUserInput(t);
    if (!url.isValid() || !istWebschema(url) || url.host().isEmpty()) return {};
    return url;
}

Ansicht::Ansicht(QWidget* eltern) : QWidget(eltern) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

Ansicht::~Ansicht() = default;

void Ansicht::erstelle() {
    if (ansicht_) return;
    bereiteEngineVor();
    ansicht_ = new QWebEngineView(this);
    ansicht_->setPage(new Seite(ansicht_));
    ansicht_->setObjectName(QStringLiteral("Webansicht"));
    layout()->addWidget(ansicht_);
    connect(ansicht_, &QWebEngineView::loadProgress, this, [this](int p) { emit fortschritt(p, 100); });
    connect(ansicht_, &QWebEngineView::loadFinished, this, &Ansicht::ladenBeendet);
}

void Ansicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    erstelle();
}

bool Ansicht::navigiere(const QString& adresse, int schalter) {
    const QUrl url = Webadresse(adresse);
    if (!url.isValid()) return false;
    erstelle();
    QWebEngineHttpRequest anfrage(url);
    if (schalter & OhneCache) {
        anfrage.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        anfrage.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
    ansicht_->load(anfrage);
    return true;
}

void Ansicht::zurueck() {
    if (ansicht_ && ansicht_->history()->canGoBack()) ansicht_->back();
}

void Ansicht::vor() {
    if (ansicht_ && ansicht_->history()->canGoForward()) ansicht_->forward();
}

QString Ansicht::adresse() const {
    return ansicht_ ? ansicht_->url().toString() : QString();
}

QString Ansicht::titel() const {
    return ansicht_ ? ansicht_->title() : QString();
}

}  // namespace browser
