// The map-information table's text: rows of 27 numbers, both kinds of
// comment, at most 33 rows, and lines ended by CR LF, LF or CR alike (a
// line ending never joins two numbers).
#include <gtest/gtest.h>

#include <string>

#include "world/ground/MapInfoTable.h"
#include "state/map/MapProperty.h"

namespace {

std::string Numbers(int from, int count, const char* separator) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(from + i) + separator;
  return text;
}

}  // namespace

TEST(MapInfoTable, EveryLineEndingSeparatesNumbers) {
  struct Case {
    const char* what;
    const char* ending;
  };
  for (const Case& c : {Case{"CR LF", "\r\n"}, Case{"LF", "\n"}, Case{"CR", "\r"}, Case{"tabs", "\t"}}) {
    CMapPropertyMgr table;
    // 28 numbers: row 0 full, the 28th in row 1, column 0.
    EXPECT_EQ(map_info_table::Fill(Numbers(1, 28, c.ending), table), 28) << c.what;
    EXPECT_EQ(table.GetProperty(0, 0), 1) << c.what;
    EXPECT_EQ(table.GetProperty(0, 26), 27) << c.what;
    EXPECT_EQ(table.GetProperty(1, 0), 28) << c.what;
  }
}

TEST(MapInfoTable, CommentsRowsAndOddNumbers) {
  CMapPropertyMgr table;
  const std::string text = "// header line\r\n5 /* a note\r\n over lines */ 6 / 7\r\nx12 -3 999999999999999999 // end";
  EXPECT_EQ(map_info_table::Fill(text, table), 6);
  EXPECT_EQ(table.GetProperty(0, 0), 5);
  EXPECT_EQ(table.GetProperty(0, 1), 6);
  EXPECT_EQ(table.GetProperty(0, 2), 7);   // a lone '/' is skipped
  EXPECT_EQ(table.GetProperty(0, 3), 0);   // not a number: 0, still a column
  EXPECT_EQ(table.GetProperty(0, 4), -3);
  // A 34th row is not read.
  CMapPropertyMgr rows;
  EXPECT_EQ(map_info_table::Fill(Numbers(1, 27 * 34, " "), rows), 27 * 33);
  EXPECT_EQ(rows.GetProperty(32, 26), 27 * 33);
  EXPECT_EQ(rows.MapCount(), 33u);
  // An unclosed comment ends the text.
  CMapPropertyMgr open;
  EXPECT_EQ(map_info_table::Fill("1 2 /* 3 4", open), 2);
}
