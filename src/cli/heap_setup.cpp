// A solve's encoding is tens of thousands of small allocations on fresh
// memory, and each first touch of a small page costs a fault: on a 15 x 15
// board that was about a quarter of the whole process. The heap is grown at
// once by a pad large enough for a mid-size board and marked for the
// system's large pages, so one fault maps what took hundreds; the pad stays
// after frees instead of going back page by page.
#include "cli/heap_setup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace morubira {

void PrepareHeap()
{
#if defined(__GLIBC__)
    constexpr std::size_t Pad = std::size_t{32} << 20;
    constexpr std::size_t Block = std::size_t{100} << 10; // below the size malloc maps on its own
    if (mallopt(M_TOP_PAD, static_cast<int>(Pad)) == 0 || mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * Pad)) == 0)
        return;
    char* const before = static_cast<char*>(sbrk(0));
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (before == reinterpret_cast<char*>(-1) || pageSize <= 0)
        return;
    // Grows the heap by the pad: the start's own allocations may have left
    // room at its top for a block or two.
    void* blocks[4] = {};
    for (void*& block : blocks) {
        block = std::malloc(Block);
        if (static_cast<char*>(sbrk(0)) != before)
            break;
    }
    for (void* block : blocks)
        std::free(block);
    const auto* after = static_cast<char*>(sbrk(0));
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(before) + page - 1) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(after) / page * page;
    // Without large pages the heap is as before, only grown sooner.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace morubira
