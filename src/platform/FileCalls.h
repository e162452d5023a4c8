#pragma once
// How many calls the platform's file functions have made to the file system
// (name lookups, folder reads, opens) on the calling thread since it began.
// Tests take the difference over a stretch of work, for example that a steady
// frame of the main thread makes none.
#include <cstdint>
#include <string_view>

namespace platform {

uint64_t FileSystemCallCount();

// Names of the data folder looked for and not found are not looked for on the
// disk again for a while (see ResolveExisting); this forgets them all. The file functions call
// it whenever they create, rename or copy something; whatever writes into the
// game or user folder by other means calls it too.
void ForgetMissingFiles();
// The same after a file or an empty folder was made at a path (as the disk
// knows it): only a path with a "data" component (any case) can make a missing
// name of the data folder appear, so other writes (the user's settings, saved
// emblems, logs) keep what is known missing.
void ForgetMissingFilesAt(std::string_view path);
// How many times the names known missing were forgotten since the process
// began: a layer above that remembers missing names of its own forgets them
// when the count moved.
uint64_t MissingFilesForgotten();

}  // namespace platform
