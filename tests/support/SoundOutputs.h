#pragma once
// The system's sound output for the tests that hear the real back end: a
// two-channel ALSA default device, SDL's file output, and the frames they
// wrote, measured per channel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"

namespace testsupport {

// For its scope, ALSA's default device takes two channels and no more (a
// "multi" device over one slave) and writes what it gets, raw, to rawFile
// (or discards it when rawFile is empty); OpenAL's own device opens on it.
// SDL's audio uses sdlDriver: "disk" writes its frames to sdlFile, "alsa"
// plays on that device.
class ScopedSoundOutputs {
 public:
  ScopedSoundOutputs(const TempDir& dir, const std::string& rawFile, const char* sdlDriver,
                     const std::string& sdlFile = "");

 private:
  std::string configPath_;
  ScopedEnv alsa_;
  ScopedEnv driver_;
  ScopedEnv file_;
};

// A click: 5 ms of full-scale square wave, then silence (100 ms in all), as a
// mono 16-bit wave file.
std::vector<uint8_t> MakeClickWave(int rate);

// Little-endian 16-bit samples of raw bytes.
std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes);

// Each channel's share of the energy of interleaved frames.
std::vector<double> ChannelShares(const std::vector<int16_t>& mix, size_t channels);

}  // namespace testsupport
