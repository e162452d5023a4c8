#include "platform/FileLinks.h"

#include <sys/stat.h>

namespace platform {

bool IsSymbolicLink(std::string_view name, NameSource source) {
  auto path = ResolveExisting(name, source);
  struct stat st;
  return path && ::lstat(path->c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace platform
