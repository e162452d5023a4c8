// Starts the real program headless, waits for its first frames, asks it to end
// with SIGTERM and checks that it shuts down completely with exit status 0; also
// on the null back end under a video driver that has no OpenGL at all.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StartupFiles.h"
#include "TempDir.h"
#include "TreeSnapshot.h"
#include "shell/EmbeddedFont.h"

extern char** environ;

namespace {

struct Child {
  pid_t pid = -1;
  int stderrFd = -1;
};

// The game folder is folder/game (made with a "data" folder unless empty is
// asked for); the user's data folder lies under folder/xdg. 'environment'
// entries (NAME=value) replace the headless defaults of the same name.
Child Start(const std::string& folder, const std::vector<std::string>& args, bool asOnADesktop = false,
            const std::vector<std::string>& environment = {}) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addchdir_np(&actions, (folder + "/game").c_str());
  std::vector<std::string> envStrings = environment;
  auto given = [&](const std::string& entry) {
    for (const std::string& e : environment) {
      if (e.substr(0, e.find('=')) == entry.substr(0, entry.find('='))) return true;
    }
    return false;
  };
  std::vector<std::string> defaults = {"SDL_AUDIODRIVER=dummy", "TIRNAVEL_SETTINGS=" + folder + "/settings.json",
                                       "LC_ALL=C", "XDG_DATA_HOME=" + folder + "/xdg",
                                       "XDG_STATE_HOME=" + folder + "/state"};
  // As a person would start it on a desktop, but with no display to be had.
  if (!asOnADesktop) defaults.insert(defaults.end(), {"SDL_VIDEODRIVER=offscreen", "TIRNAVEL_HEADLESS=1"});
  for (const std::string& entry : defaults) {
    if (!given(entry)) envStrings.push_back(entry);
  }
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    if (s.rfind("SDL_", 0) == 0 || s.rfind("TIRNAVEL_", 0) == 0 || s.rfind("LC_ALL=", 0) == 0 ||
        s.rfind("XDG_DATA_HOME=", 0) == 0 || s.rfind("XDG_STATE_HOME=", 0) == 0 || s.rfind("DISPLAY=", 0) == 0 ||
        s.rfind("WAYLAND_DISPLAY=", 0) == 0)
      continue;
    envStrings.push_back(s);
  }
  std::vector<char*> env;
  for (auto& s : envStrings) env.push_back(s.data());
  env.push_back(nullptr);
  std::string program = TIRNAVEL_EXECUTABLE;
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  child.stderrFd = pipeFds[0];
  return child;
}

// Reads the child's standard error until the text appears, the pipe closes or
// the deadline passes; returns everything read.
std::string ReadUntil(int fd, const std::string& text, std::chrono::seconds limit, std::string sofar = {}) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (sofar.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[512];
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n <= 0) break;
    sofar.append(buffer, static_cast<size_t>(n));
  }
  return sofar;
}

// A start in folder/game ended by SIGTERM once it showed its first frame (or
// once a minute passed without it): what it said, and how it ended.
struct Ended {
  bool started = false;  // the process was made
  bool firstFrame = false;
  bool exitedZero = false;
  std::string out;
};
Ended StartAndTerminate(const std::string& folder, bool asOnADesktop = false,
                        const std::vector<std::string>& environment = {}) {
  Ended ended;
  Child child = Start(folder, {"1tov1"}, asOnADesktop, environment);
  if (child.pid <= 0) return ended;
  ended.started = true;
  ended.out = ReadUntil(child.stderrFd, "tirnavel: first frame", std::chrono::seconds(60));
  ended.firstFrame = ended.out.find("tirnavel: first frame") != std::string::npos;
  kill(child.pid, SIGTERM);
  ended.out = ReadUntil(child.stderrFd, "tirnavel: shutdown complete", std::chrono::seconds(60), ended.out);
  int status = 0;
  const bool waited = waitpid(child.pid, &status, 0) == child.pid;
  close(child.stderrFd);
  ended.exitedZero = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ended;
}

// The one folder made under folder/xdg/tirnavel/ for the game folder, or "".
std::string UserFolderUnder(const std::string& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder + "/xdg/tirnavel", ec))
    if (e.is_directory()) return e.path().string();
  return {};
}

