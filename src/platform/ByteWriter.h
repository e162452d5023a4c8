#pragma once
// The one writer of outside bytes: files, archive tables, packets, replays.
//
// A ByteWriter writes little-endian fields of explicit widths one after the
// other, either appended to a byte vector (which grows) or into a fixed
// buffer. A write that does not fit the fixed buffer writes nothing and fails
// the writer; the failure is sticky (every later write does nothing) and Ok()
// stays false.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class ByteWriter {
 public:
  // Appends to out, after what it already holds.
  explicit ByteWriter(std::vector<uint8_t>& out) : vector_(&out), base_(out.size()) {}
  // Writes into size bytes at buffer.
  ByteWriter(void* buffer, size_t size) : buffer_(static_cast<uint8_t*>(buffer)), capacity_(buffer ? size : 0) {}

  bool Ok() const { return ok_; }
  // Bytes written since the writer was made.
  size_t Position() const { return vector_ ? vector_->size() - base_ : pos_; }

  void U8(uint8_t v) { Field(v); }
  void I8(int8_t v) { Field(static_cast<uint8_t>(v)); }
  void U16(uint16_t v) { Field(v); }
  void I16(int16_t v) { Field(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) { Field(v); }
  void I32(int32_t v) { Field(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) { Field(v); }
  void I64(int64_t v) { Field(static_cast<uint64_t>(v)); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Field(bits);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Field(bits);
  }

  void Bytes(const void* data, size_t n) {
    uint8_t* p = Reserve(n);
    if (p && n) std::memcpy(p, data, n);
  }
  void Bytes(std::span<const uint8_t> bytes) { Bytes(bytes.data(), bytes.size()); }
  void Fill(size_t n, uint8_t value = 0) {
    uint8_t* p = Reserve(n);
    if (p && n) std::memset(p, value, n);
  }
  // A text field of exactly width bytes: at most width - 1 bytes of text, the
  // rest NUL, so that the field always holds its terminator.
  void FixedText(std::string_view text, size_t width) {
    uint8_t* p = Reserve(width);
    if (!p || width == 0) return;
    const size_t n = text.size() < width - 1 ? text.size() : width - 1;
    if (n) std::memcpy(p, text.data(), n);
    std::memset(p + n, 0, width - n);
  }
  // The text and its terminating NUL.
  void CText(std::string_view text) {
    Bytes(text.data(), text.size());
    U8(0);
  }

  // Overwrites a field written earlier (a length known only at the end);
  // a field that would pass what was written fails the writer.
  void U16At(size_t position, uint16_t v) { FieldAt(position, v); }
  void U32At(size_t position, uint32_t v) { FieldAt(position, v); }

 private:
  uint8_t* Start() { return vector_ ? vector_->data() + base_ : buffer_; }
  uint8_t* Reserve(size_t n) {
    if (!ok_) return nullptr;
    if (vector_) {
      const size_t at = vector_->size();
      vector_->resize(at + n);
      return vector_->data() + at;
    }
    if (n > capacity_ - pos_) {
      ok_ = false;
      return nullptr;
    }
    uint8_t* p = buffer_ + pos_;
    pos_ += n;
    return p;
  }
  template <typename U>
  static void Store(uint8_t* p, U v) {
    for (size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }
  template <typename U>
  void Field(U v) {
    if (uint8_t* p = Reserve(sizeof(U))) Store(p, v);
  }
  template <typename U>
  void FieldAt(size_t position, U v) {
    if (!ok_) return;
    if (position > Position() || sizeof(U) > Position() - position) {
      ok_ = false;
      return;
    }
    Store(Start() + position, v);
  }

  std::vector<uint8_t>* vector_ = nullptr;
  size_t base_ = 0;
  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace platform
