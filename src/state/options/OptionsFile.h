#pragma once
// The options file ("SaveData\OptionInfo.lua"): the client state loads its
// options (the record SavedOptions.h) from it and saves them into it.
#include <cstdint>

namespace state {

// The options file, and the working copy that the script writes the head of
// the new file into while it is saved.
constexpr const char* kOptionsFile = "SaveData\\OptionInfo.lua";
constexpr const char* kOptionsTempFile = "SaveData\\OptionInfo.lua.tmp";

}  // namespace state
