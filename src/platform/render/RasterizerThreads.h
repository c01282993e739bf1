#pragma once
// How many threads Mesa's software rasteriser (llvmpipe) starts. By default it takes one per core,
// and every one of them wakes and parks each frame: on a busy machine that costs more than it
// draws, and each thread's stack adds to the resident memory. The game picks the number before
// the first GL context unless the user has set LP_NUM_THREADS.

namespace pv {

class RasterizerThreads {
 public:
  // A 1280x720 frame stops drawing faster past this many threads.
  static constexpr int MAX_USEFUL = 8;
  static constexpr int MIN = 2;

  // The count for `cores` cores at a one-minute load average of `load`: the idle cores plus two,
  // within MIN..MAX_USEFUL and never more than the cores.
  static int Choose(int cores, double load);
  // Sets LP_NUM_THREADS from the machine's cores and load, unless it is set already. Call it
  // before the first GL context is made; other drivers ignore the variable.
  static void Apply();
};

}  // namespace pv
