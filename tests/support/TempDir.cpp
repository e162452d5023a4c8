#include "TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/FileCalls.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tirnavel-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = ::mkdtemp(buffer.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::Join(std::string_view relative) const { return path_ + "/" + std::string(relative); }

void TempDir::WriteFile(std::string_view relative, std::string_view contents) const {
  fs::path p = Join(relative);
  fs::create_directories(p.parent_path());
  // A file written again is made anew: the file system flushes a file that was
  // cut to nothing and written when it is closed, which makes tests that
  // rewrite one file many times wait on the disk.
  std::error_code ec;
  fs::remove(p, ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) ADD_FAILURE() << "cannot write " << p;
  out.close();
  // A name the program found missing before is looked for again.
  platform::ForgetMissingFiles();
}

void TempDir::WriteFile(std::string_view relative, const std::vector<uint8_t>& contents) const {
  WriteFile(relative, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

std::vector<uint8_t> TempDir::ReadFile(std::string_view relative) const {
  std::ifstream in(Join(relative), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::MakeDir(std::string_view relative) const {
  fs::create_directories(Join(relative));
  platform::ForgetMissingFiles();
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& path) : previous_(fs::current_path().string()) {
  fs::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

}  // namespace testsupport
