/*
 * Switches whole traffic groups on and off by the distance from their path object to the player.
 * Start hides the groups first and then runs one check at once, so the near ones do not wait for
 * the timer.
 */
#include "traffic/TrafficManager.h"

#include "platform/scene/GameObject.h"
#include "traffic/ContactTags.h"

namespace pv {

namespace {
GameObject* GroupOf(GameObject* path) {
  Transform* parent = path ? path->transform->Parent() : nullptr;
  return parent ? parent->gameObject : nullptr;
}
}  // namespace

void TrafficManager::Start() {
  pathsCount = static_cast<int32_t>(paths.size());
  // Squared once here to spare a root per path; changing activeRadius later has no effect.
  sqrActiveRadius = activeRadius * activeRadius;
  for (GameObject* path : paths)
    if (GameObject* group = GroupOf(path)) group->SetActive(false);
  UpdateGroups();
  InvokeRepeating(
      "UpdateGroups", [this] { UpdateGroups(); }, FIRST_CHECK, CHECK_INTERVAL);
}

void TrafficManager::UpdateGroups() {
  // Looked up on every check, so a player that appears later is still found.
  const GameObject* player = GameObject::FindWithTag(traffic::TAG_PLAYER);
  if (!player) return;
  const Vector3 at = player->transform->Position();
  for (int32_t i = 0; i < pathsCount; ++i) {
    GameObject* path = paths[static_cast<size_t>(i)];
    GameObject* group = GroupOf(path);
    if (!group) continue;
    const Vector3 d = path->transform->Position() - at;
    if (d.x * d.x + d.z * d.z < sqrActiveRadius)
      group->SetActive(true);
    else if (deactivate)
      group->SetActive(false);
  }
}

}  // namespace pv
