#pragma once
// The neutral answers of the ports of ui/messenger/UIMessengerGroupWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include <array>

#include "ui/messenger/UIMessengerGroupWnd.h"

namespace ui {

class FakeMessengerFacts : public MessengerFacts {
 public:
  Gauge PlayerGauge() override { return {}; }
  bool MemberGauge(uint32_t accountId, Gauge* out) override { (void)accountId; (void)out; return false; }
  bool PlayerDead() override { return false; }
  std::string JobName(int job) override { return std::to_string(job); }
  std::string CharacterName(uint32_t charId) override { (void)charId; return {}; }
  void SetFriendName(uint32_t charId, const std::string& name) override { (void)charId; (void)name; }
  std::string CCodeText(uint32_t charId) override { (void)charId; return {}; }
  void PartyMemberClick(uint32_t accountId) override { (void)accountId; }
  uint8_t& FunctionLimit() override { return limit_; }
  void AddMiniPartyEntry(uint32_t accountId, int32_t slot) override { (void)accountId; (void)slot; }
  void SetMiniPartySlot(uint32_t accountId, int32_t slot) override { (void)accountId; (void)slot; }
  void RemoveMiniPartyEntry(uint32_t accountId) override { (void)accountId; }
  void RefreshPartyWindow() override {}
  uint8_t limit_ = 0;
};

}  // namespace ui

// The friend options window's three options, kept here (all on at first).
class FakeFriendOptions : public UIFriendOptionWnd::Options {
 public:
  int32_t Get(int option) override { return values_[size_t(option) % 3]; }
  void Set(int option, int32_t value) override { values_[size_t(option) % 3] = value; }

 private:
  std::array<int32_t, 3> values_ = {1, 1, 1};
};
