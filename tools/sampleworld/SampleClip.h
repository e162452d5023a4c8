#pragma once
// The sample world's video clip: frames drawn by the sample world, encoded
// with libavcodec as lossless FFV1 in a Matroska file (the client's video
// decoder reads it by its content, whatever the file's name says).
#include <cstdint>
#include <string>
#include <vector>

namespace sampleworld {

// Writes the frames (each width x height pixels 0xAARRGGBB, top row first) as
// a clip of fps frames a second to path; false with a reason in error when
// the clip cannot be made or written.
bool WriteClip(const std::string& path, int width, int height, int fps,
               const std::vector<std::vector<uint32_t>>& frames, std::string* error);

}  // namespace sampleworld
