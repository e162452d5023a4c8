#pragma once
// The quest window (321): three lists on a vertical tab strip (active ongoing
// quests, recommended quests, inactive ongoing quests), nine or five rows
// with a scroll bar, a kind filter and a text search for the ongoing lists,
// check boxes to (de)activate several quests at once (0x02B6 each), a toggle
// for the quest tracker and the detail pane of the selected quest. The
// window keeps only lists of quest ids; the quest book holds the records.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/quests/QuestWindowPorts.h"

class DakkQuest_ViewWnd;
class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxV2Wnd;
class UIEditCtrl_OldList;
class UIScrollBar;
class UIStaticBitmap;
class UIStaticText2;
class WindowRegistry;

namespace state {
struct QuestInfo;
}

// The kind filter's index of a quest icon name: 2 "ico_mq.bmp", 3
// "ico_ep.bmp", 4 "ico_dq.bmp", 5 "ico_lq.bmp", 6 "ico_jq.bmp", 7 "ico_gq.bmp",
// 8 "ico_ev.bmp", 1 any other name (the empty one too).
int QuestKindIndex(std::string_view iconName);

// The vertical tab strip: y 1-120 tab 0, 121-240 tab 1, below that tab 2.
class UIDakkQuest_Tab : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void SetTab(int tab) { tab_ = tab < 0 ? 0 : tab > 2 ? 2 : tab; }
  int Tab() const { return tab_; }

 private:
  int tab_ = 0;
};

// One list row: the tracker toggle and check box (ongoing tabs), the kind
// icon, title and summary.
class DakkQuest_ItemWnd : public UIWindow {
 public:
  static constexpr int kCheck = 208, kSimpleView = 566;
  explicit DakkQuest_ItemWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // Opens the quest detail window (322) for the row's quest.
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // Shows a quest of a tab; false when the book does not know it.
  bool SetQuest(int tab, uint32_t quest);
  void SetTab(int tab);
  void SetSelected(bool selected);
  uint32_t Quest() const { return quest_; }
  bool Selected() const { return selected_ != 0; }
  UICheckBox* CheckBox() const { return check_; }

 private:
  void Recolour();

  ui::QuestData& data_;
  int tab_ = -1;
  uint8_t selected_ = 0;
  uint32_t quest_ = uint32_t(-1);
  UICheckBox* simpleView_ = nullptr;
  UICheckBox* check_ = nullptr;
  UIStaticBitmap* icon_ = nullptr;
  UIStaticText2* title_ = nullptr;
  UIStaticText2* summary_ = nullptr;
};

class UIRenewQuestWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RenewQuest;
  static constexpr int kRows = 9;
  // Control ids.
  static constexpr int kClose = 196, kSmall = 197, kLarge = 518, kHelp = 338, kSimpleView = 320, kSearch = 360,
                       kNextTab = 369, kRowCheck = 208, kRowSimpleView = 566, kActivate = 567, kDeactivate = 568,
                       kSelectAll = 569;

  struct Entry {
    uint32_t quest = 0;
    uint8_t checked = 0;
  };

  explicit UIRenewQuestWnd(ui::QuestData& data) : data_(data) {}
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Rebuilds lists: 0 all, 1 the two ongoing lists, 2 the recommended list.
  void RebuildLists(int which, const std::string& search);
  void RefreshScrollBar();
  void FillRows();
  void ShowSelectedQuest(bool force);

  int RowMode() const { return rowMode_; }
  int CurrentTab() const { return tab_; }
  const std::vector<Entry>& List(int tab) const { return lists_[size_t(tab)]; }
  uint32_t SelectedIndex(int tab) const { return selected_[size_t(tab)]; }
  uint32_t Top(int tab) const { return top_[size_t(tab)]; }
  DakkQuest_ItemWnd* Row(int i) const { return rows_[size_t(i)]; }
  UIScrollBar* ScrollBar() const { return bar_; }
  UIComboBoxV2Wnd* KindCombo() const { return combo_; }
  UIEditCtrl_OldList* SearchEdit() const { return edit_; }
  UICheckBox* SelectAll() const { return selectAll_; }
  UIStaticText2* DeadlineText() const { return deadline_; }
  DakkQuest_ViewWnd* View() const { return view_; }
  UIBitmapButton* Button(int id) const;

 private:
  void Layout();
  void SwitchTab(int tab);
  void Search(bool withText);
  void CheckAll(bool on);
  void SendStates(bool active);
  int Scroll(int amount);
  void RowSelected(UIWindow* sender, intptr_t fromCounts);
  void SelectQuest(uint32_t quest);
  void ShowFilterControls(bool shown);

  ui::QuestData& data_;
  LayoutRecord* layout_ = nullptr;
  int rowMode_ = kRows;
  int tab_ = 0;
  std::array<uint32_t, 3> selected_{};
  std::array<uint32_t, 3> top_{};
  std::array<std::vector<Entry>, 3> lists_;
  UIDakkQuest_Tab* tabs_ = nullptr;
  UIScrollBar* bar_ = nullptr;
  UICheckBox* selectAll_ = nullptr;
  UICheckBox* simpleView_ = nullptr;
  std::vector<UIBitmapButton*> buttons_;
  UIStaticText2* deadlineLabel_ = nullptr;
  UIStaticText2* deadline_ = nullptr;
  UIBitmapButton* searchButton_ = nullptr;
  UIEditCtrl_OldList* edit_ = nullptr;
  UIComboBoxV2Wnd* combo_ = nullptr;
  std::array<DakkQuest_ItemWnd*, kRows> rows_{};
  DakkQuest_ViewWnd* view_ = nullptr;
};

// Registers the quest window's class.
void RegisterRenewQuestWindow(WindowRegistry& registry, ui::QuestData* data);
