#pragma once
// The neutral answers of the ports of ui/npc/NpcWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/npc/NpcWindowPorts.h"

namespace ui {

class FakeNpcTalkServices : public NpcTalkServices {
 public:
  void EndTalk() override {}
  std::string ItemName(int32_t itemId) override { return "#" + std::to_string(itemId); }
  std::string MapDisplayName(const std::string& rswName) override { return rswName; }
  bool HasForbiddenWord(const std::string& text) override { (void)text; return false; }
  int ServiceType() override { return 0; }
  uint32_t AccountId() override { return 0; }
  bool InGuild() override { return false; }
  bool ShowBattleFieldIcon() override { return false; }
  bool RequestQueueStateWhileQueued() override { return false; }
};

}  // namespace ui
