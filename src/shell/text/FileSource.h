#pragma once
// Whole files by the names the program itself gives (the archives first, then
// the game folder; such a name may lead out of "data\" with ".."). Handed in by
// whoever makes the object that reads them.
#include <optional>
#include <string>

class FileSource {
 public:
  virtual ~FileSource() = default;
  // The whole file, or nullopt when it cannot be found or read.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
};
