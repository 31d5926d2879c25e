// Entry of every test program: the program's offscreen application object (Anwendung) with a private runtime
// folder, then GoogleTest.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/zugaenglichkeit.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"
#include "startup/anwendung.h"

#if defined(__SANITIZE_ADDRESS__)
// Defaults of the sanitizer build; ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still override them.
// A smaller quarantine keeps the allocator fast (the key derivation of the database files allocates a lot);
// eight frames of each allocation's stack (not thirty) cut a quarter of the run time of the window tests, and a
// report still names the code that allocated or freed. Freed memory stays with the process instead of going back
// to the system and being faulted in again (a sixth less system time).
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:"
           "quarantine_size_mb=64:malloc_context_size=8:allocator_release_to_os_interval_ms=-1";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "suppressions=" ZAVEVOZ_TEST_SUPPORT_DIR "/lsan.supp:print_suppressions=0";
}
extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
#endif

namespace {

// Each test begins as the program starts: no user's action is running.
class VorgangJeTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { dialoge::beendeVorgang(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir laufzeit;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ||
        !QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).exists()) {
        QFile::setPermissions(laufzeit.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit());
    }
    // No test writes into the user's real settings, fixture or not.
    QTemporaryDir einstellungen;
    einstellungen::setzeWurzel(einstellungen.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new VorgangJeTest);
    // The program's own application object, with its net under the event handlers.
    Anwendung app(argc, argv);
    InstalliereZugaenglichkeit();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    return RUN_ALL_TESTS();
}
