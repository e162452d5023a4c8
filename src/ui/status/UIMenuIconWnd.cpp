/*
 * Runs a menu of icons that open, close or request other windows, together with the bar that holds
 * them. MenuIconRows drives it: OnCreate makes one icon per row, and the row's action decides what
 * OnClick does. A mouse release and a command forwarded by the bar both reach OnClick through
 * UIMenuIcon::SendMsg, where a replay can block them. Whether the bar is open is kept in the
 * shared status data, not in the window; changing it is followed by Refresh, which updates the
 * badge, lays everything out and repaints.
 */
#include "ui/status/UIMenuIconWnd.h"

#include "requests/bank/BankRequests.h"
#include "requests/status/StatusRequests.h"
#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "state/jobs/JobTables.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const std::string kMenu = std::string(ui_art::kUiFolder) + "UIRenewal\\MenuIcon\\";
// The order matters: the first four are the edition look and the last four the classic one, each
// in the order of the icon's state, and UIMenuIcon::OnDraw computes the index from that.
constexpr const char* kSuffixes[8] = {"_normal", "_mouseon", "_pressed", "_disabled",
                                      "_old_normal", "_old_mouseon", "_old_pressed", "_old_disabled"};
constexpr uint32_t kWhite = 0xFFFFFF, kOutline = 0x222222, kRefusal = 0x0000FF;
// The kind of window the server opens for the attendance icon.
constexpr uint8_t kAttendanceWindowKind = 5;

}  // namespace

// Row order is cell order: Layout places the icons five to a line, so moving a row moves its icon,
// and the 20 rows fill four lines. The quest row shows that the window whose key is displayed
// (134) and the one toggled (321) can differ.
const std::vector<MenuIconRow>& MenuIconRows() {
  using A = MenuAction;
  static const std::vector<MenuIconRow> kRows = {
      {187, 105, 11, "bt_status", A::Toggle, 11},        {190, 1091, 10, "bt_equip", A::Toggle, 10},
      {189, 106, 8, "bt_item", A::Toggle, 8},            {191, 283, 37, "bt_skill", A::Toggle, 37},
      {194, 103, 69, "bt_party", A::Party, 69},          {368, 3134, 59, "bt_guild", A::Guild, 59},
      {356, 3878, 134, "bt_quest", A::Toggle, 321},      {214, 2859, 140, "bt_map", A::Toggle, 140},
      {425, 2353, 203, "bt_navigation", A::Navigation, 203}, {188, 265, 155, "bt_option", A::Toggle, 155},
      {456, 3135, 251, "bt_bank", A::Bank, 251},         {394, 2350, 198, "bt_rec", A::Replay, 198},
      {471, 3136, 263, "bt_mail", A::Mail, 263},         {468, 2646, 270, "bt_achievement", A::Toggle, 270},
      {506, 3239, 315, "bt_tip", A::Toggle, 315},        {507, 3879, 184, "bt_shop", A::Shop, 318},
      {365, 3880, 303, "bt_keyboard", A::Toggle, 303},   {535, 3473, 328, "bt_attendance", A::Attendance, 328},
      {539, 3881, 324, "bt_adventurerAgency", A::Toggle, 324}, {562, 3827, 346, "bt_repute", A::Toggle, 346},
  };
  return kRows;
}

// --- one icon ---

UIMenuIcon::UIMenuIcon(UIMenuIconWnd& bar, const MenuIconRow& row, bool doram) : bar_(bar), row_(row) {
  Resize(71, 63);
  SetId(row.controlId);
  for (int k = 0; k < 8; ++k) art_[k] = kMenu + row.stem + kSuffixes[k] + ".bmp";
  // Swaps just the classic pictures of the status icon. This stem already contains "_old", so the
  // plain suffixes are used: index 4 becomes bt_status_old_doram_normal.bmp.
  if (doram && row.controlId == 187)
    for (int k = 4; k < 8; ++k) art_[k] = kMenu + "bt_status_old_doram" + kSuffixes[k - 4] + ".bmp";
}

std::string UIMenuIcon::Name() const { return MsgText(row_.nameMessage); }

