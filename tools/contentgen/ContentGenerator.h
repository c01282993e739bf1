#pragma once
// Reads every description under a source folder and writes the scenes, templates and route files
// the game loads into an output folder laid out like an asset folder:
//   maps/NAME.map          → scenes/NAME.json and scenes/PREFIXfree.json
//   lessons/NAME.lessons   → scenes/PREFIXLn.json and routes/PREFIXLn.json
//   vehicles.cars          → templates/Vehicles/ID.json, templates/KVRAssets/KVR_ChangableWheels.json
// The same descriptions give the same bytes. A wrong description stops everything with a
// "file:line: what" message (DescriptionError).
#include <map>
#include <string>

namespace contentgen {

struct GeneratedFiles {
  std::map<std::string, std::string> files;  // relative path → content
};

// Builds everything in memory; throws DescriptionError.
GeneratedFiles GenerateAll(const std::string& sourceDir);
// Writes the files (unchanged ones are left alone) and removes files an earlier run wrote that are
// no longer produced.
void WriteAll(const GeneratedFiles& generated, const std::string& outDir);

}  // namespace contentgen
