/*
 * Shows one party member in a small docked window and keeps the set of these windows in step with
 * the party's docking entries. The entry is the lasting record: a window copies its cell number
 * from it, and SetAreaKey writes a new cell back. Adding a window therefore means adding an entry
 * and calling RebuildMiniPartyWindows, which creates, closes, refreshes and places the windows.
 * Member data arrives by the Rebuild message, gauge values by Command messages between rebuilds.
 * Mouse and popup menu input ends in OnControl or in the party functions.
 */
#include "ui/party/UIMiniPartyWnd.h"

#include <algorithm>
#include <cstdio>
#include <list>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/MenuPlacement.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/party/MiniPartyDock.h"
#include "ui/party/PartyMemberActions.h"

namespace {

const std::string kPartyArt = "renewalparty\\";
constexpr int kGaugeX = 42, kGaugeY = 25;
constexpr uint32_t kOfflineText = 0xAAAAAA;

// Hides a control by moving it outside the window's visible area. It keeps its values and comes
// back with the next Move; null is ignored.
void Park(UIWindow* window) {
  if (window) window->Move(-100, -100);
}

// The manager hands out plain UIWindow pointers, so the type is checked here; a null or a window
// of another type gives null.
UIMiniPartyWnd* MiniWindow(UIWindow* window) { return dynamic_cast<UIMiniPartyWnd*>(window); }

// Finds the first window whose slot matches, or null for a free cell. The answer comes from the
// slot numbers, not from where the windows stand on the screen.
UIMiniPartyWnd* WindowAtSlot(const UIWindowMgr& manager, int32_t slot) {
  for (UIWindow* window : manager.MiniPartyWindows())
    if (UIMiniPartyWnd* mini = MiniWindow(window); mini && mini->AreaKey() == slot) return mini;
  return nullptr;
}

// The sort grid over the rectangle that sorting and free cells keep to: below
// the menu bar (or the top 30 % of the screen without it), above the bottom
// three cell rows.
party::MiniPartySortArea SortArea(UIWindowMgr& manager) {
  const std::array<int, 4> r = manager.GetMiniPartyArea();
  return party::MiniPartySortArea(manager.ScreenWidth(), manager.ScreenHeight(), {r[0], r[1], r[2], r[3]});
}

}  // namespace

// The member counts as absent until the first Rebuild message loads the record. Until then the
// window draws its bare frame and ignores gauge updates and commands.
UIMiniPartyWnd::UIMiniPartyWnd(ui::MessengerFacts& facts, uint32_t accountId, int32_t slot)
    : facts_(facts), accountId_(accountId), slot_(slot) {
  member_.accountId = accountId;
  member_.present = 0;
}

// The gauge starts parked, because nothing is known yet about the member being in sight.
// RefreshMember or TakeGauge moves it into view.
void UIMiniPartyWnd::OnCreate(int width, int) {
  gauge_ = NewChild<UIPcGage>();
  gauge_->Create(int(float(width) * 0.38f), 5);
  gauge_->Move(41, 25);
  AddChild(gauge_);
  Park(gauge_);
}

// Compares names, not account ids, and is false while no member is loaded.
bool UIMiniPartyWnd::IsSelf() const {
  const ui::WindowContext* context = Context();
  return context && member_.present && member_.charName == context->state.GetCharName();
}

bool UIMiniPartyWnd::InGame() const {
  const ui::WindowContext* context = Context();
  return context && context->mode.CurrentModeType() == 1;
}

// An unknown map leaves the brackets empty: level 50, name Ann and no map give "Lv.50 Ann()". A
// text beyond 159 bytes is cut and still terminated.
std::string UIMiniPartyWnd::InfoText() const {
  const ui::WindowContext* context = Context();
  const int level = member_.level;
  const std::string map = context && !member_.mapName.empty() ? party::MapText(context->state, member_.mapName) : "";
  char text[160];
  std::snprintf(text, sizeof text, "Lv.%d %s(%s)", level, member_.charName.c_str(), map.c_str());
  return text;
}

void UIMiniPartyWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const bool online = member_.present && !member_.offline;
  // An offline member's frame is fainter: one pass of the half-clear
  // background instead of three.
  const CBitmapRes* back = ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "img_partymini_bg.tga"));
  for (int pass = 0; pass < (online ? 3 : 1); ++pass) DrawBitmap(2, 2, back, true);
  // An absent member gets the frame alone; the rest of the drawing reads fields of the record.
  if (!member_.present) return;
  char icon[96];
  // The player's own death is also asked of the facts, so the icon changes even when the member
  // record does not yet say so.
  if (member_.dead == 1 || (IsSelf() && facts_.PlayerDead()))
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini\\icon_job_death.bmp");
  else
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini\\icon_job_%d.bmp", member_.job);
  // The icon and the crown share this helper, so both take on the tinted look together when the
  // member is offline.
  auto draw = [&](int x, int y, const CBitmapRes* art) {
    if (online)
      DrawBitmap(x, y, art, true);
    else
      DrawBitmapTinted(0, x, y, art, true, false);
  };
  draw(0, 2, ui_art::Bitmap(*this, ui_art::Ui(icon)));
  // State 0 marks the party leader.
  if (member_.state == 0) draw(9, 0, ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "ico_partyCrown.bmp")));
  // OnMouseHover repeats this call with the same width share and font size to learn whether the
  // line was cut. Change both together, or the balloon will appear for lines that fit or stay away
  // from lines that do not.
  const std::string text = MakeShortDisplayText(int(float(width_) * 0.6f), InfoText(), 0, 12, false);
  DrawText(42, 10, text, 0, 0, 12, online ? 0xFFFFFF : kOfflineText, false, false);
}

void UIMiniPartyWnd::OnMouseHover(int, int) {
  const ui::WindowContext* context = Context();
  if (!context || !InGame() || !member_.present) return;
  const std::string text = InfoText();
  // An unchanged text means the line fitted, so no balloon is needed.
  if (MakeShortDisplayText(int(float(width_) * 0.6f), text, 0, 12, false) == text) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + 15, ay - 12, -1, false, false);
}

void UIMiniPartyWnd::RefreshMember() {
  const ui::WindowContext* context = Context();
  if (context) {
    const MemberInfo member = context->state.FindPartyMember(accountId_);
    // A failed lookup keeps the last known record instead of blanking the window. Closing the
    // window of a member who left is the work of RebuildMiniPartyWindows.
    if (member.present) member_ = member;
  }
  if (!gauge_) return;
  ui::MessengerFacts::Gauge g;
  // Both branches fill g as a side effect. The player's own branch uses the comma operator to
  // yield true after reading the gauge, while MemberGauge reports whether there is a gauge to
  // show.
  const bool seen = member_.present && !member_.offline &&
                    (IsSelf() ? (g = facts_.PlayerGauge(), true) : facts_.MemberGauge(accountId_, &g));
  if (!seen) {
    Park(gauge_);
  } else {
    gauge_->SetHp(g.hp, g.maxHp);
    gauge_->Move(kGaugeX, kGaugeY);
    gauge_->SetSp(g.sp, g.maxSp);
  }
  InvalidateAll();
}

// The gauge shows only while the member's actor is in sight (the player's
// own always is).
void UIMiniPartyWnd::TakeGauge(int control, intptr_t accountId, intptr_t value, intptr_t maximum) {
  // The update must be for this member and needs a loaded, online record; others are dropped
  // before the gauge is touched.
  if (uint32_t(accountId) != accountId_ || !member_.present || member_.offline || !gauge_) return;
  ui::MessengerFacts::Gauge seen;
  const bool inSight = IsSelf() || facts_.MemberGauge(accountId_, &seen);
  if (control == kHpUpdate) {
    // The value is stored even if the gauge is then parked, so it is current when the gauge
    // returns.
    gauge_->SetHp(int32_t(value), int32_t(maximum));
    // An update of 0 out of 0 hides the gauge, even for the player. A value of 0 with a real
    // maximum, such as 0 of 500, still shows an empty bar.
    if (!inSight || (value == 0 && maximum == 0))
      Park(gauge_);
    else
      gauge_->Move(kGaugeX, kGaugeY);
  } else if (InGame()) {
    if (inSight) {
      gauge_->Move(kGaugeX, kGaugeY - 1);
      gauge_->SetSp(int32_t(value), int32_t(maximum));
    } else {
      Park(gauge_);
    }
  }
  InvalidateAll();
}

