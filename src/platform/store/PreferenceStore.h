#pragma once
// The key-value preference store that holds every setting and all progress.
//
// Keys are strings; values are 32-bit integers, 32-bit floats or strings. Reads and writes work on
// memory and see every write at once; Flush commits everything changed since the last flush in one
// SQLite transaction, so after a crash the file holds the state of the last completed flush.
//
// The file is FILE_NAME in the data folder. A damaged or unreadable file is moved aside (with a
// time stamp in its name), an error is logged and the store starts empty. While one process has
// the store open, another that opens the same folder gets the stored values read-only: its
// flushes are refused with a warning, so it can never overwrite the first one's progress.
//
// One process-wide store (Instance) serves the game; the application opens it on the data folder
// at start and flushes and closes it at exit. Until it is opened it is an empty store in memory.
// Tests call ResetInstance to start from an empty store, or Instance().Open on a temporary folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/result/Result.h"

struct sqlite3;

namespace pv {

class PreferenceStore {
 public:
  static constexpr const char* FILE_NAME = "prefs.db";
  enum class Type { INT = 0, FLOAT = 1, STRING = 2 };
  using Value = std::variant<int32_t, float, std::string>;  // index = Type
  struct Entry {
    std::string key;
    Value value;
    Type GetType() const { return static_cast<Type>(value.index()); }
  };

  PreferenceStore();
  ~PreferenceStore();  // closes without flushing
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store.
  static PreferenceStore& Instance();
  // Replaces the process-wide store with an empty one in memory (the old one is closed unflushed).
  static void ResetInstance();

  // Opens (or creates) the store in `folder`, replacing what this object held. Returns false
  // when no file could be used at all; the store then works in memory and says so in the log.
  bool Open(const std::filesystem::path& folder);
  // Closes the file without flushing; the values stay readable in memory.
  void Close();
  // True when flushes reach a file.
  bool IsPersistent() const { return db != nullptr; }
  // True when another process holds the store and this one only read it.
  bool IsReadOnly() const { return readOnly; }

  // The stored value of this type, or null when the key is missing or holds another type. Good
  // until the next change of that key.
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int32_t value);
  // Non-finite values cannot be stored; they are refused with a warning.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last flush in one transaction. False when nothing could be
  // written (logged); the changes are then kept for the next flush.
  bool Flush();
  bool HasUnflushedChanges() const { return clearPending || !pending.empty(); }

  // Every key with its value, sorted by key.
  std::vector<Entry> Entries() const;
  // Reads a store file without opening it for writing (a missing file reads as empty).
  static Result<std::vector<Entry>> ReadFile(const std::filesystem::path& file);

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

  void Set(std::string_view key, Value value);
  // `salvaged`, when given, receives the values of a file that could be read but not written.
  bool OpenFile(const std::filesystem::path& file, std::string& error, bool& damaged,
                KeyMap<Value>* salvaged = nullptr);
  bool WritePending(std::string& error, int& code);
  void CloseFile();
  void RecoverFromDamage(const std::string& why);

  KeyMap<Value> values;
  // Changes since the last flush: a value to write, or nullopt for a deleted key.
  KeyMap<std::optional<Value>> pending;
  bool clearPending = false;
  sqlite3* db = nullptr;
  int lockFd = -1;
  bool readOnly = false;
  bool warnedReadOnly = false;
  std::filesystem::path folder;
};

}  // namespace pv
