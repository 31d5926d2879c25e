/*
 * Small requests go to operator new. On Linux, requests of 4 MiB or more use aligned_alloc at 2
 * MiB with a huge-page hint, so gib needs the same byte count to choose free.
 */
#include "platform/speicher.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace speicher {
namespace {

constexpr std::size_t kGrenze = std::size_t(4) << 20;  // below: ordinary heap
constexpr std::size_t kSeite = std::size_t(2) << 20;

std::size_t aufgerundet(std::size_t bytes) {
    // Masking works because kSeite is a power of two: 5 MiB becomes 6 MiB.
    return (bytes + kSeite - 1) & ~(kSeite - 1);
}

}  // namespace

void* hole(std::size_t bytes) {
    if (bytes < kGrenze) return ::operator new(bytes);
#ifdef __linux__
    const std::size_t groesse = aufgerundet(bytes);
    void* p = std::aligned_alloc(kSeite, groesse);
    if (!p) throw std::bad_alloc();
    madvise(p, groesse, MADV_HUGEPAGE);
    return p;
#else
    return ::operator new(bytes);
#endif
}

void gib(void* block, std::size_t bytes) {
    if (!block) return;
#ifdef __linux__
    if (bytes >= kGrenze) {
        std::free(block);
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace speicher
