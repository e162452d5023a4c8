// Standing still on the sample map: the whole client as the program runs it
// (start-up, main window, the OpenGL render system on Mesa, the mode runner)
// in the sample world against the project's scripted local server (a child
// process, not counted), once on SDL's offscreen driver and once in a real
// window of an X server (Xvfb, started by the benchmark, through SDL's x11
// driver: what a player's desktop runs; the X server's own work is not
// counted). A second thread logs in with the keyboard, waits until the map
// and its actors are there, lets the client settle, then touches nothing
// while the process's CPU time (every thread: the main thread, Mesa's
// rasterizer threads, the audio and loader threads) is read over a window
// of wall time.
//
// GoalStandStill: "cores" = CPU seconds per wall second while standing still,
// the larger of the two runs (goal 0.3 or less); "cores_x11" and
// "cores_offscreen" each run's; "frames_per_second" = frames made in the
// window (x11 run; a frame equal to the last one is made but neither drawn
// nor shown again); "cpu_ms_per_frame" = CPU time per frame (x11 run).
// Standing still, the frames that change (the idle actors' motions, the
// pointer's hover) change little: Mesa's GLX on the X server gives no buffer
// age, so a changed frame once went into the window whole (the software
// rasterizer copying 1024 x 768 pixels some 30 times a second, most of the
// x11 run's time); it now copies only the changed rectangles out of a back
// buffer that is never swapped (GLX_MESA_copy_sub_buffer).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "LocalServerRun.h"
#include "TempDir.h"
#include "VirtualDisplay.h"
#include "client/Client.h"
#include "platform/MessageBox.h"

namespace {

using namespace std::chrono_literals;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct StandStill {
  std::string failure;
  double cores = 0, framesPerSecond = 0, cpuMsPerFrame = 0;
};

StandStill MeasureStandingStill(std::chrono::milliseconds settle, std::chrono::milliseconds window, bool x11) {
  StandStill result;
  testsupport::TempDir dir;
  if (localrun::SampleWorld().empty()) {
    result.failure = "the sample world could not be made";
    return result;
  }
  localrun::LocalServerRunSetup setup(dir, TIRNAVEL_SAMPLE_SCRIPT);
  if (!setup.Started()) {
    result.failure = "the local server did not start";
    return result;
  }
  // A real window on the X server the benchmark started (DISPLAY names it).
  std::optional<localrun::LocalServerRunEnv> driver;
  if (x11) driver.emplace("SDL_VIDEODRIVER", "x11");
  platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
  Client client;
  localrun::LocalServerRunPerson person(client);
  std::thread personThread([&] {
    auto done = [&](const char* failure) {
      if (failure) result.failure = failure;
      platform::RequestTermination();
    };
    if (const char* failure = person.LogInToTheMap()) return done(failure);
    const bool there = person.WaitFor([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player && game->World()->GetActor(110001);
    }, 30s);
    if (!there) return done("the map and its actors did not appear");
    std::this_thread::sleep_for(settle);
    auto frames = [&] { return person.FramesDrawn(); };
    const auto firstFrames = frames();
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(window);
    const double cpu1 = ProcessCpuSeconds();
    const auto wall1 = std::chrono::steady_clock::now();
    const auto lastFrames = frames();
    const double wall = std::chrono::duration<double>(wall1 - wall0).count();
    result.cores = (cpu1 - cpu0) / wall;
    if (firstFrames && lastFrames && *lastFrames > *firstFrames) {
      const int32_t drawn = *lastFrames - *firstFrames;
      result.framesPerSecond = drawn / wall;
      result.cpuMsPerFrame = (cpu1 - cpu0) * 1000.0 / drawn;
    }
    done(nullptr);
  });
  char program[] = "tirnavel", edition[] = "1tov1", account[] = "/account:localserver.xml";
  char* argv[] = {program, edition, account, nullptr};
  client.Run(3, argv);
  personThread.join();
  platform::SetMessageBoxSink(nullptr);
  return result;
}

void GoalStandStill(benchmark::State& state) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) {
    state.SkipWithError(("no X server for the x11 run: " + display.Why()).c_str());
    return;
  }
  StandStill offscreen, x11;
  for (auto _ : state) {
    offscreen = MeasureStandingStill(2s, 4s, false);
    if (offscreen.failure.empty()) x11 = MeasureStandingStill(2s, 4s, true);
    const std::string& failure = !offscreen.failure.empty() ? offscreen.failure : x11.failure;
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  state.counters["cores"] = std::max(offscreen.cores, x11.cores);
  state.counters["cores_x11"] = x11.cores;
  state.counters["cores_offscreen"] = offscreen.cores;
  state.counters["frames_per_second"] = x11.framesPerSecond;
  state.counters["cpu_ms_per_frame"] = x11.cpuMsPerFrame;
  state.counters["frames_per_second_offscreen"] = offscreen.framesPerSecond;
}
BENCHMARK(GoalStandStill)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
