/*
 * Hands out and takes back the slots of the handle table, chaining free ones through nextFree so
 * that the last one released is reused first.
 */
#include "platform/scene/Handle.h"

namespace pv {

Handle HandleTable::Allocate(void* thing) {
  HandleTable& t = Get();
  uint32_t index = t.firstFree;
  if (index == NO_SLOT) {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    t.firstFree = t.slots[index].nextFree;
  }
  Slot& s = t.slots[index];
  s.thing = thing;
  return {index, s.generation};
}

void HandleTable::Release(Handle handle) {
  HandleTable& t = Get();
  if (handle.index >= t.slots.size()) return;
  Slot& s = t.slots[handle.index];
  // Releasing the same handle twice stops here, before the slot could be chained again.
  if (s.generation != handle.generation || !s.thing) return;
  s.thing = nullptr;
  if (++s.generation == 0) s.generation = 1;  // 0 stays the empty handle
  s.nextFree = t.firstFree;
  t.firstFree = handle.index;
}

}  // namespace pv
