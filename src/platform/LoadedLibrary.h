#pragma once
// Libraries the program loads when it first needs them instead of when it
// starts, by their file name (with the major version). A loaded library stays
// until the process ends.
#include <mutex>

namespace platform {

// The library's handle; null when it cannot be loaded.
void* LoadLibraryFile(const char* file);
// A function of a loaded library; null when it has none of that name.
void* LibraryFunction(void* library, const char* name);

}  // namespace platform

// A library's functions as pointers named as the functions are (LIST is a list
// macro of their names: LIST(X) gives X(name) for each), and LOADER(), which
// loads the library and sets the pointers once; false when the library or one
// of its functions is missing.
#define TV_LIBRARY_FUNCTIONS(LIST, LOADER, FILE)                                      \
  LIST(TV_LIBRARY_POINTER)                                                            \
  bool LOADER() {                                                                     \
    static std::once_flag once;                                                       \
    static bool loaded = false;                                                       \
    std::call_once(once, [] {                                                         \
      void* library = ::platform::LoadLibraryFile(FILE);                              \
      loaded = library != nullptr;                                                    \
      LIST(TV_LIBRARY_LOAD)                                                           \
    });                                                                               \
    return loaded;                                                                    \
  }
#define TV_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define TV_LIBRARY_LOAD(name)                                                                     \
  if (library) name = reinterpret_cast<decltype(name)>(::platform::LibraryFunction(library, #name)); \
  if (!name) loaded = false;
