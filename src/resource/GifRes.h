#pragma once
// Animated GIF images (".gif"): a bitmap whose image has several full-size
// frames with delays. The resource manager steps animated resources every
// frame; the current frame is always found in the ordinary bitmap pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/BitmapRes.h"

struct GIF_FRAME {
  uint16_t delay = 0;             // in units of 10 ms
  std::vector<uint32_t> pixels;   // screen width x screen height, 0xAARRGGBB
};

// The GIF LZW decoder: decodes 'length' bytes of joined sub-block data into
// 'out' (at most outSize indices; a stream that gives more is cut there).
// Returns the length of the last string written (0 when no code was decoded),
// or -1 for a corrupt stream: a code beyond the next free one, or an end code
// followed by two or more bytes.
int DecodeGifLzw(int minCodeSize, const uint8_t* data, size_t length, uint8_t* out, size_t outSize);

class CGifRes : public CBitmapRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CGifRes>(); }
  bool Load(const char* fullName) override;
  void Reset() override;
  void UpdateAnimation() override;
  bool IsAnimated() const override { return animated_; }
  // Data starting with "GIF" are decoded as GIF; anything else as the still
  // formats by the name's extension.
  bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool exact24) override;
  bool LoadGif(const uint8_t* data, size_t size, bool exact24);
  // Reset, then one white frame of that size (not animated).
  void CreateBlank(int width, int height);

  const std::vector<GIF_FRAME>& GetFrames() const { return frames_; }
  uint16_t GetLoopCount() const { return loopCount_; }
  uint16_t GetFrameIndex() const { return frameIndex_; }
  bool FrameChanged() const { return frameChanged_; }

 private:
  std::vector<GIF_FRAME> frames_;
  uint16_t loopCount_ = 0;
  uint16_t frameIndex_ = 0;
  uint32_t lastChange_ = 0;
  bool animated_ = false;
  bool frameChanged_ = false;
};
