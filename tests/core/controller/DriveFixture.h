#pragma once
// A fresh engine with the game scene, the test map and lesson and the test car; helpers to reach
// the start panel, press start and put the car somewhere at a speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/PlayerSelection.h"
#include "platform/engine/Engine.h"
#include "platform/store/TempFolder.h"
#include "platform/vehicle/CarInput.h"

namespace pv {

class Button;
class GameController;
class KVR_CarController;

class DriveFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the selection and loads "game"; runs until the start panel waits, or a free ride has
  // started by itself (true), or gives up.
  bool Begin(PlayerSelection::GameMode mode, int map = 0, int level = 0);
  // Presses the start panel's start button (a free ride has started already).
  bool PressStart();
  // The button at a path below the game scene's canvas ("PanelStart/Buttons/StartButton").
  Button* UIButton(const std::string& path) const;
  // Places the car at z on the lesson's straight, moving forward at speedKmh.
  void PlaceCar(float z, float speedKmh);
  // Runs frames until the drive ended (true) or `seconds` of game time passed.
  bool RunUntilEnded(float seconds);
  KVR_CarController* Car() const;

  TempFolder temp;  // declared first: removed after the engine is gone
  Engine engine;
  std::filesystem::path dir = temp.Path();
  DirectCarInput input;  // drives the car once the drive started
};

}  // namespace pv
