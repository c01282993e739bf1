#pragma once
// Checked handles to objects and components: an index into one slot table and the generation the
// slot had when the handle was taken. Ending a thing bumps its slot's generation, so every handle
// to it reads empty from then on, and a slot used again never answers an old handle. Main thread.
#include <cstdint>
#include <vector>

namespace pv {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: the empty handle
  bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  // A slot for a live thing (a GameObject or a Component).
  static Handle Allocate(void* thing);
  // The thing ends: its handles read empty, the slot goes back for reuse.
  static void Release(Handle handle);
  // The thing, or null when it ended (or for the empty handle). Inline: every Ref read comes here.
  static void* Resolve(Handle handle) {
    const HandleTable& t = Get();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.index];
    return s.generation == handle.generation ? s.thing : nullptr;
  }

 private:
  struct Slot {
    void* thing = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
  };
  static constexpr uint32_t NO_SLOT = UINT32_MAX;
  static HandleTable& Get() {
    // Never destroyed: things may end during static destruction, after a table would have gone.
    static HandleTable* table = new HandleTable;
    return *table;
  }
  // Room for a lesson's objects and components (about 800), so the table is not copied as it fills.
  HandleTable() { slots.reserve(1024); }
  std::vector<Slot> slots;
  uint32_t firstFree = NO_SLOT;
};

}  // namespace pv
