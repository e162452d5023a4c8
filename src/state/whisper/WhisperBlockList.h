#pragma once
// The character names whose whispers the player blocks, kept on the client so
// that the list can follow the account: the account data loads and saves it,
// the game mode sends each change to the map server and the whole list again
// after entering a map, and the player menu offers blocking or unblocking.
// Names are compared byte for byte ("ABC" and "abc" are two entries, "ABC"
// first). While tracking (from the first account-data load on) each add,
// remove or clear counts as a change, whether or not the list changed, so
// that the account data is saved only when something was done to it.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace state {

class WhisperBlockList {
 public:
  void Add(std::string_view name) {
    CountChange();
    names_.emplace(name);
  }
  void Remove(std::string_view name) {
    CountChange();
    names_.erase(std::string(name));
  }
  void Clear() {
    CountChange();
    names_.clear();
  }
  // Empties the list and forgets tracking and changes (leaving the account).
  void Reset() {
    names_.clear();
    tracking_ = false;
    changes_ = 0;
  }
  bool Contains(std::string_view name) const { return names_.count(std::string(name)) != 0; }
  void SetTracking(bool on) { tracking_ = on; }
  bool Tracking() const { return tracking_; }
  uint64_t Changes() const { return changes_; }
  // In byte order.
  const std::set<std::string>& Names() const { return names_; }

 private:
  void CountChange() {
    if (tracking_) ++changes_;
  }
  std::set<std::string> names_;
  bool tracking_ = false;
  uint64_t changes_ = 0;
};

}  // namespace state