void UIMenuIcon::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const bool edition = bar_.EditionLook();
  // The mask keeps the state within 0 to 3, so the index stays inside the eight pictures: pressed
  // (2) gives 2 in the edition look and 2 + 4 = 6 in the classic one.
  const int look = (state_ & 3) + (edition ? 0 : 4);
  const CBitmapRes* picture = ui_art::Bitmap(*this, art_[look]);
  if (!picture) return;
  if (edition) {
    DrawBitmap((width_ - picture->GetWidth()) / 2, 0, picture, true);
    if (isNew)
      if (const CBitmapRes* badge = ui_art::Bitmap(*this, kMenu + "img_new.bmp"))
        DrawBitmap(width_ - badge->GetWidth() - 5, 0, badge, true);
    const std::string name = Name();
    if (!name.empty()) DrawTextOutlinedCentered(1, 35, name, width_ - 1, -1, kWhite, kOutline, 0, 11, false);
  } else {
    DrawBitmap(0, isNew ? 8 : 7, picture, true);
    // The badge moves down one pixel while the icon is pressed, so it follows the press.
    if (isNew) DrawBitmap(0, state_ == 2 ? 3 : 2, ui_art::Bitmap(*this, kMenu + "img_old_new.bmp"), true);
  }
}

void UIMenuIcon::OnLBtnDown(int x, int y) {
  (void)x, (void)y;
  // Captures the mouse so that the release comes back to this icon, which OnLBtnUp relies on to
  // recognise its own click.
  if (UIWindowMgr* manager = Manager()) manager->SetCapture(this);
  state_ = 2;
  Invalidate();
}

void UIMenuIcon::OnLBtnUp(int x, int y) {
  (void)x, (void)y;
  UIWindowMgr* manager = Manager();
  // A release counts as a click only if the press began on this icon; otherwise the capture
  // belongs to something else and must not be released here.
  if (!manager || manager->GetCapture() != this) return;
  SendMsg(this, WindowMsg::Command);
  manager->ReleaseCapture();
  state_ = 0;
  Invalidate();
}

void UIMenuIcon::OnMouseLeave() {
  // Clears the pressed look but keeps the capture, so a release that still arrives here counts as
  // a click.
  state_ = 0;
  Invalidate();
}

void UIMenuIcon::OnMouseHover(int x, int y) {
  (void)x, (void)y;
  const bool edition = bar_.EditionLook();
  std::string text;
  // The option icon has a fixed key, so it isn't looked up. For the others the edition tip is the
  // key alone, as the name is already painted under the icon; the classic tip is the name, with
  // the key in brackets if there is one.
  if (row_.controlId == 188) {
    text = edition ? "Esc" : "옵션(Esc)";
  } else {
    const std::string key = bar_.Data().WindowKeyText(row_.windowId);
    text = edition ? key : (key.empty() ? Name() : Name() + " (" + key + ")");
  }
  ui_art::ShowTip(*this, text, 0, -20);
}

