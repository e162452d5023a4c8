#pragma once
// The OpenAL back end on a loopback device: nothing reaches a speaker, the
// mixer runs only when asked, and its output comes back to the caller. Tests
// use it to hear what the real back end does, sample by sample.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct OpenALLoopback {
  std::unique_ptr<AudioBackend> backend;
  // Mixes the next frames (interleaved 16-bit at the driver's rate, stereo or
  // the 4, 6 or 8 channels of the speaker type in force, in SDL's channel
  // order) and then refills the streams; empty before the driver is open.
  // Valid while the back end lives.
  std::function<std::vector<int16_t>(size_t frames)> render;
};

OpenALLoopback CreateOpenALLoopbackBackend();

}  // namespace platform
