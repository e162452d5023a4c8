#pragma once
// The name-and-numbers table reader of the client state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFileMgr;

struct NameNumbersRecord {
  std::string name;
  std::vector<int32_t> numbers;
};

// Reads records "name#number#number#...#@" from a table file of the data
// folder (line breaks between fields are skipped) into the table, sorted by
// name. False (and an empty table) when the file cannot be read.
bool ReadNameNumberTable(CFileMgr* files, std::vector<NameNumbersRecord>& table, std::string_view fileName);