// The single gate for clicks: a command from the mouse or from the bar is checked against the
// replay's blocked controls here, so calling OnClick directly would bypass that. The base class
// gets the message even when the click is blocked.
intptr_t UIMenuIcon::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::Command) {
    const ui::WindowContext* context = Context();
    if (!context || !context->replay.IsControlBlocked(GetId())) OnClick();
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMenuIcon::OnClick() {
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  if (!context || !manager) return;
  switch (row_.action) {
    case MenuAction::Toggle:
    case MenuAction::Party: bar_.ToggleWindow(row_.toggled); return;
    // A player with a guild id above 0 gets window 59, others get 212.
    case MenuAction::Guild: bar_.ToggleWindow(bar_.Data().GuildId() > 0 ? 59 : 212); return;
    case MenuAction::Navigation:
      // An open navigation window is sent command 196 instead of being closed, unlike the plain
      // toggles.
      if (UIWindow* navigation = manager->GetWindow(203))
        navigation->SendMsg(this, WindowMsg::Command, 196);
      else
        manager->MakeWindow(203);
      return;
    case MenuAction::Bank: {
      // No window is made here; the click just sends a request for this account.
      const requests::Packet packet = requests::RequestOpenBank(context->state.Character().accountId);
      context->commands.Send(packet.data(), packet.size());
      return;
    }
    case MenuAction::Replay:
      // During playback or recording the click brings up a message box and leaves the replay
      // window as it is.
      if (context->replay.IsPlayingBack() || context->replay.IsRecording())
        manager->ShowMessageBox("REC End please", 0, false, false, 0, "메시지", 280, 120, 0);
      else
        bar_.ToggleWindow(row_.toggled);
      return;
    case MenuAction::Mail:
      // Each pair is a window that rules out mail and the message to print for it. The first one
      // found open prints its message and ends the click, so at most one refusal appears.
      for (auto [window, message] : {std::pair{295, 2992}, {343, 3715}, {347, 3843}})
        if (manager->GetWindow(window)) {
          context->chat.PrintChatLine(MsgText(message), kRefusal);
          return;
        }
      bar_.ToggleWindow(row_.toggled);
      return;
    case MenuAction::Shop:
      // Closing is done here, but opening is left to the game mode.
      if (manager->GetWindow(318))
        manager->DeleteWindow(318);
      else
        context->mode.SendModeMsg(GameModeMsg::OpenCashShop);
      return;
    case MenuAction::Attendance:
      if (manager->GetWindow(328)) {
        manager->DeleteWindow(328);
      } else {
        // Opening goes through the server, so the click sends a request; closing is local.
        const requests::Packet packet = requests::RequestOpenUiWindow(kAttendanceWindowKind);
        context->commands.Send(packet.data(), packet.size());
      }
      return;
  }
}

// --- the bar ---

namespace {

// The menu button sits in the bar's bottom right corner, over the last
// icon's cell: where its picture is clear (the key colour) a click goes
// through to the icon under it.
class UIMenuBarButton : public UIBitmapButton {
 public:
  UIWindow* HitTest(int px, int py) override {
    UIWindow* hit = UIBitmapButton::HitTest(px, py);
    // Another result from the base test is passed on untouched; the picture matters only when this
    // button itself was hit.
    if (hit != this) return hit;
    const CBitmapRes* picture = ui_art::OwnerBitmap(*this, BitmapName(0));
    // The point is made relative to the button before the pixel is read, and the mask drops the
    // top byte so that it can't spoil the comparison with the key colour. Without a picture the
    // whole rectangle stays clickable.
    if (picture && (picture->GetPixel(px - GetX(), py - GetY()) & 0xFFFFFFu) == 0xFF00FFu) return nullptr;
    return hit;
  }
};

}  // namespace

// Reads the same option as the basic information window, so both windows agree on the look and on
// who decides the bar's position.
bool UIMenuIconWnd::EditionLook() const {
  const ui::WindowContext* context = Context();
  return context && context->state.Options().saved.newUiDakk != 0;
}

void UIMenuIconWnd::OnCreate(int width, int height) {
  (void)width, (void)height;
  const ui::WindowContext* context = Context();
  // Read once, when the icons are made, as their picture names are set in the constructor.
  const bool doram = context && IsDoramJob(context->state.Character().job);
  for (const MenuIconRow& row : MenuIconRows()) {
    auto* icon = NewChild<UIMenuIcon>(*this, row, doram);
    icon->Create(71, 63);
    icons_.push_back(icon);
  }
  for (UIMenuIcon* icon : icons_) AddChild(icon);
  // Added after the icons because it lies over the last cell; its own hit test lets clicks through
  // to the icon there.
  menuButton_ = NewChild<UIMenuBarButton>();
  menuButton_->Create(70, 62);
  menuButton_->SetId(kMenuButton);
  AddChild(menuButton_);
  badge_ = NewChild<UIStaticBitmap>();
  badge_->SetBitmap(kMenu + "img_new.bmp");
  // Kept at 1 x 1 or more, so a picture without a size doesn't create an empty control.
  badge_->Create(std::max(badge_->GetWidth(), 1), std::max(badge_->GetHeight(), 1));
  badge_->SetShow(false);
  AddChild(badge_);
  SendMsg(this, WindowMsg::Refresh);
}

// Returns null for an id without an icon, which callers must check, since ids arrive here from
// messages.
UIMenuIcon* UIMenuIconWnd::Icon(int controlId) const {
  for (UIMenuIcon* icon : icons_)
    if (icon->GetId() == controlId) return icon;
  return nullptr;
}

bool UIMenuIconWnd::BadgeShown() const { return badge_ && badge_->IsShown(); }

void UIMenuIconWnd::UpdateNewBadge() {
  bool any = false;
  for (const UIMenuIcon* icon : icons_) any = any || icon->isNew;
  // The bar's own badge stands in for the icons' badges while they are hidden; once the bar is
  // open each icon shows its own.
  if (badge_) badge_->SetShow(!data_.MenuBarOpen() && any);
}

void UIMenuIconWnd::ToggleWindow(int id) {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  // Relies on DeleteWindow returning false when there was no such window to close, and only then
  // makes one.
  if (!manager->DeleteWindow(id)) manager->MakeWindow(id);
}

// Sets the size, position and pictures for the look and open state, then spreads the icons over
// the grid. The cell numbers start with the classic values and the edition branch replaces them.
void UIMenuIconWnd::Layout() {
  const ui::WindowContext* context = Context();
  const bool open = data_.MenuBarOpen();
  const auto looks = [this](const char* stem) {
    if (!menuButton_) return;
    menuButton_->SetBitmapName(kMenu + stem + "_normal.bmp", 0);
    menuButton_->SetBitmapName(kMenu + stem + "_over.bmp", 1);
    menuButton_->SetBitmapName(kMenu + stem + "_press.bmp", 2);
  };
  int cellW = 42, cellH = 43, firstX = 10, firstY = 14, iconW = 35, iconH = 41;
  if (EditionLook()) {
    if (badge_) badge_->Move(60 - badge_->GetWidth(), 0);
    looks("bt_menu");
    if (menuButton_) menuButton_->Resize(70, 62);
    Resize(open ? kOpenWidth : 70, open ? kOpenHeight : 62);
    // Needs the size just set, to stay in the bottom right corner. When closed the bar is as large
    // as the button, so this gives (0, 0).
    if (menuButton_) menuButton_->Move(width_ - 70, height_ - 62);
    const int sw = context ? context->screen.Width() : 640, sh = context ? context->screen.Height() : 480;
    // Keeps the bar 11 pixels from the right and bottom edges: closed on a 1024 x 768 screen it
    // goes to 1024 - 70 - 11 = 943 and 768 - 62 - 11 = 695. Growing or shrinking changes the top
    // left corner, so this must follow Resize.
    Move(sw - width_ - 11, sh - height_ - 11);
    cellW = 71, cellH = 63, firstX = 1, firstY = 13, iconW = 71, iconH = 63;
  } else {
    if (badge_) badge_->Move(120, 0);
    if (menuButton_) menuButton_->Resize(220, 9);
    int height = 15;
    if (open) {
      // Moves the badge out of view while the classic bar is open.
      if (badge_) badge_->Move(-200, -200);
      height = 197;
      looks("bt_menu_old");
    } else {
      looks("bt_menu_old_close");
    }
    if (menuButton_) menuButton_->Move(0, 0);
    Resize(220, height);
    // Hangs the bar under the basic information window; if that isn't open, the bar stays where it
    // is.
    if (UIWindowMgr* manager = Manager())
      if (UIWindow* info = manager->GetWindow(WindowId::BasicInfo)) Move(info->GetX(), info->GetY() + info->GetHeight());
  }
  for (size_t i = 0; i < icons_.size(); ++i) {
    icons_[i]->Resize(iconW, iconH);
    icons_[i]->Move(firstX + int(i % 5) * cellW, firstY + int(i / 5) * cellH);
    icons_[i]->SetShow(open);
  }
}

void UIMenuIconWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  // A closed bar paints no background, leaving its button and badge on the key colour.
  if (!data_.MenuBarOpen()) return;
  if (EditionLook())
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kMenu + "bg_menu.tga"), true);
  else
    DrawBitmap(0, 9, ui_art::Bitmap(*this, kMenu + "bg_menu_old.tga"), true);
}

