#pragma once
// Character names by character id. An unknown id answers a placeholder at once
// and is queued; once per game frame at most one name request goes to the map
// server, and the packet handlers store the answer.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

class MsgStringTable;

namespace script {
class PacketSender;
}

class CPlayerNameDictionary {
 public:
  struct Entry {
    std::string name;
    uint32_t storedAt = 0;
  };
  struct Request {
    uint32_t characterId = 0;
    uint32_t sentAt = 0;
  };

  static constexpr uint32_t kRequestLifeMs = 10000;
  static constexpr uint32_t kNameLifeMs = 600000;

  // The name requests go to the sender given (without one they are dropped);
  // an unknown name reads message 581 of the table given ("NO MSG" without one).
  explicit CPlayerNameDictionary(script::PacketSender* sender = nullptr, const MsgStringTable* texts = nullptr)
      : sender_(sender), texts_(texts) {}
  virtual ~CPlayerNameDictionary() = default;

  std::string GetName(uint32_t characterId);
  bool HasName(uint32_t characterId) const { return names_.count(characterId) != 0; }
  void SetName(uint32_t characterId, const std::string& name);
  void Update();
  void Clear();
  bool IsCreated() const { return created_ != 0; }

  size_t PendingCount() const { return pending_.size(); }
  size_t InFlightCount() const { return inFlight_.size(); }

 private:
  script::PacketSender* sender_ = nullptr;
  const MsgStringTable* texts_ = nullptr;
  uint8_t created_ = 1;
  std::map<uint32_t, Entry> names_;
  std::deque<uint32_t> pending_;
  std::deque<Request> inFlight_;
};