struct Finished {
  int status = -1;
  std::string out, err;
};

// Runs the program to its end in folder/game with standard output and error in files.
Finished RunToEnd(const testsupport::TempDir& dir, const std::string& args) {
  std::string cmd = "cd '" + dir.Join("game") + "' && env XDG_DATA_HOME='" + dir.Join("xdg") +
                    "' XDG_STATE_HOME='" + dir.Join("state") + "' TIRNAVEL_SETTINGS='" + dir.Join("settings.json") + "' '" + TIRNAVEL_EXECUTABLE + "' " + args +
                    " >'" + dir.Join("out") + "' 2>'" + dir.Join("err") + "'";
  int status = std::system(cmd.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir.Join("out")), slurp(dir.Join("err"))};
}

// The game folder may be read-only: everything the client makes or writes lands
// in the user's data folder, and the game folder stays as it was.
TEST(EndToEndTest, HeadlessRunEndsCleanlyOnSigterm) {
  testsupport::TempDir dir;
  dir.MakeDir("game/data");
  // The files the start-up checks for (fonts that are no usable fonts).
  testsupport::WriteStartupFiles(dir, "game/");
  ASSERT_EQ(chmod(dir.Join("game").c_str(), 0555), 0);
  const std::string before = testsupport::TreeSnapshot(dir.Join("game"));
  const Ended ended = StartAndTerminate(dir.Path());
  chmod(dir.Join("game").c_str(), 0755);
  const std::string& out = ended.out;
  ASSERT_TRUE(ended.started);
  ASSERT_TRUE(ended.firstFrame) << out;
  EXPECT_TRUE(ended.exitedZero) << out;
  EXPECT_NE(out.find("tirnavel: shutdown complete"), std::string::npos) << out;
  // Start-up made its folders in the user's folder and stored the setup defaults.
  const std::string user = UserFolderUnder(dir.Path());
  ASSERT_FALSE(user.empty()) << out;
  EXPECT_NE(out.find("writes go to " + user + "; screenshots go to " + user + "/ScreenShot; log in " + dir.Path() +
                     "/state/tirnavel/tirnavel.log\n"),
            std::string::npos)
      << out;
  // The log file keeps what standard error showed, from the first line to the last.
  std::ifstream logFile(dir.Path() + "/state/tirnavel/tirnavel.log");
  const std::string logged((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("tirnavel: game folder"), std::string::npos) << logged;
  EXPECT_NE(logged.find("tirnavel: first frame"), std::string::npos) << logged;
  EXPECT_NE(logged.find("tirnavel: shutdown complete"), std::string::npos) << logged;
  for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"})
    EXPECT_EQ(access((user + "/" + folder).c_str(), F_OK), 0) << folder;
  EXPECT_EQ(access((dir.Path() + "/settings.json").c_str(), F_OK), 0);
  EXPECT_EQ(testsupport::TreeSnapshot(dir.Join("game")), before) << "the game folder was changed";
  EXPECT_EQ(out.find("cannot write"), std::string::npos) << out;
}

// A start keeps what the font configuration answered in the user folder; the
// next start under the same configuration takes those answers and has nothing
// new to keep (the file is not written again).
TEST(EndToEndTest, AStartKeepsTheFontAnswersAndTheNextTakesThem) {
  testsupport::TempDir dir;
  dir.MakeDir("game/data");
  testsupport::WriteStartupFiles(dir, "game/");
  auto startAndEnd = [&] {
    const Ended ended = StartAndTerminate(dir.Path());
    ASSERT_TRUE(ended.started);
    EXPECT_TRUE(ended.firstFrame && ended.exitedZero) << ended.out;
    EXPECT_EQ(ended.out.find("font answers"), std::string::npos) << ended.out;
  };
  startAndEnd();
  const std::string kept = UserFolderUnder(dir.Path()) + "/fontanswers.cache";
  struct stat first {};
  ASSERT_EQ(stat(kept.c_str(), &first), 0);
  EXPECT_GT(first.st_size, 0);
  startAndEnd();
  struct stat second {};
  ASSERT_EQ(stat(kept.c_str(), &second), 0);
  EXPECT_TRUE(first.st_ino == second.st_ino && first.st_mtim.tv_sec == second.st_mtim.tv_sec &&
              first.st_mtim.tv_nsec == second.st_mtim.tv_nsec)
      << "written again";
}

// Without a display (and no driver asked for) the client says which video
// driver it fell back to and runs on it; its boxes answer themselves there.
TEST(EndToEndTest, WithoutADisplayVideoFallsBackAndSaysSo) {
  testsupport::TempDir dir;
  dir.MakeDir("game/data");
  testsupport::WriteStartupFiles(dir, "game/");
  const Ended ended = StartAndTerminate(dir.Path(), true);
  ASSERT_TRUE(ended.started);
  const std::string& out = ended.out;
  EXPECT_NE(out.find("fell back to SDL's \"offscreen\" video driver"), std::string::npos) << out;
  EXPECT_NE(out.find("tirnavel: first frame"), std::string::npos) << out;
  EXPECT_TRUE(ended.exitedZero) << out;
}

TEST(EndToEndTest, NullBackEndRunsWhereNoOpenGlContextCanBeMade) {
  testsupport::TempDir dir;
  dir.MakeDir("game/data");
  testsupport::WriteStartupFiles(dir, "game/");
  // SDL's dummy video driver can make no OpenGL window or context: the
  // configured back end cannot even get its window there.
  Child gl = Start(dir.Path(), {"1tov1"}, false, {"SDL_VIDEODRIVER=dummy"});
  ASSERT_GT(gl.pid, 0);
  std::string glOut = ReadUntil(gl.stderrFd, "\x01never", std::chrono::seconds(60));
  int glStatus = 0;
  ASSERT_EQ(waitpid(gl.pid, &glStatus, 0), gl.pid);
  close(gl.stderrFd);
  EXPECT_NE(glOut.find("Window Creation Failed"), std::string::npos) << glOut;
  EXPECT_EQ(glOut.find("first frame"), std::string::npos);

  const Ended ended = StartAndTerminate(dir.Path(), false, {"SDL_VIDEODRIVER=dummy", "TIRNAVEL_RENDER=none"});
  const std::string& out = ended.out;
  ASSERT_TRUE(ended.started);
  ASSERT_TRUE(ended.firstFrame) << out;
  EXPECT_TRUE(ended.exitedZero) << out;
  EXPECT_NE(out.find("tirnavel: shutdown complete"), std::string::npos) << out;
  // No device was chosen, so none is stored over the one chosen for the real back ends.
  std::ifstream settings(dir.Path() + "/settings.json");
  std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("SHOWTIPSATSTARTUP"), std::string::npos);
  EXPECT_EQ(text.find("GUIDDEVICE"), std::string::npos);
}

