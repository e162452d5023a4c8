/*
 * Drives the Lua bridge, the chunk converter and the script-file loader through small scripts,
 * then checks results, message boxes, standard error and the Lua stack height. Tests built on the
 * fixture start with an opened bridge, define Lua functions or write files into a temporary game
 * folder, and then call in by name with a signature string. Many end by checking lua_gettop,
 * because a call that leaves values behind would only show up after many repeats. A small
 * converter and a luac helper produce 32-bit chunks, so that the real converter can be checked
 * against bytes it did not make itself.
 */
#include <lua5.1/lua.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ScriptTestSupport.h"
#include "script/LuaBridge.h"
#include "script/LuaChunk.h"
#include "script/ScriptFile.h"

namespace {

// Opens the bridge before each test body, so a test starts with a fresh state and an empty stack.
// The ASSERT inside Run leaves only Run when it fails: the test itself goes on, and its later
// checks then fail on the undefined functions.
class LuaBridgeTest : public ScriptTest {
 protected:
  LuaBridgeTest() { bridge.Open(); }
  void Run(const std::string& code) { ASSERT_TRUE(bridge.LoadBuffer(code.data(), code.size())) << code; }
  CLuaBridge bridge;
};

TEST_F(LuaBridgeTest, CallPassesArgumentsAndStoresResultsByLetter) {
  Run("function f(a, b) return a .. '+' .. b, a * b, a / b, a < b end");
  std::string text;
  int32_t product = 0;
  double quotient = 0;
  bool less = false;
  // Letters before '>' describe the arguments and letters after it the results, each with its own
  // destination pointer. With 3 and 4 the script returns '3+4', 12, 0.75 and true, so one call
  // covers text, int32_t, double and bool.
  ASSERT_TRUE(bridge.Call("f", "dd>sdlb", 3, 4, &text, &product, &quotient, &less));
  EXPECT_EQ(text, "3+4");
  EXPECT_EQ(product, 12);
  EXPECT_DOUBLE_EQ(quotient, 0.75);
  EXPECT_TRUE(less);
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
}

TEST_F(LuaBridgeTest, MissingResultsGiveZeroAndNull) {
  Run("function one(a, b) return 'x' end");
  // The starting values "unset" and 99 could not come from the script, so the checks below prove
  // that the call overwrites a destination even when the function returned too few values.
  const char* text = "unset";
  int32_t second = 99;
  ASSERT_TRUE(bridge.Call("one", "dd>sd", 3, 4, &text, &second));
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(second, 0);
  Run("function none() end");
  // With no value to fetch, an 's' result sets the const char* to null rather than to an empty
  // text, so callers using this form must test for null.
  ASSERT_TRUE(bridge.Call("none", ">s", &text));
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(LuaBridgeTest, NumberConversionsCutTheFraction) {
  Run("function v(x) return x end");
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
  // Results are cut toward zero, not rounded down: -2.9 gives -2. Numbers beyond int32_t stop at
  // the nearest limit, so 1e12 gives 2147483647 instead of a wrapped value.
  for (const Case& c : cases) {
    int32_t result = 0;
    ASSERT_TRUE(bridge.Call("v", "l>d", c.in, &result));
    EXPECT_EQ(result, c.out) << c.in;
  }
  // The script hands back the string it was given; a 'd' result still accepts it, because Lua
  // converts numeric strings to numbers.
  int32_t fromString = 0;
  ASSERT_TRUE(bridge.Call("v", "s>d", "17", &fromString));
  EXPECT_EQ(fromString, 17);
  std::string numberText;
  ASSERT_TRUE(bridge.Call("v", "d>s", 5, &numberText));
  EXPECT_EQ(numberText, "5");
  // Starting from 7, which is neither expected result, shows that the byte is really written. The
  // number 0 comes back as 1, since Lua counts it as true.
  unsigned char flag = 7;
  ASSERT_TRUE(bridge.Call("v", "d>b", 0, &flag));
  EXPECT_EQ(flag, 1) << "only nil and false are false";
  ASSERT_TRUE(bridge.Call("v", "b>b", false, &flag));
  EXPECT_EQ(flag, 0);
}

TEST_F(LuaBridgeTest, CallWithoutResultsLeavesTheStackAndStaysBalanced) {
  Run("count = 0 function bump(n) count = count + n end");
  lua_pushinteger(bridge.State(), 42);  // something of the caller's
  // A single value left behind by each call would raise the height from 1 to 1001. The caller's 42
  // must survive as the one remaining entry, so the call may not simply clear the stack.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(bridge.Call("bump", "d", 1));
  EXPECT_EQ(lua_gettop(bridge.State()), 1);
  EXPECT_EQ(bridge.GetGlobalNumber("count"), 1000);
  bridge.ClearStack();
  Run("function pair(a) return a, a end");
  int32_t a = 0, b = 0;
  // The same check with two results for each call: both must be popped after they are copied out,
  // or the stack would grow by 2000.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(bridge.Call("pair", "d>dd", i, &a, &b));
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
}

TEST_F(LuaBridgeTest, UndefinedFunctionFailsWithTheScriptErrorCaptionedByName) {
  // The 5 must still be there afterwards: a failed call leaves its destinations untouched, unlike
  // a successful call with missing results, which writes zero.
  int32_t out = 5;
  EXPECT_FALSE(bridge.Call("nowhere", "d>d", 1, &out));
  EXPECT_EQ(out, 5);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "nowhere");
  EXPECT_NE(boxes_.Boxes()[0].text.find("attempt to call a nil value"), std::string::npos);
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
  Run("function boom() error('bad data') end");
  EXPECT_FALSE(bridge.Call("boom", ""));
  // Index 1 is the box of this second failure; index 0 still holds the one for "nowhere", as the
  // recorded boxes add up over the test.
  EXPECT_NE(boxes_.Boxes()[1].text.find("bad data"), std::string::npos);
}

TEST_F(LuaBridgeTest, BadSignaturesAreReportedNotTrusted) {
  Run("function echo(a) return a end");
  int32_t out = 0;
  // An unknown letter takes no value and is not counted.
  ASSERT_TRUE(bridge.Call("echo", "xd>d", 8, &out));
  // The 8 went to the 'd' although 'x' stands before it, so the arguments did not shift by one
  // place.
  EXPECT_EQ(out, 8);
  EXPECT_EQ(boxes_.Boxes().back().text, "invalid option (x)");
  // A value of the wrong kind or a missing destination ends the call.
  EXPECT_FALSE(bridge.Call("echo", "s>d", 3, &out));
  EXPECT_FALSE(bridge.Call("echo", "d>dd", 3, &out));
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
}

// Calls keep the strings of the names they use; what they find must always be
// the function of the name as it reads now.
TEST_F(LuaBridgeTest, NamesOfCallsAreLookedUpByTheirTextEveryTime) {
  Run("function One() return 1 end function Two() return 2 end");
  int32_t out = 0;
  // Changing the letters in place keeps the buffer and the length the same. A lookup that
  // remembered names by address or length would still run One and return 1.
  std::string name = "One";  // one buffer, two texts
  ASSERT_TRUE(bridge.Call(name, ">d", &out));
  EXPECT_EQ(out, 1);
  name[0] = 'T';
  name[1] = 'w';
  name[2] = 'o';
  ASSERT_TRUE(bridge.Call(name, ">d", &out));
  EXPECT_EQ(out, 2);
  Run("function Two() return 22 end");  // redefined between calls
  ASSERT_TRUE(bridge.Call("Two", ">d", &out));
  EXPECT_EQ(out, 22);

  // More names than places, long names, and a state made anew.
  std::string code;
  for (int i = 0; i < 40; ++i) code += "function F" + std::to_string(i) + "() return " + std::to_string(i) + " end ";
  // The name is 62 characters long and is called in both rounds along with the 40 short ones.
  const std::string longName = "F_" + std::string(60, 'x');
  code += "function " + longName + "() return 99 end";
  Run(code);
  // The second round asks again for names that 40 others have followed since, so a remembered name
  // that was displaced or mixed up would return the wrong number.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40; ++i) {
      ASSERT_TRUE(bridge.Call("F" + std::to_string(i), ">d", &out));
      EXPECT_EQ(out, i);
    }
    ASSERT_TRUE(bridge.Call(longName, ">d", &out));
    EXPECT_EQ(out, 99);
  }
  // Opening again replaces the state, so nothing remembered from the old one may be used: One must
  // give the new 111, and Two, which is not defined again, must fail.
  bridge.Open();
  Run("function One() return 111 end");
  ASSERT_TRUE(bridge.Call("One", ">d", &out));
  EXPECT_EQ(out, 111);
  EXPECT_FALSE(bridge.Call("Two", ">d", &out));
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
}

