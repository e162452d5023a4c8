#pragma once
// The quest tracker (window 204): a frameless overlay at the right edge of
// the screen listing up to five followed quests (active and shown in the
// tracker) with their title, summary and hunting progress. A right click on a
// quest opens a menu to show it or to stop following it (a request to the
// map server; the list changes with the server's answer).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"
#include "ui/guild/GuildPopupMenu.h"
#include "ui/quests/QuestWindowPorts.h"

class LayoutRecord;
class WindowRegistry;

namespace state {
struct QuestInfo;
}

class UIQuestDisplay : public UIWindow {
 public:
  static constexpr size_t kMaxListed = 5;
  static constexpr int kTitleBytes = 30;
  // The popup entries' commands: stop following (48), show in the quest window (49).
  static constexpr int kStopFollowing = 48, kShowQuest = 49;

  explicit UIQuestDisplay(ui::QuestData& data) : data_(data) {}
  bool IsClickThrough() override { return true; }
  void StoreLayout() override;
  void OnDraw() override;
  void OnRBtnUp(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // The band height of a quest by its hunting count.
  static int BandHeight(int huntCount);
  // Whether the tracker lists a quest.
  static bool Listed(const state::QuestInfo& info);
  // The index (among all quests of the book) of the listed quest whose band
  // holds y, or -1; kept as the hovered quest.
  int FindQuestAt(int y);
  int Hovered() const { return hovered_; }
  int ContentHeight() const { return contentHeight_; }
  // The line of a hunting target ("Poring ( 3 / 10 )"); empty with no goal.
  std::string TargetLine(const state::QuestInfo& info, size_t target);

 private:
  // The window manager's edition look (NewUI_Dakk).
  bool EditionLook() const;
  // The id of the quest at an index of the book; 0 when none.
  uint32_t QuestAt(int index);
  std::string Clean(const std::string& text);
  std::string Cut(const std::string& text);
  void OpenMenu();

  ui::QuestData& data_;
  int hovered_ = -1;
  std::vector<ui::guild::MenuEntry> menu_;
  LayoutRecord* layout_ = nullptr;
  int contentHeight_ = 0;
};

// Registers the tracker's class.
void RegisterQuestDisplay(WindowRegistry& registry, ui::QuestData* data);
