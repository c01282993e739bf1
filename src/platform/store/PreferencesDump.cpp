/*
 * Turns store entries into indented JSON and prints it: the entries read from the file go through
 * PreferencesToJson to standard output, while a failed read puts its message on standard error and
 * yields exit code 1.
 */
#include "platform/store/PreferencesDump.h"

#include <cstdio>
#include <filesystem>

#include "platform/json/Json.h"

namespace pv {

std::string PreferencesToJson(const std::vector<PreferenceStore::Entry>& entries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The ordered JSON type keeps insertion order, so the keys come out in the order of the entries.
  for (const auto& e : entries) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    switch (e.GetType()) {
      case PreferenceStore::Type::INT:
        item["type"] = "int";
        // The index must match the case: std::get throws when the variant holds another
        // alternative.
        item["value"] = std::get<0>(e.value);
        break;
      case PreferenceStore::Type::FLOAT:
        item["type"] = "float";
        item["value"] = JsonFloat(std::get<1>(e.value));
        break;
      case PreferenceStore::Type::STRING:
        item["type"] = "string";
        item["value"] = std::get<2>(e.value);
        break;
    }
    out[e.key] = std::move(item);
  }
  return JsonDump(out, 2);
}

int DumpPreferences(const std::string& dataDir) {
  auto file = std::filesystem::path(dataDir) / PreferenceStore::FILE_NAME;
  auto read = PreferenceStore::ReadFile(file);
  if (!read) {
    std::fprintf(stderr, "pavolette: %s\n", read.error().c_str());
    return 1;
  }
  std::string text = PreferencesToJson(*read);
  std::printf("%s\n", text.c_str());
  return 0;
}

}  // namespace pv