// Short signatures over a short stack go the quick way; a full stack, long
// signatures and bad letters go the checked way, with the same results.
TEST_F(LuaBridgeTest, CallsOverAFullStackOrWithLongSignaturesStayBalanced) {
  // Sum also stores its result in the global total, which lets the call without result letters be
  // checked.
  Run("function Sum(...) local s = 0 for _, v in ipairs({...}) do s = s + v end total = s return s end");
  lua_State* L = bridge.State();
  for (int i = 0; i < 30; ++i) lua_pushinteger(L, i);  // the caller's own values
  ASSERT_TRUE(bridge.Call("Sum", "dd", 3, 4));
  EXPECT_EQ(bridge.GetGlobalNumber("total"), 7);
  EXPECT_EQ(lua_gettop(L), 30);
  bridge.ClearStack();
  int32_t sum = 0;
  // There are 24 arguments, and 1 + 2 + ... + 24 = 24 * 25 / 2 = 300, so a dropped or repeated
  // argument would change the sum.
  ASSERT_TRUE(bridge.Call("Sum", "dddddddddddddddddddddddd>d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, &sum));
  EXPECT_EQ(sum, 300);
  EXPECT_TRUE(boxes_.Boxes().empty());
  // A bad letter after good ones is reported once; a value of the wrong kind
  // after good ones ends the call.
  ASSERT_TRUE(bridge.Call("Sum", "ddxd>d", 1, 2, 3, &sum));
  // Since 'x' takes no value, 1, 2 and 3 go to the three 'd' letters and add up to 6.
  EXPECT_EQ(sum, 6);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "invalid option (x)");
  EXPECT_FALSE(bridge.Call("Sum", "dds>d", 1, 2, 3, &sum));
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, "argument 3 does not match 's'");
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaBridgeTest, TableCallsAndGetters) {
  // The values are chosen to tell the getters apart: G and n have fractions to cut, S and s are
  // text, and T has an entry at 3 but none at 1.
  Run("T = { add = function(a, b) return a + b end, [3] = 'three', n = 4.7, s = 'str' } G = 9.9 S = 'hi'");
  int32_t sum = 0;
  ASSERT_TRUE(bridge.CallTableFunc("T", "add", "dd>d", 2, 5, &sum));
  EXPECT_EQ(sum, 7);
  // The box is captioned with the function's name, not with that of the missing table.
  EXPECT_FALSE(bridge.CallTableFunc("Missing", "add", "dd>d", 2, 5, &sum));
  EXPECT_EQ(boxes_.Boxes().back().caption, "add");
  EXPECT_TRUE(bridge.HasTable("T"));
  EXPECT_FALSE(bridge.HasTable("G"));
  EXPECT_EQ(bridge.GetGlobalNumber("G"), 9);
  EXPECT_EQ(bridge.GetGlobalNumber("S"), -1);
  EXPECT_EQ(bridge.GetGlobalString("S"), "hi");
  // The global getter turns a number into text, while the table getter further down returns an
  // empty string for the number n.
  EXPECT_EQ(bridge.GetGlobalString("G"), "9.9");
  // T[1] is nil, so the 4 can only come from the field "n": a given name is used in place of the
  // index. Without a name, as in the call for "three", the index is used.
  EXPECT_EQ(bridge.GetTableNumber("T", 1, "n"), 4);
  EXPECT_EQ(bridge.GetTableNumber("T", 1, "s"), -1);
  EXPECT_EQ(bridge.GetTableString("T", 3), "three");
  EXPECT_EQ(bridge.GetTableString("T", 1, "n"), "");
  EXPECT_EQ(bridge.GetTableNumber("G", 1, "n"), -1);
  EXPECT_EQ(lua_gettop(bridge.State()), 0);

  // A bridge that was never opened has no state. Its number getters then return 0, whereas an open
  // bridge returns -1 for a value that is not a number.
  CLuaBridge closed;
  EXPECT_FALSE(closed.Call("f", ""));
  EXPECT_EQ(closed.GetGlobalNumber("G"), 0);
  EXPECT_EQ(closed.GetTableNumber("T", 0, "1"), 0);
  EXPECT_FALSE(closed.LoadFile("x", true, false));
}

