// Starts the real program headless, waits for its first frames, asks it to end
// with SIGTERM and checks that it shuts down completely with exit status 0.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "TempDir.h"

extern char** environ;

namespace {

struct Child {
  pid_t pid = -1;
  int stderrFd = -1;
};

Child Start(const std::string& folder, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> envStrings = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TIRNAVEL_HEADLESS=1",
                                         "TIRNAVEL_SETTINGS=" + folder + "/settings.json", "LC_ALL=C"};
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    if (s.rfind("SDL_", 0) == 0 || s.rfind("TIRNAVEL_", 0) == 0 || s.rfind("LC_ALL=", 0) == 0) continue;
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

TEST(EndToEndTest, HeadlessRunEndsCleanlyOnSigterm) {
  testsupport::TempDir dir;
  Child child = Start(dir.Path(), {"1tov1"});
  ASSERT_GT(child.pid, 0);
  std::string out = ReadUntil(child.stderrFd, "tirnavel: first frame", std::chrono::seconds(60));
  ASSERT_NE(out.find("tirnavel: first frame"), std::string::npos) << out;
  ASSERT_EQ(kill(child.pid, SIGTERM), 0);
  out = ReadUntil(child.stderrFd, "tirnavel: shutdown complete", std::chrono::seconds(60), out);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  close(child.stderrFd);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("tirnavel: shutdown complete"), std::string::npos) << out;
  // Start-up made its folders and stored the setup defaults.
  for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"})
    EXPECT_EQ(access((dir.Path() + "/" + folder).c_str(), F_OK), 0) << folder;
  EXPECT_EQ(access((dir.Path() + "/settings.json").c_str(), F_OK), 0);
}

TEST(EndToEndTest, MissingEditionTokenEndsAfterAnErrorBox) {
  testsupport::TempDir dir;
  Child child = Start(dir.Path(), {});
  ASSERT_GT(child.pid, 0);
  std::string out = ReadUntil(child.stderrFd, "\x01never", std::chrono::seconds(60));
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  close(child.stderrFd);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("[message box] Error:"), std::string::npos) << out;
  EXPECT_EQ(out.find("first frame"), std::string::npos);
}

}  // namespace
