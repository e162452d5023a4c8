#pragma once
// The neutral answers of the ports of ui/status/StatusWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/status/StatusWindowPorts.h"

namespace ui {

class FakeStatusWindowData : public StatusWindowData {
 public:
  std::string JobName(int32_t job) override { return std::to_string(job); }
  int32_t MaxBaseLevel() override { return 99; }
  int32_t MaxJobLevel() override { return 50; }
  bool PlayerDead() override { return false; }
  int32_t GuildId() override { return 0; }
  std::string GuildName() override { return {}; }
  std::string WindowKeyText(int windowId) override { (void)windowId; return {}; }
  int MapWidth() override { return 0; }
  int MapHeight() override { return 0; }
  std::string MapName() override { return {}; }
  std::string MapDisplayName() override { return {}; }
  void PlayerCell(int* x, int* y) override { *x = *y = 0; }
  std::string MemoFolder() override { return "Memo"; }
  std::vector<TownMark> TownMarks(const std::string& mapName) override { (void)mapName; return {}; }
  std::vector<QuestMarkIcon> QuestMarks() override { return {}; }
  ItemParams ItemDescription(const std::string& itemId) override { (void)itemId; return {}; }
  std::vector<WornItem> WornItems() override { return {}; }
  bool MenuBarOpen() override { return menuBarOpen_; }
  void SetMenuBarOpen(bool open) override { menuBarOpen_ = open; }
  PlayerHeadArt PlayerHead() override { return {}; }
  bool menuBarOpen_ = true;
};

}  // namespace ui