// Writing the cell to the docking entry as well matters because the next rebuild sets each kept
// window's slot from its entry. A change to slot_ alone would be undone there.
void UIMiniPartyWnd::SetAreaKey(int32_t slot) {
  slot_ = slot;
  facts_.SetMiniPartySlot(accountId_, slot);
}

void UIMiniPartyWnd::OnLBtnDown(int x, int y) {
  if (facts_.FunctionLimit() != 0) return;
  UIFrameWnd::OnLBtnDown(x, y);
  if (member_.present && !member_.offline && InGame()) facts_.PartyMemberClick(accountId_);
}

void UIMiniPartyWnd::OnLBtnUp(int x, int y) {
  UIWindowMgr* manager = Manager();
  // A release counts only for the window that holds the mouse capture, so letting go over a window
  // that was not pressed moves nothing.
  if (!manager || manager->GetCapture() != this || facts_.FunctionLimit() != 0) return;
  // Docks at the nearest cell; the window there takes this one's old cell.
  const party::MiniPartyDock dock(manager->ScreenWidth(), manager->ScreenHeight());
  // The cell is chosen from the window's top left corner, not from the mouse point.
  const int32_t cell = dock.SlotAt(GetX(), GetY());
  if (cell != -1) {
    UIMiniPartyWnd* other = WindowAtSlot(*manager, cell);
    // The other window must get the old cell before this one takes the new one, since SetAreaKey
    // overwrites slot_. Dragging from cell 2 onto an occupied cell 5 gives the other window 2 and
    // this one 5.
    if (other && other != this) other->SetAreaKey(slot_);
    SetAreaKey(cell);
  }
  UIFrameWnd::OnLBtnUp(x, y);
  // Runs after a miss too: with no cell found the slot is unchanged, and arranging puts the window
  // back where it was.
  manager->ArrangeMiniPartyWnds();
}

void UIMiniPartyWnd::OnRBtnUp(int, int) {
  if (facts_.FunctionLimit() == 0) OpenMenu();
}

// Builds menu_ and the popup row by row in the same order, because the popup reports back a row
// index that RunMenu looks up in menu_. For a leader opening another member's menu the rows are
// mail 0, whisper 1, expel 2, leader change 3 and remove 4.
void UIMiniPartyWnd::OpenMenu() {
  menu_.clear();
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context) return;
  // A menu left open by another window is closed first, so the rows below go into a new one.
  manager->DeleteWindow(WindowId::Menu);
  if (!member_.present) return;
  menu_.push_back({2808, kCmdMail});
  if (IsSelf()) {
    menu_.push_back({96, kCmdLeave});
  } else {
    menu_.push_back({360, kCmdWhisper});
    if (context->state.Party().leader) menu_.push_back({97, kCmdExpel}), menu_.push_back({1532, kCmdLeader});
  }
  menu_.push_back({3102, kCmdRemove});
  UIWindow* popup = manager->MakeWindow(WindowId::Menu);
  if (!popup) return;
  popup->SendMsg(this, WindowMsg::Clear);
  for (const auto& [text, command] : menu_)
    popup->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(text)));
  // The menu finds this window again by the member's account id.
  popup->SendMsg(this, WindowMsg::SetTarget, kWindowId, intptr_t(accountId_));
  popup->SendMsg(this, WindowMsg::FitMenu);
  MoveToMousePoint(*manager, *popup);
}

