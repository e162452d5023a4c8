#pragma once
// Symbolic links, which folder walks that delete must not follow.
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// True when the name resolves to a symbolic link itself (not to what it points at).
bool IsSymbolicLink(std::string_view name, NameSource source = NameSource::Internal);

}  // namespace platform
