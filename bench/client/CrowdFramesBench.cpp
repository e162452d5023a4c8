// Frames drawn while a crowd steps: the whole client as the program runs it,
// on the null render back end (TIRNAVEL_RENDER=none: the frames are made,
// sorted and queued, no pixel is drawn), in the sample world against the
// project's scripted local server (a child process, not counted), whose map
// server sends a crowd of 3,000 and then of 10,000 actors (--crowd), each
// cursed, silenced and with health-state bit 0x20 (three message sprites over
// every one of them). Once most of the crowd is in sight the frames drawn are
// counted over a window of wall time; a world step of such a crowd costs more
// than the clock's 16 ms period, so the logic steps due would take every frame
// whole if the catch-up were not bounded by its time budget.
//
// GoalCrowdFrames: "ms_per_frame" = wall time per drawn frame of the larger
// crowd (goal 66.7 or less: 15 frames a second); "fps_3000" and "fps_10000"
// each crowd's frames a second; "steps_per_second_3000" and
// "steps_per_second_10000" the world's logic steps a second meanwhile (the
// clock's period would give 60: a step of such a crowd costs more than the
// frame's share of the steps, so the world steps slower and the frames go
// on); "actors_3000" and "actors_10000" the actors in
// sight when the window began.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LocalServerRun.h"
#include "TempDir.h"
#include "client/Client.h"
#include "platform/MessageBox.h"
#include "world/view/GameObject.h"

namespace {

using namespace std::chrono_literals;

struct CrowdFrames {
  std::string failure;
  double framesPerSecond = 0, stepsPerSecond = 0;
  size_t actors = 0;
};

// An object of the world that counts the logic steps it is given.
class StepCount : public CGameObject {
 public:
  explicit StepCount(std::atomic<int64_t>* steps) : CGameObject(nullptr), steps_(steps) {}
  bool OnProcess() override {
    steps_->fetch_add(1, std::memory_order_relaxed);
    return true;
  }

 private:
  std::atomic<int64_t>* steps_;
};

CrowdFrames MeasureCrowd(int size, std::chrono::milliseconds window) {
  CrowdFrames result;
  testsupport::TempDir dir;
  if (localrun::SampleWorld().empty()) {
    result.failure = "the sample world could not be made";
    return result;
  }
  const std::string crowdDone = dir.Join("crowd.done");
  localrun::LocalServerRunSetup setup(dir, TIRNAVEL_SAMPLE_SCRIPT,
                                      {"--crowd", std::to_string(size * 3), "--crowd-size", std::to_string(size),
                                       "--crowd-done", crowdDone});
  if (!setup.Started()) {
    result.failure = "the local server did not start";
    return result;
  }
  localrun::LocalServerRunEnv noPixels("TIRNAVEL_RENDER", "none");
  platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
  Client client;
  localrun::LocalServerRunPerson person(client);
  std::thread personThread([&] {
    auto done = [&](const char* failure) {
      if (failure) result.failure = failure;
      platform::RequestTermination();
    };
    if (const char* failure = person.EnterTheMap()) return done(failure);
    const size_t enough = static_cast<size_t>(size) * 8 / 10;
    const bool there = person.WaitFor([&] {
      CGameMode* game = person.Game();
      result.actors = game && game->World() ? game->World()->actors.size() : 0;
      return result.actors >= enough;
    }, 120s);
    if (!there) return done("the crowd did not come into sight");
    std::atomic<int64_t> steps{0};
    if (!person.OnMain([&] {
          person.Game()->World()->AddObject(std::make_unique<StepCount>(&steps));
          return true;
        }))
      return done("the client stopped answering");
    auto frames = [&] { return person.FramesDrawn(); };
    const auto firstFrames = frames();
    const int64_t firstSteps = steps.load();
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(window);
    const auto lastFrames = frames();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    if (!firstFrames || !lastFrames) return done("the client stopped answering");
    result.framesPerSecond = (*lastFrames - *firstFrames) / wall;
    result.stepsPerSecond = double(steps.load() - firstSteps) / wall;
    done(nullptr);
  });
  localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();
  return result;
}

void GoalCrowdFrames(benchmark::State& state) {
  CrowdFrames small, large;
  for (auto _ : state) {
    small = MeasureCrowd(3000, 5s);
    if (small.failure.empty()) large = MeasureCrowd(10000, 5s);
    const std::string& failure = !small.failure.empty() ? small.failure : large.failure;
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  const double slowest = std::min(small.framesPerSecond, large.framesPerSecond);
  state.counters["ms_per_frame"] = slowest > 0 ? 1000.0 / slowest : 1e9;
  state.counters["fps_3000"] = small.framesPerSecond;
  state.counters["fps_10000"] = large.framesPerSecond;
  state.counters["steps_per_second_3000"] = small.stepsPerSecond;
  state.counters["steps_per_second_10000"] = large.stepsPerSecond;
  state.counters["actors_3000"] = static_cast<double>(small.actors);
  state.counters["actors_10000"] = static_cast<double>(large.actors);
}
BENCHMARK(GoalCrowdFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
