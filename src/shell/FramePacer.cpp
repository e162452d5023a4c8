#include "shell/FramePacer.h"

#include "platform/Clock.h"
#include "platform/input/EventPump.h"
#include "shell/MainWindow.h"
#include "shell/RenderSeam.h"

FramePace ChooseFramePace(bool hasDisplay, bool minimized, bool active, bool fullScreen) {
  if (!hasDisplay) return FramePace::kUnpaced;
  if (minimized || (!active && fullScreen)) return FramePace::kHidden;
  return active ? FramePace::kDisplay : FramePace::kBackground;
}

uint32_t FramePacer::PeriodOf(FramePace pace) const {
  switch (pace) {
    case FramePace::kUnpaced: return 0;
    case FramePace::kDisplay: return displayPeriod_;
    case FramePace::kBackground: return kBackgroundPeriodMs;
    case FramePace::kHidden: return kHiddenPeriodMs;
  }
  return displayPeriod_;
}

uint32_t FramePacer::EndFrame(FramePace pace) {
  const uint32_t period = PeriodOf(pace);
  if (period == 0) {
    started_ = false;
    return 0;
  }
  const uint32_t now = platform::GetTickMs();
  if (!started_) {
    // The first frame of a run starts the schedule: the next one is due now.
    started_ = true;
    due_ = now;
    return 0;
  }
  due_ += period;
  const int32_t ahead = static_cast<int32_t>(due_ - now);
  if (ahead <= 0) {
    // Late: the next frame is due at once; one that overran by more than a
    // period starts the schedule again.
    if (static_cast<uint32_t>(-ahead) > period) due_ = now;
    return 0;
  }
  uint32_t wait = static_cast<uint32_t>(ahead);
  if (wait > period) {
    // The pace got faster (a window came back): wait one period of the new one.
    wait = period;
    due_ = now + period;
  }
  platform::SleepMs(wait);
  return wait;
}

FramePace CurrentFramePace(const CMainWindow& window, RenderSeam& render) {
  const platform::Window* w = window.Window();
  const bool display = w && render.NeedsOpenGlWindow();
  return ChooseFramePace(display, display && w->IsMinimized(), window.IsAppActive(), display && render.IsFullScreen());
}

void EndModeFrame(FramePacer& pacer, const CMainWindow& window, RenderSeam& render, bool sleepWhenUnpaced) {
  // A close or a termination asked for ends the mode's loop: nothing waits
  // for a next frame that will not come.
  if (window.closeRequested || platform::TerminationRequested()) return;
  const FramePace pace = CurrentFramePace(window, render);
  pacer.EndFrame(pace);
  if (pace == FramePace::kUnpaced && sleepWhenUnpaced) platform::SleepMs(1);
}

