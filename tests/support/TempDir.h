#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // path + "/" + relative ('\' kept as it is)
  std::string Join(std::string_view relative) const;
  // Writes a file under the folder, creating its parent folders. The name is
  // taken as bytes ('/' separated).
  void WriteFile(std::string_view relative, std::string_view contents) const;
  void WriteFile(std::string_view relative, const std::vector<uint8_t>& contents) const;
  std::vector<uint8_t> ReadFile(std::string_view relative) const;
  void MakeDir(std::string_view relative) const;

 private:
  std::string path_;
};

// Makes a folder the current one for the lifetime of the scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& path);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::string previous_;
};

}  // namespace testsupport
