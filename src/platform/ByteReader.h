#pragma once
// The one reader of outside bytes: files, archive tables, packets, replays.
//
// A ByteReader walks a span of bytes it does not own and reads little-endian
// fields of explicit widths one after the other. Every read checks what
// remains. A read that would pass the end reads nothing and fails the reader;
// the failure is sticky: every later read fails too and gives 0 (or an empty
// span or text), Remaining() is 0, and Ok() stays false. A format that finds
// a value it cannot use stops the reader the same way with Fail().
//
// Each field read comes in two forms: `U16()` gives the value (0 once the
// reader has failed), `U16(v)` stores it in v and tells whether it was read
// (v is left as it was when not).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A little-endian unsigned integer of sizeof(U) bytes at p: one unaligned
// load on a little-endian host (a loop of byte loads is what the compiler
// keeps at -O2, several instructions a byte in every handler's field reads).
template <typename U>
inline U LoadLittleEndian(const uint8_t* p) {
  static_assert(sizeof(U) == 1 || sizeof(U) == 2 || sizeof(U) == 4 || sizeof(U) == 8);
  U v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big && sizeof(U) == 2) v = static_cast<U>(__builtin_bswap16(v));
  if constexpr (std::endian::native == std::endian::big && sizeof(U) == 4) v = static_cast<U>(__builtin_bswap32(v));
  if constexpr (std::endian::native == std::endian::big && sizeof(U) == 8) v = static_cast<U>(__builtin_bswap64(v));
  return v;
}

class ByteReader {
 public:
  ByteReader() = default;
  // A reader over size bytes at data (none when data is null).
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}
  explicit ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}
  // A reader over size bytes at data that starts at position (at the end
  // when position is past it): one that frames what it reads knows where the
  // fields begin, and sets the position without a checked Skip.
  ByteReader(const void* data, size_t size, size_t position) : ByteReader(data, size) {
    pos_ = position < size_ ? position : size_;
  }
  explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}
  // The same for a caller that knows data is not null and position is within
  // size (a packet reader over bytes its framing has checked).
  struct Trusted {};
  ByteReader(const void* data, size_t size, size_t position, Trusted)
      : data_(static_cast<const uint8_t*>(data)), size_(size), pos_(position) {}

  bool Ok() const { return ok_; }
  // Stops the reader: from here on every read fails.
  void Fail() { ok_ = false; }

  size_t Size() const { return size_; }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
  bool Has(size_t n) const { return n <= Remaining(); }
  // The bytes from the current position to the end (empty once failed).
  std::span<const uint8_t> Rest() const { return {data_ + pos_, Remaining()}; }

  // Moves to an absolute position within the bytes (the end included).
  bool Seek(size_t position) {
    if (!ok_ || position > size_) return Failed();
    pos_ = position;
    return true;
  }
  bool Skip(size_t n) {
    if (!ok_ || n > size_ - pos_) return Failed();
    pos_ += n;
    return true;
  }

  // The next n bytes in place, then moves past them; null when fewer remain.
  const uint8_t* Take(size_t n) {
    if (!ok_ || n > size_ - pos_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  // The same as a span: empty when fewer remain.
  std::span<const uint8_t> Bytes(size_t n) {
    const uint8_t* p = Take(n);
    return p ? std::span<const uint8_t>(p, n) : std::span<const uint8_t>();
  }
  // Copies the next n bytes to destination; nothing is copied when fewer remain.
  bool Read(void* destination, size_t n) {
    const uint8_t* p = Take(n);
    if (!p) return false;
    if (n) std::memcpy(destination, p, n);
    return true;
  }

  uint8_t U8() { return Field<uint8_t>(); }
  int8_t I8() { return static_cast<int8_t>(Field<uint8_t>()); }
  uint16_t U16() { return Field<uint16_t>(); }
  int16_t I16() { return static_cast<int16_t>(Field<uint16_t>()); }
  uint32_t U32() { return Field<uint32_t>(); }
  int32_t I32() { return static_cast<int32_t>(Field<uint32_t>()); }
  uint64_t U64() { return Field<uint64_t>(); }
  int64_t I64() { return static_cast<int64_t>(Field<uint64_t>()); }
  float F32() { return BitCast<float>(Field<uint32_t>()); }
  double F64() { return BitCast<double>(Field<uint64_t>()); }

  bool U8(uint8_t& v) { return Field(v); }
  bool I8(int8_t& v) { return Field(v); }
  bool U16(uint16_t& v) { return Field(v); }
  bool I16(int16_t& v) { return Field(v); }
  bool U32(uint32_t& v) { return Field(v); }
  bool I32(int32_t& v) { return Field(v); }
  bool U64(uint64_t& v) { return Field(v); }
  bool F32(float& v) { return Field(v); }
  bool F64(double& v) { return Field(v); }

  // A text field of exactly width bytes: the text up to its first NUL, or the
  // whole field when it has none (then *terminated, when given, is false).
  std::string_view FixedText(size_t width, bool* terminated = nullptr);
  std::string FixedString(size_t width) { return std::string(FixedText(width)); }
  // A NUL-terminated text of at most maxWidth bytes, the NUL included: reads
  // through the NUL and gives the text before it. No NUL within maxWidth bytes
  // (or before the end) fails the reader.
  std::string_view CText(size_t maxWidth);

 private:
  bool Failed() {
    ok_ = false;
    return false;
  }
  template <typename To, typename From>
  static To BitCast(From bits) {
    static_assert(sizeof(To) == sizeof(From));
    To v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // The field reads test what remains here rather than through Take, whose
  // null pointer the compiler would test again in every read.
  template <typename U>
  U Field() {
    if (!ok_ || sizeof(U) > size_ - pos_) [[unlikely]] {
      ok_ = false;
      return U(0);
    }
    const uint8_t* p = data_ + pos_;
    pos_ += sizeof(U);
    return LoadLittleEndian<U>(p);
  }
  template <typename T>
  bool Field(T& v) {
    if (!ok_ || sizeof(T) > size_ - pos_) [[unlikely]] {
      ok_ = false;
      return false;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += sizeof(T);
    if constexpr (sizeof(T) == 1) {
      v = static_cast<T>(p[0]);
    } else if constexpr (sizeof(T) == 2) {
      v = BitCast<T>(LoadLittleEndian<uint16_t>(p));
    } else if constexpr (sizeof(T) == 4) {
      v = BitCast<T>(LoadLittleEndian<uint32_t>(p));
    } else {
      v = BitCast<T>(LoadLittleEndian<uint64_t>(p));
    }
    return true;
  }

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace platform
