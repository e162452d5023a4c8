/*
 * Walks a folder recursively and turns each entry it can stat into a line of text, sorted so that
 * two snapshots compare as plain strings.
 */
#include "TreeSnapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace testsupport {

std::string TreeSnapshot(const std::string& folder) {
  std::vector<std::string> lines;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string path = it->path().string();
    struct stat st;
    // lstat describes a symbolic link itself, not its target. An entry that is gone by now is
    // skipped.
    if (::lstat(path.c_str(), &st) != 0) continue;
    // The folder's own prefix is cut off: /tmp/a/b under /tmp/a is listed as /b.
    std::string line = path.substr(folder.size()) + " mode=" + std::to_string(st.st_mode) +
                       " size=" + std::to_string(st.st_size) + " mtime=" + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(path, std::ios::binary);
      line += " data=" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    lines.push_back(std::move(line));
  }
  // Directory iteration has no guaranteed order.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace testsupport
