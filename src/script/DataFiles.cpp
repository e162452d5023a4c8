#include "script/DataFiles.h"

#include "platform/FileSystem.h"

namespace script {

std::string DataPathName(std::string_view name) {
  std::string result = "data\\";
  result.append(name);
  size_t colon = result.find(':', 1);
  if (colon != std::string::npos) result.erase(0, colon - 1);
  for (size_t pos; (pos = result.find("//")) != std::string::npos;) result.erase(pos, 1);
  return result;
}

bool DataFileExists(std::string_view name, bool throughDataPath, bool /*diskOnly*/) {
  std::string path = throughDataPath ? DataPathName(name) : std::string(name);
  return platform::FileExists(path) && !platform::IsDirectory(path);
}

bool ReadDataFile(std::string_view name, bool throughDataPath, bool /*diskOnly*/, std::vector<char>& out) {
  std::string path = throughDataPath ? DataPathName(name) : std::string(name);
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  out.assign(bytes->begin(), bytes->end());
  return true;
}

}  // namespace script
