// Start-up of the client to its first frame, headless on Mesa's software
// renderer (SDL_VIDEODRIVER=offscreen) in a game folder with an empty data
// folder, against a minimal SDL + OpenGL program that makes a window of the same
// size and shows one frame. Both are started as processes, one after the other
// in every iteration; a process counts until it says "first frame" on standard
// error, and its peak resident memory is read when it has ended (SIGTERM).
//
// GoalStartup: "ratio" = the client's time over the minimal program's (goal 2
// or less). GoalStartupMemory: "ratio" = the client's peak memory over the
// minimal program's (goal 2 or less).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/EmbeddedFont.h"
#include "shell/ProgramOptions.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  bool ok = false;
  double seconds = 0;  // to the first frame
  long peakKb = 0;     // peak resident set
  std::string output;
};

// A game folder (with an empty "data" folder, stand-ins for the embedded
// font files and an empty item table, which start-up insists on) and a user folder of its own, removed
// at the end.
class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/tirnavel-startup-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
    fs::create_directories(path_ + "/game/data");
    fs::create_directories(path_ + "/game/System/Font");
    for (const char* font : kEmbeddedFontFiles) std::ofstream(path_ + "/game/System/Font/" + font) << "not a font";
    std::ofstream(path_ + "/game/" + kStartupItemTable) << "function main()\n  return true, \"good\"\nend\n";
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Starts the program in the folder's game folder, waits for "first frame" on
// its standard error, ends it with SIGTERM and reads its peak memory.
Run Start(const std::string& program, const std::vector<std::string>& args, const Folder& folder) {
  Run run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addchdir_np(&actions, (folder.Path() + "/game").c_str());
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TIRNAVEL_HEADLESS=1",
                                  "LC_ALL=C", "TIRNAVEL_SETTINGS=" + folder.Path() + "/settings.json",
                                  "XDG_DATA_HOME=" + folder.Path() + "/xdg",
                                  "XDG_STATE_HOME=" + folder.Path() + "/state"};
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    if (s.rfind("SDL_", 0) == 0 || s.rfind("TIRNAVEL_", 0) == 0 || s.rfind("LC_ALL=", 0) == 0 ||
        s.rfind("XDG_DATA_HOME=", 0) == 0 || s.rfind("XDG_STATE_HOME=", 0) == 0 || s.rfind("DISPLAY=", 0) == 0 ||
        s.rfind("WAYLAND_DISPLAY=", 0) == 0)
      continue;
    env.push_back(s);
  }
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  auto deadline = start + std::chrono::seconds(60);
  while (run.output.find("first frame") == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[512];
    ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    run.output.append(buffer, static_cast<size_t>(n));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = run.output.find("first frame") != std::string::npos;
  kill(pid, SIGTERM);
  // Drain what it still says so that it never blocks on a full pipe.
  for (;;) {
    char buffer[512];
    ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) == pid) run.peakKb = usage.ru_maxrss;
  return run;
}

// The client's window size, which the minimal program makes too.
constexpr const char* kWidth = "1600";
constexpr const char* kHeight = "900";

struct Pair {
  Run client, minimal;
};

bool RunBoth(benchmark::State& state, const Folder& folder, Pair* out) {
  out->minimal = Start(TIRNAVEL_MINIMAL_GL_PROGRAM, {kWidth, kHeight}, folder);
  out->client = Start(TIRNAVEL_EXECUTABLE, {"1tov1"}, folder);
  if (!out->minimal.ok) {
    state.SkipWithError(("the minimal program showed no frame: " + out->minimal.output).c_str());
    return false;
  }
  if (!out->client.ok) {
    state.SkipWithError(("the client showed no frame: " + out->client.output).c_str());
    return false;
  }
  return true;
}

void GoalStartup(benchmark::State& state) {
  Folder folder;
  Pair warm;  // the client's first run in the folder writes its settings and folders
  if (!RunBoth(state, folder, &warm)) return;
  double client = 0, minimal = 0;
  for (auto _ : state) {
    Pair pair;
    if (!RunBoth(state, folder, &pair)) return;
    client += pair.client.seconds;
    minimal += pair.minimal.seconds;
    state.SetIterationTime(pair.client.seconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = client / minimal;
  state.counters["client_ms"] = client / n * 1e3;
  state.counters["minimal_ms"] = minimal / n * 1e3;
}
BENCHMARK(GoalStartup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void GoalStartupMemory(benchmark::State& state) {
  Folder folder;
  Pair warm;
  if (!RunBoth(state, folder, &warm)) return;
  long client = 0, minimal = 0;
  for (auto _ : state) {
    Pair pair;
    if (!RunBoth(state, folder, &pair)) return;
    client = std::max(client, pair.client.peakKb);
    minimal = std::max(minimal, pair.minimal.peakKb);
    state.SetIterationTime(pair.client.seconds);
  }
  state.counters["ratio"] = static_cast<double>(client) / static_cast<double>(minimal);
  state.counters["client_mb"] = static_cast<double>(client) / 1024.0;
  state.counters["minimal_mb"] = static_cast<double>(minimal) / 1024.0;
}
BENCHMARK(GoalStartupMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
