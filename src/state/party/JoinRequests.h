#pragma once
// Requests of other players to join the party the player leads: waiting
// requests in arrival order, and the requesters the player chose to ignore
// for the rest of the run.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace state {

struct JoinRequest {
  std::string name;       // at most 23 bytes
  uint32_t requesterA = 0;  // the first identifier, sent back with the answer
  uint32_t requesterB = 0;  // the second identifier; blocks remember this one
  uint16_t job = 0;
  uint16_t level = 0;
};

class JoinRequestQueue {
 public:
  void Push(JoinRequest request) { waiting_.push_back(std::move(request)); }
  // The oldest waiting request whose requester is not blocked; blocked ones
  // before it are dropped unanswered.
  std::optional<JoinRequest> PopNext() {
    while (!waiting_.empty()) {
      JoinRequest front = std::move(waiting_.front());
      waiting_.pop_front();
      if (!IsBlocked(front.requesterB)) return front;
    }
    return std::nullopt;
  }
  bool Empty() const { return waiting_.empty(); }
  size_t Waiting() const { return waiting_.size(); }
  void Block(uint32_t requesterB) {
    if (!IsBlocked(requesterB)) blocked_.push_back(requesterB);
  }
  bool IsBlocked(uint32_t requesterB) const {
    return std::find(blocked_.begin(), blocked_.end(), requesterB) != blocked_.end();
  }

 private:
  std::deque<JoinRequest> waiting_;
  std::vector<uint32_t> blocked_;
};

}  // namespace state
