#pragma once
// Small sound and video fixtures made in the tests with libavcodec: MP3 and
// MPEG layer 2 streams, and short video clips with known frame colours.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A sine tone of the given length as interleaved 16-bit samples (the second
// channel, when there is one, a fifth higher).
std::vector<int16_t> MakeTone(int channels, int rate, int frames, double hz = 440.0, int amplitude = 12000);

// An MPEG audio stream (bare frames, no container) of the samples: layer 3
// through libmp3lame, or layer 2 when layer3 is false. Empty when the encoder
// is missing.
std::vector<uint8_t> EncodeMpegAudio(const std::vector<int16_t>& samples, int channels, int rate,
                                     bool layer3 = true);

// The colour (0xAARRGGBB, alpha 255) of frame k of a made clip.
uint32_t ClipFrameColour(int k);

struct ClipSpec {
  int width = 32;
  int height = 16;
  int frames = 5;
  int fps = 10;
  bool lossless = true;     // FFV1 in Matroska (exact colours), else MPEG-4 in AVI
  bool withAudio = false;   // a mono 16-bit 8000 Hz tone track
};

// Writes a clip whose frame k is filled with ClipFrameColour(k); false with a
// message in *error when libavformat cannot make it.
bool WriteVideoClip(const std::string& path, const ClipSpec& spec, std::string* error = nullptr);

// Runs a command line through the shell; its exit status.
int RunCommand(const std::string& command);

}  // namespace testsupport
