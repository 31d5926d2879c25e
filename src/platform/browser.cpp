#include "platform/browser.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/system.h"

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace browser {

namespace {

bool istWebschema(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return s == u"http" || s == u"https";
}

// The addresses of a page shown from HTML text: the text itself and the empty page.
bool istEigeneSeite(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return s == u"data" || s == u"about";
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

// A page that shows only the HTML text it is given: it follows no link, form or redirect and opens no
// window.
class AbgeschotteteSeite : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType art, bool) override {
        return istEigeneSeite(url) && art != NavigationTypeLinkClicked &&
               art != NavigationTypeFormSubmitted && art != NavigationTypeRedirect;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// Refuses every request that would leave the page's own text (network, files, other schemes).
class Sperre : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!istEigeneSeite(info.requestUrl())) info.block(true);
    }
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
    // The web pages of the one check of everything the program opens; the panel shows no mail link.
    if (!istWebschema(url) ||
        !systemdienste::oeffnenVerweigert(url.toString(), systemdienste::Oeffnungsziel::Webseite).isEmpty())
        return {};
    return url;
}

Ansicht::Ansicht(QWidget* eltern, Modus modus) : QWidget(eltern), modus_(modus) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

// The page goes before its profile.
Ansicht::~Ansicht() {
    delete ansicht_;
    delete profil_;
}

void Ansicht::erstelle() {
    if (ansicht_) return;
    bereiteEngineVor();
    ansicht_ = new QWebEngineView(this);
    if (modus_ == Modus::Abgeschottet) {
        // A profile of its own that keeps nothing on disk and lets no request out.
        profil_ = new QWebEngineProfile;
        profil_->setUrlRequestInterceptor(new Sperre(profil_));
        profil_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profil_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        auto* seite = new AbgeschotteteSeite(profil_, ansicht_);
        QWebEngineSettings* e = seite->settings();
        e->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        e->setAttribute(QWebEngineSettings::AutoLoadImages, false);
        e->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        e->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        e->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        e->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        e->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        ansicht_->setPage(seite);
    } else {
        ansicht_->setPage(new Seite(ansicht_));
    }
    ansicht_->setObjectName(QStringLiteral("Webansicht"));
    layout()->addWidget(ansicht_);
    connect(ansicht_, &QWebEngineView::loadProgress, this, [this](int p) { emit fortschritt(p, 100); });
    connect(ansicht_, &QWebEngineView::loadFinished, this, &Ansicht::ladenBeendet);
    connect(ansicht_, &QWebEngineView::urlChanged, this,
            [this](const QUrl& url) { emit adresseGeaendert(url.toString()); });
}

void Ansicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    erstelle();
}

bool Ansicht::navigiere(const QString& adresse, int schalter) {
    const QUrl url = Webadresse(adresse);
    if (!url.isValid() || modus_ == Modus::Abgeschottet) return false;
    erstelle();
    QWebEngineHttpRequest anfrage(url);
    if (schalter & OhneCache) {
        anfrage.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        anfrage.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
    ansicht_->load(anfrage);
    return true;
}

void Ansicht::zeigeHtml(const QString& html) {
    erstelle();
    ansicht_->setHtml(html, QUrl(QStringLiteral("about:blank")));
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