TEST_F(LuaBridgeTest, LoadFilePrefersLubAndIsSilentWhenMissing) {
  Write("data/LuaFiles514/Lua Files/Common.lub", "which = 'lub'");
  Write("data/LuaFiles514/Lua Files/Common.lua", "which = 'lua'");
  Write("data/LuaFiles514/Lua Files/Only.lua", "only = 1");
  Write("SaveData/UserKeys_s.lua", "keys = 3");
  // Names are given without an extension. Passing true as the second argument looks under
  // data/LuaFiles514, while false, used for UserKeys_s, starts from the game folder itself.
  EXPECT_TRUE(bridge.LoadFile("Lua Files\\Common", true, false));
  EXPECT_EQ(bridge.GetGlobalString("which"), "lub");
  EXPECT_TRUE(bridge.LoadFile("Lua Files\\Only", true, false));
  EXPECT_TRUE(bridge.LoadFile("SaveData\\UserKeys_s", false, true));
  EXPECT_EQ(bridge.GetGlobalNumber("keys"), 3);
  EXPECT_FALSE(bridge.LoadFile("Lua Files\\Nothing", true, false));
  EXPECT_EQ(boxes_.Count(), 0u);

  // A file that exists but does not compile does show a box, unlike a missing one. The caption is
  // the name as passed in, and the text gives the line within the chunk.
  Write("data/LuaFiles514/Lua Files/Broken.lua", "x = = 1");
  EXPECT_FALSE(bridge.LoadFile("Lua Files\\Broken", true, false));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Lua Files\\Broken");
  EXPECT_NE(boxes_.Boxes()[0].text.find("[string \"buf\"]:1"), std::string::npos);
}

