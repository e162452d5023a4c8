// The script sandbox, tried as a hostile script would: modules from outside the
// game folder, a changed package table, process-level calls, endless loops
// (also inside pcall and coroutines), precompiled chunks made by scripts, and
// many refused file names (which must not leak).
#include <lua5.1/lua.hpp>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <cstdlib>
#include <new>

#include "ScriptTestSupport.h"
#include "platform/FileSystem.h"
#include "script/LuaBridge.h"
#include "script/LuaInstance.h"
#include "script/Sandbox.h"

// Live heap blocks of operator new in this program, for the leak count.
namespace {
std::atomic<long> g_liveBlocks{0};
}

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}
void operator delete(void* block) noexcept {
  if (!block) return;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
// The no-throw form goes through the same counter, so that every block this
// program's delete frees came from this program's new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }

namespace {

class SandboxTest : public ScriptTest {
 protected:
  SandboxTest() { bridge.Open(); }
  // Runs code under pcall; true when it ran without error. The error text goes to error.
  bool Try(const std::string& code) {
    Run("local ok, e = pcall(function() " + code + " end) tryOk = ok and 1 or 0 tryError = e");
    error = Text("tryError");
    return Global("tryOk") == 1;
  }
  void Run(const std::string& code) { ASSERT_TRUE(bridge.LoadBuffer(code.data(), code.size())) << code; }
  int Global(const char* name) { return bridge.GetGlobalNumber(name); }
  std::string Text(const char* name) { return bridge.GetGlobalString(name); }

  CLuaBridge bridge;
  std::string error;
};

TEST_F(SandboxTest, ModulesComeOnlyFromTheGameFolder) {
  // The game folder is a folder of its own here, with a module beside it.
  Write("outside.lua", "escaped = 1 return 'outside'");
  Write("game/AI/USER_AI/Const.lua", "loads = (loads or 0) + 1 return { answer = 42 }");
  testsupport::ScopedCurrentDir game(dir_.Join("game"));

  Run("a = require('AI.USER_AI.Const').answer  b = require('AI.USER_AI.Const').answer");
  EXPECT_EQ(Global("a"), 42);
  EXPECT_EQ(Global("b"), 42);
  EXPECT_EQ(Global("loads"), 1) << "a module runs once";

  // The search path is not the scripts' to change, nor is anything else of package.
  Run("ok, msg = pcall(function() package.path = '/etc/?' end) changed = ok and 1 or 0");
  EXPECT_EQ(Global("changed"), 0);
  EXPECT_NE(Text("msg").find("package.path cannot be changed"), std::string::npos) << Text("msg");
  for (const char* field : {"cpath", "loaders", "loadlib"}) {
    std::string code = std::string("ok = pcall(function() package.") + field + " = {} end) and 1 or 0";
    Run(code);
    EXPECT_EQ(Global("ok"), 0) << field;
  }
  Run("locked = (getmetatable(package) == 'locked' and package.loadlib == nil and package.loaders == nil "
      "and package.cpath == '') and 1 or 0");
  EXPECT_EQ(Global("locked"), 1);
  Run("rawset(package, 'path', '../?.lua;/etc/?') ok, msg = pcall(require, 'outside')");
  EXPECT_EQ(Global("escaped"), -1) << "nothing from outside the game folder ran";
  EXPECT_NE(Text("msg").find("module 'outside' not found"), std::string::npos) << Text("msg");

  for (const char* name : {"..\\outside", "../outside", "/etc/passwd", "socket.core"}) {
    EXPECT_FALSE(Try(std::string("require('") + name + "')")) << name;
    EXPECT_NE(error.find("module '"), std::string::npos) << error;
  }
  EXPECT_EQ(Global("escaped"), -1);
  // Preloaded modules still come first.
  Run("package.preload['mine'] = function(name) return name .. '!' end  p = require('mine')");
  EXPECT_EQ(Text("p"), "mine!");
}

TEST_F(SandboxTest, NoProcessLevelCallsAndNoStandardInput) {
  Run("left = '' "
      "for _, p in ipairs({{os, 'exit'}, {os, 'execute'}, {os, 'getenv'}, {os, 'setlocale'}, {os, 'tmpname'}, "
      "                    {io, 'popen'}, {io, 'stdin'}, {debug, 'sethook'}, {debug, 'gethook'}, "
      "                    {debug, 'getregistry'}, {debug, 'setmetatable'}, {debug, 'getfenv'}, {debug, 'setfenv'}, "
      "                    {debug, 'setupvalue'}, {debug, 'getupvalue'}, {debug, 'setlocal'}, {debug, 'debug'}}) do "
      "  if p[1][p[2]] ~= nil then left = left .. p[2] .. ' ' end end "
      "kept = (type(os.time) == 'function' and type(os.clock) == 'function' and type(os.date) == 'function' "
      "        and type(debug.traceback) == 'function' and type(package.loaded.debug.sethook) == 'nil') and 1 or 0");
  EXPECT_EQ(Text("left"), "");
  EXPECT_EQ(Global("kept"), 1);
  // Reading the default input never waits on the terminal.
  Run("line = io.read('*l') nothing = (line == nil) and 1 or 0");
  EXPECT_EQ(Global("nothing"), 1);
  EXPECT_FALSE(Try("dofile()"));
  Run("f, msg = loadfile() refused = (f == nil) and 1 or 0");
  EXPECT_EQ(Global("refused"), 1);
}

TEST_F(SandboxTest, ScriptsThatRunTooLongAreStoppedWithTheirName) {
  script::SetInstructionBudget(bridge.State(), 2'000'000);
  Write("SaveData/UserKeys_s.lua", "while true do end");
  EXPECT_FALSE(bridge.LoadFile("SaveData\\UserKeys_s", false, true));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find("SaveData\\UserKeys_s: the script ran too long"), std::string::npos)
      << boxes_.Boxes()[0].text;

  // Neither pcall nor coroutines keep a stopped script going.
  Run("function Spin() while true do pcall(function() while true do end end) end end "
      "function Wrapped() local c = coroutine.wrap(function() while true do end end) "
      "  while true do pcall(c) end end "
      "function Handler() while true do xpcall(function() while true do end end, function() while true do end end) "
      "  end end "
      "function Fine(n) local s = 0 for i = 1, n do s = s + i end return s end");
  for (const char* name : {"Spin", "Wrapped", "Handler"}) {
    const size_t before = boxes_.Count();
    EXPECT_FALSE(bridge.Call(name, "")) << name;
    ASSERT_EQ(boxes_.Count(), before + 1) << name;
    EXPECT_EQ(boxes_.Boxes().back().caption, name);
    EXPECT_NE(boxes_.Boxes().back().text.find(std::string(name) + ": the script ran too long"), std::string::npos)
        << boxes_.Boxes().back().text;
  }
  // Collection metamethods run unwatched: scripts cannot set one.
  Run("noProxy = (newproxy == nil) and 1 or 0 locked = (getmetatable(io.stdout) == 'locked') and 1 or 0");
  EXPECT_EQ(Global("noProxy"), 1);
  EXPECT_EQ(Global("locked"), 1);
  // A handler of a script that was not stopped works as always.
  Run("ok, handled = xpcall(function() error('boom', 0) end, function(e) return 'handled ' .. e end)");
  EXPECT_EQ(Text("handled"), "handled boom");

  // Each call has the whole budget again; the state is fine after a stop.
  int32_t sum = 0;
  EXPECT_TRUE(bridge.Call("Fine", "d>d", 100000, &sum));
  ASSERT_TRUE(bridge.Call("Fine", "d>d", 1000, &sum));
  EXPECT_EQ(sum, 500500);

  // The default budget is generous: millions of instructions in one call pass.
  CLuaBridge roomy;
  roomy.Open();
  const std::string code = "function Fine(n) local s = 0 for i = 1, n do s = s + i % 7 end return s end";
  ASSERT_TRUE(roomy.LoadBuffer(code.data(), code.size()));
  EXPECT_TRUE(roomy.Call("Fine", "d>d", 3000000, &sum));
}

TEST_F(SandboxTest, AStoppedCallIsNamedWithoutTheChunkNameMark) {
  lua_State* L = bridge.State();
  script::SetInstructionBudget(L, 100000);
  Run("function Spin() while true do end end");
  const struct {
    const char* what;
    const char* named;
  } cases[] = {{"@Lua Files/a.lua", "Lua Files/a.lua: the"}, {"=name", "name: the"}, {"", "script: the"},
               {"plain", "plain: the"}};
  for (const auto& c : cases) {
    lua_getglobal(L, "Spin");
    ASSERT_NE(script::ProtectedCall(L, 0, 0, c.what), 0) << c.what;
    const std::string message = lua_tostring(L, -1);
    EXPECT_EQ(message.find(c.named), 0u) << message;
    lua_settop(L, 0);
  }
}

// Lookups the client makes may run a script's metamethods: a failing or
// endless one is a script error, not the end of the process.
TEST_F(SandboxTest, MetamethodsTheClientTriggersAreWatchedToo) {
  script::SetInstructionBudget(bridge.State(), 1'000'000);
  Run("Broken = setmetatable({}, { __index = function(t, k) error('no ' .. tostring(k)) end }) "
      "Endless = setmetatable({}, { __index = function() while true do end end }) "
      "Inherited = setmetatable({}, { __index = { size = 7, Hello = function() return 'hi' end } })");
  EXPECT_EQ(bridge.GetTableNumber("Broken", 1, "size"), -1);
  EXPECT_EQ(bridge.GetTableString("Endless", 1, "name"), "");
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_NE(boxes_.Boxes()[0].text.find("no size"), std::string::npos);
  EXPECT_NE(boxes_.Boxes()[1].text.find("the script ran too long"), std::string::npos);
  EXPECT_FALSE(bridge.CallTableFunc("Endless", "Go", ""));
  EXPECT_EQ(bridge.GetTableNumber("Inherited", 1, "size"), 7);
  std::string text;
  EXPECT_TRUE(bridge.CallTableFunc("Inherited", "Hello", ">s", &text));
  EXPECT_EQ(text, "hi");

  CLuaInstance instance(nullptr);  // loose files only
  script::SetInstructionBudget(instance.State(), 100000);
  const std::string code = "setmetatable(_G, { __index = function() while true do end end, "
                           "__newindex = function() while true do end end })";
  ASSERT_EQ(luaL_loadbuffer(instance.State(), code.data(), code.size(), "code"), 0);
  ASSERT_EQ(lua_pcall(instance.State(), 0, 0, 0), 0);
  instance.SetGlobalNumber("Level", 3);  // set raw: the script's __newindex does not run
  EXPECT_FALSE(instance.CallFunction("Missing"));
  EXPECT_EQ(lua_gettop(instance.State()), 0);
}

TEST_F(SandboxTest, TableManagerStatesAreSandboxedToo) {
  Write("System/Spin.lub", "while os.exit == nil do end");
  CLuaInstance instance(nullptr);  // loose files only
  script::SetInstructionBudget(instance.State(), 100000);
  EXPECT_FALSE(instance.RunFile("System/Spin.lub"));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find("System/Spin.lub: the script ran too long"), std::string::npos)
      << boxes_.Boxes()[0].text;
}

