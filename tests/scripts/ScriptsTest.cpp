// The two commands of the README. scripts/run.sh and scripts/test.sh run from a
// copy of the scripts folder with cmake, ctest and the install step replaced by
// stand-ins that write down how they were called (and a stand-in client that
// says where and with what it started); what ctest's --no-tests=error and
// cmake --install do is checked with the real programs.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ScriptRun {
  int status = -1;
  std::string out, err;
};

// A program started in a process group of its own (what it starts with it)
// in a folder, with only the given environment; its standard error comes
// through a pipe.
struct Spawned {
  pid_t pid = -1;
  int err = -1;
};

Spawned SpawnInGroup(const std::string& folder, const std::string& program, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::vector<std::string> envCopy = env;
  std::vector<char*> envp;
  for (std::string& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    if (::chdir(folder.c_str()) == 0) ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads the standard error until the text appears, the pipe closes or the
// time is up; returns everything read.
std::string ReadUntil(int fd, const std::string& text, std::chrono::seconds limit) {
  std::string sofar;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (sofar.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    sofar.append(buffer, static_cast<size_t>(n));
  }
  return sofar;
}

// Ends the group (SIGTERM, then SIGKILL for what is left) and waits for its
// first process.
void EndGroup(const Spawned& child) {
  ::kill(-child.pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && ::waitpid(child.pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(-child.pid, SIGKILL);
  ::waitpid(child.pid, &status, WNOHANG);
  ::close(child.err);
}

class ScriptsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.MakeDir("clone/scripts");
    for (const char* script : {"run.sh", "sample-world.sh", "client-args.sh", "test.sh", "build.sh", "fuzz.sh"}) {
      std::filesystem::copy_file(std::string(TIRNAVEL_SOURCE_DIR) + "/scripts/" + script,
                                 dir_.Join(std::string("clone/scripts/") + script).c_str(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // The local server and the sample world's script are the real ones.
    for (const char* file :
         {"tools/loginserver/loginserver.py", "tools/loginserver/mailstream.py", "tools/loginserver/bookingstream.py", "tools/loginserver/replaystream.py",
          "tools/loginserver/navistream.py", "tools/loginserver/cashstream.py", "tools/loginserver/refinestream.py",
          "tools/loginserver/barterstream.py", "tools/loginserver/swapstream.py",
          "tools/loginserver/achievementstream.py", "tools/loginserver/parastream.py",
          "tools/loginserver/stylestream.py", "tools/loginserver/airshipstream.py", "tools/loginserver/queststream.py", "tools/loginserver/petstream.py",
          "tools/loginserver/pinstream.py", "tools/loginserver/slotstream.py", "tools/loginserver/enchantstream.py",
          "tools/loginserver/queuestream.py", "tools/loginserver/markstream.py", "tools/loginserver/guildmasterstream.py",
          "tools/sampleworld/server.json", "src/network/PacketLengthData.cpp"}) {
      dir_.WriteFile(std::string("clone/") + file, Slurp(std::string(TIRNAVEL_SOURCE_DIR) + "/" + file));
    }
    Stub("clone/scripts/install-deps.sh", "echo install-deps >> \"$LOG\"");
    // cmake: configure steps and builds are written down; a configure makes
    // build.ninja, a build makes the client and the sample world's generator
    // (which makes a folder with a "data" folder).
    Stub("bin/cmake",
         "echo \"cmake $*\" >> \"$LOG\"\n"
         "if [ \"$1\" = -S ]; then mkdir -p \"$4\" && touch \"$4/build.ninja\"; fi\n"
         "if [ \"$1\" = --build ]; then\n"
         "  case \"$*\" in *fuzz_targets*) mkdir -p \"$2/fuzz\"; for t in MapPackets MapFrames Archive Sprite; do\n"
         "    cp \"$FUZZ_STUB\" \"$2/fuzz/fuzz_$t\"; chmod +x \"$2/fuzz/fuzz_$t\"; done ;; esac\n"
         "  mkdir -p \"$2/tools/sampleworld\"\n"
         "  printf '#!/bin/sh\\necho \"client in $(pwd) with: $*\"\\n' > \"$2/tirnavel\"\n"
         "  printf '#!/bin/sh\\nmkdir -p \"$1/data\"\\necho made >> \"$1/made\"\\n' > \"$2/tools/sampleworld/sampleworld\"\n"
         "  chmod +x \"$2/tirnavel\" \"$2/tools/sampleworld/sampleworld\"\n"
         "fi");
    Stub("bin/ctest", "echo \"ctest $*\" >> \"$LOG\"");
    // A fuzz target: says how it was called and what libFuzzer says at the
    // start and the end of a run; the one named Sprite finds a crash.
    Stub("fuzzstub",
         "name=$(basename \"$0\"); echo \"$name $*\" >> \"$LOG\"\n"
         "printf '#2\\tINITED cov: 100 ft: 5 corp: 1/1b exec/s: 0 rss: 9Mb\\n'\n"
         "printf '#4096\\tpulse  cov: 140 ft: 9 corp: 3/9b lim: 4 exec/s: 500 rss: 9Mb\\n'\n"
         "if [ \"$name\" = fuzz_Sprite ]; then\n"
         "  for a in \"$@\"; do case \"$a\" in -artifact_prefix=*) touch \"${a#-artifact_prefix=}crash-1\" ;; esac; done\n"
         "  exit 77\n"
         "fi\n"
         "printf 'Done 9000 runs in 3 second(s)\\nstat::number_of_executed_units: 9000\\n'\n"
         "printf 'stat::average_exec_per_sec:     3000\\n'");
    Stub("bin/nproc", "echo 3");
    dir_.MakeDir("game");
  }

  // Runs a Python program over the local server's module (as ls, with the
  // client's packet lengths in lengths); it passes when it exits 0 and its
  // output starts with "ok ".
  void ExpectPythonOk(const std::string& name, const std::string& body) {
    const std::string program = "import random, struct, sys\n"
                                "sys.path.insert(0, '" + std::string(TIRNAVEL_SOURCE_DIR) + "/tools/loginserver')\n"
                                "import loginserver as ls\n"
                                "lengths = ls.client_lengths()\n" + body;
    dir_.WriteFile(name, program);
    const std::string command = "python3 '" + dir_.Join(name) + "' >'" + dir_.Join("out") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Slurp(dir_.Join("out"));
    EXPECT_EQ(Slurp(dir_.Join("out")).rfind("ok ", 0), 0u) << Slurp(dir_.Join("out"));
  }

  void Stub(const std::string& name, const std::string& body) {
    dir_.WriteFile(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(dir_.Join(name).c_str(), 0755);
  }

  ScriptRun Script(const std::string& commandLine) {
    std::string cmd = "cd '" + dir_.Path() + "' && env PATH='" + dir_.Join("bin") + ":/usr/bin:/bin' LOG='" +
                      dir_.Join("log") + "' FUZZ_STUB='" + dir_.Join("fuzzstub") +
                      "' BUILD_DIR= TIRNAVEL_SANITIZE= TIRNAVEL_JOBS= FUZZ_JOBS= bash clone/scripts/" + commandLine +
                      " >out 2>err";
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir_.Join("out")), Slurp(dir_.Join("err"))};
  }

  std::string Log() { return Slurp(dir_.Join("log")); }

  testsupport::TempDir dir_;
};

TEST_F(ScriptsTest, RunRefusesWhatIsNoFolderAndSaysHow) {
  ScriptRun run = Script("run.sh no-such-folder");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("usage: scripts/run.sh [GAME_FOLDER]"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Log(), "") << "nothing is built or run without a folder";
  ScriptRun help = Script("run.sh --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: scripts/run.sh"), std::string::npos);
  EXPECT_NE(help.out.find("sample world"), std::string::npos);
}

// The client starts in the game folder with the default edition token and the
// arguments after the folder; a second run builds without configuring again;
// then test.sh builds the tests whatever run.sh configured, fails when no test
// runs, and leaves the fuzz targets out unless they are asked for.
TEST_F(ScriptsTest, RunPassesTheEditionThenTestBuildsAndRunsTheTests) {
  ScriptRun run = Script("run.sh game Replay /account:x.xml");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "client in " + dir_.Join("game") + " with: 1tov1 Replay /account:x.xml\n");
  const std::string build = dir_.Join("clone/build");
  const std::string buildLine =
      "cmake --build " + build + " --parallel 3 --target tirnavel ozm resinfo pathfind sampleworld\n";
  EXPECT_EQ(Log(), "install-deps\ncmake -S " + dir_.Join("clone") + " -B " + build + " -G Ninja\n" + buildLine);
  // An edition token of the user's own replaces the default; the folder is
  // configured already.
  std::filesystem::remove(dir_.Join("log"));
  run = Script("run.sh game 1vyk1");
  EXPECT_EQ(run.out, "client in " + dir_.Join("game") + " with: 1vyk1\n");
  EXPECT_EQ(Log(), "install-deps\n" + buildLine);

  std::filesystem::remove(dir_.Join("log"));
  ScriptRun test = Script("test.sh -L resource");
  ASSERT_EQ(test.status, 0) << test.err;
  EXPECT_EQ(Log(), "install-deps\ncmake -S " + dir_.Join("clone") + " -B " + build +
                       " -G Ninja -DTIRNAVEL_BUILD_TESTS=ON -DTIRNAVEL_BUILD_BENCH=ON -DTIRNAVEL_SANITIZE=OFF\n"
                       "cmake --build " + build +
                       " --parallel 3\nctest --output-on-failure --no-tests=error --parallel 3 -LE fuzz -L resource\n");

  std::filesystem::remove(dir_.Join("log"));
  test = Script("test.sh -L fuzz");
  ASSERT_EQ(test.status, 0) << test.err;
  EXPECT_NE(Log().find("ctest --output-on-failure --no-tests=error --parallel 3 -L fuzz\n"), std::string::npos)
      << Log();
}

// Without a folder the sample world is made once, the local server starts on
// free ports and writes the client-info file, and the client starts in the
// sample with it; the server ends with the run.
TEST_F(ScriptsTest, RunWithoutAFolderStartsTheSampleWorldAgainstTheLocalServer) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = dir_.Join("clone/build/sample-world");
  for (const char* args : {"run.sh", "run.sh --sample Replay"}) {
    ScriptRun run = Script(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "client in " + world + " with: 1tov1 /account:localserver.xml" +
                           (std::string(args) == "run.sh" ? "" : " Replay") + "\n");
    EXPECT_NE(run.err.find("made by the project, not the game"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Slurp(world + "/made"), "made\n") << "the sample is made once";
  const std::string info = Slurp(world + "/data/localserver.xml");
  EXPECT_NE(info.find("<address>127.0.0.1</address>"), std::string::npos) << info;
  const std::string log = Slurp(dir_.Join("clone/build/sample-world-server.log"));
  EXPECT_NE(log.find("account server on 127.0.0.1:"), std::string::npos) << log;
}

// fuzz.sh configures its clang build once, builds the fuzz targets, runs the
// client targets for their time and the readers for theirs, a few at once,
// and ends with a table of each run's executions and coverage at the start
// and the end; a crash fails the run and names its file. A total cuts the
// runs short; --build-only builds and stops; --fast builds without
// AddressSanitizer in a folder of its own.
TEST_F(ScriptsTest, FuzzRunsEachTargetForItsTimeAndTablesWhatEachFound) {
  ScriptRun run = Script("fuzz.sh -t 3 -c 7 -j 2");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string build = dir_.Join("clone/build-fuzz");
  const std::string log = Log();
  EXPECT_NE(log.find("cmake -S " + dir_.Join("clone") + " -B " + build +
                     " -G Ninja -DTIRNAVEL_SANITIZE=ON -DTIRNAVEL_SANITIZERS=address,undefined -DTIRNAVEL_BUILD_TESTS=OFF "
                     "-DTIRNAVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Fuzz\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("cmake --build " + build + " --parallel 3 --target fuzz_targets\n"), std::string::npos) << log;
  EXPECT_NE(log.find("fuzz_MapPackets -max_total_time=7 "), std::string::npos) << log;
  // Both game-mode targets run for the client time and read the map server's
  // recorded sessions besides their corpus.
  for (const std::string target : {"MapPackets", "MapFrames"}) {
    const size_t at = log.find("fuzz_" + target + " -max_total_time=7 ");
    ASSERT_NE(at, std::string::npos) << target << ": " << log;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with(" " + dir_.Join("clone") + "/fuzz/sessions/map")) << line;
  }
  EXPECT_NE(log.find(" -detect_leaks=0 -entropic=0 "), std::string::npos) << "the client targets' flags: " << log;
  EXPECT_NE(log.find("fuzz_Archive -max_total_time=3 "), std::string::npos) << log;
  EXPECT_NE(log.find("fuzz_Sprite -max_total_time=3 "), std::string::npos) << log;
  EXPECT_EQ(log.find("fuzz_Archive -max_total_time=3 -rss_limit_mb=4096 -timeout=20 -print_final_stats=1 -detect"),
            std::string::npos)
      << "the readers keep the leak check and the entropic schedule";
  // The mutations' rate counts from the seeds' end (at once here, 2 runs in).
  EXPECT_NE(run.out.find("MapPackets              3       9000       3000       2999        100        140  ok"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Sprite                  -          -          -          -        100        140  FOUND (exit 77): " +
                         build + "/fuzz/artifacts/Sprite-crash-1"),
            std::string::npos)
      << run.out;

  // A total of nothing leaves every run out; --build-only runs none.
  std::filesystem::remove(dir_.Join("log"));
  run = Script("fuzz.sh -T 0 Archive");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("the total time is used up; Archive is left out"), std::string::npos) << run.out;
  EXPECT_EQ(Log().find("fuzz_Archive "), std::string::npos) << Log();
  EXPECT_EQ(Log().find("cmake -S"), std::string::npos) << "configured once";
  std::filesystem::remove(dir_.Join("log"));
  run = Script("fuzz.sh --build-only");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Log(), "install-deps\ncmake --build " + build + " --parallel 3 --target fuzz_targets\n");
  // --fast: a build of its own with UBSan alone.
  std::filesystem::remove(dir_.Join("log"));
  run = Script("fuzz.sh --fast --build-only");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string fast = dir_.Join("clone/build-fuzz-fast");
  EXPECT_EQ(Log(), "install-deps\ncmake -S " + dir_.Join("clone") + " -B " + fast +
                       " -G Ninja -DTIRNAVEL_SANITIZE=ON -DTIRNAVEL_SANITIZERS=undefined -DTIRNAVEL_BUILD_TESTS=OFF "
                       "-DTIRNAVEL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Fuzz\ncmake --build " + fast +
                       " --parallel 3 --target fuzz_targets\n");
}

// The local server's stream fuzzer (--hostile with --mutate) plays the
// recorded sessions of fuzz/sessions/map: every packet it makes stays framed (a
// fixed one at the length the client's table gives its id, a variable one
// with its length field right, if shorter than its fields now and then), has
// an id the client's map link takes (any other makes it drop its queue and
// read on from inside a packet) and none that would move it off the map, and
// a good share of them are changed.
TEST_F(ScriptsTest, TheMutatedSessionsOfTheHostileServerKeepTheirFraming) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string program =
      "sessions = ls.recorded_sessions()\n"
      "assert 'entry' in sessions and len(sessions) > 40, sorted(sessions)\n"
      "routes = ls.client_map_routes()\n"
      "assert 0x00F3 not in routes and 0x008D in routes and 0x0091 in routes, len(routes)\n"
      "ids = ls.mutation_ids(lengths)\n"
      "for name, data in sorted(sessions.items()):\n"
      "    assert b''.join(ls.frame_packets(data, lengths)) == data, name\n"
      "rng = random.Random(5)\n"
      "sent = changed = 0\n"
      "for name, packets in sorted(ls.framed_sessions(sessions, lengths).items()):\n"
      "    for packet, was_changed in ls.mutated_session(rng, packets, lengths, ids):\n"
      "        pid = struct.unpack_from('<H', packet)[0]\n"
      "        # The client's link takes every id sent, and none moves it off the map.\n"
      "        assert pid in routes and pid not in ls.HOSTILE_AVOID, (name, hex(pid))\n"
      "        length, variable = lengths[pid]\n"
      "        said = struct.unpack_from('<H', packet, 2)[0] if variable else length\n"
      "        assert said == len(packet) and len(packet) >= (4 if variable else 2), (name, hex(pid), len(packet))\n"
      "        sent += 1\n"
      "        changed += was_changed\n"
      "assert sent > 200 and changed * 5 > sent, (sent, changed)\n"
      "print('ok', sent, changed)\n";
  ExpectPythonOk("mutate.py", program);
}

// The hostile flood's stream, read from any byte on (as the client reads on
// after a packet that claims a length below its own header), holds none of
// the ids that end the session or move the client off the map, but the map
// moves to escaping names the flood sends on purpose; the packets keep their
// ids and lengths.
TEST_F(ScriptsTest, TheHostileFloodHoldsNoSessionEndingIdAtAnyByte) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string program =
      "rng = random.Random(3)\n"
      "sent, starts, at = [], {}, 0\n"
      "raw = [p for r in range(4) for p in ls.hostile_round(rng, lengths, 3000000 + r * 1000, r)]\n"
      "raw_hits = sum(1 for p in raw for i in range(1, len(p) - 1) if struct.unpack_from('<H', p, i)[0] in ls.HOSTILE_AVOID)\n"
      "for packet in raw:\n"
      "    out = ls.defused(packet, lengths)\n"
      "    if out is None:\n"
      "        continue\n"
      "    assert out[:2] == packet[:2] and len(out) == len(packet), hex(struct.unpack_from('<H', packet)[0])\n"
      "    if len(packet) >= 4 and lengths.get(struct.unpack_from('<H', packet)[0], (0, False))[1]:\n"
      "        assert out[2:4] == packet[2:4]\n"
      "    starts[at] = struct.unpack_from('<H', out)[0]\n"
      "    at += len(out)\n"
      "    sent.append(out)\n"
      "stream = b''.join(sent)\n"
      "for i in range(len(stream) - 1):\n"
      "    pid = struct.unpack_from('<H', stream, i)[0]\n"
      "    assert pid not in ls.HOSTILE_AVOID or (starts.get(i) == 0x0091 == pid), (i, hex(pid))\n"
      "assert raw_hits > 0 and len(sent) * 100 > len(raw) * 99, (raw_hits, len(sent), len(raw))\n"
      "print('ok', len(sent), raw_hits)\n";
  ExpectPythonOk("flood.py", program);
}

