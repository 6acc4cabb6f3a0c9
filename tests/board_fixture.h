// A main window shown for each test and unloaded after it.
#pragma once

#include <gtest/gtest.h>

#include "board/frmMain.h"
#include "test_support.h"

namespace test {

class BoardTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.Show();
    Pump();
  }
  void TearDown() override {
    if (form_.Loaded()) form_.Unload();
    Pump();
  }
  board::frmMain form_;
};

}  // namespace test
