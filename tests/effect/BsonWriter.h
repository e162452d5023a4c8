/*
 * Builds BSON documents in memory as the input for effect table tests. Each element is a type byte
 * and a zero-ended name, then its value with numbers low byte first, and the adding calls return
 * the writer so that they chain. The size and closing zero are added only when the bytes are
 * requested, so a nested document is copied as it stands at that moment. Rows are collected under
 * their keys in one table, which the root document holds as EZ2STREffect.
 */
#pragma once
// A BSON writer of the tests' own (the published format: little-endian sizes,
// typed elements, nested documents) and the rows of a keyed effect table.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace effect_test {

// Elements are appended; Bytes() closes the document.
class Bson {
 public:
  Bson& Double(const std::string& name, double v) {
    Head(0x01, name);
    // Copying the bits into an integer lets the shifts in Le() write them low byte first.
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Le(bits, 8);
    return *this;
  }
  Bson& Text(const std::string& name, const std::string& v) {
    Head(0x02, name);
    // The length counts the closing zero: "abc" is written as 4 and an empty text as 1.
    Le(v.size() + 1, 4);
    body_.insert(body_.end(), v.begin(), v.end());
    body_.push_back(0);
    return *this;
  }
  Bson& Doc(const std::string& name, const Bson& doc) {
    Head(0x03, name);
    const std::vector<uint8_t> bytes = doc.Bytes();
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bson& Bool(const std::string& name, bool v) {
    Head(0x08, name);
    body_.push_back(v ? 1 : 0);
    return *this;
  }
  Bson& Int32(const std::string& name, int32_t v) {
    Head(0x10, name);
    Le(static_cast<uint32_t>(v), 4);
    return *this;
  }
  Bson& Int64(const std::string& name, int64_t v) {
    Head(0x12, name);
    Le(static_cast<uint64_t>(v), 8);
    return *this;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    // The 5 covers the size field itself and the closing zero, so an empty document is 05 00 00 00
    // 00.
    const uint32_t size = static_cast<uint32_t>(body_.size() + 5);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    out.insert(out.end(), body_.begin(), body_.end());
    out.push_back(0);
    return out;
  }

 private:
  void Head(uint8_t type, const std::string& name) {
    body_.push_back(type);
    body_.insert(body_.end(), name.begin(), name.end());
    body_.push_back(0);
  }
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) body_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> body_;
};

// A row with every field; the arguments change the ones a case needs.
inline Bson Row(const std::string& path, int32_t startDelay = 0, int32_t quake = -1, bool infinite = false,
         bool soundLoop = false, const std::string& sound = "") {
  Bson row;
  row.Text("FilePath", path)
      .Double("PosX", 0.0)
      .Double("PosY", 5.0)
      .Bool("IsInfinite", infinite)
      .Bool("IsFloor", false)
      .Text("SoundPath", sound)
      .Bool("IsSoundLoop", soundLoop)
      .Int32("QuakeDelay", quake)
      .Int64("StartDelayTime", startDelay);
  return row;
}

inline std::vector<uint8_t> Table(const std::vector<std::pair<std::string, Bson>>& rows) {
  Bson table;
  for (const auto& [key, row] : rows) table.Doc(key, row);
  Bson root;
  root.Doc("EZ2STREffect", table);
  return root.Bytes();
}

}  // namespace effect_test