// What test.sh relies on: ctest fails a run in which no test ran.
// The clang build's launcher gives plain narrow literals the CP949 bytes
// gcc's -fexec-charset=CP949 gives them; prefixed literals keep their own.
TEST_F(ScriptsTest, TheClangLauncherCompilesNarrowLiteralsInCp949) {
  if (std::system("command -v clang++ >/dev/null 2>&1") != 0) GTEST_SKIP() << "no clang++";
  // The program's source, in UTF-8 (this file's own narrow literals are CP949).
  const char8_t* source = u8R"src(#include <cstdio>
#include <string_view>
using namespace std::literals;
static void Hex(const void* p, size_t n) {
  for (size_t i = 0; i < n; ++i) std::printf("%02x", static_cast<const unsigned char*>(p)[i]);
  std::printf(" ");
}
#define SHOW(s) Hex(s, sizeof(s) - sizeof((s)[0]))
int Plain();
int main() {
  SHOW("굴림");
  SHOW("\x41가1");
  SHOW("%s『%s』");
  SHOW(u8"굴림");
  SHOW("😀a");
  SHOW("a" "나" "b");
  constexpr auto view = "다"sv;
  Hex(view.data(), view.size());
  SHOW(R"x(라"\
)x");
  SHOW(u8R"(라)");
  const int quote = 1'000;
  char c = '\'';
  return Plain() + quote - 1000 + c - '\'';
}
)src";
  dir_.MakeDir("cp");
  dir_.WriteFile("cp/main.cpp", reinterpret_cast<const char*>(source));
  dir_.WriteFile("cp/plain.cpp", "int Plain() { return 0; }\n");
  const std::string launcher = std::string(TIRNAVEL_SOURCE_DIR) + "/cmake/cp949-literals.py";
  const std::string cp = dir_.Join("cp");
  const std::string cmd = "cd '" + cp + "' && python3 '" + launcher +
                          "' clang++ -std=c++20 -DUNUSED=1 -MD -MF main.d -MT main.o -o main.o -c main.cpp && python3 '" +
                          launcher + "' clang++ -std=c++20 -o plain.o -c plain.cpp && clang++ main.o plain.o -o prog" +
                          " && ./prog > out 2> err";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir_.Join("cp/err"));
  EXPECT_EQ(Slurp(dir_.Join("cp/out")),
            "b1bcb8b2 41b0a131 2573a1ba2573a1bb eab5b4eba6bc 3f61 61b3aa62 b4d9 b6f3225c0a eb9dbc ");
  // The dependency file names the source, as ninja needs it.
  EXPECT_NE(Slurp(dir_.Join("cp/main.d")).find("main.cpp"), std::string::npos);
  // A source of plain ASCII is compiled as it stands.
  EXPECT_FALSE(std::filesystem::exists(dir_.Join("cp/plain.o.cp949")));
  EXPECT_TRUE(std::filesystem::exists(dir_.Join("cp/main.o.cp949")));
}

