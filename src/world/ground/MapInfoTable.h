#pragma once
// The map-information table "MapInfoTable.scp": whitespace-separated decimal
// numbers in rows of 27 (column j of row i is property j of map i), at most
// 33 rows; "//" comments run to the end of the line and "/*" ones to the next
// "*/". Lines may end with CR LF, LF or CR alike.
#include <cstdint>
#include <string_view>

class CMapPropertyMgr;

namespace map_info_table {

constexpr const char* kFileName = "MapInfoTable.scp";
constexpr int kColumns = 27;
constexpr int kRows = 33;
// A number's text is at most this long; longer text is read by its start.
constexpr size_t kNumberLength = 15;

// Stores every number of the text in the table; gives how many were stored.
// A value that is not a number (no digit after its sign) is stored as 0 and
// counted in notNumbers when given.
int Fill(std::string_view text, CMapPropertyMgr& table, int* notNumbers = nullptr);

}  // namespace map_info_table
