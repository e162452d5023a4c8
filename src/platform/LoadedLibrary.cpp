/*
 * Wraps dlopen and dlsym, giving null for null arguments; RTLD_NOW makes unresolved functions fail
 * the load.
 */
#include "platform/LoadedLibrary.h"

#include <dlfcn.h>

namespace platform {

void* LoadLibraryFile(const char* file) { return file ? dlopen(file, RTLD_NOW | RTLD_LOCAL) : nullptr; }

void* LibraryFunction(void* library, const char* name) { return library && name ? dlsym(library, name) : nullptr; }

}  // namespace platform
