#pragma once
// The content tables (achievements, attendance rewards, map names, airship
// routes, tips) are Lua data files read once at start-up: a private state gets
// the table's functions as globals, the file runs, and its global "main" fills
// the table by calling them once per row. The state lives only while the file
// loads.
//
// The functions never raise script errors: each answers a boolean and a text
// ("good" or the reason), and main decides whether a refused row fails the
// load. Its two results are checked ("second return value is not string...",
// or the failure prefix and main's text); every failure is one message box
// captioned with the table's name. Rows stored before a failure stay.
//
// Data files are data: the state has no os, io, package, require, dofile or
// loadfile, and a file runs under the sandbox's instruction budget.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;
class CFileMgr;

namespace script {

// The arguments of one call, counted from the top of the stack: argument 1 is
// the n-th value from the top, so a caller passes exactly n values (with fewer,
// the first ones read whatever lies below and fail their checks).
class ContentArgs {
 public:
  ContentArgs(lua_State* L, int count) : L_(L), count_(count) {}
  bool IsNumber(int arg) const;   // a number or a numeric text
  bool IsString(int arg) const;   // a text or a number
  bool IsBoolean(int arg) const;
  // The number cut toward 0 to 32 bits (beyond the range: the nearest end;
  // not a number: 0).
  int32_t Int(int arg) const;
  double Number(int arg) const;
  bool Boolean(int arg) const;
  std::string Text(int arg) const;  // empty when not a text or number

 private:
  int Index(int arg) const { return arg - 1 - count_; }
  lua_State* L_;
  int count_;
};

struct ContentReply {
  bool ok = true;
  std::string text = "good";
  static ContentReply Good() { return {}; }
  static ContentReply Refuse(std::string text) { return {false, std::move(text)}; }
};

struct ContentFunction {
  const char* name;
  int argumentCount;
  std::function<ContentReply(const ContentArgs&)> call;
};

struct ContentTableFile {
  std::string caption;             // the message boxes' caption
  std::vector<std::string> files;  // tried in order; only the last one's failure counts
  std::vector<ContentFunction> functions;
  bool checkResults = true;                // main's two results decide
  std::string falsePrefix = "error : ";    // put before main's text when it answers false
};

// Runs the file; true when it loaded and main answered true (or ran, when the
// results are not checked). Files are read from the game folder on disk; a
// file may be source or a precompiled chunk.
bool LoadContentTable(CFileMgr* files, const ContentTableFile& table);

// The same over bytes already read (tests, tools): name is the chunk's name.
bool LoadContentTableBytes(std::string_view bytes, std::string_view name, const ContentTableFile& table);

// The longest failure text shown: a longer text from main is cut.
constexpr size_t kContentMessageLimit = 2047;

}  // namespace script
