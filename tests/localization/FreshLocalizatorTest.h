#pragma once
// A test that starts and ends with an empty preference store and no localization service, so the
// stored language of one test never reaches the next.
#include <gtest/gtest.h>

#include "core/Prefs.h"
#include "localization/Localizator.h"

namespace pv {

class FreshLocalizatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(nullptr);
    Localizator::Reset();
  }
  void TearDown() override {
    Localizator::Reset();
    Prefs::SetBackend(nullptr);
  }
};

}  // namespace pv