// A data file cut short: its line names the file read, and each function the
// client then calls in vain names it once (the boxes stay as they are).
TEST_F(LuaBridgeTest, ACutDataFileIsNamedByItsLoadAndByTheCallsItLeftUndefined) {
  Write("data/LuaFiles514/Lua Files/Common.lua", "function ReqJobName(job)\n  return 'x'\nen");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(bridge.LoadFile("Lua Files\\Common", true, false));
  EXPECT_FALSE(bridge.Call("ReqJobName", "d", 1));
  EXPECT_FALSE(bridge.Call("ReqJobName", "d", 2));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("script: the data file LuaFiles514\\Lua Files\\Common.lua did not load: [string \"buf\"]:3:"),
            std::string::npos)
      << said;
  const std::string missing = "script: ReqJobName is not defined; the data file LuaFiles514\\Lua Files\\Common.lua did not load\n";
  ASSERT_NE(said.find(missing), std::string::npos) << said;
  // The first and the last occurrence are at the same place, so the line was written exactly once
  // although the call failed twice.
  EXPECT_EQ(said.find(missing), said.rfind(missing)) << said;
  ASSERT_GE(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Lua Files\\Common");
  EXPECT_EQ(boxes_.Boxes()[1].caption, "ReqJobName");
}

// A call that fails every time (a function asked for every actor) shows its
// box once, its repeats noted once on standard error; another failure shows
// its own.
TEST_F(LuaBridgeTest, AFailedCallShowsItsBoxOnce) {
  testing::internal::CaptureStderr();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(bridge.Call("ReqWeaponNameByClassNum", "d", i));
  EXPECT_FALSE(bridge.Call("GetRealWeaponId", "d", 1));
  Run("function Half(n) return n / 2 end");
  // Dividing 'x' raises a Lua error inside a function that does exist, a different failure from
  // calling nil. In all, eight failed calls here leave three boxes.
  EXPECT_FALSE(bridge.Call("Half", "s", "x"));
  EXPECT_FALSE(bridge.Call("Half", "s", "x"));
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes_.Count(), 3u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "ReqWeaponNameByClassNum");
  EXPECT_NE(boxes_.Boxes()[0].text.find("attempt to call a nil value"), std::string::npos) << boxes_.Boxes()[0].text;
  EXPECT_EQ(boxes_.Boxes()[1].caption, "GetRealWeaponId");
  EXPECT_EQ(boxes_.Boxes()[2].caption, "Half");
  const std::string again = "script: ReqWeaponNameByClassNum fails again (";
  ASSERT_NE(said.find(again), std::string::npos) << said;
  EXPECT_EQ(said.find(again), said.rfind(again)) << said;
}

