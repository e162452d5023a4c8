#pragma once
// How the script layer reads its files: through the data path (the name with
// "data\" in front, archives and disk in the file manager's order) or as given,
// and optionally from the disk only. Without a file manager only loose files
// are seen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFileMgr;

namespace script {

// Whether the file exists (archives and disk, or the disk only).
bool DataFileExists(const CFileMgr* files, std::string_view name, bool throughDataPath, bool diskOnly);

// Reads a whole file into out; false when it is found nowhere.
bool ReadDataFile(CFileMgr* files, std::string_view name, bool throughDataPath, bool diskOnly, std::vector<char>& out);

}  // namespace script
