#pragma once
// The neutral answers of the ports of mode/game/overlay/NameBalloons.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/overlay/NameBalloons.h"

class FakeNameBalloonSources : public NameBalloonSources {
 public:
  int ServiceType() override { return 0; }
  bool IsYellowAccount(uint32_t) override { return false; }
  bool IsAdminAccount(uint32_t) override { return false; }
  int32_t MapFlag(int) override { return 0; }
  bool ShowEmblems() override { return true; }
  bool EmblemDisplay() override { return false; }
  int32_t PlayerClan() override { return 0; }
  std::optional<int> PlayerGaugeY() override { return std::nullopt; }
  void SelectChatName(const std::string& name) override { (void)name; }
};
