// Mini-party windows (one per party member, docked in screen areas, one of
// them dragged), dropping held objects, shortcut keys by scan code, the
// interface style and the refresh notices of the info windows.
#include <algorithm>

#include "3dlib/text/DC.h"
#include "requests/social/SocialRequests.h"
#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIMiniParty.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Keeps one list of party member windows and moves them through optional placement callbacks:
// adding a window re-places the list by area key, while sorting hands out cells in list order and
// stores their keys. Removal takes two steps, with keys collecting in miniPartyCloseQueue_ until a
// flush takes the windows down. The dragged window has its own pointer, separate from the list.
// The other methods look windows up by id or position, pass messages or drops on to them, and skip
// windows that are not there.
MiniPartyParts* Parts(UIWindow* window) { return dynamic_cast<MiniPartyParts*>(window); }

}  // namespace

// A null window is ignored. The new window goes to the end of the list, which decides the cell it
// gets in SortMiniPartyWnds.
void UIWindowMgr::AddMiniPartyWnd(UIWindow* window) {
  if (!window) return;
  AddWindow(window);
  miniParty_.push_back(window);
  ArrangeMiniPartyWnds();
}

// A window stays where it is when it has no MiniPartyParts or when the callback returns false for
// its area key.
void UIWindowMgr::ArrangeMiniPartyWnds() {
  if (!miniPartyAreaPlace) return;
  for (UIWindow* window : miniParty_) {
    MiniPartyParts* parts = Parts(window);
    int x = 0, y = 0;
    if (parts && miniPartyAreaPlace(parts->AreaKey(), &x, &y)) window->Move(x, y);
  }
}

// Returns left, top, right and bottom. The top is the menu icon window's height, or 30 percent of
// the screen without one: a height of 768 gives 230. The bottom is measured from the screen height
// and does not depend on the top.
std::array<int, 4> UIWindowMgr::GetMiniPartyArea() {
  const int sw = ScreenWidth(), sh = ScreenHeight();
  const UIWindow* menu = GetWindow(WindowId::MenuIcon);
  const int top = menu ? menu->GetHeight() : static_cast<int>(float(sh) * 0.3f);
  return {0, top, sw, sh - 3 * kMiniPartySpacing};
}

// Pairs the n-th window with the n-th cell; windows beyond the last cell keep their place and key.
void UIWindowMgr::SortMiniPartyWnds() {
  if (!miniPartyAreas) return;
  const std::array<int, 4> region = GetMiniPartyArea();
  const std::vector<MiniPartySortCell> cells = miniPartyAreas(region[0], region[1], region[2], region[3]);
  for (size_t n = 0; n < miniParty_.size() && n < cells.size(); ++n) {
    miniParty_[n]->Move(cells[n].x, cells[n].y);
    // Storing the key lets a later ArrangeMiniPartyWnds ask for this same area instead of the one
    // the window had before the sort.
    if (MiniPartyParts* parts = Parts(miniParty_[n])) parts->SetAreaKey(cells[n].areaKey);
  }
}

// Replaces the dragged window. The previous one is posted for deletion unless the same window is
// passed again; null only clears the pointer after that.
void UIWindowMgr::SetDragMiniPartyWnd(UIWindow* window) {
  if (draggedMiniParty_ && draggedMiniParty_ != window) PostDeleteWindow(draggedMiniParty_);
  draggedMiniParty_ = window;
  if (!window) return;
  window->SetTargetAlpha(128);
  AddWindow(window);
}

void UIWindowMgr::MoveDragMiniPartyWnd(int x, int y) {
  MiniPartyParts* parts = Parts(draggedMiniParty_);
  if (!draggedMiniParty_ || !parts || !parts->InDrag()) return;
  // Subtracting the grab offset keeps the grabbed point under the pointer: a pointer at 300, 200
  // with a grab of 12, 8 puts the window at 288, 192.
  draggedMiniParty_->Move(x - parts->GrabX(), y - parts->GrabY());
}

void UIWindowMgr::CloseDragMiniPartyWnd() {
  if (!draggedMiniParty_) return;
  PostDeleteWindow(draggedMiniParty_);
  draggedMiniParty_ = nullptr;
}

// Having a dragged window is not enough: the window itself must report that it is in a drag. The
// cast of a null pointer yields null, so no earlier check is needed.
bool UIWindowMgr::IsMiniPartyDragActive() const {
  const MiniPartyParts* parts = dynamic_cast<const MiniPartyParts*>(draggedMiniParty_);
  return draggedMiniParty_ && parts && parts->InDrag();
}

// Only queues the key; the window stays listed and can still be found until
// FlushMiniPartyCloseQueue runs. A key queued twice does no harm, as the flush only tests
// membership.
void UIWindowMgr::RemoveMiniPartyMember(uint32_t key) { miniPartyCloseQueue_.push_back(key); }

