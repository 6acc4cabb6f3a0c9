// The About window's closing animation over a stand-in window: the count, the place of each
// step, the stand-still at the minimum, the width test and what runs nested in its yields.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "about/closing_animation.h"

namespace {

// A window as the window system keeps it: never below its minimum, the size granted read back.
class FakeWindow : public about::ShrinkingWindow {
 public:
  struct Place {
    float left, top, width, height;
    bool operator==(const Place&) const = default;
  };

  FakeWindow(float minWidth, float minHeight) : minWidth_(minWidth), minHeight_(minHeight) {}

  std::uint64_t Display() const override { return display; }
  float Height() const override { return place.height; }
  float Width() const override { return place.width; }
  void SetHeight(float twips) override { Touch(), place.height = std::max(twips, minHeight_); }
  void SetWidth(float twips) override { Touch(), place.width = std::max(twips, minWidth_); }
  void SetTop(float twips) override { Touch(), place.top = twips; }
  void SetLeft(float twips) override { Touch(), place.left = twips; }
  void SetCaption(const std::wstring& text) override { Touch(), caption = text; }
  float ScreenHeight() const override { return 11520; }
  float ScreenWidth() const override { return 15360; }
  void HandlePendingEvents() override {
    ++yields;
    if (yields > 1) steps.push_back(place);  // the place the previous step left
    if (onYield) onYield(yields);
  }
  void Unload() override {
    Touch();
    ++unloads;
    display = 0;
  }
  void EndProgram() override { ++ends; }

  void Touch() {
    ++touches;
    if (ends) ++touchedAfterEnd;
  }
  // Every place the animation left, step by step, the last included.
  std::vector<Place> Steps() const {
    std::vector<Place> all = steps;
    if (yields > 0) all.push_back(place);
    return all;
  }

  // The designed window: 5745 x 4140 twips at the client's place less the frame.
  Place place{2955, 2175, 5745, 4140};
  std::uint64_t display = 1;
  std::wstring caption = L"About Quellary";
  int yields = 0, unloads = 0, ends = 0, touches = 0, touchedAfterEnd = 0;
  std::function<void(int)> onYield;

