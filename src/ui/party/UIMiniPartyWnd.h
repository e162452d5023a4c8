#pragma once
// A mini party window (301): one party member outside the messenger, docked
// in a cell of the mini party grid. It shows the job icon, the leader's
// crown, the level, name and map and an HP/SP gauge; dragging it onto
// another cell docks it there (swapping with the window that held the cell),
// and its popup menu offers the member's actions.
#include <cstdint>
#include <string>
#include <vector>

#include "state/MemberInfo.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/UIMiniParty.h"
#include "ui/manager/WindowId.h"

class UIPcGage;
class UIWindowMgr;

namespace ui {
class MessengerFacts;
}

class UIMiniPartyWnd : public UIFrameWnd, public MiniPartyParts {
 public:
  static constexpr int kWindowId = WindowId::MiniParty;
  // Controls (message 6 carries them) and popup commands.
  static constexpr int kHpUpdate = 34, kSpUpdate = 158, kWhisper = 227, kSettings = 229, kExpel = 230,
                       kLeave = 231;
  static constexpr int kCmdExpel = 0, kCmdJoinRequest = 5, kCmdWhisper = 7, kCmdLeave = 9, kCmdExpelToo = 19,
                       kCmdLeader = 43, kCmdMail = 58, kCmdRemove = 61;

  UIMiniPartyWnd(ui::MessengerFacts& facts, uint32_t accountId, int32_t slot);

  // Stands where it is put: the grid, not the screen edges, places it.
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // A shortened line shows whole in the mode's balloon.
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // MiniPartyParts: the member's account id and the docking cell.
  uint32_t MemberKey() const override { return accountId_; }
  int32_t AreaKey() const override { return slot_; }
  // Takes the cell and keeps it in the member's docking entry.
  void SetAreaKey(int32_t slot) override;

  const MemberInfo& Member() const { return member_; }
  const UIPcGage* Gauge() const { return gauge_; }
  // The line drawn: "Lv.<level> <name>(<map>)".
  std::string InfoText() const;

 private:
  bool IsSelf() const;
  bool InGame() const;
  void RefreshMember();
  void TakeGauge(int control, intptr_t accountId, intptr_t value, intptr_t maximum);
  void OpenMenu();
  void RunMenu(int index);
  void OnControl(int id);

  ui::MessengerFacts& facts_;
  uint32_t accountId_ = 0;
  int32_t slot_ = -1;
  MemberInfo member_;
  UIPcGage* gauge_ = nullptr;
  std::vector<std::pair<int, int>> menu_;
};

namespace party {

// Points the window manager's mini party placing and sorting at the one
// docking grid of its screen.
void InstallMiniPartyDock(UIWindowMgr& manager);

// Brings the mini windows in line with the docking entries of the current
// party members: windows of members who left or lost their entry close at
// the next frame, entries of members not in the party go, each member with
// an entry and no window gets one, and every window refreshes and stands at
// its cell.
void RebuildMiniPartyWindows(UIWindowMgr& manager, ui::MessengerFacts& facts);

// Docks a new mini window for the member in the first free cell of the sort
// area (nothing when the member has one already or no cell is free).
bool AddMiniPartyWindow(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId);
// The same for a messenger row dropped at a screen point: along the left edge
// of the screen, below the grid's top, the cell of the left column there when
// it is free; anywhere else (or off the screen) the first free cell.
bool AddMiniPartyWindowAt(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId, int screenX,
                          int screenY);

// Closes the member's mini window at the next frame and forgets its entry.
void RemoveMiniPartyWindow(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId);

}  // namespace party
