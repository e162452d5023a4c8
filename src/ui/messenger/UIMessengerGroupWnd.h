#pragma once
// The messenger (window 34): the friend list and the party list of the game
// screen on two tabs, a scrolling list of member rows (party rows with their
// job icon, level, map, HP/SP and on-line mark), a bar of action buttons, a
// member menu on the right button, and the small friend options window (68)
// that its settings button opens on the friends tab. It reads the lists the
// client state keeps and turns the player's choices into game-mode messages.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/MemberInfo.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class WindowRegistry;

namespace ui {

// What the messenger reads outside the window system: the player's own and
// the members' HP and SP, whether the player lies dead, job names, the names
// of friends not known yet, the C-code of a character, and the function-limit
// switch that lasts for the whole run.
class MessengerFacts : public WindowPort {
 public:
  struct Gauge {
    int32_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
  };
  // The player's own gauge.
  virtual Gauge PlayerGauge() = 0;
  // A member's gauge while the member is in sight; false when not.
  virtual bool MemberGauge(uint32_t accountId, Gauge* out) = 0;
  virtual bool PlayerDead() = 0;
  virtual std::string JobName(int job) = 0;
  // The name of a character id ("" while it is not known).
  virtual std::string CharacterName(uint32_t charId) = 0;
  // Keeps a name that arrived for a friend entry.
  virtual void SetFriendName(uint32_t charId, const std::string& name) = 0;
  virtual std::string CCodeText(uint32_t charId) = 0;
  // The game mode's click on a party member: while a skill waits for a
  // target, it goes to the member.
  virtual void PartyMemberClick(uint32_t accountId) = 0;
  // The program-wide function limit: while it is 1 the messenger refuses
  // every member action.
  virtual uint8_t& FunctionLimit() = 0;
  // The docking entries of the mini party windows (which member has one and
  // in which cell), kept in the client state and saved with the character.
  virtual void AddMiniPartyEntry(uint32_t accountId, int32_t slot) = 0;
  virtual void SetMiniPartySlot(uint32_t accountId, int32_t slot) = 0;
  virtual void RemoveMiniPartyEntry(uint32_t accountId) = 0;
  // The party's windows refreshed from the client state: the messenger's
  // rows and the mini party windows.
  virtual void RefreshPartyWindow() = 0;

 private:
};

}  // namespace ui

class UIMessengerGroupWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MessengerGroup;
  static constexpr int kFriendsTab = 0, kPartyTab = 1;
  // Controls (message 6 carries their ids).
  static constexpr int kHpUpdate = 34, kSpUpdate = 158, kClose = 196, kMinimise = 197, kMaximise = 518,
                       kTabRadio = 210;
  static constexpr int kBoard = 539, kChat = 227, kInfo = 228, kSettings = 229, kRemove = 230, kLeave = 231,
                       kLimit = 372, kForm = 440, kQuit = 441, kInvite = 442, kSort = 359;
  static constexpr int kSlots = 11, kGauges = 40, kMaxRows = 12;
  // The popup commands.
  static constexpr int kCmdExpel = 0, kCmdJoinRequest = 5, kCmdChat = 7, kCmdLeave = 9, kCmdDelete = 19,
                       kCmdLeader = 43, kCmdMail = 58, kCmdAddMini = 60, kCmdRemoveMini = 61;

  explicit UIMessengerGroupWnd(ui::MessengerFacts& facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Tab() const { return tab_; }
  int SizeMode() const { return sizeMode_; }
  int RowHeight() const { return rowHeight_; }
  int VisibleLines() const { return visibleLines_; }
  int FirstLine() const { return firstLine_; }
  int SelectedRow() const { return selected_; }
  const std::string& Title() const { return title_; }
  const std::vector<MemberInfo>& Members() const { return members_; }
  // The listed member at a position (the empty record past the end).
  MemberInfo GetMemberAt(int n) const;
  // Selects the row under a window point and answers its member.
  MemberInfo HitTestRow(int x, int y);
  // A party row dragged out of the window was released at a screen point:
  // the member gets a mini party window in the cell there (the left column
  // when dropped along the left edge), else in the first free cell.
  void DropMember(int screenX, int screenY, int row);
  UIBitmapButton* Slot(int i) const { return slots_[size_t(i)]; }
  UIPcGage* GaugeAt(int n) const { return gauges_[size_t(n)]; }
  // The menu entries of the last member menu: (message number, command).
  const std::vector<std::pair<int, int>>& MenuEntries() const { return menu_; }
  // The listed member whose job icon lies under a point (-1 for none).
  int JobIconAt(int x, int y) const;
  static constexpr int kJobIconSize = 50;
  // The text shown in a party row: the name, and the map while on-line.
  std::string RowText(const MemberInfo& member) const;

 private:
  bool IsSelf(const MemberInfo& member) const;
  bool Limited() const { return facts_.FunctionLimit() != 0; }
  bool InGame() const;
  bool HasParty() const;
  void TakeLayout(LayoutRecord* record);
  void SwitchTab(UIWindow* sender, int index);
  void ResizeTo(int width, int height);
  void Refresh() override;
  void BuildTitle();
  void UpdateScroll();
  void LayoutButtons();
  // The x of a tab radio button (0 friends, 1 party).
  int RadioX(int index) const;
  void LayoutGauges();
  void SetBoardButton();
  void UpdateGauge(int control, uint32_t accountId, int32_t value, int32_t maximum);
  void OnControl(UIWindow* sender, int id);
  void MemberAction(int id);
  void ToggleSettings();
  void PartyButton(int id);
  void OpenMenu();
  void RunMenu(int index);
  void PlaceAttached();
  UIWindow* Attached() const;
  void DrawPartyRow(const MemberInfo& member, int n, int top, int& footer);
  void DrawFriendRow(MemberInfo& member, int n, int top);

  ui::MessengerFacts& facts_;
  LayoutRecord* layout_ = nullptr;
  UIScrollBar* scroll_ = nullptr;
  UIRadioBtn* radios_[2] = {};
  UIBitmapButton* close_ = nullptr;
  UIBitmapButton* minimise_ = nullptr;
  UIBitmapButton* maximise_ = nullptr;
  std::array<UIBitmapButton*, kSlots> slots_{};
  std::array<UIPcGage*, kGauges> gauges_{};
  UIResizer* grip_ = nullptr;
  std::vector<MemberInfo> members_;
  std::vector<std::pair<int, int>> menu_;
  std::string title_;
  int tab_ = kPartyTab, sizeMode_ = 0;
  int firstLine_ = 0, visibleLines_ = 5, selected_ = -1, rowHeight_ = 23;
  bool scrollActive_ = false;
};

// The friend options (window 68): three check boxes over the client state's
// whisper options (open a window for strangers, open one for friends, a sound
// when one opens); each change is kept at once.
class UIFriendOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::FriendOption;
  static constexpr int kClose = 196, kCheck = 208;
  // The options, in the order of the boxes.
  class Options : public ui::WindowPort {
   public:
    virtual int32_t Get(int option) = 0;
    virtual void Set(int option, int32_t value) = 0;
  };
  explicit UIFriendOptionWnd(Options& options) : options_(options) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UICheckBox* Box(int i) const { return boxes_[size_t(i)]; }

 private:
  Options& options_;
  LayoutRecord* layout_ = nullptr;
  std::array<UICheckBox*, 3> boxes_{};
};

void RegisterMessengerWindows(WindowRegistry& registry, ui::MessengerFacts* facts, UIFriendOptionWnd::Options* options);
