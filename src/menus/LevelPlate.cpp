/*
 * Binds a lesson plate to its child objects by name and fills it with a level's stars, number and
 * marks. Initialize must run before UpdatePlate; parts that were not found stay null and are
 * skipped.
 */
#include "menus/LevelPlate.h"

#include <string>

#include "core/LevelData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace pv {

namespace {
// Null when there is no such child, which Show and the callers accept.
GameObject* Child(Transform* t, const char* name) {
  Transform* c = t->Find(name);
  return c ? c->gameObject : nullptr;
}
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void LevelPlate::Initialize() {
  for (int k = 0; k < 3; ++k) {
    GameObject* s = Child(transform, ("Star" + std::to_string(k + 1)).c_str());
    stars[static_cast<size_t>(k)] = s ? s->GetComponent<Graphic>() : nullptr;
  }
  if (GameObject* o = Child(transform, "Level")) labelLevel = o->GetComponent<Text>();
  if (GameObject* o = Child(transform, "Time")) labelTime = o->GetComponent<Text>();
  panelDisabled = Child(transform, "disabled");
  highlight = Child(transform, "Highlight");
  checkmark = Child(transform, "check");
  panelFinal = Child(transform, "final");
}

void LevelPlate::UpdatePlate(int map, int index, bool isLastOne) {
  levelIndex = index;
  if (labelLevel) labelLevel->text = std::to_string(index + 1);
  int n = LevelData::GetLevelStars(map, index);
  // Stars up to n turn gold and the rest white, so a reused plate loses its old colours: with n =
  // 2, stars 1 and 2 are gold and 3 is white.
  for (int k = 1; k <= 3; ++k)
    if (Graphic* s = stars[static_cast<size_t>(k - 1)]) s->color = k <= n ? GOLD : Color(1, 1, 1, 1);
  Show(highlight, false);
  Show(checkmark, LevelData::GetLevelPassed(map, levelIndex));
  Show(panelDisabled, false);
  Show(panelFinal, isLastOne);
}

}  // namespace pv