TEST(EndToEndTest, MissingEditionTokenEndsAfterAnErrorBox) {
  testsupport::TempDir dir;
  dir.MakeDir("game/data");
  Child child = Start(dir.Path(), {});
  ASSERT_GT(child.pid, 0);
  std::string out = ReadUntil(child.stderrFd, "\x01never", std::chrono::seconds(60));
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  close(child.stderrFd);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("[message box] Error:"), std::string::npos) << out;
  EXPECT_EQ(out.find("first frame"), std::string::npos);
}

// A folder without game data, with no usable game folder named in the
// settings, gets one box that says why and how to go on, kept in the log, and
// status 1: no window, nothing made in the folder or for the user.
TEST(EndToEndTest, FolderWithoutGameDataIsRefusedOnce) {
  struct Case {
    const char* named;  // the game folder the settings name, under the test's folder; nullptr: none
    const char* why;
  } cases[] = {
      {nullptr, " is not a game folder: it holds neither \"data.ozm\" nor a \"data\" folder, and the settings "
                "name no game folder"},
      {"gone", "/gone, cannot be opened."},
      {"empty", "/empty, holds no game data"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.MakeDir("game");
    dir.MakeDir("empty");
    dir.WriteFile("game/notes.txt", "not game data");
    dir.WriteFile("game/data.ozm", "");  // an empty archive is no game data either
    if (c.named)
      dir.WriteFile("settings.json", "{\"keys\": [{\"path\": \"Software\\\\Tirnavel\\\\Game\", \"values\": "
                                     "[{\"name\": \"Folder\", \"type\": 1, \"text\": \"" + dir.Join(c.named) + "\"}]}]}");
    const std::string before = testsupport::TreeSnapshot(dir.Join("game"));
    Finished run = RunToEnd(dir, "1tov1");
    SCOPED_TRACE(c.why);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string box = "[message box] Tirnavel: " + (c.named ? "The game folder named in the settings, " + dir.Path()
                                                                  : dir.Join("game")) + c.why;
    EXPECT_NE(run.err.find(box), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("tirnavel --game-folder GAME_FOLDER"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[message box]"), run.err.rfind("[message box]")) << "one box: " << run.err;
    std::ifstream log(dir.Join("state/tirnavel/tirnavel.log"));
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(log), {}).find(box), std::string::npos);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testsupport::TreeSnapshot(dir.Join("game")), before);
    EXPECT_EQ(UserFolderUnder(dir.Path()), "");
  }
}

