#pragma once
// Long file work (folder sizes, copying a data folder) runs on a worker thread while the user-interface
// thread keeps processing events, so that windows repaint and never freeze. The caller disables its window
// first: input events are processed as well while the work runs.

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Runs f() on a worker thread and returns its result; pending events are processed meanwhile. An exception
// thrown by f reaches the caller. f must not touch widgets or the shared program state.
template <class F>
auto ImHintergrund(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    std::exception_ptr fehler;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> ergebnis{};
    QEventLoop schleife;
    std::unique_ptr<QThread> faden(QThread::create([&] {
        try {
            if constexpr (std::is_void_v<R>) {
                f();
                ergebnis = true;
            } else {
                ergebnis.emplace(f());
            }
        } catch (...) {
            fehler = std::current_exception();
        }
    }));
    // Queued to this thread: a worker that ends before exec() starts still ends the loop.
    QObject::connect(faden.get(), &QThread::finished, &schleife, &QEventLoop::quit, Qt::QueuedConnection);
    faden->start();
    schleife.exec();
    faden->wait();
    if (fehler) std::rethrow_exception(fehler);
    if constexpr (!std::is_void_v<R>) return std::move(*ergebnis);
}
