/*
 * Registers the player's car component by name, with no fields listed.
 */
#include "player/PlayerComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "player/Player.h"

namespace pv {

void RegisterPlayerComponents() {
  ComponentRegistry::Get().Register<Player>("Player");
}

}  // namespace pv
