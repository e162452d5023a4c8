#pragma once
// The objects of one id in the order they were listed: a lookup by id answers
// the first of them, as a walk over the list in its order would.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
class ListedIds {
 public:
  // Files an object under an id; `order` is its place in the list (a later
  // listing has a greater one).
  void Add(uint32_t id, T* object, uint64_t order) {
    auto& bucket = buckets_[id];
    const auto at = std::upper_bound(bucket.begin(), bucket.end(), order,
                                     [](uint64_t o, const std::pair<uint64_t, T*>& e) { return o < e.first; });
    bucket.insert(at, {order, object});
  }
  void Remove(uint32_t id, const T* object) {
    const auto found = buckets_.find(id);
    if (found == buckets_.end()) return;
    auto& bucket = found->second;
    bucket.erase(std::remove_if(bucket.begin(), bucket.end(), [object](const auto& e) { return e.second == object; }),
                 bucket.end());
    if (bucket.empty()) buckets_.erase(found);
  }
  T* First(uint32_t id) const {
    const auto found = buckets_.find(id);
    return found == buckets_.end() ? nullptr : found->second.front().second;
  }
  void Clear() { buckets_.clear(); }

 private:
  // Each bucket is never empty and sorted by order.
  std::unordered_map<uint32_t, std::vector<std::pair<uint64_t, T*>>> buckets_;
};
