// The per-user settings file, read from a file of the fuzzed bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

namespace {

// The file lies in a folder of its own that goes with the process. A file
// that does not parse is moved aside as a backup (".broken", ".broken.2", ...)
// and never written over: the backups go after each input, so that every input
// finds the same folder (they stayed, and each input looked through a thousand
// of them).
const std::string& Folder() {
  static const std::string folder = fuzz::ProcessFolder("tirnavel-fuzz-settings");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  static const std::string path = Folder() + "/settings.json";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  {
    platform::SettingsStore store(path);  // loads the file
    store.ValueNames("");
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
    if (entry.path().filename() != "settings.json") std::filesystem::remove(entry.path(), ignored);
  return 0;
}
