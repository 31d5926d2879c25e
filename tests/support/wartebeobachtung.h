#pragma once
// Watches every wait for the other side (platform/netz.h) while it lives: why each wait ended (by itself or
// because a limit of the transfer passed) and whether the event loop ran while it waited (an event posted as
// the wait began was delivered before it ended). A test of a time limit asserts these, not how fast the
// machine was: its wall-clock bound (`Notgrenze`) only catches a wait that never ends, and holds on a busy
// machine under the sanitizers.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

#include "platform/netz.h"

class Wartebeobachtung {
  public:
    struct Warten {
        netz::Wartebericht bericht;
        bool schleifeLief = false;  // the event posted as the wait began came before its end
    };

    Wartebeobachtung() {
        netz::setzeWartebeobachter({[this] { beginne(); }, [this](const netz::Wartebericht& b) { ende(b); }});
    }
    ~Wartebeobachtung() { netz::setzeWartebeobachter({}); }
    Wartebeobachtung(const Wartebeobachtung&) = delete;
    Wartebeobachtung& operator=(const Wartebeobachtung&) = delete;

    void leere() { warten_.clear(); }
    const std::vector<Warten>& warten() const { return warten_; }

    // Some wait ended because a limit of `grenzeMs` passed (0: any limit).
    bool endeteAnGrenze(int grenzeMs = 0) const {
        for (const Warten& w : warten_)
            if (w.bericht.ende == netz::Warteende::Grenze &&
                (grenzeMs == 0 || w.bericht.grenzeMs == grenzeMs))
                return true;
        return false;
    }
    // The waits that did not run the event loop ("" when every one did).
    QString stillstand() const {
        QStringList r;
        for (std::size_t i = 0; i < warten_.size(); ++i)
            if (!warten_[i].schleifeLief || warten_[i].bericht.durchlaeufe < 1)
                r << QStringLiteral("Warten %1 (%2 ms)").arg(i + 1).arg(warten_[i].bericht.ms);
        return r.join(u", ");
    }

    // A wait of a few limits is what a busy machine gives; one past this bound waits for a peer that is dead.
    static qint64 Notgrenze(int grenzeMs) { return 10LL * grenzeMs + 10000; }

    // The common checks of one exchange that took `ms`: every wait ran the event loop, none outlasted the
    // bound, and a timed-out exchange ended because its limit passed (`anGrenze`).
    void pruefe(qint64 ms, int grenzeMs, bool anGrenze) const {
        EXPECT_LT(ms, Notgrenze(grenzeMs)) << "a wait that does not end";
        EXPECT_EQ(stillstand(), QString()) << "the event loop stood still while it waited";
        if (anGrenze) {
            EXPECT_TRUE(endeteAnGrenze()) << "the exchange did not end because a limit passed";
        }
    }

  private:
    class Empfaenger : public QObject {
      public:
        static QEvent::Type typ() {
            static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
            return t;
        }
        int zugestellt = 0;
        bool event(QEvent* e) override {
            if (e->type() != typ()) return QObject::event(e);
            ++zugestellt;
            return true;
        }
    };

    void beginne() {
        ++gepostet_;
        QCoreApplication::postEvent(&empfaenger_, new QEvent(Empfaenger::typ()));
    }
    void ende(const netz::Wartebericht& b) { warten_.push_back({b, empfaenger_.zugestellt >= gepostet_}); }

    Empfaenger empfaenger_;
    int gepostet_ = 0;
    std::vector<Warten> warten_;
};