TEST_F(LuaBridgeTest, ReportErrorNeverOverrunsItsBuffer) {
  std::string longText(5000, 'x');
  CLuaBridge::ReportError("cap", "%s", longText.c_str());
  ASSERT_EQ(boxes_.Count(), 1u);
  // Of the 5000 characters 499 remain, which is what a buffer of 500 holds beside its terminating
  // zero.
  EXPECT_EQ(boxes_.Boxes()[0].text.size(), 499u);
}

TEST_F(LuaBridgeTest, ScriptsGetNoProgramsNativeCodeOrOutsideFiles) {
  // Scripts in these tests turn conditions into 1 or 0 because GetGlobalNumber gives -1 for a
  // boolean.
  Run("ok = (os.execute == nil and io.popen == nil and package.loadlib == nil and package.loaders == nil) and 1 or 0");
  EXPECT_EQ(bridge.GetGlobalNumber("ok"), 1);
  Run("f, msg = io.open('/etc/passwd', 'r') outside = (f == nil) and 1 or 0");
  EXPECT_EQ(bridge.GetGlobalNumber("outside"), 1);
  Run("r = os.rename('a.txt', '../a.txt') renamed = (r == nil) and 1 or 0");
  EXPECT_EQ(bridge.GetGlobalNumber("renamed"), 1);
  // Four backslashes in C++ are two in the Lua source and one in the file name. Opening for
  // writing does not create the folder, so the same call works only after MakeDir.
  Run("f = io.open('SaveData\\\\note.txt', 'w') missing = (f == nil) and 1 or 0");
  EXPECT_EQ(bridge.GetGlobalNumber("missing"), 1) << "SaveData does not exist yet";
  dir_.MakeDir("SaveData");
  Run("f = io.open('SaveData\\\\note.txt', 'w') f:write('hi') f:close()");
  EXPECT_EQ(dir_.ReadFile("SaveData/note.txt").size(), 2u);
  EXPECT_FALSE(bridge.LoadBuffer("require('socket.core')", 22));
}

// Rewrites a chunk of this machine (8-byte size_t) into the layout of 32-bit
// Windows (4-byte size_t), independently of the loader's converter.
class DownConverter {
 public:
  // Only a reference to the input is kept, so the string must outlive the converter.
  explicit DownConverter(const std::string& in) : in_(in) {}
  std::string Run() {
    // The first 12 bytes are the Lua 5.1 header, and byte 8 holds the size of size_t. Everything
    // else in the header stays as it is.
    out_.assign(in_, 0, 12);
    out_[8] = 4;
    pos_ = 12;
    Function();
    return out_;
  }

