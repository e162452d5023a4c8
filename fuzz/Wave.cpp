// Wave files: the RIFF reader, the PCM and IMA ADPCM decoders, and the other
// codecs' decoders (libsndfile's, then the video libraries').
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
    platform::DecodeWaveCodec(image);
  }
  return 0;
}
