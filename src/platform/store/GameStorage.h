#pragma once
// The game's storage for the life of a run: points the data folder at `dataDir` and opens the
// preference store there; at the end flushes what is left unflushed and closes the store. At the
// start it removes the temporaries of writes a crash interrupted. When another running game holds
// the folder, this run reads it and writes nothing there at all.
// Create it before the engine, so that it outlives every component that saves on the way out.
#include <string>

namespace pv {

class GameStorage {
 public:
  explicit GameStorage(const std::string& dataDir);
  ~GameStorage();
  GameStorage(const GameStorage&) = delete;
  GameStorage& operator=(const GameStorage&) = delete;
};

}  // namespace pv
