#include "resource/Res.h"

#include "platform/Clock.h"

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
  }
  return out;
}

uint32_t ResCacheKey::Hash(std::string_view loweredName) {
  uint32_t hash = 5381;
  for (char c : loweredName) {
    // Bytes from 0x80 count as negative values.
    hash = hash * 33u + uint32_t(int32_t(static_cast<signed char>(c)));
  }
  return hash;
}

ResCacheKey ResCacheKey::Make(std::string_view name) {
  ResCacheKey key;
  key.name = LowerAscii(name);
  key.hash = Hash(key.name);
  return key;
}

bool operator<(const ResCacheKey& a, const ResCacheKey& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  // std::string compares as unsigned bytes through char_traits<char>::compare (memcmp).
  return a.name.compare(b.name) < 0;
}

void CRes::Unlock() {
  lastUse_ = platform::GetTickMs();
  --lockCount_;
}

void CRes::SetKey(std::string_view name, int typeIndex) {
  key_ = ResCacheKey::Make(name);
  typeIndex_ = typeIndex;
  lastUse_ = platform::GetTickMs();
}

void CRes::Touch() { lastUse_ = platform::GetTickMs(); }
