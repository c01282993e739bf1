// The heap of a run in one huge page.
//
// A headless drive touches about 600 KB of fresh heap, and on this kind of machine each first touch
// of a 4 KB page is a fault of about 2 us: a quarter of a millisecond of a short drive. One 2 MB
// transparent huge page is a single fault. The kernel gives one only to a 2 MB-aligned range that an
// madvise marked before anything touched it, so before malloc's first use the heap is moved up to
// start a little below such a boundary, made long enough to hold the range, and the range marked.
// The part below the boundary takes what start-up allocates (mostly the C++ runtime's emergency
// exception pool, which is never touched), so `--version` stays in small pages.
//
// Where the kernel refuses (huge pages switched off, no brk) malloc simply goes on in small pages.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t(2) << 20;
// Heap below the boundary: start-up's allocations (about 76 KB) and a little room.
constexpr std::uintptr_t BELOW = 96 << 10;
// glibc's defaults for the pad, after the first growth.
constexpr int TOP_PAD = 128 << 10;
// Setting the pad switches off glibc's moving thresholds, so they are set as they would settle:
// blocks up to 4 MB (a large scene's text) come from the heap, and a free top of up to 8 MB is kept,
// so the huge page is never trimmed in two.
constexpr int MMAP_THRESHOLD = 4 << 20;
constexpr int TRIM_THRESHOLD = 8 << 20;

void PrepareHeap(int, char**, char**) {
  if (mallinfo2().arena != 0) return;  // malloc has its heap already
  const auto at = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (at == std::uintptr_t(-1)) return;
  const std::uintptr_t boundary = (at + BELOW + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  if (brk(reinterpret_cast<void*>(boundary - BELOW)) != 0) return;
  // malloc's first growth reaches past the end of the huge page.
  mallopt(M_TOP_PAD, static_cast<int>(BELOW + HUGE_PAGE));
  mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
  mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
  void* volatile first = std::malloc(1);  // volatile: the compiler may not drop the pair
  if (reinterpret_cast<std::uintptr_t>(sbrk(0)) >= boundary + HUGE_PAGE)
    madvise(reinterpret_cast<void*>(boundary), HUGE_PAGE, MADV_HUGEPAGE);
  mallopt(M_TOP_PAD, TOP_PAD);
  std::free(first);
}

}  // namespace

// Before every constructor, which already allocate.
__attribute__((section(".preinit_array"), used)) static void (*const PREPARE_HEAP)(int, char**,
                                                                                   char**) = PrepareHeap;
