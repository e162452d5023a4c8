#pragma once
// Libraries the program loads when it first needs them instead of when it
// starts, by their file name (with the major version). A loaded library stays
// until the process ends.
namespace platform {

// The library's handle; null when it cannot be loaded.
void* LoadLibraryFile(const char* file);
// A function of a loaded library; null when it has none of that name.
void* LibraryFunction(void* library, const char* name);

}  // namespace platform