// A start that cannot go on says so once, in one box that a person who started
// the program from a menu sees (and so in the log), and ends with status 1:
// no chain of internal boxes after it, no window.
TEST(EndToEndTest, AStartThatCannotGoOnSaysWhyInOneBox) {
  // An archive cut short: its header names a table past the end of the file.
  std::string cut(16 + 14, '\0');
  std::memcpy(cut.data(), "Veroda ze Radar", 16);
  for (uint32_t value : {100000u, 0u, 7u + 10u, 0x200u})
    for (int i = 0; i < 4; ++i) cut.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  cut += std::string(1000, 'x');
  struct Case {
    const char* name;
    bool damagedArchive;         // game/data.ozm is the cut archive
    bool dataFolderUnderAFile;   // the user's data folder lies under a file
    std::vector<std::string> said;  // what the one box says
  };
  const Case cases[] = {
      {"a damaged archive", true, false, {"data.ozm", "is damaged", "Copy the game's data.ozm"}},
      {"an unwritable data folder", false, true, {"data folder", "cannot be written", "XDG_DATA_HOME"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    dir.MakeDir("game/data");
    if (c.damagedArchive) dir.WriteFile("game/data.ozm", cut);
    std::vector<std::string> environment;
    if (c.dataFolderUnderAFile) {
      dir.WriteFile("blocker", "a file, not a folder");
      environment.push_back("XDG_DATA_HOME=" + dir.Join("blocker/xdg"));
    }
    Child child = Start(dir.Path(), {"1tov1"}, false, environment);
    ASSERT_GT(child.pid, 0);
    std::string out = ReadUntil(child.stderrFd, "\x01never", std::chrono::seconds(60));
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    close(child.stderrFd);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    size_t boxes = 0;
    for (size_t at = out.find("[message box]"); at != std::string::npos; at = out.find("[message box]", at + 1))
      ++boxes;
    EXPECT_EQ(boxes, 1u) << out;
    const std::string box = out.substr(std::min(out.find("[message box]"), out.size()));
    for (const std::string& words : c.said) EXPECT_NE(box.find(words), std::string::npos) << words << "\n" << out;
    EXPECT_EQ(out.find("minidump"), std::string::npos) << out;
    EXPECT_EQ(out.find("first frame"), std::string::npos) << out;
  }
}

// --help and --version answer like other programs, without looking at the
// folder; an unknown option is refused with status 2.
TEST(EndToEndTest, HelpVersionAndUnknownOptions) {
  testsupport::TempDir dir;
  dir.MakeDir("game");  // no game data: the answers do not need any
  Finished help = RunToEnd(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: tirnavel", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("1tov1"), std::string::npos);
  EXPECT_EQ(help.err, "");
  Finished version = RunToEnd(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("tirnavel 0.", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
  Finished wrong = RunToEnd(dir, "1tov1 --fullscreen");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_NE(wrong.err.find("unknown option --fullscreen"), std::string::npos) << wrong.err;
  EXPECT_EQ(testsupport::TreeSnapshot(dir.Join("game")), "");
  EXPECT_EQ(UserFolderUnder(dir.Path()), "");
}

}  // namespace