 private:
  void Copy(size_t n) {
    out_.append(in_, pos_, n);
    pos_ += n;
  }
  // Reads a count or line number and copies it to the output as well. memcpy is used because the
  // position need not be aligned.
  int32_t Int() {
    int32_t v;
    std::memcpy(&v, in_.data() + pos_, 4);
    Copy(4);
    return v;
  }
  // Only the length field shrinks, from 8 bytes to 4. The length counts the terminating zero, so
  // "a" has length 2 and goes from 10 bytes to 6; a length of 0 means no string, and no bytes
  // follow.
  void String() {
    uint64_t n;
    std::memcpy(&n, in_.data() + pos_, 8);
    pos_ += 8;
    uint32_t small = static_cast<uint32_t>(n);
    out_.append(reinterpret_cast<const char*>(&small), 4);
    Copy(n);
  }
  // Walks one function in the order Lua 5.1 writes it: source name, lines, four single-byte
  // fields, code, constants, nested functions, and then debug data. Nothing in the format marks
  // where a part begins, so one wrong size would misread everything after it.
  void Function() {
    String();
    Int();
    Int();
    Copy(4);
    Copy(size_t(Int()) * 4);
    for (int32_t i = 0, n = Int(); i < n; ++i) {
      // The type byte decides how many bytes follow: one for a boolean, eight for a number, a
      // counted string for text, and none for nil.
      char type = in_[pos_];
      Copy(1);
      if (type == 1) Copy(1);
      if (type == 3) Copy(8);
      if (type == 4) String();
    }
    for (int32_t i = 0, n = Int(); i < n; ++i) Function();
    Copy(size_t(Int()) * 4);
    for (int32_t i = 0, n = Int(); i < n; ++i) {
      String();
      Copy(8);
    }
    for (int32_t i = 0, n = Int(); i < n; ++i) String();
  }
  const std::string& in_;
  std::string out_;
  size_t pos_ = 0;
};