intptr_t UIMenuIconWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::Refresh) {
    UpdateNewBadge();
    Layout();
    Invalidate();
  } else if (message == WindowMsg::Command) {
    const int id = static_cast<int>(a1);
    UIWindowMgr* manager = Manager();
    if (id == kToggle || id == kMenuButton) {
      // The open state sits in the shared data, which the basic information window also writes to
      // its layout record; the Refresh is what makes the change visible.
      data_.SetMenuBarOpen(!data_.MenuBarOpen());
      SendMsg(this, WindowMsg::Refresh);
    } else if (id == kFold) {
      data_.SetMenuBarOpen(false);
      SendMsg(this, WindowMsg::Refresh);
    } else if (id == kBadge) {
      // a2 is the icon's control id and a3 above 0 marks it as new. An unknown id changes no icon,
      // and the bar's badge is worked out again either way.
      if (UIMenuIcon* icon = Icon(static_cast<int>(a2))) {
        icon->isNew = a3 > 0;
        icon->Invalidate();
      }
      UpdateNewBadge();
      Invalidate();
    } else if (id == kCart) {
      // Does nothing while window 227 is open. An open window 40 can be closed at any count, but
      // opening it takes at least one item in the cart.
      if (manager && !manager->GetWindow(227)) {
        if (manager->GetWindow(40))
          manager->DeleteWindow(40);
        else if (const ui::WindowContext* context = Context(); context && context->state.Items().cartCount > 0)
          manager->MakeWindow(40);
      }
    } else if (id == kChatRoom) {
      if (manager) {
        // Closes window 27 if it is open and does nothing if 28 is. Otherwise 27 opens, unless 41
        // or 45 is open, in which case a message box says so.
        if (manager->GetWindow(27)) {
          manager->DeleteWindow(27);
        } else if (!manager->GetWindow(28)) {
          if (!manager->GetWindow(41) && !manager->GetWindow(45))
            manager->MakeWindow(27);
          else
            manager->ShowMessageBox(MsgText(587), 0, false, false, 0, "메시지", 280, 120, 0);
        }
      }
    } else if (UIMenuIcon* icon = Icon(id)) {
      // Any other id is taken as an icon's control id. Going through the icon's SendMsg keeps the
      // replay check in force for commands that didn't come from the mouse.
      icon->SendMsg(this, WindowMsg::Command);
    }
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}
