// The silent back end and the choice of back end for the process.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/audio/AudioSilent.h"

namespace platform {
namespace {

std::mutex g_factoryMutex;
AudioBackendFactory g_factory;

}  // namespace

// Goes round the installed factory and the environment, so it yields the silent back end whatever
// they say.
std::unique_ptr<AudioBackend> CreateSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

// Swaps under the lock and hands back the old factory, so a caller can reinstall it later; an
// empty factory restores the choice by environment.
AudioBackendFactory SetAudioBackendFactory(AudioBackendFactory factory) {
  std::lock_guard lock(g_factoryMutex);
  AudioBackendFactory previous = std::move(g_factory);
  g_factory = std::move(factory);
  return previous;
}

std::unique_ptr<AudioBackend> CreateAudioBackend() {
  {
    std::lock_guard lock(g_factoryMutex);
    // The factory runs with the lock held, so it must not call SetAudioBackendFactory or
    // CreateAudioBackend itself.
    if (g_factory) return g_factory();
  }
  const char* sdlDriver = std::getenv("SDL_AUDIODRIVER");
  const char* ours = std::getenv("TIRNAVEL_AUDIO");
  if ((sdlDriver && std::strcmp(sdlDriver, "dummy") == 0) || (ours && std::strcmp(ours, "none") == 0)) {
    return CreateSilentAudioBackend();
  }
  return CreateFallbackAudioBackend(CreateOpenALAudioBackend());
}

}  // namespace platform