TEST_F(SandboxTest, PrecompiledChunksComeOnlyFromTheClient) {
  Run("f, msg = loadstring(string.dump(function() return 1 end)) refused = (f == nil) and 1 or 0");
  EXPECT_EQ(Global("refused"), 1);
  EXPECT_NE(Text("msg").find("precompiled chunks are not loaded by scripts"), std::string::npos);
  Run("local s = string.dump(function() return 1 end) local done = false "
      "f = load(function() if done then return nil end done = true return s end) loaded = (f == nil) and 0 or 1 "
      "local out = io.open('chunk.lua', 'wb') out:write(s) out:close() "
      "g, msg2 = loadfile('chunk.lua') fileLoaded = (g == nil) and 0 or 1 "
      "ok, msg3 = pcall(dofile, 'chunk.lua') ran = ok and 1 or 0");
  EXPECT_EQ(Global("loaded"), 0);
  EXPECT_EQ(Global("fileLoaded"), 0);
  EXPECT_EQ(Global("ran"), 0);
  // Source text loads as before, from memory and from the game folder.
  Write("Lib/Two.lua", "return 2");
  Run("a = loadstring('return 1')() b = dofile('Lib\\\\Two.lua') c = loadfile('lib/two.lua')() "
      "local parts, i = {'return ', '3'}, 0 d = load(function() i = i + 1 return parts[i] end)()");
  EXPECT_EQ(Global("a") + Global("b") + Global("c") + Global("d"), 8);
  Run("f, msg = loadfile('/etc/passwd') outside = (f == nil) and 1 or 0");
  EXPECT_EQ(Global("outside"), 1);
}