TEST_F(ScriptsTest, CtestFailsWhenNoTestRan) {
  dir_.WriteFile("empty-build/CTestTestfile.cmake", "# no tests\n");
  auto ctest = [&](const std::string& flags) {
    std::string cmd = "cd '" + dir_.Join("empty-build") + "' && ctest " + flags + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(ctest(""), 0) << "the false pass test.sh had";
  EXPECT_NE(ctest("--no-tests=error"), 0);
}

TEST_F(ScriptsTest, InstallPutsTheProgramsAndScriptsUnderThePrefix) {
  std::string cmd = "cmake --install '" + std::string(TIRNAVEL_BINARY_DIR) + "' --prefix '" + dir_.Join("prefix") +
                    "' >'" + dir_.Join("out") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir_.Join("out"));
  for (const char* program : {"bin/tirnavel", "bin/ozm", "bin/resinfo", "bin/pathfind"})
    EXPECT_EQ(::access(dir_.Join(std::string("prefix/") + program).c_str(), X_OK), 0) << program;
  size_t scripts = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TIRNAVEL_SOURCE_DIR) + "/data/scripts")) {
    ++scripts;
    EXPECT_EQ(Slurp(dir_.Join("prefix/share/tirnavel/scripts/" + e.path().filename().string())),
              Slurp(e.path().string()))
        << e.path();
  }
  EXPECT_GT(scripts, 0u);
  // The desktop's conventions: the entry (named by the AppStream id, its
  // window class the program's, started in no folder of its own: the program
  // finds its game folder itself), its icon, the AppStream metadata (whose
  // releases name this version) and the manual page.
  const std::string entryFile = dir_.Join("prefix/share/applications/io.github.tirnavel.tirnavel.desktop");
  const std::string entry = Slurp(entryFile);
  EXPECT_NE(entry.find("StartupWMClass=tirnavel\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=tirnavel\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=tirnavel\n"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("Path="), std::string::npos) << entry;
  EXPECT_NE(Slurp(dir_.Join("prefix/share/icons/hicolor/scalable/apps/tirnavel.svg")).find("<svg"), std::string::npos);
  const std::string metainfoFile = dir_.Join("prefix/share/metainfo/io.github.tirnavel.tirnavel.metainfo.xml");
  const std::string metainfo = Slurp(metainfoFile);
  EXPECT_NE(metainfo.find("<id>io.github.tirnavel.tirnavel</id>"), std::string::npos) << metainfo;
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">io.github.tirnavel.tirnavel.desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(metainfo.find("<release version=\"" TIRNAVEL_PROJECT_VERSION "\""), std::string::npos) << metainfo;
  const std::string manual = dir_.Join("prefix/share/man/man6/tirnavel.6");
  EXPECT_EQ(Slurp(manual).rfind(".TH TIRNAVEL 6", 0), 0u);
  // The desktop's own checkers find nothing to say, not even a pedantic note.
  for (const std::string& check :
       {"desktop-file-validate '" + entryFile + "'", "appstreamcli validate --pedantic --no-net '" + metainfoFile + "'",
        "LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z '" + manual + "'"}) {
    ASSERT_EQ(std::system((check + " >'" + dir_.Join("check") + "' 2>&1").c_str()), 0)
        << check << ":\n" << Slurp(dir_.Join("check"));
    const std::string said = Slurp(dir_.Join("check"));
    if (check.rfind("appstreamcli", 0) == 0)
      EXPECT_NE(said.find("Validation was successful.\n"), std::string::npos) << said;
    else
      EXPECT_EQ(said, "") << check;
  }
  // Everything installed, listed for the log of the run.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.Join("prefix")))
    if (e.is_regular_file()) {
      ++files;
      std::printf("installed %s\n", e.path().string().c_str());
    }
  EXPECT_GE(files, 9u);

  // The installed sample world: tirnavel-sample makes the world in the user's
  // data folder with the installed generator, starts the installed local
  // server and starts the client there (a stand-in for the installed one).
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  Stub("prefix/bin/tirnavel", "echo \"client in $(pwd) with: $*\"");
  cmd = "cd '" + dir_.Path() + "' && env XDG_DATA_HOME='" + dir_.Join("data") + "' '" +
        dir_.Join("prefix/bin/tirnavel-sample") + "' Replay >out 2>err";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir_.Join("err"));
  const std::string world = dir_.Join("data/tirnavel/sample-world");
  EXPECT_EQ(Slurp(dir_.Join("out")), "client in " + world + " with: 1tov1 /account:localserver.xml Replay\n")
      << Slurp(dir_.Join("err"));
  EXPECT_NE(Slurp(world + "/data/localserver.xml").find("<address>127.0.0.1</address>"), std::string::npos);
  EXPECT_NE(Slurp(dir_.Join("data/tirnavel/sample-world-server.log")).find("account server on 127.0.0.1:"),
            std::string::npos);
}