void UIWindowMgr::FlushMiniPartyCloseQueue() {
  if (miniPartyCloseQueue_.empty()) return;
  // The keys are taken out before any window is removed, so a key queued during the removals waits
  // for the next flush. The clear that follows is needed because a moved-from vector has no
  // specified content.
  const std::vector<uint32_t> keys = std::move(miniPartyCloseQueue_);
  miniPartyCloseQueue_.clear();
  // Walks a copy, since the loop erases from miniParty_ and would otherwise invalidate its own
  // iterators.
  for (UIWindow* window : std::vector<UIWindow*>(miniParty_)) {
    MiniPartyParts* parts = Parts(window);
    if (!parts || std::find(keys.begin(), keys.end(), parts->MemberKey()) == keys.end()) continue;
    // The window leaves the list before RemoveWindow runs, so lookups made during the removal no
    // longer find it.
    std::erase(miniParty_, window);
    RemoveWindow(window);
  }
}

UIWindow* UIWindowMgr::FindMiniPartyWndById(uint32_t key) const {
  for (UIWindow* window : miniParty_)
    if (const MiniPartyParts* parts = dynamic_cast<const MiniPartyParts*>(window); parts && parts->MemberKey() == key)
      return window;
  return nullptr;
}

// Sends two commands that both lead with the key: 34 carries a and b, 158 carries c and d.
// UpdateMiniPartyWndButton sends the first one alone.
void UIWindowMgr::UpdateMiniPartyWnd(uint32_t key, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindow* window = FindMiniPartyWndById(key);
  if (!window) return;
  window->SendMsg(nullptr, WindowMsg::Command, 34, intptr_t(key), a, b);
  window->SendMsg(nullptr, WindowMsg::Command, 158, intptr_t(key), c, d);
}

void UIWindowMgr::UpdateMiniPartyWndButton(uint32_t key, intptr_t a, intptr_t b) {
  if (UIWindow* window = FindMiniPartyWndById(key))
    window->SendMsg(nullptr, WindowMsg::Command, 34, intptr_t(key), a, b);
}

// The messenger window is rebuilt even when no mini-party window has this key.
void UIWindowMgr::RefreshMiniPartyWnd(uint32_t key, intptr_t record) {
  if (UIWindow* messenger = GetWindow(WindowId::MessengerGroup)) messenger->SendMsg(nullptr, WindowMsg::Rebuild);
  if (UIWindow* window = FindMiniPartyWndById(key)) window->SendMsg(nullptr, WindowMsg::Rebuild, record);
}

// True means that a window was under the point, not that it took the object. The object is passed
// in the window's own coordinates: a drop at 150, 90 on a window at 100, 50 arrives as 50, 40.
bool UIWindowMgr::DropOnWindow(int x, int y, intptr_t object) {
  UIWindow* window = HitTestWindows(x, y);
  if (!window) return false;
  int px = 0, py = 0;
  window->GetAbsolutePos(&px, &py);
  window->OnDropObject(x - px, y - py, object);
  return true;
}

bool UIWindowMgr::OnShortcutScanCode(intptr_t keyData, bool optionOn, bool optionOff) {
  UIWindow* bar = GetWindow(WindowId::Shortcut);
  if (!optionOn || optionOff || !bar) return false;
  const uint32_t scan = uint32_t(keyData >> 16) & 0xFF;
  // Outside the scan code bits the value must be exactly 1. In a Windows key message that means a
  // repeat count of one with no extended or previously-down flag, so auto-repeat from a held key
  // uses no slots.
  if ((keyData & ~intptr_t(0xFF0000)) != 1) return false;
  struct Row {
    uint32_t first;
    int row;
  };
  // Each row covers nine neighbouring keys. On a standard keyboard these start at Q, A and Z: scan
  // 0x20 (D) lies in the range from 0x1E and uses slot 2 of row 2.
  for (const Row& r : {Row{0x10, 1}, Row{0x1E, 2}, Row{0x2C, 0}})
    if (scan >= r.first && scan <= r.first + 8) {
      bar->SendMsg(nullptr, WindowMsg::UseSlot, intptr_t(scan - r.first), r.row);
      break;
    }
  return false;
}

void UIWindowMgr::SendRefreshToInfoWnds() {
  for (int id : {8, 36, 159, 334})
    if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, WindowMsg::Rebuild);
}

