#pragma once
// How many calls the platform's file functions have made to the file system
// (name lookups, folder reads, opens) on the calling thread since it began.
// Tests take the difference over a stretch of work, for example that a steady
// frame of the main thread makes none.
#include <cstdint>

namespace platform {

uint64_t FileSystemCallCount();

// Names of the data folder looked for and not found are not looked for on the
// disk again for a while (see ResolveExisting); this forgets them all. The file functions call
// it whenever they create, rename or copy something; whatever writes into the
// game or user folder by other means calls it too.
void ForgetMissingFiles();

}  // namespace platform
