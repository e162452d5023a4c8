#pragma once
// Unpacking a zip archive into a folder (libzip). Entries are taken only
// under the folder: names that are absolute, carry a drive, or climb out with
// ".." (with '/' or '\' as separator) are refused, and so are symbolic links;
// refused entries are not written and the others are. Nothing already in the
// folder is followed through a link. Entry names not marked as UTF-8 are in
// the code page of the game's texts and are written in UTF-8.
#include <string>
#include <vector>

namespace platform {

struct UnzipReport {
  bool opened = false;            // the archive could be read (and libzip loaded)
  int written = 0;                // files written
  std::vector<std::string> refused;  // names of refused entries
  std::vector<std::string> failed;   // names that could not be written
};

// archivePath and folder are paths on disk; the folder must exist.
UnzipReport UnpackZip(const std::string& archivePath, const std::string& folder);

// The entry name as a relative path with '/' separators, or empty when the
// name is refused.
std::string SafeEntryPath(const std::string& name);

}  // namespace platform
