#pragma once
// Texts of the client state that live in fixed buffers: the map name, the masked
// character name, and the login secrets. A text that does not fit is refused
// whole (nothing is cut, nothing is written past the buffer).
#include <cstddef>
#include <cstring>
#include <string_view>

namespace state {

// Overwrites bytes so that the compiler cannot drop the stores as dead.
inline void WipeBytes(void* data, size_t size) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

// A text of at most N - 1 bytes in an N-byte buffer whose last used byte is
// followed by 0 bytes up to the end.
template <size_t N>
class FixedText {
  static_assert(N >= 2, "a fixed text needs room for one byte and the terminator");

 public:
  static constexpr size_t kCapacity = N - 1;

  // False, leaving the old text, when the text is longer than kCapacity.
  bool Set(std::string_view text) {
    if (text.size() > kCapacity) return false;
    if (!text.empty()) std::memmove(buffer_, text.data(), text.size());
    std::memset(buffer_ + text.size(), 0, N - text.size());
    size_ = text.size();
    return true;
  }

  std::string_view View() const { return {buffer_, size_}; }
  const char* c_str() const { return buffer_; }
  bool empty() const { return size_ == 0; }
  bool operator==(std::string_view text) const { return View() == text; }

 private:
  char buffer_[N] = {};
  size_t size_ = 0;
};

// A secret (a password, a launcher token): kept in a fixed buffer that is wiped
// when the text is replaced or cleared and when the holder is destroyed. It is
// never copied, never converted to a string implicitly and has no stream or
// format output: the one way to read it is Reveal(), which login code calls
// where it builds the login packet.
template <size_t N>
class SecretText {
  static_assert(N >= 2, "a secret text needs room for one byte and the terminator");

 public:
  static constexpr size_t kCapacity = N - 1;

  SecretText() = default;
  ~SecretText() { Wipe(); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  // False, wiping nothing and storing nothing, when the text is too long.
  bool Set(std::string_view text) {
    if (text.size() > kCapacity) return false;
    Wipe();
    if (!text.empty()) std::memcpy(buffer_, text.data(), text.size());
    size_ = text.size();
    return true;
  }
  void Wipe() {
    WipeBytes(buffer_, sizeof buffer_);
    size_ = 0;
  }

  std::string_view Reveal() const { return {buffer_, size_}; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // For tests: whether every byte of the buffer is 0.
  bool IsWiped() const {
    for (char c : buffer_)
      if (c != 0) return false;
    return size_ == 0;
  }

 private:
  char buffer_[N] = {};
  size_t size_ = 0;
};

}  // namespace state
