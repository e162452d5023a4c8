#pragma once
// What every fuzz target shares: boxes are answered and dropped (nothing waits,
// nothing piles up over millions of runs), and the bytes are copied into a
// buffer of exactly their size so that any read past them is seen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "RunFolder.h"
#include "platform/MessageBox.h"

namespace fuzz {

inline void QuietBoxes() {
  static const bool installed = [] {
    ::setenv("TIRNAVEL_HEADLESS", "1", 1);
    platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
    // Nor is any written to standard error: a run shows millions.
    platform::SetMessageBoxEcho(false);
    return true;
  }();
  (void)installed;
}

// A new folder of the process under $TMPDIR (or /tmp) named from 'prefix',
// removed with everything in it when the process exits, or, when it stops
// without exiting, by the next process that makes one (RunFolder.h).
inline std::string ProcessFolder(const std::string& prefix) {
  static std::vector<std::string> folders;
  const std::string parent = RunFoldersParent();
  const std::string folder = MakeRunFolder(parent, prefix);
  if (folder.empty()) std::abort();
  if (folders.empty())
    std::atexit([] {
      for (const std::string& folder : folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
      // The parent goes too once it is empty (a process making a folder in it
      // at the same time makes it again).
      ::rmdir(RunFoldersParent().c_str());
    });
  folders.push_back(folder);
  return folder;
}

// The input, copied to a heap block of its own size (libFuzzer's buffer may
// have slack after it).
class Exact {
 public:
  Exact(const uint8_t* data, size_t size) : bytes_(new uint8_t[size ? size : 1]), size_(size) {
    for (size_t i = 0; i < size; ++i) bytes_[i] = data[i];
  }
  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  std::string_view text() const { return std::string_view(reinterpret_cast<const char*>(bytes_.get()), size_); }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_;
};

}  // namespace fuzz
