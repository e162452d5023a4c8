#pragma once
// Field reader shared by the model file loaders (".rsm", ".rsm2", "rsx").
//
// Fields are read one by one, little-endian, from the file's memory image.
// Two ways out are told apart:
// - the file ends early: a read that finds fewer bytes than it needs reads
//   nothing, and every later read gives 0 (the reader has "ended"); counts read
//   then are 0, so a cut file stops producing records and the model keeps what
//   was complete;
// - the file is damaged: a count whose records cannot fit in what remains, a
//   name field without its terminator, an index outside its list. The reader
//   is marked damaged (which also ends it) and the loader refuses the file.
#include <cstdint>
#include <cstring>
#include <string>

namespace modelfile {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  size_t Remaining() const { return ended_ ? 0 : size_ - pos_; }
  size_t Position() const { return pos_; }
  bool Ended() const { return ended_; }
  bool Damaged() const { return damaged_; }
  // What was found damaged first (empty while nothing was).
  const char* DamageReason() const { return reason_; }
  void MarkDamaged(const char* reason) {
    if (!damaged_) reason_ = reason;
    damaged_ = true;
    ended_ = true;
  }

  // The next n bytes, or null (and the reader ends) when fewer remain.
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) {
      ended_ = true;
      return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  void Skip(size_t n) { Take(n); }

  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return p ? uint16_t(p[0] | p[1] << 8) : 0;
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return p ? Load32(p) : 0;
  }
  int32_t I32() { return int32_t(U32()); }
  float F32() {
    uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

  // A record count: 0 once ended and for values of 0 or below. A count whose
  // records (at least minRecordSize bytes each) cannot fit in what remains
  // marks the file damaged and gives 0.
  int32_t Count(size_t minRecordSize) {
    int32_t n = I32();
    if (n <= 0) return 0;
    if (minRecordSize != 0 && uint64_t(n) * minRecordSize > Remaining()) {
      MarkDamaged("a count runs past the end of the file");
      return 0;
    }
    return n;
  }

  // A fixed-width name field holding NUL-terminated text. A field without a
  // NUL byte marks the file damaged. Once ended the name is empty.
  std::string FixedName(size_t width) {
    const uint8_t* p = Take(width);
    if (!p) return {};
    const void* nul = std::memchr(p, 0, width);
    if (!nul) {
      MarkDamaged("a name field without its terminating NUL");
      return {};
    }
    return std::string(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(nul) - p);
  }

  // The byte-source interface of the key-track readers: copies len bytes, or
  // fails without moving when fewer remain.
  bool Read(void* dst, uint32_t len) {
    if (len > Remaining()) return false;
    if (len) std::memcpy(dst, data_ + pos_, len);
    pos_ += len;
    return true;
  }

  // Runs a key-track reader (a callable taking this reader). A file that ends
  // before the track's count leaves the track empty; a reader that fails
  // after that (its keys would run past the end) marks the file damaged.
  template <typename ReadFn>
  void Track(ReadFn&& read) {
    if (ended_) return;
    if (Remaining() < 4) {
      Take(4);
      return;
    }
    if (!read(*this)) MarkDamaged("a key track runs past the end of the file");
  }

  static uint32_t Load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ended_ = false;
  bool damaged_ = false;
  const char* reason_ = "";
};

}  // namespace modelfile
