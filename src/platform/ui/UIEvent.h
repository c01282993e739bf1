#pragma once
// A list of listeners called in the order they were added, like a widget's click or value-changed
// event. Listeners may add or remove listeners (themselves included) while the event runs; such
// changes take effect from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pv {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  // Returns an id that RemoveListener takes.
  Id AddListener(Listener fn) {
    Id id = ++lastId;
    listeners.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(Id id) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->first == id) {
        listeners.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  void Invoke(Args... args) const {
    // A copy, so a listener that changes the list does not invalidate the walk.
    auto snapshot = listeners;
    for (const auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<Id, Listener>> listeners;
  Id lastId = 0;
};

}  // namespace pv
