/*
 * Calls Register on each art class in turn, which gives the mesh factory a builder lambda under
 * each mesh name.
 */
#include "art/ArtMeshes.h"

#include "art/Buildings.h"
#include "art/CarBodies.h"
#include "art/Characters.h"
#include "art/MapIcons.h"
#include "art/Pedestrians.h"
#include "art/TrafficCars.h"
#include "art/Trees.h"

namespace pv {

void RegisterArtMeshes() {
  CarBodies::Register();
  Trees::Register();
  Buildings::Register();
  TrafficCars::Register();
  Pedestrians::Register();
  Characters::Register();
  MapIcons::Register();
}

}  // namespace pv
