#pragma once
// The vehicle table: ten cars with their ids, coin prices and custom-wheel scales, and the car's
// persisted state (unlocked, custom wheels, custom paint) kept in the preference store.
#include <array>
#include <cstdint>
#include <string>

namespace pv {

class VehicleData {
 public:
  enum class VehicleIndex : int32_t {
    HUMMER = 0,
    CORVETTE = 1,
    BMW_M3 = 2,
    FERRARI = 3,
    GOLF_GTI = 4,
    R8 = 5,
    S_COUPE = 6,
    PORSCHE = 7,
    MINI = 8,
    AUDI_A7 = 9,
  };
  static constexpr int32_t VEHICLE_COUNT = 10;
  // Resource folders of the drivable and the ghost car templates; the car id follows.
  static constexpr const char* VEHICLE_PATH = "Vehicles/";
  static constexpr const char* REPLAY_VEHICLE_PATH = "ReplayVehicles/";

  struct Vehicle {
    std::string id;        // template name and store key, e.g. "golf"
    int32_t cost = 0;      // coins; 0 means free (always unlocked)
    float wheelScale = 1;  // scale given to custom wheels fitted to this car

    static Vehicle Create(std::string id, int32_t cost, float wheelScale);

    // Stored custom wheel and paint index, -1 when none.
    int32_t ActiveWheels() const;
    int32_t ActiveColor() const;
    // The car's key holds exactly 1 (a free car is not unlocked by this test; see IsAvailable).
    bool IsUnlocked() const;
    // Unlocked or free: what the garage lets the player drive.
    bool IsAvailable() const { return cost == 0 || IsUnlocked(); }
    // The setters store and then flush the store.
    void Unlock() const;
    void SetActiveWheels(int32_t wheelsId) const;
    void SetActiveColor(int32_t colorId) const;
  };

  std::array<Vehicle, VEHICLE_COUNT> vehicles;

  // Created and filled on first use.
  static VehicleData& Instance();
  static bool IsValidIndex(int index) { return index >= 0 && index < VEHICLE_COUNT; }
  // The record of a car; an index outside the table gives the first car, so a bad stored or
  // received index never reads out of bounds.
  const Vehicle& Get(VehicleIndex index) const;
  const Vehicle& Get(int index) const;

 private:
  VehicleData();
};

}  // namespace pv
