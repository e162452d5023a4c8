#pragma once
// Id lists written as text in the client's own tables ("1, 7, 14, 272 to 275"
// or "4067-4069"): numbers and inclusive ranges separated by commas. The tables
// are transcribed once as such texts and expanded when first used.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace state {

struct IdRange {
  int32_t lo = 0;
  int32_t hi = 0;
};

// Expands a list text into ranges; a malformed entry is skipped.
inline std::vector<IdRange> ParseIdRanges(std::string_view text) {
  std::vector<IdRange> out;
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\t')) ++pos;
  };
  auto readNumber = [&](int32_t& value) {
    skipBlanks();
    size_t start = pos;
    int64_t v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && v < 100000000) v = v * 10 + (text[pos++] - '0');
    value = static_cast<int32_t>(v);
    return pos > start;
  };
  while (pos < text.size()) {
    IdRange r;
    if (!readNumber(r.lo)) {
      ++pos;
      continue;
    }
    r.hi = r.lo;
    skipBlanks();
    if (pos < text.size() && text[pos] == '-') {
      ++pos;
      readNumber(r.hi);
    } else if (text.substr(pos, 2) == "to") {
      pos += 2;
      readNumber(r.hi);
    }
    if (r.hi >= r.lo) out.push_back(r);
    skipBlanks();
    if (pos < text.size() && text[pos] == ',') ++pos;
  }
  return out;
}

// A set of ids kept as ranges.
class IdSet {
 public:
  IdSet() = default;
  explicit IdSet(std::string_view text) : ranges_(ParseIdRanges(text)) {}
  bool Contains(int64_t id) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [id](const IdRange& r) { return id >= r.lo && id <= r.hi; });
  }
  // Every id of the set in list order.
  template <class F>
  void ForEach(F&& f) const {
    for (const IdRange& r : ranges_)
      for (int32_t id = r.lo; id <= r.hi; ++id) f(id);
  }
  size_t Count() const {
    size_t n = 0;
    for (const IdRange& r : ranges_) n += static_cast<size_t>(r.hi - r.lo + 1);
    return n;
  }

 private:
  std::vector<IdRange> ranges_;
};

}  // namespace state
