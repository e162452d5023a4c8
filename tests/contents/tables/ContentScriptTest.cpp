// The loading of the content tables: main's results, the boxes, the argument
// conventions of the row functions, and what a data file may not reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "script/ContentScript.h"

namespace {

// A table with one row function Add(number, text) that keeps what it gets.
struct RowTable {
  std::vector<std::pair<int32_t, std::string>> rows;
  // The row function captures this object by pointer, so the RowTable must stay alive and in place
  // for as long as the returned table is used.
  script::ContentTableFile File(bool checkResults = true) {
    script::ContentTableFile table;
    table.caption = "CRowMgr";
    table.checkResults = checkResults;
    // Arguments are numbered from 1. Both are checked before anything is stored, so a refused call
    // leaves no partial row.
    table.functions.push_back({"Add", 2, [this](const script::ContentArgs& a) {
      if (!a.IsNumber(1)) return script::ContentReply::Refuse("argment 1nd is must number");
      if (!a.IsString(2)) return script::ContentReply::Refuse("argment 2th is must string");
      rows.emplace_back(a.Int(1), a.Text(2));
      return script::ContentReply::Good();
    }});
    return table;
  }
};

struct LoadCase {
  const char* script;
  bool loads;
  const char* box;  // the one box shown, or empty
};

TEST(ContentScriptTest, MainsResultsDecideTheLoad) {
  // Main must give a text as its second result, and a number such as 5 counts as one. This holds
  // even when the first result is true. After that a first result of false or nil fails the load,
  // with the text shown behind "error : ". Scripts that fail to compile or run show Lua's own
  // message without that prefix.
  const LoadCase cases[] = {
      {"function main() return true, 5 end", true, ""},
      {"function main() return true, 'good' end", true, ""},
      {"function main() return false, 'x' end", false, "error : x"},
      {"function main() end", false, "second return value is not string..."},
      {"function main() return true, {} end", false, "second return value is not string..."},
      {"function main() return nil, 'bad row' end", false, "error : bad row"},
      {"function main( return true end", false, "[string \"rows.lub\"]:1: <name> or '...' expected near 'return'"},
      {"error('stop')", false, "[string \"rows.lub\"]:1: stop"},
      {"x = 1", false, "attempt to call a nil value"},
  };
  for (const LoadCase& c : cases) {
    // A new sink for each script keeps the box count from adding up over the cases.
    platform::RecordingMessageBoxSink boxes;
    RowTable rows;
    EXPECT_EQ(script::LoadContentTableBytes(c.script, "rows.lub", rows.File()), c.loads) << c.script;
    if (*c.box) {
      ASSERT_EQ(boxes.Count(), 1u) << c.script;
      EXPECT_EQ(boxes.Boxes()[0].text, c.box) << c.script;
      EXPECT_EQ(boxes.Boxes()[0].caption, "CRowMgr");
    } else {
      EXPECT_EQ(boxes.Count(), 0u) << c.script;
    }
  }
}

TEST(ContentScriptTest, UncheckedTablesOnlyNeedMainToRunAndPrefixesDiffer) {
  platform::RecordingMessageBoxSink boxes;
  RowTable rows;
  // Without the check, a main that returns nothing is a success, but an error raised inside main
  // still fails the load and shows a box.
  EXPECT_TRUE(script::LoadContentTableBytes("function main() end", "m", rows.File(false)));
  EXPECT_FALSE(script::LoadContentTableBytes("function main() error('x') end", "m", rows.File(false)));
  auto table = rows.File();
  // The prefix is joined to main's text with nothing in between, so "error found :" and "tip" give
  // "error found :tip". This is the second box, because the failing main above showed the first.
  table.falsePrefix = "error found :";
  EXPECT_FALSE(script::LoadContentTableBytes("function main() return false, 'tip' end", "m", table));
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "error found :tip");
}

TEST(ContentScriptTest, RowsStoredBeforeAFailureStay) {
  platform::RecordingMessageBoxSink boxes;
  RowTable rows;
  // Rows are stored as the calls happen and are not rolled back, so a caller may find a partly
  // filled table after a failed load.
  EXPECT_FALSE(script::LoadContentTableBytes(
      "function main() Add(1, 'a') Add(2, 'b') error('broken') end", "m", rows.File()));
  EXPECT_EQ(rows.rows.size(), 2u);
}

TEST(ContentScriptTest, ArgumentsAreCheckedInOrderAndNumbersTruncated) {
  platform::RecordingMessageBoxSink boxes;
  RowTable rows;
  // Each call's two results go into a list that main hands back as text.
  const char* script = R"(
    function main()
      local out = {}
      local function call(...) local ok, text = Add(...) out[#out + 1] = tostring(ok) .. ':' .. text end
      call(3.9, 'a')        -- truncated toward 0
      call(-2.7, 'b')
      call('12', 'c')       -- a numeric text passes the number check
      call(4, 5)            -- a number passes the text check
      call('x', 'd')
      call(1, {})
      call('only one')      -- too few: the first argument fails
      call(1e12, 'big')     -- beyond 32 bits: the nearest end
      return true, table.concat(out, '|')
    end)";
  auto table = rows.File();
  ASSERT_TRUE(script::LoadContentTableBytes(script, "m", table));
  // Five of the eight calls store a row. The ones starting with 'x', with the table as second
  // argument and with 'only one' are refused and leave no gap in the order.
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {3, "a"}, {-2, "b"}, {12, "c"}, {4, "5"}, {INT32_MAX, "big"}};
  EXPECT_EQ(rows.rows, expected);
  // The refusals: run the same calls again and read main's text.
  rows.rows.clear();
  table.falsePrefix = "";
  // Each call returns a flag and a text, and b, d and f are the texts. Main returns false on
  // purpose, so that they appear in the box.
  EXPECT_FALSE(script::LoadContentTableBytes(
      "function main() local a, b = Add('x', 'd') local c, d = Add(1, {}) local e, f = Add('only one') "
      "return false, b .. '|' .. d .. '|' .. f end",
      "m", table));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "argment 1nd is must number|argment 2th is must string|argment 1nd is must number");
  EXPECT_TRUE(rows.rows.empty());
}

TEST(ContentScriptTest, DataFilesReachNoFilesProcessesOrNativeCode) {
  platform::RecordingMessageBoxSink boxes;
  RowTable rows;
  const char* probes[] = {"os", "io", "package", "require", "dofile", "loadfile"};
  for (const char* name : probes) {
    // The generated main returns the comparison with nil as its first result. A name that can be
    // reached makes it false, which fails the load and puts that name into a box.
    const std::string script =
        std::string("function main() return ") + name + " == nil, '" + name + " is reachable' end";
    EXPECT_TRUE(script::LoadContentTableBytes(script, "m", rows.File())) << name;
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(ContentScriptTest, AMissingFileShowsOneBoxNamingTheTable) {
  platform::RecordingMessageBoxSink boxes;
  RowTable rows;
  auto table = rows.File();
  table.files = {"System\\no such table.lub"};
  EXPECT_FALSE(script::LoadContentTable(nullptr, table));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "CRowMgr");
  // The test looks for the file name alone, so the rest of the message may change freely.
  EXPECT_NE(boxes.Boxes()[0].text.find("no such table.lub"), std::string::npos);
}

}  // namespace
