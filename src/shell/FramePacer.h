#pragma once
// Paces the modes' frame loops. At the end of every frame the loop waits until
// the next frame is due, so that standing still costs a frame's work sixty
// times a second and nothing more. Where the driver waits for the vertical
// blank when the frame is shown, the frame arrives late and no wait is added.
// A window that cannot be seen (minimised, or a full screen in the
// background, which draws nothing) or that is in the background runs fewer
// frames; the logic frames due meanwhile are caught up by the frame timer.
// All waiting goes through the process clock, so a test clock drives it.
#include <cstdint>

class CMainWindow;
class RenderSeam;

enum class FramePace {
  kUnpaced,     // no display to pace to (the null back end): the loop runs free
  kDisplay,     // drawn and in front: one frame per logic-frame period
  kBackground,  // drawn while another program is active
  kHidden,      // nothing to see: minimised, or full screen in the background
};

// The pace of the main window's state.
FramePace ChooseFramePace(bool hasDisplay, bool minimized, bool active, bool fullScreen);

class FramePacer {
 public:
  static constexpr uint32_t kBackgroundPeriodMs = 1000 / 30;
  static constexpr uint32_t kHiddenPeriodMs = 100;

  // displayPeriodMs: the frame period in front (the logic frame's, 1000 / 60).
  explicit FramePacer(uint32_t displayPeriodMs = 1000 / 60) : displayPeriod_(displayPeriodMs) {}

  // Ends a frame: sleeps until the next frame of the pace is due (0 for
  // kUnpaced) and returns the milliseconds slept. The first frame (and the
  // first after unpaced ones) starts the schedule without a wait. A frame that overran its
  // period by more than a whole period starts the schedule again from now
  // instead of running a burst of frames without a wait.
  uint32_t EndFrame(FramePace pace);
  uint32_t PeriodOf(FramePace pace) const;

 private:
  uint32_t displayPeriod_;
  bool started_ = false;
  uint32_t due_ = 0;  // when the next frame may start
};

// The pace of the main window as it is now: without a window or on the null
// back end nothing to pace to; otherwise by whether it is minimised, active
// and full screen.
FramePace CurrentFramePace(const CMainWindow& window, RenderSeam& render);

// Ends a mode's frame: waits at the current pace, or, with nothing to pace to,
// sleeps 1 ms when sleepWhenUnpaced (the game mode's own sleep) and else ends
// at once; once the window's close or a termination is asked for, at once.
// A mode's frame loop keeps one pacer for its run.
void EndModeFrame(FramePacer& pacer, const CMainWindow& window, RenderSeam& render, bool sleepWhenUnpaced);
