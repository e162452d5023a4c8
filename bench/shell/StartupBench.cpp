// Start-up of the client to its first frame, headless on Mesa's software
// renderer (SDL_VIDEODRIVER=offscreen), against a minimal SDL + OpenGL
// program that makes a window of the same size and shows one frame. Both are
// started as processes, one after the other in every iteration; a process
// counts until it says "first frame" on standard error, and its peak resident
// memory is read when it has ended (SIGTERM).
//
// GoalStartup starts the client where players start it: in the sample world
// (the game folder scripts/run.sh makes), with the client-info file the local
// server writes (/account:localserver.xml, as run.sh passes it). Before its
// first frame the start-up reads the settings, opens the data folder and its
// archives' file table (a damaged archive or an unwritable data folder refuses
// the start before any window), loads the tables and scripts read before the
// first frame (the options, the window layout and skins read the scripts; the
// login screen its texts; the item, map and sound tables), reads the font
// configuration, opens the window and its OpenGL context, makes the render
// system and the login screen's windows (their texts measured), and shows the
// first frame: the fade-in's, black all over, so the login pictures under it
// are neither loaded nor drawn for it (the next frame does both).
// Right after the first frame is shown, before the login mode's next input
// or packet, come the job tables built from the scripts (body, sprite, head
// and accessory names, weapon folders, job names, shadow factors: some 60,000
// script calls, 8 ms unpinned); only the character screens read them.
// It runs unpinned and pinned to one core (start-up leans on more than one
// thread: the driver is loaded on a helper thread meanwhile), the minimal
// program likewise.
// The minimal program is the floor: what any SDL + OpenGL program pays for its
// window and one frame (the process started, the driver loaded, the window,
// its context and one cleared frame shown); the client pays that and its own
// start-up on top.
// Where the client's time goes before its first frame (timestamps at the
// start-up's steps, the sample world, medians of 21 runs on the shared
// machine; unpinned / pinned to one core): from the start of the process to
// main some 10 ms (the program's libraries linked: an empty program linked with
// the client's libraries takes 8 ms where one with the minimal program's takes
// 6; its static objects made), the client's objects 4.5 ms (the settings file,
// the content table's script, the packet length tables), the client-info file
// 1.3 ms, the client state's tables and scripts some 10 ms (the scripts 8.5 ms
// of it, most of that the look-ups of some 90 script files, each tried as .lub
// and .lua in the user's folder and the game folder), the font configuration
// 5.5 ms (fontconfig's files parsed), then the wait for the driver, the
// context 6 ms (its rasterizer threads started, the GL functions bound), the
// managers and the renderer 2 ms, the login screen's windows 1.5 ms, and the
// first frame under 1 ms. Unpinned the driver's load on the helper thread
// (some 40 ms from its start) is the longest path; pinned, all of it adds up.
// Cut on the way to the bound: the first frame once drew the login picture (a
// 1024 x 768 JPEG decoded and made a texture, 7 ms) and the fade over it
// (15 / 24 ms with the software renderer's code made for them), all hidden by
// the fade's opaque black; a frame of one colour is shown by a clear of the
// window; the driver was started twice for offscreen windows (the helper's
// own display, then SDL's), and pinned the wait touched 24 MB of heap pages
// that only held the helper back (some 11 ms).
// Figures (5 runs, min / median / max): ratio 1.41 / 1.62 / 1.73 (the pinned
// one; unpinned 1.24 / 1.27 / 1.34): client 61 ms against 48, pinned 76 against
// 47; before these cuts 2.52 / 2.69 / 2.84 (pinned 123 ms against 46).
// "ratio" = the client's time over the minimal program's, the larger of the
// two (goal 1.8 or less); "ratio_unpinned" and "ratio_pinned" each one's.
// "exit_ms" = the longest time from SIGTERM to the client's end, its saves
// (settings, window layouts, options) written on the way (goal 100 ms or
// less): the mode ends at the next frame, without its fade-out, and the
// shutdown's steps take some 35 ms, most of it the render system's and the
// sound's ends and the settings' one write.
// GoalStartupPicture: the same to the first frame a person sees the login
// screen in ("login picture": the fade-in's black first frame shows nothing
// of it), against the minimal program showing one frame of a textured quad
// over its window of the same size; its counters as GoalStartup's.
// Between the first frame and the login picture (pinned, the sample world,
// timestamps of a probe build, some 26 ms in all): the frame's draws in the
// software rasterizer some 7.5 ms (the wallpaper's linearly filtered quad 6
// of it: its corners lie on pixel centres, so that each pixel is the mean of
// four texels, which a nearest filter would not give; the login window and
// the cursor the rest), its copy into the window 3; the first draw 5.5 (the
// driver compiles its triangle set-up code, as at the minimal program's one
// draw, and the back buffer's pages are first written: 768 page faults);
// the wallpaper, a 1024 x 768 JPEG, decoded 2.9, its 1024 x 1024 texture's
// storage made 1.7 (the driver zeroes it: 1,024 page faults of some two
// microseconds each here), its pixels narrowed into the texture's 16-bit copy
// 0.4 (2 MB on a large page of its own) and sent 1; the kept programs loaded
// 0.5 and the windows drawn 0.9.
// Before the first frame, beside what the minimal program does too (the
// driver loaded, the context made): the client state's tables and scripts
// 5.5 ms (mostly file look-ups), the font configuration 4, the managers 2, the
// back buffer 1.5. The client ran 433 million instructions to the login
// picture where the minimal program runs 383 million (callgrind, pinned; before
// the fade's and the notice's draws were cut, below); more of its time goes to
// the kernel: 12,250 page faults against 8,830 (new memory: the driver zeroes
// every texture it makes), some 6,200 system calls against 2,000 (the file
// look-ups' stats and folder reads, fontconfig's files).
// Cut on the way: the kept GPU programs were refused and built again (6.5 ms)
// at every start that ran on another number of cores than the start before it
// (Mesa's software rasterizer builds a binary for its thread count; the
// benchmark alternates pinned and free starts), now kept for each count; the
// sprite atlas's 50 spare sheet textures (12 ms, before the first frame) and
// the job tables (4 ms, after it) now come after the login picture, which
// reads neither; every new texture was filled with its starting texels and
// sent at once, then sent again with what its caller wrote (the wallpaper's
// 4 MB twice), now its storage is made empty and only what the first upload
// leaves unwritten is cleared, the uploads go in bands through a small
// buffer, and the narrowing into 16-bit textures runs vectorised (484 million
// instructions before, 10 % more; some 9 ms pinned); the fade's quad, black
// and opaque, was drawn under the opaque wallpaper (2.5 ms), and the notice's
// tapes, marks and rating, pictures of two by two texels stretched and in the
// sample world transparent all over, were drawn over it (nine draws, 2 ms):
// a kept frame now sends no draw that a later opaque rectangle covers whole
// nor one that changes no pixel; the texture's CPU copy was written page by
// page into fresh memory (512 page faults, 0.7 ms), now an image of a large
// page or more gets whole large pages.
// Figures (5 runs, min / median / max, the benchmark pinned to one core,
// --cpu 9, unless free; load average 4.4 to 7, a slow hour of the machine:
// the client 73 to 89 ms pinned against 43 to 55): ratio 1.72 / 1.73 / 1.75,
// 1.73 / 1.75 / 1.76, 1.72 / 1.76 / 1.77, free 1.56 / 1.71 / 1.77 (its
// unpinned part 1.23 to 1.28); before these cuts, in the same minutes, 1.75
// / 1.83 / 1.90 (client 87 to 97 ms). Starts of the client alone, pinned,
// thirty of each in alternation: 89 ms median against 96 before. Half an
// hour earlier, without the large pages (load 6.6 to 7, the client 70 to 78
// ms pinned): 1.61 / 1.66 / 1.70 to 1.67 / 1.71 / 1.74, free 1.59 / 1.73 /
// 1.75 and 1.67 / 1.73 / 1.78; before, 1.73 / 1.76 / 1.84 and 1.75 / 1.79 /
// 1.81, free 1.82 / 1.84 / 1.87. Earlier 1.54 / 1.79 / 1.83 (load 16 to 20),
// 1.80 / 1.84 / 1.97 (load 11), before that 2.06 / 2.17 / 2.20.
// Cut since, from both goals: the font configuration's answers are kept in
// the user folder (fontanswers.cache), and a start under the configuration
// of an earlier one takes them and reads none of fontconfig's files (its 63
// files parsed took 2.7 ms pinned and its font caches 0.4; checking that the
// configuration is as it was, some 120 stats, a small part of one); the warm
// start keeps them, as a player's first start does. And the data folder's
// write check no longer makes and removes a file in it, which changed the
// folder's time, so that its listing was read again at each of the next
// look-ups (11 readings of it to the first frame, now 3).
// Figures (5 runs, min / median / max, pinned to core 12): first frame 1.56 /
// 1.59 / 1.65 (pinned 1.56 / 1.57 / 1.59; the client 45 ms against 29), the
// login picture 1.60 / 1.62 / 1.63; in the same half hour before, 1.76 /
// 1.76 / 1.83 and 1.73 / 1.74 / 1.76. Later, on core 12 1.50 / 1.56 / 1.59
// and 1.59 / 1.59 / 1.61, on core 13 1.62 / 1.66 / 1.67 and 1.60 / 1.62 /
// 1.64, free 1.57 / 1.59 / 1.70 (its unpinned part 1.34 to 1.44) and 1.53
// / 1.64 / 1.65 (1.21 to 1.25).
// GoalStartupMemory: "ratio" = the client's peak memory over the minimal
// program's (goal 2 or less), in a game folder with an empty data folder.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "shell/EmbeddedFont.h"
#include "shell/ProgramOptions.h"
#include "BenchFloor.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  bool ok = false;
  double seconds = 0;      // to the first frame
  double exitSeconds = 0;  // from SIGTERM to its end
  long peakKb = 0;         // peak resident set
  std::string output;
};

