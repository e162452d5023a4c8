// Wave files: the RIFF reader and the PCM and IMA ADPCM decoders.
#include <span>

#include "FuzzSupport.h"
#include "platform/audio/AudioWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  fuzz::Exact bytes(data, size);
  std::span<const uint8_t> image(bytes.data(), bytes.size());
  if (platform::ParseWaveImage(image)) {
    platform::DecodePcmWave(image);
    platform::DecodeImaAdpcm(image);
  }
  return 0;
}
