#include "FreeRideScene.h"

#include "Highway.h"
#include "MapScene.h"
#include "Palette.h"
#include "RoadNetwork.h"

namespace contentgen {

namespace {

Obj Station(const Place& p, int index) {
  Obj st("GasStation_" + p.name);
  st.At(p.pos).Yaw(p.yaw);
  // The refuel area: the forecourt under the canopy (the station's behaviour tags it).
  Obj area("RefuelArea");
  area.Pos(0, VOLUME_Y, 0).Trigger(12, 3, 10).Comp({{"type", "FuelStationController"}});
  st.Child(area);
  st.Child(Part("Forecourt", "Plane", Rgb(0.5, 0.5, 0.52), 0, 0.03, 0, 16, 1, 14));
  // The drive to the road, in front (-Z) of the forecourt.
  st.Child(Part("Driveway", "Plane", Rgb(0.5, 0.5, 0.52), 0, 0.025, -19, 7, 1, 26));
  st.Child(Part("Canopy", "Box", Rgb(0.9, 0.9, 0.9), 0, 5.2, 0, 13, 0.5, 9));
  st.Child(Part("CanopyBand", "Box", Rgb(0.85, 0.15, 0.1), 0, 5.2, 0, 13.1, 0.3, 9.1));
  for (int k = 0; k < 4; ++k) {
    double x = k % 2 ? 3.5 : -3.5, z = k / 2 ? 2.5 : -2.5;
    st.Child(Part("Column" + std::to_string(k), "Box", Rgb(0.9, 0.9, 0.9), x, 2.5, z, 0.35, 5, 0.35));
  }
  for (int k = 0; k < 2; ++k) {
    Obj pump("Pump" + std::to_string(k));
    pump.Pos(k ? 2 : -2, 0, 0).Tag("obstacle").Solid(0.8, 1.6, 0.6, 0.8);
    pump.Child(Part("Body", "Box", Rgb(0.85, 0.15, 0.1), 0, 0.8, 0, 0.8, 1.6, 0.6));
    st.Child(pump);
  }
  Obj shop("Shop");
  shop.Pos(0, 0, 11).Tag("obstacle").Solid(14, 4, 7, 2);
  shop.Child(Obj("Walls").Pos(0, 2, 0).Scale(14, 4, 7).Comp({{"type", "MeshRenderer"},
                                                             {"mesh", "Building"},
                                                             {"color", Rgb(0.92, 0.9, 0.85)},
                                                             {"texture", "windows"},
                                                             {"textureScale", Json::array({4, 1})}}));
  st.Child(shop);
  // A spare can by the shop.
  Obj can("GasCan_" + std::to_string(index));
  can.Pos(5.5, 0.3, 7).Child(Part("Can", "Box", Rgb(0.8, 0.1, 0.08), 0, 0, 0, 0.35, 0.45, 0.18));
  st.Child(can);
  return st;
}

Obj Coin(const Place& p, int id) {
  Obj c("Coin_C" + std::to_string(id + 1));
  c.At(p.pos, 1.2);
  c.Comp({{"type", "SphereCollider"}, {"radius", 1.5}, {"isTrigger", true}});
  c.Comp({{"type", "CoinController"}, {"id", "C" + std::to_string(id + 1)}});
  c.Child(Obj("Model").Rot(90, 0, 0).Scale(1.0, 0.12, 1.0).Mesh("Cylinder", Rgb(1, 0.8, 0.1)));
  return c;
}

}  // namespace

SceneFile BuildFreeRide(const RoadMap& m) {
  SceneFile scene;
  scene.comment = "Free ride on the " + m.name + " map, generated from its description.";
  // The car starts on the first road, or on the highway's first stretch.
  Vec2 p, t;
  if (m.style == "highway") {
    LoopPointAt(m.loop, 0, p, t);
    p += RightOf(t) * CarriagewayOffset(m.loop);
  } else {
    std::vector<Vec2> lane = Offset(m.roads.front().centre, m.roadWidth * 0.25);
    PointAt(lane, 12, p, t);
  }
  scene.Add(Obj("Start").At(p, 0.05).Yaw(YawOf(t)));
  Obj stations("GasStations"), coins("Coins"), pois("PointsOfInterest");
  // Each point of interest is a place and its minimap marker, which follows the player's marker.
  // Icons differ by shape: a pump for a station, a diamond for any other place.
  auto poi = [&](const std::string& name, Vec2 at, const char* icon, Json color) {
    pois.Child(Obj("Place_" + name).At(at));
    pois.Child(Obj("POI_" + name)
                   .Layer("Minimap")
                   .Comp({{"type", "POI"}, {"target", "PointsOfInterest/Place_" + name}})
                   .Child(Obj("Icon").Layer("Minimap").Scale(9, 9, 9).Mesh(icon, std::move(color))));
  };
  for (size_t i = 0; i < m.stations.size(); ++i) {
    stations.Child(Station(m.stations[i], static_cast<int>(i)));
    poi("Station" + m.stations[i].name, m.stations[i].pos, "IconStation", Rgb(0.95, 0.25, 0.2));
  }
  for (size_t i = 0; i < m.coins.size(); ++i) coins.Child(Coin(m.coins[i], static_cast<int>(i)));
  for (const Place& p : m.pois) poi(p.name, p.pos, "IconDiamond", Rgb(0.3, 0.75, 1));
  scene.Add(stations);
  scene.Add(coins);
  scene.Add(pois);
  scene.Add(Obj("Level").Comp({{"type", "LevelController"}}));
  return scene;
}

}  // namespace contentgen
