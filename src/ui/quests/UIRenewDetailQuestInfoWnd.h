#pragma once
// The quest detail window (322): one quest beside the quest window, either an
// ongoing quest (content, hunting lines, NPC picture, rewards, deadline) or a
// recommended one (three story blocks over its banner). A double click on a
// row of the quest window opens it for that row's quest (message 24).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIScrollWnd.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/quests/QuestWindowPorts.h"

namespace state {
struct QuestHeader;
}
class UINpcSprWnd;
class UIStaticText2;
class UITagTextViewer;
class WindowRegistry;

// The detail panes' vertical bar: arrows and a thumb of the quest art, drawn
// only while it is active.
class UIRenewQuestScrollBar : public UIScrollBar {
 public:
  void OnDraw() override;
};

// The detail panes: scrolling containers (9-pixel steps, 15 pixels a wheel
// turn) with a horizontal bar along the bottom and UIRenewQuestScrollBar
// along the right edge.
class UIRenewQuestPane : public UIScrollWnd {
 public:
  static constexpr int kStep = 9, kWheelStep = 15;
  UIRenewQuestPane() : UIScrollWnd(342, 322) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;

 protected:
  // Empties the container and gives it its two bars again.
  void Restart();
  // Adds a content child at (x, y).
  void Place(UIWindow* child, int x, int y);
  UIStaticText2* AddLabel(const std::string& text, int x, int y, uint32_t colour = 0);
  // The NPC portrait of a quest (none without a sprite name) with its
  // right edge at right, its top at top (its bottom at -top when negative).
  UINpcSprWnd* AddNpc(const state::QuestHeader& quest, int right, int top);
};

// The ongoing quest's pane: content, hunting lines, rewards and the NPC picture.
class UIOngoingQuestScrollWnd : public UIRenewQuestPane {
 public:
  explicit UIOngoingQuestScrollWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetQuest(uint32_t quest);
  void RebuildHuntLines();
  const std::vector<std::string>& HuntLines() const { return huntLines_; }
  UITagTextViewer* Content() const { return content_; }
  UINpcSprWnd* Npc() const { return npc_; }

 private:
  ui::QuestData& data_;
  uint32_t quest_ = 0;
  UITagTextViewer* content_ = nullptr;
  UINpcSprWnd* npc_ = nullptr;
  std::vector<UIStaticText2*> huntLabels_;
  std::vector<std::string> huntLines_, rewards_;
};

// The recommended quest's pane: three story blocks and the NPC picture.
class UIRecommededQuestScrollWnd : public UIRenewQuestPane {
 public:
  explicit UIRecommededQuestScrollWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetQuest(uint32_t id);
  UITagTextViewer* Block(int k) const { return blocks_[k]; }

 private:
  ui::QuestData& data_;
  UITagTextViewer* blocks_[3] = {};
  UINpcSprWnd* npc_ = nullptr;
};

class UIRenewDetailQuestInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RenewDetailQuestInfo;
  static constexpr int kClose = 196;
  explicit UIRenewDetailQuestInfoWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetQuest(uint32_t quest, bool recommended);
  uint32_t Quest() const { return quest_; }
  bool Recommended() const { return recommended_ != 0; }
  const std::string& Deadline() const { return deadline_; }
  const std::string& Banner() const { return banner_; }
  UIOngoingQuestScrollWnd* Ongoing() const { return ongoing_; }
  UIRecommededQuestScrollWnd* News() const { return news_; }

 private:
  ui::QuestData& data_;
  UIOngoingQuestScrollWnd* ongoing_ = nullptr;
  UIRecommededQuestScrollWnd* news_ = nullptr;
  uint32_t quest_ = 0;
  std::string deadline_, banner_;
  uint8_t recommended_ = 0;
};

void RegisterQuestDetailWindow(WindowRegistry& registry, ui::QuestData* data);
