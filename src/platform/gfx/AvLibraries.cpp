/*
 * Opens the video libraries by versioned file name and fills the function pointers from them,
 * keeping one outcome for the whole process. AvError calls through such a pointer, so Load must
 * have succeeded first. ToS16 uses none of them and works without Load.
 */
#include "platform/gfx/AvLibraries.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace platform::avlib {

// The unevaluated decltype takes the type from the library's header without making the program
// link to the function.
#define TV_AV_POINTER(library, name) decltype(&::name) name = nullptr;
TV_AV_FUNCTIONS(TV_AV_POINTER)
#undef TV_AV_POINTER

bool Load(std::string* error) {
  static std::once_flag once;
  static std::string failure;
  // Concurrent callers wait here for the first; a failure is kept too, so later calls report it
  // without trying again.
  std::call_once(once, [] {
    auto open = [](const char* name, int major) -> void* {
      const std::string file = std::string(name) + ".so." + std::to_string(major);
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle && failure.empty()) failure = "cannot load " + file;
      return handle;
    };
    void* util = open("libavutil", LIBAVUTIL_VERSION_MAJOR);
    void* codec = open("libavcodec", LIBAVCODEC_VERSION_MAJOR);
    void* format = open("libavformat", LIBAVFORMAT_VERSION_MAJOR);
    void* scale = open("libswscale", LIBSWSCALE_VERSION_MAJOR);
    // To glibc's dlsym a null handle means RTLD_DEFAULT, a search of the program's global symbols.
    if (!failure.empty()) return;
#define TV_AV_LOAD(library, name)                                             \
  name = reinterpret_cast<decltype(name)>(dlsym(library, #name));             \
  if (!name && failure.empty()) failure = "the video library has no " #name;
    TV_AV_FUNCTIONS(TV_AV_LOAD)
#undef TV_AV_LOAD
    // Broken clips are reported through the error text, not on the terminal.
    if (failure.empty()) av_log_set_level(AV_LOG_FATAL);
  });
  if (!failure.empty() && error) *error = failure;
  return failure.empty();
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int16_t ToS16(const uint8_t* p, AVSampleFormat format) {
  switch (format) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_U8P:
      // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      return int16_t((int(*p) - 128) * 256);
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return int16_t(v >> 16);
    }
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP: {
      float v;
      std::memcpy(&v, p, 4);
      // A NaN would pass through clamp, and converting it to an integer is undefined.
      if (!(v == v)) v = 0;
      return int16_t(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    }
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_DBLP: {
      double v;
      std::memcpy(&v, p, 8);
      if (!(v == v)) v = 0;
      // Truncates toward zero: 0.5 gives 16383, and -1.0 gives -32767, not -32768.
      return int16_t(std::clamp(v, -1.0, 1.0) * 32767.0);
    }
    default:
      return 0;
  }
}

}  // namespace platform::avlib
