#include "RuntimeEnvironment.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {

// A glossel's pictures, grids and word tables are large and short-lived. Taken from the heap and
// kept there when freed, instead of mapped afresh for each and handed back, their memory is
// faulted in once and then reused. The heap's first reserve is also offered large pages, which
// the kernel grants where it can: a fault then brings in 2 MB instead of 4 KB.
void PrepareHeap()
{
#if defined(__linux__) && defined(__GLIBC__)
    // The reserve stays below the threshold at which free memory at the heap's top is handed back,
    // or the first free would give it back at once.
    constexpr int kReserve = 128 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    // Other threads (a second counting thread, the command-line front's worker) share this heap
    // and its reserve, instead of arenas of their own that fault their memory in afresh.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TOP_PAD, kReserve);
    char* const before = static_cast<char*>(sbrk(0));
    // Held in a volatile so that the compiler keeps the allocation that grows the heap.
    void* volatile grow = std::malloc(1 << 20);
    char* const after = static_cast<char*>(sbrk(0));
    std::free(grow);
    constexpr std::uintptr_t kLargePage = 2u << 20;
    const std::uintptr_t from =
        (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after);
    if (before != reinterpret_cast<char*>(-1) && to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    // Later growth of the heap takes the usual steps.
    mallopt(M_TOP_PAD, 128 << 10);
#endif
}

} // namespace

void PrepareRuntimeEnvironment(const char* headless)
{
    PrepareHeap();
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", headless, 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string folder = "/tmp/runtime-nembrisca-" + std::to_string(getuid());
        mkdir(folder.c_str(), 0700);
        chmod(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
}
