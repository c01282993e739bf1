/*
 * Ties the name "InstructorDrive" to its class in the component registry.
 */
#include "core/play/PlayComponents.h"

#include "core/play/InstructorDrive.h"
#include "platform/scene/ComponentRegistry.h"

namespace pv {

void RegisterPlayComponents() {
  ComponentRegistry::Get().Register<InstructorDrive>("InstructorDrive");
}

}  // namespace pv