TEST_F(SandboxTest, RefusedFileNamesDoNotLeak) {
  Write("present.txt", "x");
  // Warm up: the first refusals may create lasting things (interned texts).
  const std::string code =
      "for i = 1, N do "
      "  pcall(io.lines, '/etc/passwd') pcall(io.input, '../x') pcall(io.output, '/tmp/x') "
      "  pcall(dofile, '/etc/passwd') pcall(io.lines, 'missing.txt') pcall(dofile, 'missing.lua') "
      "  io.open('../x') os.remove('/x') loadfile('../x') "
      "end";
  Run("N = 10 " + code);
  const long before = g_liveBlocks.load();
  Run("N = 3000 " + code);
  const long after = g_liveBlocks.load();
  EXPECT_LT(after - before, 100) << "27,000 refusals left heap blocks behind";
}

// A name inside the game folder is judged by where it leads: a link to a file
// or folder outside (or to nothing) is refused for reading and for writing,
// and a refused rename leaves no copy of its file in the user's folder.
TEST_F(SandboxTest, LinksOutOfTheGameFolderAreRefused) {
  testsupport::TempDir outside, user;
  outside.WriteFile("secret.txt", "secret");
  outside.MakeDir("folder");
  dir_.MakeDir("data");
  Write("data/inside.txt", "inside");
  ASSERT_EQ(::symlink(outside.Join("secret.txt").c_str(), dir_.Join("data/secret.txt").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Join("folder").c_str(), dir_.Join("data/folder").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Join("made.txt").c_str(), dir_.Join("data/dangling.txt").c_str()), 0);
  ASSERT_EQ(::symlink("inside.txt", dir_.Join("data/alias.txt").c_str()), 0);
  const struct {
    const char* code;
    bool allowed;
  } cases[] = {
      {"local f = assert(io.open('data\\\\secret.txt', 'rb')) f:close()", false},
      {"for l in io.lines('data\\\\secret.txt') do end", false},
      {"local f = assert(io.open('data\\\\folder\\\\new.txt', 'w')) f:write('x') f:close()", false},
      {"local f = assert(io.open('data\\\\dangling.txt', 'w')) f:write('x') f:close()", false},
      {"assert(dofile('data\\\\secret.txt'))", false},
      {"assert(os.remove('data\\\\secret.txt'))", false},
      // A link that stays inside is an ordinary name.
      {"local f = assert(io.open('data\\\\alias.txt', 'rb')) assert(f:read('*a') == 'inside') f:close()", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Try(c.code), c.allowed) << c.code << " " << error;
  EXPECT_FALSE(std::filesystem::exists(outside.Join("made.txt")));
  EXPECT_FALSE(std::filesystem::exists(outside.Join("folder/new.txt")));
  EXPECT_TRUE(std::filesystem::exists(outside.Join("secret.txt")));

  const platform::ScopedUserFolder own(user.Path());
  EXPECT_FALSE(Try("assert(os.rename('data\\\\inside.txt', '..\\\\x.txt'))"));
  EXPECT_FALSE(std::filesystem::exists(user.Join("data/inside.txt"))) << "no copy of the refused rename's file";
  // With a user folder, what is written lands there, never through the game
  // folder's links.
  EXPECT_TRUE(Try("assert(os.rename('data\\\\inside.txt', 'data\\\\folder\\\\moved.txt'))")) << error;
  EXPECT_TRUE(std::filesystem::exists(user.Join("data/folder/moved.txt")));
  EXPECT_FALSE(std::filesystem::exists(outside.Join("folder/moved.txt")));
}

TEST_F(SandboxTest, RedirectedNamesReachTheWorkingCopy) {
  dir_.MakeDir("SaveData");
  Write("SaveData/OptionInfo.lua", "old");
  bridge.RedirectFile("SaveData\\OptionInfo.lua", "SaveData\\work.lua");
  Run("local f = io.open('savedata/optioninfo.LUA', 'wb') f:write('new') f:close()");
  EXPECT_EQ(dir_.ReadFile("SaveData/OptionInfo.lua"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(dir_.ReadFile("SaveData/work.lua"), (std::vector<uint8_t>{'n', 'e', 'w'}));
  bridge.RedirectFile("SaveData\\OptionInfo.lua", {});
  Run("local f = io.open('SaveData\\\\OptionInfo.lua', 'rb') text = f:read('*a') f:close()");
  EXPECT_EQ(Text("text"), "old");
}

}  // namespace
