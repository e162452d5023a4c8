#pragma once
// The wave resource ("wav"): one sound file held in memory as a complete wave
// file image that the sound manager plays. Compressed waves (IMA ADPCM, MPEG
// audio) are decoded once, at load, into a 16-bit PCM wave image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "resource/Res.h"

class CWave : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CWave>(); }
  // Reads the file; false (after an error box) when it cannot be opened. A file
  // that cannot be decompressed still loads, with no data.
  bool Load(const char* fullName) override;
  void Reset() override;

  // The wave file image; empty before loading or after a failed decompression.
  std::span<const uint8_t> GetData() const { return data_; }
  bool HasData() const { return !data_.empty(); }
  // 1 when the data is a decompressed image rather than the file as read.
  int32_t IsDecompressed() const { return decompressed_; }

 private:
  std::vector<uint8_t> data_;
  int32_t decompressed_ = 0;
};
