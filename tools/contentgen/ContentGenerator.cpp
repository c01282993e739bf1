/*
 * Turns a folder of descriptions into the game's scene, route and template files. GenerateAll
 * parses and builds everything into one map from path to text, and WriteAll then brings the output
 * folder in line with that map. Because nothing is written while building, a description error
 * leaves the earlier output as it was. A manifest in the output folder carries the list of written
 * paths from one run to the next.
 */
#include "ContentGenerator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Description.h"
#include "FreeRideScene.h"
#include "Lesson.h"
#include "LessonScene.h"
#include "MapScene.h"
#include "RoadMap.h"
#include "SceneJson.h"
#include "Vehicles.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* MANIFEST = "generated-files.txt";

// A folder that does not exist gives an empty list, so the caller decides whether that is an
// error. Sorting is needed because directory iteration has no fixed order, and the first error
// reported would otherwise vary.
std::vector<fs::path> Sorted(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Names in messages are relative to the source folder's parent ("source/maps/city.map").
std::string Shown(const fs::path& file, const fs::path& source) {
  return (source.filename() / fs::relative(file, source)).generic_string();
}

// emplace keeps the first text and reports the clash, so no output is silently replaced. Two maps
// with the same prefix, for example, would both claim scenes/PREFIXfree.json.
void Put(GeneratedFiles& g, const std::string& path, std::string text, const std::string& origin) {
  if (!g.files.emplace(path, std::move(text)).second)
    throw DescriptionError(origin + ":1: a second description writes " + path);
}

}  // namespace

GeneratedFiles GenerateAll(const std::string& sourceDir) {
  const fs::path source = fs::path(sourceDir);
  GeneratedFiles g;
  auto maps = Sorted(source / "maps", ".map");
  if (maps.empty()) throw DescriptionError(sourceDir + ": no map descriptions under maps/");
  for (const fs::path& mapFile : maps) {
    const std::string shown = Shown(mapFile, source);
    RoadMap map = ParseRoadMap(ReadText(mapFile.string()), shown);
    // The lessons file and the scene are found by the map's name, so it has to agree with the file
    // name.
    if (map.name != mapFile.stem().string())
      throw DescriptionError(shown + ":1: the file of map " + map.name + " is named " + map.name + ".map");
    Put(g, "scenes/" + map.name + ".json", BuildMapScene(map).Text(), shown);
    Put(g, "scenes/" + map.prefix + "free.json", BuildFreeRide(map).Text(), shown);
    fs::path lessonFile = source / "lessons" / (map.name + ".lessons");
    if (!fs::exists(lessonFile))
      throw DescriptionError(shown + ":1: no lessons/" + map.name + ".lessons for this map");
    const std::string lessonShown = Shown(lessonFile, source);
    // Lessons are parsed against their map, so the map has to be parsed first.
    LessonSet lessons = ParseLessons(ReadText(lessonFile.string()), lessonShown, map);
    for (const Lesson& l : lessons.lessons) {
      LessonOutput out = BuildLesson(map, l);
      Put(g, "scenes/" + l.name + ".json", out.scene.Text(), lessonShown);
      Put(g, "routes/" + l.name + ".json", out.route.dump(1) + "\n", lessonShown);
    }
  }
  const fs::path carsFile = source / "vehicles.cars";
  const std::string carsShown = Shown(carsFile, source);
  CarSet cars = ParseCars(ReadText(carsFile.string()), carsShown);
  for (const CarSpec& c : cars.cars)
    Put(g, "templates/Vehicles/" + c.id + ".json", BuildCar(c).Text(), carsShown);
  Put(g, "templates/KVRAssets/KVR_ChangableWheels.json", BuildWheelList(cars.wheels).Text(), carsShown);
  return g;
}

void WriteAll(const GeneratedFiles& g, const std::string& outDir) {
  const fs::path out(outDir);
  // The old list has to be read before the manifest is overwritten at the end. On a first run the
  // file does not open and the list stays empty.
  std::vector<std::string> before;
  {
    std::ifstream in(out / MANIFEST);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) before.push_back(line);
  }
  std::ostringstream manifest;
  for (const auto& [path, text] : g.files) {
    WriteIfChanged((out / path).string(), text);
    manifest << path << "\n";
  }
  // Whatever the last run listed and this one did not produce is deleted, such as the scene and
  // route of a dropped lesson. Entries containing ".." are passed over.
  for (const std::string& old : before)
    if (!g.files.count(old) && old.find("..") == std::string::npos) fs::remove(out / old);
  // Written every run: the build compares its time with the descriptions'.
  std::ofstream(out / MANIFEST, std::ios::binary | std::ios::trunc) << manifest.str();
}

}  // namespace contentgen
