/*
 * Routes the static preference calls to the current backend, which is either a map in memory or
 * the process-wide preference store. Getters receive an optional from the backend and turn an
 * empty one into the caller's default, so a backend knows nothing of defaults. Booleans travel
 * through the int calls, and Save asks the backend to flush.
 */
#include "core/Prefs.h"

#include <map>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace pv {

namespace {

// Each key holds one typed value; setting it with another type replaces both the value and its
// type.
class MemoryPrefs : public PrefsBackend {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  std::optional<int32_t> GetInt(const std::string& key) override { return Get<int32_t>(key); }
  std::optional<float> GetFloat(const std::string& key) override { return Get<float>(key); }
  std::optional<std::string> GetString(const std::string& key) override { return Get<std::string>(key); }
  void SetInt(const std::string& key, int32_t value) override { values[key] = value; }
  void SetFloat(const std::string& key, float value) override { values[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  bool HasKey(const std::string& key) override { return values.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  void DeleteAll() override { values.clear(); }
  void Flush() override {}

 private:
  template <class T>
  std::optional<T> Get(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // get_if yields null when the key holds another type, so reading a stored string as an int
    // counts as missing instead of throwing as std::get would.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }
  std::map<std::string, Value> values;
};

// The game's store: the process-wide SQLite preference store.
class SharedStorePrefs : public PrefsBackend {
 public:
  std::optional<int32_t> GetInt(const std::string& key) override { return Found<int32_t>(key); }
  std::optional<float> GetFloat(const std::string& key) override { return Found<float>(key); }
  std::optional<std::string> GetString(const std::string& key) override { return Found<std::string>(key); }
  void SetInt(const std::string& key, int32_t value) override { S().SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override { S().SetFloat(key, value); }
  void SetString(const std::string& key, const std::string& value) override { S().SetString(key, value); }
  bool HasKey(const std::string& key) override { return S().HasKey(key); }
  void DeleteKey(const std::string& key) override { S().DeleteKey(key); }
  void DeleteAll() override { S().DeleteAll(); }
  void Flush() override { S().Flush(); }

 private:
  static PreferenceStore& S() { return PreferenceStore::Instance(); }
  template <class T>
  static std::optional<T> Found(const std::string& key) {
    // Find returns a pointer, null when there is nothing to read; the value is copied out so
    // callers do not depend on the store's own memory.
    const T* v = S().Find<T>(key);
    return v ? std::optional<T>(*v) : std::nullopt;
  }
};

// Being a local static, the default backend is built on the first call, whatever the order in
// which other files' statics are initialized.
std::unique_ptr<PrefsBackend>& Current() {
  static std::unique_ptr<PrefsBackend> backend = std::make_unique<SharedStorePrefs>();
  return backend;
}

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() {
  return std::make_unique<MemoryPrefs>();
}

PrefsBackend& Prefs::Backend() {
  return *Current();
}

// After the swap the parameter holds the former backend, so returning it passes ownership to the
// caller, who may keep it to put back later. A reference from an earlier Backend call still means
// the former one.
std::unique_ptr<PrefsBackend> Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
  if (!backend) {
    PreferenceStore::ResetInstance();
    backend = std::make_unique<SharedStorePrefs>();
  }
  std::swap(backend, Current());
  return backend;
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Backend().GetInt(key).value_or(defaultValue);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
  return Backend().GetFloat(key).value_or(defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Backend().GetString(key).value_or(defaultValue);
}
// Lets a caller tell an absent key from a stored empty string, which GetString with its usual
// default cannot.
std::optional<std::string> Prefs::FindString(const std::string& key) {
  return Backend().GetString(key);
}
bool Prefs::GetBool(const std::string& key, bool defaultValue) {
  // The default counts only when no int is found: a stored 2 reads as false even with a default of
  // true.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void Prefs::SetInt(const std::string& key, int32_t value) {
  Backend().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
  Backend().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  Backend().SetString(key, value);
}
void Prefs::SetBool(const std::string& key, bool value) {
  SetInt(key, value ? 1 : 0);
}
bool Prefs::HasKey(const std::string& key) {
  return Backend().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
  Backend().DeleteKey(key);
}
void Prefs::DeleteAll() {
  Backend().DeleteAll();
}
void Prefs::Save() {
  Backend().Flush();
}

}  // namespace pv