// A game folder (with an empty "data" folder, stand-ins for the embedded
// font files and an empty item table, which start-up insists on) and a user folder of its own, removed
// at the end.
// With sample set, the game folder is the sample world.
class Folder {
 public:
  explicit Folder(bool sample = false) {
    char pattern[] = "/tmp/tirnavel-startup-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
    if (sample) {
      // As scripts/run.sh starts it: with the client-info file the local
      // server writes, naming itself (nothing is asked of it before the
      // first frame, so none need listen).
      ok_ = sampleworld::WriteSampleWorld(path_ + "/game");
      std::ofstream(path_ + "/game/data/localserver.xml")
          << "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<clientinfo>\n"
             " <servicetype>america</servicetype>\n <servertype>primary</servertype>\n"
             " <connection>\n  <display>Local</display>\n  <address>127.0.0.1</address>\n"
             "  <port>6900</port>\n  <domain>127.0.0.1:6900</domain>\n  <version>20</version>\n"
             " </connection>\n</clientinfo>\n";
      clientArgs_.push_back("/account:localserver.xml");
      return;
    }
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
  bool Ok() const { return ok_ && !path_.empty(); }
  const std::vector<std::string>& ClientArgs() const { return clientArgs_; }

 private:
  std::string path_;
  bool ok_ = true;
  std::vector<std::string> clientArgs_ = {"1tov1"};
};

// While it lives, this thread (and what it starts) runs on one core: the one
// it is on.
class PinnedToOneCore {
 public:
  explicit PinnedToOneCore(bool pin) {
    if (!pin || sched_getaffinity(0, sizeof was_, &was_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    const int cpu = sched_getcpu();
    CPU_SET(cpu >= 0 ? cpu : 0, &one);
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~PinnedToOneCore() {
    if (pinned_) sched_setaffinity(0, sizeof was_, &was_);
  }

 private:
  cpu_set_t was_{};
  bool pinned_ = false;
};

// Starts the program in the folder's game folder, waits for the marker
// ("first frame") on its standard error, ends it with SIGTERM and reads its
// peak memory.
Run Start(const std::string& program, const std::vector<std::string>& args, const Folder& folder,
          const char* marker = "first frame") {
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
  while (run.output.find(marker) == std::string::npos) {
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
  run.ok = run.output.find(marker) != std::string::npos;
  const auto signalled = std::chrono::steady_clock::now();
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
  run.exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  return run;
}

// The client's window size, which the minimal program makes too.
constexpr const char* kWidth = "1600";
constexpr const char* kHeight = "900";

struct Pair {
  Run client, minimal;
};

bool RunBoth(benchmark::State& state, const Folder& folder, Pair* out, bool pinned = false,
             const char* width = kWidth, const char* height = kHeight, bool picture = false) {
  const PinnedToOneCore pin(pinned);
  if (picture) {
    out->minimal = Start(TIRNAVEL_MINIMAL_GL_PROGRAM, {width, height, "textured"}, folder);
    out->client = Start(TIRNAVEL_EXECUTABLE, folder.ClientArgs(), folder, "login picture");
  } else {
    out->minimal = Start(TIRNAVEL_MINIMAL_GL_PROGRAM, {width, height}, folder);
    out->client = Start(TIRNAVEL_EXECUTABLE, folder.ClientArgs(), folder);
  }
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

// The sample world's window (the options of its first start).
constexpr const char* kSampleWidth = "1024";
constexpr const char* kSampleHeight = "768";

// The client in the sample world against the minimal program, unpinned and
// pinned, to the first frame or (picture) to the first frame with the login
// screen in it against the minimal program's one textured frame.
void StartupGoal(benchmark::State& state, bool picture) {
  Folder folder(true);
  if (!folder.Ok()) {
    state.SkipWithError("the sample world could not be made");
    return;
  }
  Pair warm;  // the client's first run in the folder writes its settings and folders
  if (!RunBoth(state, folder, &warm, false, kSampleWidth, kSampleHeight, picture)) return;
  double client[2] = {}, minimal[2] = {}, exitSeconds = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (int pinned = 0; pinned < 2; ++pinned) {
      Pair pair;
      if (!RunBoth(state, folder, &pair, pinned == 1, kSampleWidth, kSampleHeight, picture)) return;
      client[pinned] += pair.client.seconds;
      exitSeconds = std::max(exitSeconds, pair.client.exitSeconds);
      minimal[pinned] += pair.minimal.seconds;
      seconds += pair.client.seconds;
    }
    state.SetIterationTime(seconds);
  }
  const double n = static_cast<double>(state.iterations());
  const double unpinned = client[0] / minimal[0], pinned = client[1] / minimal[1];
  state.counters["ratio"] = std::max(unpinned, pinned);
  state.counters["ratio_unpinned"] = unpinned;
  state.counters["ratio_pinned"] = pinned;
  if (testsupport::CheckFloor(state, unpinned, "ratio_unpinned"))
    testsupport::CheckFloor(state, pinned, "ratio_pinned");
  state.counters["client_ms"] = client[0] / n * 1e3;
  state.counters["minimal_ms"] = minimal[0] / n * 1e3;
  state.counters["client_ms_pinned"] = client[1] / n * 1e3;
  state.counters["minimal_ms_pinned"] = minimal[1] / n * 1e3;
  state.counters["exit_ms"] = exitSeconds * 1e3;
}

void GoalStartup(benchmark::State& state) { StartupGoal(state, false); }
BENCHMARK(GoalStartup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void GoalStartupPicture(benchmark::State& state) { StartupGoal(state, true); }
BENCHMARK(GoalStartupPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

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
  testsupport::CheckFloor(state, static_cast<double>(client) / static_cast<double>(minimal), "ratio");
  state.counters["client_mb"] = static_cast<double>(client) / 1024.0;
  state.counters["minimal_mb"] = static_cast<double>(minimal) / 1024.0;
}
BENCHMARK(GoalStartupMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
