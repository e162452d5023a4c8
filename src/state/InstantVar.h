#pragma once
// Numbered client variables: a number mapped to a 64-bit value. An unset
// variable reads 0.
#include <cstddef>
#include <cstdint>
#include <map>

class CInstantVar {
 public:
  int64_t Get(int32_t number) const {
    auto it = values_.find(number);
    return it == values_.end() ? 0 : it->second;
  }
  void Set(int32_t number, int64_t value) { values_[number] = value; }
  void Clear() { values_.clear(); }

 private:
  std::map<int32_t, int64_t> values_;
};
