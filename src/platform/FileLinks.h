#pragma once
// Symbolic links, which folder walks that delete must not follow.
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// True when the name resolves to a symbolic link itself (not to what it points at).
bool IsSymbolicLink(std::string_view name, NameSource source = NameSource::Internal);

// True when a path on disk (as the Resolve functions give it) leads, every
// link followed, into the game folder (the current folder) or the user folder:
// an existing file where it ends up, a file to be made by the folder that will
// hold it. A link that leads nowhere is false (writing through it would make
// its target wherever it points).
bool LeadsIntoOwnFolders(const std::string& path);

}  // namespace platform
