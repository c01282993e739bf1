#pragma once
// The key-value preference store that holds every setting and all progress.
//
// Keys are strings; values are 32-bit integers, 32-bit floats or strings. Reads and writes work on
// memory and see every write at once; Flush commits everything changed since the last flush in one
// SQLite transaction, so after a crash the file holds the state of the last completed flush.
//
// The file is FILE_NAME in the data folder. Only a file that SQLite finds damaged (corrupt, or not
// a database) is moved aside (with a time stamp in its name); an error is logged and the store
// starts empty. Any other failure (the file cannot be opened or read, a leftover journal cannot be
// played back, an I/O error, another program keeps it busy) leaves the file where it is: the error
// says so and the run keeps its changes in memory only, so the player's progress is never hidden
// behind a fresh file of defaults. A file that can be read but not written gives its values
// read-only, with one warning, and so does a data folder that cannot be written (a copied save, a
// read-only mount). While one process has the store open, another that opens the same folder also
// gets the stored values read-only, so it can never overwrite the first one's progress.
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
struct sqlite3_stmt;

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
  // True when flushes are refused: the file is not writable, or another process holds the store.
  bool IsReadOnly() const { return readOnly; }
  // True when another running game holds the store (and so the whole data folder).
  bool IsHeldByAnother() const { return heldByAnother; }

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
  // Reads a store file without opening it for writing (a missing file reads as empty), also in a
  // folder that cannot be written.
  static Result<std::vector<Entry>> ReadFile(const std::filesystem::path& file);

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

  // The statements of a flush, prepared at their first use and kept until the file closes.
  enum class Sql { BEGIN = 0, COMMIT = 1, PUT = 2, REMOVE = 3 };
  static constexpr int STATEMENTS = 4;

  void Set(std::string_view key, Value value);
  // Opens the file for writing, or for reading only when it cannot be written (readOnly set);
  // `fresh` says the file is missing or empty. `code` receives the SQLite code of a failure.
  Status OpenFile(const std::filesystem::path& file, bool fresh, int& code);
  // Uses the stored values read-only, saying once why this run's changes are not saved.
  void UseReadOnly(const std::filesystem::path& file, const std::string& why);
  sqlite3_stmt* Prepared(Sql which, int& code);
  Status WritePending(int& code);
  void CloseFile();
  void RecoverFromDamage(const std::string& why);

  KeyMap<Value> values;
  // Changes since the last flush: a value to write, or nullopt for a deleted key.
  KeyMap<std::optional<Value>> pending;
  bool clearPending = false;
  sqlite3* db = nullptr;
  sqlite3_stmt* statements[STATEMENTS] = {};
  // The file has no table yet: the first flush makes it, in the same commit as its values.
  bool tableMissing = false;
  int lockFd = -1;
  bool readOnly = false;
  bool heldByAnother = false;
  std::filesystem::path folder;
};

}  // namespace pv
