#pragma once
// The game's view of the preference store: 32-bit int, float and string values under text keys,
// written to disk only by Save(). By default it is the process-wide PreferenceStore (SQLite once
// the application opens it on the data folder, in memory until then); tests may put another
// store behind it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pv {

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual std::optional<int32_t> GetInt(const std::string& key) = 0;
  virtual std::optional<float> GetFloat(const std::string& key) = 0;
  virtual std::optional<std::string> GetString(const std::string& key) = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
};

class Prefs {
 public:
  // A missing key, or one holding another type, reads as the default.
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // The stored string, or nothing when the key is absent.
  static std::optional<std::string> FindString(const std::string& key);
  // Booleans are stored as 1 and 0 and read as true exactly when the stored int is 1.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetBool(const std::string& key, bool value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes to disk.
  static void Save();

  // Replaces the store behind every call; null empties the process-wide store and puts it back
  // behind the calls (a fresh start for tests). Returns the previous one.
  static std::unique_ptr<PrefsBackend> SetBackend(std::unique_ptr<PrefsBackend> backend);
  static PrefsBackend& Backend();
};

// A store that lives in memory only (tests, and runs without a data folder).
std::unique_ptr<PrefsBackend> MakeMemoryPrefs();

}  // namespace pv
