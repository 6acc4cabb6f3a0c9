// The About window's closing animation as steps over a window it is given: the window shrinks
// towards the point a third across and a third down the screen, then goes.
#pragma once

#include <cstdint>
#include <string>

namespace about {

// What the animation needs of its window and of the run time. Sizes and places in twips, of the
// outer frame; a size the window system does not grant reads back as the size granted.
class ShrinkingWindow {
 public:
  virtual ~ShrinkingWindow() = default;
  // Which display of the window is up: 0 when it is unloaded; a new number for each load.
  virtual std::uint64_t Display() const = 0;
  virtual float Height() const = 0;
  virtual float Width() const = 0;
  virtual void SetHeight(float twips) = 0;
  virtual void SetWidth(float twips) = 0;
  virtual void SetTop(float twips) = 0;
  virtual void SetLeft(float twips) = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual float ScreenHeight() const = 0;
  virtual float ScreenWidth() const = 0;
  // Handles pending events; anything may run meanwhile, the window's unloading included.
  virtual void HandlePendingEvents() = 0;
  virtual void Unload() = 0;
  // Ends the program at once; in the program it does not return.
  virtual void EndProgram() = 0;
};

// The place that leaves a third of the free space before the window: the free space made whole
// (halves to even), then divided by 3, truncated toward zero.
float ThirdOfFreeSpace(float screen, float size);

// The number of steps for a window of the given outer height: the whole part of height / 35.
int ClosingSteps(float height);

class ClosingAnimation {
 public:
  // Runs the animation to its end and unloads the window. A second start while one runs is
  // ignored; once the display it shrinks is gone, the run stops without touching anything.
  void Run(ShrinkingWindow& window);
  bool Running() const { return running_; }

 private:
  bool running_ = false;
};

}  // namespace about