 private:
  float minWidth_, minHeight_;
  std::vector<Place> steps;
};

TEST(ClosingAnimation, ThirdOfTheFreeSpaceRoundsHalvesToEvenThenTruncates) {
  struct Case {
    float screen, size, expected;
  } cases[] = {
      {11520, 3840, 2560}, {15360, 5145, 3405},  // the first step of the designed window
      {100, 97.5f, 0},                           // 2.5 -> 2 -> 0
      {100, 96.5f, 1},                           // 3.5 -> 4 -> 1
      {100, 89.5f, 3},                           // 10.5 -> 10 -> 3
      {100, 107, -2},                            // a window larger than the screen: toward zero
  };
  for (const Case& c : cases)
    EXPECT_EQ(about::ThirdOfFreeSpace(c.screen, c.size), c.expected) << c.screen << " - " << c.size;
}

TEST(ClosingAnimation, TheCountIsTheWholePartOfTheHeightOver35TakenOnce) {
  EXPECT_EQ(about::ClosingSteps(4140), 118);
  EXPECT_EQ(about::ClosingSteps(34.9f), 0);
  EXPECT_EQ(about::ClosingSteps(35), 1);
  // However the window shrinks (to a tall minimum, a flat one, or none for the height), a window
  // 4140 twips high runs 118 steps, then is unloaded once.
  for (const auto& [minWidth, minHeight] : {std::pair{1680.f, 405.f}, {1680.f, 3000.f}, {5000.f, 0.f}}) {
    FakeWindow window(minWidth, minHeight);
    about::ClosingAnimation animation;
    animation.Run(window);
    EXPECT_EQ(window.yields, 118) << minWidth << " x " << minHeight;
    EXPECT_EQ(window.unloads, 1);
    EXPECT_EQ(window.ends, 0);
    EXPECT_EQ(window.caption, L"Thank You!");
    EXPECT_FALSE(animation.Running());
  }
}

TEST(ClosingAnimation, AWindowBelow35TwipsHighHasNoStepAndIsUnloadedAtOnce) {
  FakeWindow window(0, 0);
  window.place.height = 30;
  about::ClosingAnimation().Run(window);
  EXPECT_EQ(window.yields, 0);
  EXPECT_EQ(window.unloads, 1);
  EXPECT_EQ(window.caption, L"Thank You!");
}

TEST(ClosingAnimation, ShrinksTowardsAThirdThenStandsStillAtTheMinimumUntilTheCountRunsOut) {
  FakeWindow window(1680, 405);
  about::ClosingAnimation().Run(window);
  const auto steps = window.Steps();
  ASSERT_EQ(steps.size(), 118u);
  EXPECT_EQ(steps[0], (FakeWindow::Place{3405, 2560, 5145, 3840}));
  EXPECT_EQ(steps[1], (FakeWindow::Place{3605, 2660, 4545, 3540}));
  // The width reaches its minimum at step 7, the height at step 13; from then on the same place.
  const FakeWindow::Place still{(15360 - 1680) / 3, (11520 - 405) / 3, 1680, 405};
  for (std::size_t i = 12; i < steps.size(); ++i) EXPECT_EQ(steps[i], still) << "step " << i + 1;
  EXPECT_NE(steps[11], still);
  EXPECT_EQ(window.unloads, 1);
  EXPECT_EQ(window.ends, 0);
}

TEST(ClosingAnimation, AWidthOf12TwipsOrLessEndsTheProgramAtOnce) {
  struct Case {
    float minWidth;
    bool ends;
  } cases[] = {{0, true}, {10, true}, {12, true}, {13, false}, {1680, false}};
  for (const Case& c : cases) {
    FakeWindow window(c.minWidth, 405);
    about::ClosingAnimation().Run(window);
    if (c.ends) {
      // 5745 less 600 ten times falls below the bound at step 10: nothing runs after the end.
      EXPECT_EQ(window.yields, 10) << c.minWidth;
      EXPECT_EQ(window.ends, 1) << c.minWidth;
      EXPECT_EQ(window.unloads, 0) << c.minWidth;
      EXPECT_EQ(window.touchedAfterEnd, 0) << c.minWidth;
    } else {
      EXPECT_EQ(window.yields, 118) << c.minWidth;
      EXPECT_EQ(window.ends, 0) << c.minWidth;
      EXPECT_EQ(window.unloads, 1) << c.minWidth;
    }
  }
}

TEST(ClosingAnimation, WhatRunsNestedInAYield) {
  // A second press of "OK" (a click, Enter or Esc): ignored, the run under way goes on alone.
  {
    FakeWindow window(1680, 405);
    about::ClosingAnimation animation;
    window.onYield = [&](int yield) {
      if (yield == 5) {
        EXPECT_TRUE(animation.Running());
        animation.Run(window);
      }
    };
    animation.Run(window);
    EXPECT_EQ(window.yields, 118);
    EXPECT_EQ(window.unloads, 1);
  }
  // The close box or Alt+F4: the window is unloaded; the run stops and touches nothing more.
  {
    FakeWindow window(1680, 405);
    int touchesAtClose = 0;
    window.onYield = [&](int yield) {
      if (yield != 5) return;
      window.Unload();
      touchesAtClose = window.touches;
    };
    about::ClosingAnimation animation;
    animation.Run(window);
    EXPECT_EQ(window.yields, 5);
    EXPECT_EQ(window.unloads, 1);
    EXPECT_EQ(window.touches, touchesAtClose);
    EXPECT_FALSE(animation.Running());
  }
  // Closed and opened anew within the same yield: the new display is not the run's to shrink.
  {
    FakeWindow window(1680, 405);
    const FakeWindow::Place designed = window.place;
    window.onYield = [&](int yield) {
      if (yield != 5) return;
      window.Unload();
      window.display = 2;
      window.place = designed;
      window.caption = L"About Quellary";
    };
    about::ClosingAnimation animation;
    animation.Run(window);
    EXPECT_EQ(window.unloads, 1);
    EXPECT_EQ(window.place, designed);
    EXPECT_EQ(window.caption, L"About Quellary");
    // Its own "OK" then runs the animation afresh.
    window.onYield = nullptr;
    animation.Run(window);
    EXPECT_EQ(window.unloads, 2);
  }
}

}  // namespace