void UIMiniPartyWnd::RunMenu(int index) {
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context || !member_.present) return;
  // The sign is tested before the cast, as a negative index would turn into a huge size_t. An
  // index outside the rows gets a message box instead of a command.
  if (index < 0 || size_t(index) >= menu_.size()) {
    manager->ShowMessageBox(MsgText(3236), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  // This points into member_ and is no copy; it holds only as long as the member's name is not
  // reassigned.
  const intptr_t name = reinterpret_cast<intptr_t>(member_.charName.c_str());
  switch (menu_[size_t(index)].second) {
    case kCmdExpel:
    case kCmdExpelToo: OnControl(kExpel); return;
    case kCmdWhisper: OnControl(kWhisper); return;
    case kCmdLeave: OnControl(kLeave); return;
    case kCmdJoinRequest: context->mode.SendModeMsg(GameModeMsg::InviteToParty, name); return;
    case kCmdLeader: party::AskLeaderChange(*this, member_); return;
    case kCmdMail: context->mode.SendModeMsg(GameModeMsg::MailToName, name); return;
    case kCmdRemove: party::RemoveMiniPartyWindow(*manager, facts_, accountId_); return;
    default: return;
  }
}

// The self checks are repeated here although the menu already sorts its rows by them, because
// HandleMsg also brings control ids straight to this method. Whisper and expel are for other
// members, leave for the player.
void UIMiniPartyWnd::OnControl(int id) {
  UIWindowMgr* manager = Manager();
  if (!manager || facts_.FunctionLimit() != 0 || !member_.present) return;
  switch (id) {
    case kWhisper:
      if (!IsSelf()) party::WhisperTo(*this, facts_, member_);
      return;
    case kSettings: {
      manager->DeleteWindow(WindowId::PartyInvitationTo);
      const ui::WindowContext* context = Context();
      // Works as a toggle: the settings window is made only if there was none to close, and only
      // while the party has members.
      if (!manager->DeleteWindow(WindowId::PartySetting) && context && context->state.GetPartyMemberCount() > 0)
        manager->MakeWindow(WindowId::PartySetting);
      manager->DeleteWindow(WindowId::FriendOption);
      // Looked up again because the step above may have closed it or made none. If it exists, it
      // goes to the right of this window with a gap of 2 pixels.
      if (UIWindow* settings = manager->GetWindow(WindowId::PartySetting)) {
        int ax = 0, ay = 0;
        GetAbsolutePos(&ax, &ay);
        settings->Move(ax + width_ + 2, ay);
      }
      return;
    }
    case kExpel:
      if (!IsSelf()) party::AskExpel(*this, member_);
      return;
    case kLeave:
      if (IsSelf()) party::AskLeave(*this);
      return;
    default: return;
  }
}

intptr_t UIMiniPartyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // Gauge updates use the same message as the controls but carry account id, value and maximum
      // in a2 to a4, so they are split off before OnControl, which takes an id alone.
      if (a1 == kHpUpdate || a1 == kSpUpdate) {
        TakeGauge(int(a1), a2, a3, a4);
        return 0;
      }
      OnControl(int(a1));
      return 0;
    case WindowMsg::Rebuild:
      RefreshMember();
      return 0;
    case WindowMsg::MenuCommand:
      RunMenu(int(a1));
      return 0;
    case WindowMsg::OpenMenu:
      OpenMenu();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

namespace party {

void InstallMiniPartyDock(UIWindowMgr& manager) {
  UIWindowMgr* m = &manager;
  static_assert(UIWindowMgr::kMiniPartySpacing == kCellHeight, "the manager's spacing is the dock's cell height");
  // The manager holds this callback and the callback points back at the manager, so the manager
  // must stay at its address. The dock is built anew on every call and so follows a changed screen
  // size.
  manager.miniPartyAreaPlace = [m](int32_t slot, int* x, int* y) {
    const auto [px, py] = MiniPartyDock(m->ScreenWidth(), m->ScreenHeight()).SlotPos(slot);
    *x = px, *y = py;
    return true;
  };
  // Sorting puts the windows on the sort grid's places; their cell numbers
  // become their slots, so the next placing moves them to those docking cells.
  manager.miniPartyAreas = [m](int left, int top, int right, int bottom) {
    const MiniPartySortArea sort(m->ScreenWidth(), m->ScreenHeight(), {left, top, right, bottom});
    std::vector<UIWindowMgr::MiniPartySortCell> cells;
    for (int32_t cell : sort.Cells()) {
      const auto [x, y] = sort.CellPos(cell);
      cells.push_back({cell, x, y});
    }
    return cells;
  };
}

void RebuildMiniPartyWindows(UIWindowMgr& manager, ui::MessengerFacts& facts) {
  const ui::WindowContext& context = manager.Context();
  const CClientState& state = context.state;
  // The entries of the current members, first entry of a member only; the
  // entries are emptied and these come back, so no member keeps two.
  const std::list<MiniPartyEntry> all = state.Party().miniPartyEntries;
  std::vector<MiniPartyEntry> kept;
  for (const MiniPartyEntry& entry : all) {
    const bool seen =
        std::any_of(kept.begin(), kept.end(), [&](const MiniPartyEntry& e) { return e.memberId == entry.memberId; });
    // For entries A in cell 3, A in cell 5 and B in cell 4, with B no longer in the party, only A
    // in cell 3 is kept.
    if (!seen && state.FindPartyMember(uint32_t(entry.memberId)).present) kept.push_back(entry);
  }
  for (const MiniPartyEntry& entry : all) facts.RemoveMiniPartyEntry(uint32_t(entry.memberId));
  for (const MiniPartyEntry& entry : kept) facts.AddMiniPartyEntry(uint32_t(entry.memberId), entry.dockingValue);
  // Iterates over a copy of the window list, so closing members inside the loop cannot disturb the
  // iteration.
  for (UIWindow* window : std::vector<UIWindow*>(manager.MiniPartyWindows())) {
    UIMiniPartyWnd* mini = MiniWindow(window);
    if (!mini) continue;
    auto it = std::find_if(kept.begin(), kept.end(),
                           [&](const MiniPartyEntry& e) { return uint32_t(e.memberId) == mini->MemberKey(); });
    if (it == kept.end())
      manager.RemoveMiniPartyMember(mini->MemberKey());
    else
      mini->SetAreaKey(it->dockingValue);
  }
  for (const MiniPartyEntry& entry : kept) {
    // Windows that already exist got their cell in the loop above; only kept entries without a
    // window go on to create one.
    if (manager.FindMiniPartyWndById(uint32_t(entry.memberId))) continue;
    auto* mini = new UIMiniPartyWnd(facts, uint32_t(entry.memberId), entry.dockingValue);
    manager.Adopt(mini);
    mini->Create(kMiniWidth, kMiniHeight);
    manager.AddMiniPartyWnd(mini);
  }
  // New windows get their member record here, so this must come after they are added. Arranging
  // comes last, when the slots are settled.
  for (UIWindow* window : manager.MiniPartyWindows()) window->SendMsg(nullptr, WindowMsg::Rebuild);
  manager.ArrangeMiniPartyWnds();
}

// Creates no window itself: it adds the entry, and the rebuild makes the window from it. False
// means the member already has one and nothing changed.
bool AddMiniPartyWindow(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId) {
  if (manager.FindMiniPartyWndById(accountId)) return false;
  const MiniPartyDock dock(manager.ScreenWidth(), manager.ScreenHeight());
  // Without a free cell the window takes slot -1, above the grid.
  const int32_t slot =
      dock.FindFreeSlot(SortArea(manager), [&](int32_t cell) { return WindowAtSlot(manager, cell) != nullptr; });
  facts.AddMiniPartyEntry(accountId, slot);
  RebuildMiniPartyWindows(manager, facts);
  return true;
}

bool AddMiniPartyWindowAt(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId, int screenX,
                          int screenY) {
  if (manager.FindMiniPartyWndById(accountId)) return false;
  const MiniPartyDock dock(manager.ScreenWidth(), manager.ScreenHeight());
  auto held = [&](int32_t cell) { return WindowAtSlot(manager, cell) != nullptr; };
  int32_t slot = -1;
  const bool onScreen =
      screenX >= 0 && screenX < manager.ScreenWidth() && screenY >= 0 && screenY < manager.ScreenHeight();
  // A drop at the left edge below the menu bar (or the top 30 % of the
  // screen) picks the cell of its row counted from there.
  const UIWindow* menu = manager.GetWindow(WindowId::MenuIcon);
  const int top = menu ? menu->GetY() + menu->GetHeight() : static_cast<int>(float(manager.ScreenHeight()) * 0.3f);
  // The test for a point below the top keeps the division from rounding a small negative offset up
  // to cell 0. A drop two and a half cell heights below the top asks for cell 2; if that is held,
  // slot stays -1 and the search below decides.
  if (onScreen && screenX < kMiniWidth + 23 && screenY > top && !held((screenY - top) / kCellHeight))
    slot = (screenY - top) / kCellHeight;
  if (slot < 0) slot = dock.FindFreeSlot(SortArea(manager), held);
  facts.AddMiniPartyEntry(accountId, slot);
  RebuildMiniPartyWindows(manager, facts);
  return true;
}

void RemoveMiniPartyWindow(UIWindowMgr& manager, ui::MessengerFacts& facts, uint32_t accountId) {
  // The entry has to go as well as the window, or the next rebuild would open the window again.
  facts.RemoveMiniPartyEntry(accountId);
  manager.RemoveMiniPartyMember(accountId);
  facts.RefreshPartyWindow();
}

}  // namespace party
