#pragma once
// The options file ("SaveData\OptionInfo.lua"): the client state loads its
// options (the record SavedOptions.h) from it and saves them into it.
#include <cstdint>

namespace state {

// The options file and its working copy while it is written.
constexpr const char* kOptionsFile = "SaveData\\OptionInfo.lua";
constexpr const char* kOptionsTempFile = "SaveData\\OptionInfo.lua.tmp";

}  // namespace state