// Applies interfaceStyle to windows that already exist; the map name window is the one it may
// create. Positions count from the right screen edge, so it has to run again after a change of
// width.
void UIWindowMgr::ApplyInterfaceStyle() {
  const int w = context_.screen.Width();
  const bool style1 = interfaceStyle == 1;
  if (style1) {
    if (UIWindow* name = GetWindow(WindowId::MapName))
      name->SetShow(true);
    else
      MakeWindow(WindowId::MapName);
  } else if (UIWindow* name = GetWindow(WindowId::MapName)) {
    // Other styles hide the map name window instead of deleting it, so a return to style 1 only
    // shows it again.
    name->SetShow(false);
  }
  if (UIWindow* quest = NamedWindow(WindowId::QuestDisplay)) {
    quest->Resize(style1 ? 190 : 250, 400);
    // On a screen 1024 wide, style 1 puts the 190 wide window at 829, which leaves 5 pixels at the
    // right; otherwise the 250 wide window goes to 704.
    quest->Move(style1 ? w - 195 : w - 320, style1 ? 253 : 150);
  }
  if (UIWindow* call = GetWindow(WindowId::CashCall)) call->Move(style1 ? w - 60 : w - 187, style1 ? 198 : 16);
  if (UIWindow* mail = GetWindow(WindowId::OpenMailBox)) mail->Move(style1 ? w - 103 : w - 234, style1 ? 202 : 16);
  for (int id : {203, 14, 273, 140, 1})
    if (UIWindow* window = GetWindow(id)) window->SendMsg(nullptr, WindowMsg::ArtChanged);
  if (UIWindow* basic = GetWindow(WindowId::BasicInfo)) basic->SendMsg(nullptr, WindowMsg::Resize);
  if (UIWindow* menu = GetWindow(WindowId::MenuIcon)) menu->SendMsg(nullptr, WindowMsg::Refresh);
  if (UIWindow* bar = GetWindow(WindowId::ExpBar)) {
    // The bar is hidden for style 0 only, unlike the positions above, which single out style 1.
    bar->SetShow(interfaceStyle != 0);
    bar->Invalidate();
  }
  context_.mode.RelaunchPlayerStatusAura();
  if (UIWindow* item = GetWindow(WindowId::Item))
    item->SendMsg(nullptr, WindowMsg::Resize, 7, item->GetWidth(), item->GetHeight());
  if (context_.mode.CurrentModeType() == 1) context_.mode.SendModeMsg(GameModeMsg::LayoutChanged);
}

void UIWindowMgr::FocusChatInput() {
  UIWindow* chat = GetWindow(WindowId::Chat);
  if (!chat) return;
  auto* parts = dynamic_cast<ChatWindowParts*>(chat);
  MoveFocusTo(parts ? parts->InputEdit() : nullptr);
}

// Clears the saved flags that MakeBasicInfoWindow reads when it has no reopen list, so the item,
// equipment, status and similar windows stay closed then. The shortcut and chat values are read
// there too.
void UIWindowMgr::ResetShowFlags(uint8_t shortcutShown, uint8_t chatShownFlag) {
  for (const char* record : {"EQUIPWNDINFO", "STATUSWNDINFO", "QUESTWNDINFO", "ITEMWNDINFO", "MESSENGERGROUPWNDINFO",
                             "SKILLLISTWNDINFO", "OPTIONWNDINFO", "SHORTENITEMWNDINFO"})
    SetLayoutValue(std::string(record) + ".SHOW", 0);
  SetLayoutValue("SHORTCUTWNDINFO.SHOW", shortcutShown);
  chatShown = chatShownFlag;
}

void UIWindowMgr::DrawBitmapButtonAt(int x, int y, const UIWindow* button) {
  const auto* bitmapButton = dynamic_cast<const UIBitmapButton*>(button);
  if (!bitmapButton) return;
  DrawBitmapAt(x, y, bitmapButton->BitmapName(0));
}

void UIWindowMgr::DrawBitmapAt(int x, int y, const std::string& name) {
  const CBitmapRes* bitmap = name.empty() ? nullptr : context_.resources.GetBitmap(name);
  if (!bitmap || !bitmap->GetPixels() || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return;
  // A surface of the picture's size in the key colour takes the picture; it
  // is kept, as the renderer draws the queued quad after this call.
  std::unique_ptr<CDCBitmap>& kept = pictures_[name];
  // The kept surface is checked by size alone, so the pixels are copied on first use of a name and
  // again when its picture changes size.
  if (!kept || int(kept->GetWidth()) != bitmap->GetWidth() || int(kept->GetHeight()) != bitmap->GetHeight()) {
    kept = std::make_unique<CDCBitmap>(unsigned(bitmap->GetWidth()), unsigned(bitmap->GetHeight()),
                                       context_.screen.SurfaceBridge());
    kept->Fill(nullptr, kDcColourKey);
    kept->alphaMode = bitmap->HasAlpha() ? 1 : 0;
    kept->PutPixels(0, 0, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(), true);
  }
  context_.screen.DrawSurface(*kept, x, y, bitmap->GetWidth(), bitmap->GetHeight(), 0xFFFFFFFFu);
}

void SendNamePacket(ui::CommandSink& commands, const std::string& name) {
  const requests::Packet packet = requests::RequestAddFriend(name);
  commands.Send(packet.data(), packet.size());
}

// The leading :: is required: without it the name would resolve to this member, not to the free
// function.
void UIWindowMgr::SendNamePacket(const std::string& name) { ::SendNamePacket(context_.commands, name); }

// Presses control 197 for the user, only while navigationFlag is 0 and the window says it compacts
// when walking by mouse.
void UIWindowMgr::AutoCompactNavigation() {
  UIWindow* navigation = GetWindow(WindowId::Navigation);
  const auto* parts = dynamic_cast<const NavigationWindowParts*>(navigation);
  if (navigation && navigationFlag == 0 && parts && parts->CompactsOnMouseWalk())
    PressControl(WindowId::Navigation, 197);
}
