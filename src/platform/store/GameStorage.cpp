#include "platform/store/GameStorage.h"

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace pv {

GameStorage::GameStorage(const std::string& dataDir) {
  if (auto set = DataFolder::SetRoot(dataDir); !set)
    Log::Errorf("store", set.error(), "; files of this run are not saved");
  PreferenceStore::Instance().Open(dataDir);
}

GameStorage::~GameStorage() {
  PreferenceStore& store = PreferenceStore::Instance();
  if (store.IsPersistent()) store.Flush();
  store.Close();
}

}  // namespace pv