// Returns the compiled bytes, or an empty string when luac fails. The temporary ofstream closes at
// the end of its statement, so the source is fully on disk before the command reads it.
std::string Compile(const std::string& dir, const std::string& source) {
  std::string src = dir + "/chunk.lua", out = dir + "/chunk.luac";
  std::ofstream(src) << source;
  std::string command = "luac5.1 -o '" + out + "' '" + src + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(out, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(LuaBridgeTest, ChunksOf32BitWindowsLoadAndRun) {
  if (std::system("command -v luac5.1 >/dev/null 2>&1") != 0) GTEST_SKIP() << "luac5.1 is not installed";
  // Lookup holds an inner function that reaches names through upvalues, so the chunk has functions
  // nested two deep, together with text and number constants.
  std::string host = Compile(dir_.Path(),
                             "local names = { 'a', 'b', [10] = 'ten' }\n"
                             "function Lookup(i) local function inner(x) return names[x] end return inner(i), #names end\n"
                             "flag = true  value = 2.5\n");
  ASSERT_FALSE(host.empty());
  ASSERT_EQ(host[8], 8) << "this test expects a 64-bit luac";
  std::string windows = DownConverter(host).Run();
  ASSERT_LT(windows.size(), host.size());

  std::string converted, error;
  ASSERT_TRUE(script::ConvertChunkToHost(windows, converted, error)) << error;
  // Going down to 4 bytes and back up must restore the very bytes luac wrote, not merely a chunk
  // that loads.
  EXPECT_EQ(converted, host);

  dir_.WriteFile("data/LuaFiles514/Lua Files/Chunk.lub", windows);
  ASSERT_TRUE(bridge.LoadFile("Lua Files\\Chunk", true, false));
  std::string name;
  int32_t count = 0;
  ASSERT_TRUE(bridge.Call("Lookup", "d>sd", 2, &name, &count));
  EXPECT_EQ(name, "b");
  // The length is 2 although key 10 exists, because key 3 is missing.
  EXPECT_EQ(count, 2);

  // Every cut of the chunk fails cleanly.
  for (size_t cut = 0; cut < windows.size(); cut += 7) {
    // The cuts start at 0, so empty input is covered too, and the step of 7 lands in many
    // different fields.
    std::string part = windows.substr(0, cut);
    EXPECT_FALSE(script::ConvertChunkToHost(part, converted, error)) << cut;
  }
  std::string foreign = windows;
  foreign[6] = 0;  // big-endian
  EXPECT_FALSE(script::ConvertChunkToHost(foreign, converted, error));
  EXPECT_EQ(error, "precompiled chunk of a foreign layout");
  dir_.WriteFile("data/LuaFiles514/Lua Files/Cut.lub", windows.substr(0, windows.size() / 2));
  EXPECT_FALSE(bridge.LoadFile("Lua Files\\Cut", true, false));
  EXPECT_NE(boxes_.Boxes().back().text.find("truncated precompiled chunk"), std::string::npos);

  // The script-file loader converts such chunks too.
  dir_.WriteFile("System/Chunk.lub", windows);
  // Empties the stack first, so that the function found on top afterwards can only come from this
  // load.
  lua_settop(bridge.State(), 0);
  ASSERT_TRUE(script::LoadScriptFileLubOrLua(nullptr, bridge.State(), "System\\Chunk.lub", 0));
  EXPECT_TRUE(lua_isfunction(bridge.State(), -1));
  lua_settop(bridge.State(), 0);
}

// A script file is loaded (not run) from the name as given; ".lub" falls back
// to ".lua" with flag 1 only.
TEST_F(LuaBridgeTest, ScriptFilesLoadLubOrLua) {
  Write("System/good.lua", "value = 41 + 1");
  Write("System/bad.lub", "this is not lua (");
  lua_State* L = bridge.State();
  // Only good.lua exists, so asking for good.lub fails with flag 0 and succeeds with flag 1.
  EXPECT_FALSE(script::LoadScriptFileLubOrLua(nullptr, L, "System\\good.lub", 0));
  ASSERT_TRUE(script::LoadScriptFileLubOrLua(nullptr, L, "System\\good.lub", 1));
  // Loading left the compiled chunk on the stack; this runs it, and only then does value exist.
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0);
  EXPECT_EQ(bridge.GetGlobalNumber("value"), 42);
  EXPECT_FALSE(script::LoadScriptFileLubOrLua(nullptr, L, "System\\bad.lub", 1));  // found but does not compile
  lua_settop(L, 0);
  EXPECT_FALSE(script::LoadScriptFileLubOrLua(nullptr, L, "System\\none.lub", 1));
  // The file exists here, so the failure comes from the null state alone.
  EXPECT_FALSE(script::LoadScriptFileLubOrLua(nullptr, nullptr, "System\\good.lua", 0));
}

// Chunks run from memory report their error and leave the stack empty; the
// function query sees globals only when they are functions.
TEST_F(LuaBridgeTest, RunChunkAndHasFunction) {
  std::string error;
  // The leading '=' tells Lua to use the rest as the chunk's name in messages, unchanged.
  EXPECT_TRUE(bridge.RunChunk("function f() end  g = 1", "=chunk", &error));
  EXPECT_TRUE(bridge.HasFunction("f"));
  EXPECT_FALSE(bridge.HasFunction("g"));
  EXPECT_FALSE(bridge.HasFunction("h"));
  EXPECT_FALSE(bridge.RunChunk("error('stop')", "=chunk", &error));
  EXPECT_NE(error.find("stop"), std::string::npos);
  EXPECT_EQ(lua_gettop(bridge.State()), 0);
  CLuaBridge closed;
  EXPECT_FALSE(closed.HasFunction("f"));
  EXPECT_FALSE(closed.RunChunk("x = 1", "=chunk", &error));
}

}  // namespace
