#include "platform/FileLinks.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform {

bool IsSymbolicLink(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  return path && ::lstat(path->c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

bool Within(const std::filesystem::path& real, const std::filesystem::path& root) {
  auto r = root.begin();
  auto p = real.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == real.end() || *p != *r) return false;
  return true;
}

}  // namespace

bool LeadsIntoOwnFolders(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The nearest entry that exists: the path itself (a link counts, whether
  // or not it leads anywhere), or the folder a new file goes into.
  fs::path probe = path.empty() ? fs::path(".") : fs::path(path);
  while (fs::symlink_status(probe, error).type() == fs::file_type::not_found) {
    if (!probe.has_relative_path() || probe.parent_path() == probe) return false;
    probe = probe.has_parent_path() && !probe.parent_path().empty() ? probe.parent_path() : fs::path(".");
  }
  if (error) return false;
  const fs::path real = fs::canonical(probe, error);
  if (error) return false;
  const fs::path game = fs::canonical(".", error);
  if (!error && Within(real, game)) return true;
  const std::string user = UserFolder();
  if (user.empty()) return false;
  const fs::path own = fs::canonical(user, error);
  return !error && Within(real, own);
}

}  // namespace platform
