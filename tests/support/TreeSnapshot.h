#pragma once
// A folder tree as text (every path with its kind, size, mode, time of change
// and contents), to show that something left a folder untouched.
#include <string>

namespace testsupport {

std::string TreeSnapshot(const std::string& folder);

}  // namespace testsupport
