#pragma once
// Video clips decoded with libavformat/libavcodec, from a file on disk or from
// a memory image. The shape follows what the game's clip code asks of a video
// library: frames are numbered from 1; the caller asks whether the next frame
// is due, decodes it, skips frames while playback runs late, copies the
// decoded picture as 32-bit pixels and steps to the next frame. The sound
// track, when there is one and a sound back end is given, plays through a PCM
// queue of that back end.
//
// Time is the process clock's performance counter, so a FakeClock drives it in
// tests. A decoder is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioBackend;

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;

  virtual uint32_t Width() const = 0;
  virtual uint32_t Height() const = 0;
  virtual uint32_t FrameCount() const = 0;
  // The number (from 1) of the frame that DoFrame decodes next. Setting 0 makes
  // the next NextFrame start the clip over, as does NextFrame on the last frame.
  virtual uint32_t FrameNumber() const = 0;
  virtual void SetFrameNumber(uint32_t number) = 0;

  // True while it is not yet time for the current frame (and while paused).
  virtual bool Wait() = 0;
  // Decodes the current frame.
  virtual void DoFrame() = 0;
  // True when playback runs more than a frame late and the current frame is
  // not the last: the caller steps on and decodes again.
  virtual bool ShouldSkip() = 0;
  virtual void NextFrame() = 0;

  // Copies the decoded picture as 32-bit pixels (0xAARRGGBB words, blue in the
  // low byte) into rows of pitch bytes; at most width x height pixels of it.
  virtual bool CopyToBuffer(uint8_t* pixels, int32_t pitch, uint32_t width, uint32_t height) = 0;

  // Sound volume of a track, 0..32768.
  virtual void SetVolume(int32_t track, int32_t volume) = 0;
  virtual void Pause(bool pause) = 0;
  virtual bool IsPaused() const = 0;
};

// Where a clip comes from: a game name on disk (names from data files: no
// absolute names and no ".."), or a memory image that must outlive the decoder.
struct VideoSource {
  std::string_view fileName;
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool FromMemory() const { return data != nullptr; }
};

// Opens a clip; null with a reason in *error when it cannot be played. The
// sound track plays through `audio` when one is given; the decoder keeps the
// back end alive as long as it needs it.
std::unique_ptr<VideoDecoder> OpenVideo(const VideoSource& source, std::shared_ptr<AudioBackend> audio,
                                        std::string* error);

using VideoDecoderFactory =
    std::function<std::unique_ptr<VideoDecoder>(const VideoSource&, std::shared_ptr<AudioBackend>, std::string*)>;
// Installs a factory that OpenVideo uses instead of libavcodec (empty restores
// it); returns the previous one.
VideoDecoderFactory SetVideoDecoderFactory(VideoDecoderFactory factory);

}  // namespace platform
