// The per-user settings file, read from a file of the fuzzed bytes.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  static const std::string path = "/tmp/tirnavel-fuzz-settings-" + std::to_string(::getpid()) + ".json";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  platform::SettingsStore store(path);  // loads the file
  store.ValueNames("");
  return 0;
}
