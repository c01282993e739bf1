#pragma once
// `pavolette --data-dir DIR --prefs-dump`: every stored key with its type and value as JSON on
// standard output, for players and support. Reads the file without writing or locking it, so it
// also works while the game runs.
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace pv {

// {"key": {"type": "int"|"float"|"string", "value": ...}, ...}, keys sorted.
std::string PreferencesToJson(const std::vector<PreferenceStore::Entry>& entries);
// Prints the store of the data folder; returns the process exit code (1 when it cannot be read).
int DumpPreferences(const std::string& dataDir);

}  // namespace pv
