#include "platform/neustart.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/system.h"

namespace {

// The process started by the company switch waits for the lock the old process holds until it ends; any
// other second start gives up at once.
TEST(Neustart, NeuerProzessWartetAufDieSperreDesAlten) {
    QTemporaryDir ordner;
    auto alt = std::make_unique<systemdienste::EinzelInstanz>("zavevoz", ordner.path());
    ASSERT_TRUE(alt->erhalten());
    EXPECT_FALSE(systemdienste::EinzelInstanz("zavevoz", ordner.path()).erhalten());

    std::thread ende([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        alt.reset();
    });
    qputenv(neustart::Umgebungsvariable, "4711");
    const systemdienste::EinzelInstanz neu("zavevoz", ordner.path());
    ende.join();
    EXPECT_TRUE(neu.erhalten());
    EXPECT_FALSE(qEnvironmentVariableIsSet(neustart::Umgebungsvariable)) << "not handed on to later starts";
}

}  // namespace
