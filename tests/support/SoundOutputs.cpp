/*
 * Redirects ALSA and SDL output through a generated configuration file and environment variables
 * held for a scope, and supplies the signal side of such a test: a click to play, the decoding of
 * captured bytes into samples, and the measure of how the energy is spread over the channels.
 */
#include "SoundOutputs.h"

#include "platform/audio/AudioWave.h"

namespace testsupport {

namespace {

std::string WriteTwoChannelConfig(const TempDir& dir, const std::string& rawFile) {
  const std::string slave = rawFile.empty()
                                ? "{ type null }"
                                : "{ type file slave.pcm { type null } file \"" + rawFile + "\" format raw }";
  // The "!" replaces the default device defined by the system's alsa.conf, which therefore has to
  // stand first in the returned path list.
  dir.WriteFile("two-channel-asound.conf",
                "pcm.!default {\n  type multi\n  slaves.a { pcm " + slave +
                    " channels 2 }\n  bindings.0 { slave a channel 0 }\n  bindings.1 { slave a channel 1 }\n}\n");
  return "/usr/share/alsa/alsa.conf:" + dir.Join("two-channel-asound.conf");
}

}  // namespace

// configPath_ is declared ahead of alsa_, so the configuration file exists before the variable
// names it.
ScopedSoundOutputs::ScopedSoundOutputs(const TempDir& dir, const std::string& rawFile, const char* sdlDriver,
                                       const std::string& sdlFile)
    : configPath_(WriteTwoChannelConfig(dir, rawFile)),
      alsa_("ALSA_CONFIG_PATH", configPath_),
      driver_("SDL_AUDIODRIVER", sdlDriver),
      file_("SDL_DISKAUDIOFILE", sdlFile.empty() ? nullptr : sdlFile.c_str()) {}

std::vector<uint8_t> MakeClickWave(int rate) {
  std::vector<int16_t> samples(size_t(rate) / 10, 0);
  // At a rate of 44100 this fills 220 of the 4410 samples, and the sign flips after each 8
  // samples.
  for (size_t i = 0; i < size_t(rate) / 200; ++i) samples[i] = (i / 8) % 2 ? 30000 : -30000;
  return platform::MakePcm16WaveImage(1, uint32_t(rate), samples);
}

std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  // The low byte comes first: 0x34 0x12 gives 0x1234. An odd last byte is dropped by the halved
  // size.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return samples;
}

// For the two-channel mix {3, 4} the energies are 9 and 16 of 25, so the shares are 0.36 and 0.64.
// Silence gives zeros instead of a division by zero. channels must not be 0 when mix has samples.
std::vector<double> ChannelShares(const std::vector<int16_t>& mix, size_t channels) {
  std::vector<double> energy(channels, 0.0);
  double total = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    energy[i % channels] += double(mix[i]) * mix[i];
    total += double(mix[i]) * mix[i];
  }
  for (double& e : energy) e = total > 0 ? e / total : 0;
  return energy;
}

}  // namespace testsupport
