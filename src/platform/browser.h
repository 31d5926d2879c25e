#pragma once
// The embedded web browser (web panel of the main window): a widget that creates its Qt WebEngine view only
// when it is first shown or first asked to load a page, so that a program that never opens the panel never
// starts the web engine. Only http and https addresses are loaded, also when a page links elsewhere.
// A view made as Abgeschottet only shows HTML text handed to it (a page fetched from outside): no script, no
// load of any kind (pictures, style sheets, frames), no link or form followed, no new window, nothing kept
// on disk.

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

namespace browser {

// Navigation flags of the original browser control that mean something here.
enum Navigationsschalter {
    OhneCache = 4,       // the page is fetched anew, not read from the cache
    Browserleiste = 32,  // shown in the panel's own bar (nothing more to do)
};

// The address as it will be loaded: a text without a scheme ("www.example.at") becomes an http address.
// An invalid URL when the address is empty or names another scheme (file, ftp, javascript, data …).
QUrl Webadresse(const QString& text);

enum class Modus { Web, Abgeschottet };

class Ansicht : public QWidget {
    Q_OBJECT
  public:
    explicit Ansicht(QWidget* eltern = nullptr, Modus modus = Modus::Web);
    ~Ansicht() override;

    // Loads the address (see Webadresse); false, and nothing loaded, when it is refused (always so for an
    // Abgeschottet view).
    bool navigiere(const QString& adresse, int schalter = 0);
    // Shows the HTML text with a base address that loads nothing.
    void zeigeHtml(const QString& html);
    // One page back or forward in the view's own history; nothing when there is none.
    void zurueck();
    void vor();
    // The address of the page shown; "" before the first navigation.
    QString adresse() const;
    QString titel() const;
    // Whether the web engine's view has been created.
    bool erstellt() const { return ansicht_ != nullptr; }

  signals:
    // Loading progress of the current page: wert of maximum.
    void fortschritt(int wert, int maximum);
    void ladenBeendet(bool ok);
    // The address of the page changed (a navigation, a redirect, back or forward).
    void adresseGeaendert(const QString& adresse);

  protected:
    void showEvent(QShowEvent* ereignis) override;

  private:
    void erstelle();
    Modus modus_;
    QWebEngineView* ansicht_ = nullptr;
    QWebEngineProfile* profil_ = nullptr;
};

}  // namespace browser
