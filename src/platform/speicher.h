#pragma once
// Memory for large record arrays. Big blocks are aligned to 2 MiB and, on Linux, marked for transparent huge
// pages, so that filling a list of 100,000 records touches a few dozen pages instead of tens of thousands.

#include <cstddef>

namespace speicher {

void* hole(std::size_t bytes);
void gib(void* block, std::size_t bytes);

// Allocator for std::vector using the blocks above.
template <class T>
struct Grossblock {
    using value_type = T;
    Grossblock() = default;
    template <class U>
    Grossblock(const Grossblock<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(hole(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { gib(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Grossblock<U>&) const {
        return true;
    }
};

}  // namespace speicher
