#pragma once
// Every test starts from an empty store and fresh shared records.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "core/PlayerSelection.h"
#include "core/Prefs.h"

namespace pv {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  static void Fresh() {
    Prefs::SetBackend(nullptr);
    PlayerData::Reset();
    PlayerSelection::Reset();
  }
};

}  // namespace pv