// The menu entry starts the installed program in the home folder. With no game
// folder named it hands over to the installed sample world, whose client starts
// there; once one is named with --game-folder, the program plays in it (with
// the edition token the menu does not pass); without a sample world beside the
// program, one box says why and how to go on, and the log keeps it.
TEST_F(ScriptsTest, TheMenuEntryStartsTheNamedGameFolderOrTheSampleWorld) {
  std::string cmd = "cmake --install '" + std::string(TIRNAVEL_BINARY_DIR) + "' --prefix '" + dir_.Join("prefix") +
                    "' >'" + dir_.Join("out") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir_.Join("out"));
  const std::string entry = Slurp(dir_.Join("prefix/share/applications/io.github.tirnavel.tirnavel.desktop"));
  ASSERT_NE(entry.find("Exec=tirnavel\n"), std::string::npos) << "the start below is the entry's" << entry;
  const std::string client = dir_.Join("prefix/bin/tirnavel");
  auto environment = [&](const std::string& home) {
    return std::vector<std::string>{"PATH=/usr/bin:/bin", "HOME=" + home, "LC_ALL=C", "TIRNAVEL_HEADLESS=1",
                                    "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "TIRNAVEL_RENDER=none"};
  };
  auto runToEnd = [&](const std::string& folder, const std::string& home, const std::string& commandLine) {
    std::string line = "cd '" + folder + "' && env -i";
    for (const std::string& e : environment(home)) line += " '" + e + "'";
    line += " " + commandLine + " >'" + dir_.Join("out") + "' 2>'" + dir_.Join("err") + "'";
    const int status = std::system(line.c_str());
    return ScriptRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir_.Join("out")), Slurp(dir_.Join("err"))};
  };

  if (std::system("python3 -c 'import json' >/dev/null 2>&1") == 0) {
    dir_.MakeDir("home");
    const std::string home = std::filesystem::canonical(dir_.Join("home")).string();
    Spawned sample = SpawnInGroup(home, client, environment(home));
    ASSERT_GT(sample.pid, 0);
    const std::string world = home + "/.local/share/tirnavel/sample-world";
    const std::string said = ReadUntil(sample.err, "tirnavel: game folder " + world + ";", std::chrono::seconds(120));
    EndGroup(sample);
    EXPECT_NE(said.find("tirnavel: game folder " + world + ";"), std::string::npos) << said;
    EXPECT_NE(said.find("starting the sample world"), std::string::npos) << said;
    EXPECT_EQ(said.find("[message box]"), std::string::npos) << said;
  }

  // A game folder named once; the start in the home folder plays there (and
  // ends on the fonts this one lacks, naming it).
  dir_.MakeDir("home2");
  dir_.MakeDir("game/data");
  const std::string home = std::filesystem::canonical(dir_.Join("home2")).string();
  const std::string game = std::filesystem::canonical(dir_.Join("game")).string();
  ScriptRun named = runToEnd(dir_.Path(), home, "'" + client + "' --game-folder game");
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("the game folder is now " + game), std::string::npos) << named.out;
  EXPECT_NE(Slurp(home + "/.config/tirnavel/settings.json").find(game), std::string::npos);
  ScriptRun refused = runToEnd(dir_.Path(), home, "'" + client + "' --game-folder home2");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("home2 is not a game folder"), std::string::npos) << refused.err;
  ScriptRun played = runToEnd(home, home, "'" + client + "'");
  EXPECT_EQ(played.status, 1) << played.err;
  EXPECT_NE(played.err.find("tirnavel: game folder " + game + ";"), std::string::npos) << played.err;
  EXPECT_NE(played.err.find("[message box] Tirnavel: " + game + " lacks files"), std::string::npos) << played.err;
  EXPECT_EQ(played.err.find("edition token"), std::string::npos) << played.err;

  // The program alone: no game folder, none named, no sample world.
  dir_.MakeDir("alone/bin");
  dir_.MakeDir("home3");
  std::filesystem::copy_file(client, dir_.Join("alone/bin/tirnavel"));
  const std::string home3 = std::filesystem::canonical(dir_.Join("home3")).string();
  ScriptRun alone = runToEnd(home3, home3, "'" + dir_.Join("alone/bin/tirnavel") + "'");
  EXPECT_EQ(alone.status, 1) << alone.err;
  const std::string box = "[message box] Tirnavel: " + home3 + " is not a game folder";
  ASSERT_NE(alone.err.find(box), std::string::npos) << alone.err;
  EXPECT_NE(alone.err.find("tirnavel --game-folder GAME_FOLDER"), std::string::npos) << alone.err;
  EXPECT_NE(alone.err.find("scripts/run.sh"), std::string::npos) << alone.err;
  EXPECT_EQ(alone.err.find("[message box]"), alone.err.rfind("[message box]")) << "one box: " << alone.err;
  EXPECT_NE(Slurp(home3 + "/.local/state/tirnavel/tirnavel.log").find(box), std::string::npos);
}

}  // namespace
