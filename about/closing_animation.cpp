// The closing animation's steps: pure logic over the window it is given.
#include "closing_animation.h"

#include <cstdint>

#include "forms/units.h"

namespace about {

float ThirdOfFreeSpace(float screen, float size) {
  const auto free = static_cast<std::int32_t>(forms::RoundHalfEven(static_cast<double>(screen) - size));
  return static_cast<float>(free / 3);
}

int ClosingSteps(float height) {
  const float n = height / 35.0f;
  int steps = 0;
  while (static_cast<float>(steps + 1) <= n) ++steps;
  return steps;
}

void ClosingAnimation::Run(ShrinkingWindow& window) {
  // Pressed again (a click, Enter or Esc) while the window shrinks: the run under way goes on.
  if (running_) return;
  const std::uint64_t display = window.Display();
  if (!display) return;
  running_ = true;
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};

  window.SetCaption(L"Thank You!");
  // Taken once: the shrinking does not change the count.
  const int steps = ClosingSteps(window.Height());
  for (int i = 1; i <= steps; ++i) {
    window.HandlePendingEvents();
    // Closed meanwhile (the close box, Alt+F4): that window is gone, and a later display is not ours.
    if (window.Display() != display) return;
    window.SetHeight(window.Height() - 300);
    window.SetTop(ThirdOfFreeSpace(window.ScreenHeight(), window.Height()));
    window.SetWidth(window.Width() - 600);
    window.SetLeft(ThirdOfFreeSpace(window.ScreenWidth(), window.Width()));
    if (window.Width() <= 12) {
      window.EndProgram();
      return;
    }
  }
  window.Unload();
}

}  // namespace about
