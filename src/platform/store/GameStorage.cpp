/*
 * Ties the process-wide data folder and preference store to one object's lifetime; the store's
 * lock decides whether the folder may be changed.
 */
#include "platform/store/GameStorage.h"

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace pv {

GameStorage::GameStorage(const std::string& dataDir) {
  if (auto set = DataFolder::SetRoot(dataDir); !set)
    Log::Errorf("store", set.error(), "; files of this run are not saved");
  PreferenceStore& store = PreferenceStore::Instance();
  // The result can be dropped: Open logs its own failures, and the run goes on with values in
  // memory.
  store.Open(dataDir);
  if (store.IsHeldByAnother()) {
    // The other game owns the folder: this one writes nothing there, not even a replay.
    DataFolder::Get().SetReadOnly(true);
    return;
  }
  if (!DataFolder::Get().IsSet()) return;
  auto removed = DataFolder::Get().RemoveLeftoverTemporaries();
  if (!removed)
    Log::Warningf("store", removed.error());
  else if (*removed > 0)
    Log::Warningf("store", "removed ", *removed, " temporary files left by an interrupted write");
}

GameStorage::~GameStorage() {
  PreferenceStore& store = PreferenceStore::Instance();
  if (store.IsPersistent()) store.Flush();
  // Close writes no pending changes and releases the instance lock, so the flush comes first.
  store.Close();
}

}  // namespace pv
