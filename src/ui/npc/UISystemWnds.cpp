/*
 * Runs a pop-up menu, the quit and restart boxes, a panel of command buttons and a balloon of
 * label and value lines. The menu is filled by messages, sized by FitMenu and told its owner by
 * SetTarget; a click sends the number of the chosen item to that owner and closes the menu. The
 * two boxes turn button commands into game-mode messages and close. The panel builds its buttons
 * from one table, places them in the order of another, and turns a command into a window toggle, a
 * message, a packet or a chat line, after a check on replay playback.
 */
#include "ui/npc/UISystemWnds.h"

#include <algorithm>

#include "requests/bank/BankRequests.h"
#include "resource/BitmapRes.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/NpcWindowPorts.h"

namespace {

constexpr int kCancel = 180;
constexpr uint32_t kRed = 0x0000FF;
constexpr const char* kCaption = "메시지";

using ui_art::Ui;

UIBitmapButton* LookButton(UIFrameWnd& frame, int id, int x, int y, const std::string& normal,
                          const std::string& over, const std::string& pressed) {
  UIBitmapButton* button = AddLookButton(frame, id, {normal, over, pressed});
  button->Move(x, y);
  return button;
}

// An "esc" button of the quit and restart windows: its three looks a, b, c.
void EscButton(UIFrameWnd& frame, int id, int x, int y, const char* stem) {
  const std::string base = Ui(stem);
  LookButton(frame, id, x, y, base + "a.bmp", base + "b.bmp", base + "c.bmp");
}

// Falls back to the drawn system box when the bitmap can't be had, so the box still gets a
// background.
void DrawMessageBoxBack(UIFrameWnd& frame) {
  if (const CBitmapRes* back = ui_art::Bitmap(frame, Ui("win_msgbox.bmp"))) frame.DrawBitmap(0, 0, back, false);
  else frame.DrawSysBox(0, 0, 0, 0);
}

}  // namespace

// --- the pop-up menu ---

int UIMenuWnd::HalfRows() const {
  int halves = 0;
  for (const Entry& e : entries_) halves += e.separator ? 1 : 2;
  return halves;
}

// Counts the half rows above an entry: an item takes two, a separator one. For item, separator,
// item the tops are 0, 2 and 3; OnDraw multiplies them by half the row height.
int UIMenuWnd::TopHalfRow(int entry) const {
  int half = 0;
  for (int i = 0; i < entry; ++i) half += entries_[size_t(i)].separator ? 1 : 2;
  return half;
}

int UIMenuWnd::EntryAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_ || entries_.empty()) return -1;
  // The clamp gives pixels left over at the bottom to the last entry. They arise when the row
  // height is odd: with 15 and four items the menu is 60 high, a half row is 7, and y = 59 gives
  // 8, cut to 7.
  const int half = std::min(y / (kRowHeight / 2), HalfRows() - 1);
  int top = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    top += entries_[i].separator ? 1 : 2;
    if (half < top) return int(i);
  }
  return -1;
}

// Separators are skipped in the count, so the owner's numbers depend on the items alone: in item,
// separator, item the last entry has index 2 but number 1. A separator or an index out of range
// gives -1.
int UIMenuWnd::ItemNumberOf(int entry) const {
  if (entry < 0 || size_t(entry) >= entries_.size() || entries_[size_t(entry)].separator) return -1;
  int number = 0;
  for (int i = 0; i < entry; ++i) number += entries_[size_t(i)].separator ? 0 : 1;
  return number;
}

void UIMenuWnd::Move(int x, int y) {
  if (UIWindowMgr* m = Manager()) {
    // A menu that would cross the right edge flips to the left of the point: on a screen 800 wide,
    // a menu of 100 asked to x = 750 goes to 648. This reads the current size, so FitMenu has to
    // come before Move.
    if (m->ScreenWidth() - width_ < x) x -= width_ + 2;
    if (m->ScreenHeight() - height_ < y) y -= height_ + 2;
  }
  UIWindow::Move(x, y);
}

void UIMenuWnd::OnMouseMove(int x, int y) {
  const int entry = EntryAt(x, y);
  // Redraws only when the pointer crosses into another entry, not on each pixel of movement.
  if (entry == hover_) return;
  hover_ = entry;
  Invalidate();
}

void UIMenuWnd::OnLBtnUp(int x, int y) {
  hover_ = EntryAt(x, y);
  const int number = ItemNumberOf(hover_);
  // A release on a separator or outside the entries leaves the menu open and sends nothing.
  if (number < 0) return;
  UIWindowMgr* m = Manager();
  UIWindow* owner = nullptr;
  // Window id 301 is looked up by key as well, since the id alone doesn't tell which mini party
  // window is meant; other owners are found by id.
  if (m) owner = owner_ == 301 ? m->FindMiniPartyWndById(uint32_t(ownerKey_)) : m->GetWindow(owner_);
  // A window found under the owner id comes first; the game mode gets the number only when there
  // is none and the owner is kModeOwner. If the owner window has closed meanwhile, the choice is
  // dropped and the menu still goes away.
  if (owner)
    owner->SendMsg(this, WindowMsg::MenuCommand, number);
  else if (owner_ == kModeOwner)
    Context()->mode.SendModeMsg(GameModeMsg::RunActorMenu, number);
  // Deletion comes last, after the owner has had the message with this menu as its sender.
  if (m) m->DeleteWindow(kWindowId);
}

void UIMenuWnd::OnDraw() {
  ClearDC(ui_art::ColorChip(*this, 6, 6));
  FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 2, 2));
  const std::string base = Ui("basic_interface\\sysboxs_");
  if (const CBitmapRes* b = ui_art::Bitmap(*this, base + "lu.bmp")) DrawBitmap(0, 0, b, true);
  if (const CBitmapRes* b = ui_art::Bitmap(*this, base + "ld.bmp")) DrawBitmap(0, height_ - b->GetHeight(), b, true);
  if (const CBitmapRes* b = ui_art::Bitmap(*this, base + "ru.bmp")) DrawBitmap(width_ - b->GetWidth(), 0, b, true);
  if (const CBitmapRes* b = ui_art::Bitmap(*this, base + "rd.bmp"))
    DrawBitmap(width_ - b->GetWidth(), height_ - b->GetHeight(), b, true);
  const int half = kRowHeight / 2;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int top = TopHalfRow(int(i));
    if (entries_[i].separator) {
      FillRect(0, top * half + 2, width_, 1, ui_art::ColorChip(*this, 14, 6));
      continue;
    }
    // The highlight is filled before the text, which would otherwise be covered.
    if (int(i) == hover_) FillRect(3, half * top + 1, width_ - 6, kRowHeight - 2, ui_art::ColorChip(*this, 6, 2));
    DrawText(3, top * half + 1, entries_[i].text, -1, 0, 12, 0, false, false);
  }
}

intptr_t UIMenuWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::FitMenu: {
      int widest = 0;
      for (const Entry& e : entries_)
        if (!e.separator) widest = std::max(widest, Context()->text.TextWidth(e.text, 12));
      // The 6 extra pixels are the margin of 3 on both sides of the text, which is drawn at x = 3:
      // a widest text of 70 gives 76. Adding rows does not resize the menu, so FitMenu must follow
      // the last one.
      Resize(std::max(20, widest) + 6, kRowHeight * HalfRows() / 2);
      Invalidate();
      return 0;
    }
    case WindowMsg::AddRow:
      entries_.push_back({false, a1 ? reinterpret_cast<const char*>(a1) : ""});
      Invalidate();
      return 0;
    case WindowMsg::AddSeparator:
      entries_.push_back({true, "-"});
      Invalidate();
      return 0;
    case WindowMsg::Clear:
      entries_.clear();
      // The hover index refers to the old list and would highlight a wrong row once new ones are
      // added.
      hover_ = -1;
      return 0;
    case WindowMsg::SetTarget:
      owner_ = int32_t(a1);
      // The key matters only for owner id 301; see OnLBtnUp.
      ownerKey_ = int32_t(a2);
      return 0;
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- quit and restart ---

void UIQuitWnd::OnCreate(int, int) {
  EscButton(*this, 215, 29, 30, "esc_01");
  EscButton(*this, 216, 29, 61, "esc_03");
  EscButton(*this, kCancel, 29, 96, "esc_02");
  firstDefaultId = 216;
}

void UIQuitWnd::OnDraw() { DrawMessageBoxBack(*this); }

intptr_t UIQuitWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* m = Manager();
  switch (a1) {
    case 215:
      Context()->mode.SendModeMsg(GameModeMsg::Restart, 1);
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    case 216:
      Context()->mode.SendModeMsg(GameModeMsg::EndNpcDialogs, 0);
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    case kCancel:
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    default: return 0;
  }
}

void UIRestartWnd::OnCreate(int, int) {
  EscButton(*this, 215, 29, 22, "esc_04");
  EscButton(*this, 247, 29, 45, "esc_01");
  EscButton(*this, 246, 29, 68, "esc_03");
  EscButton(*this, kCancel, 29, 96, "esc_02");
  firstDefaultId = 247;
}

void UIRestartWnd::OnDraw() { DrawMessageBoxBack(*this); }

intptr_t UIRestartWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  UIWindowMgr* m = Manager();
  switch (a1) {
    case 215:
      // Button 215 sends Restart with 0 here but with 1 in the quit box; here it is 247 that sends
      // 1. The ids can't be carried over from one box to the other.
      Context()->mode.SendModeMsg(GameModeMsg::Restart, 0);
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    case 247:
      Context()->mode.SendModeMsg(GameModeMsg::Restart, 1);
      if (m) {
        m->DeleteWindow(kWindowId);
        m->DeleteWindow(WindowId::Roulette);
      }
      return 0;
    case 246:
      // The window goes before the quit request is made.
      if (m) m->DeleteWindow(kWindowId);
      Context()->mode.SendModeMsg(GameModeMsg::EndNpcDialogs, 0);
      return 0;
    case kCancel:
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    default: return 0;
  }
}

// --- the button panel ---

namespace {

// One panel button: the stem plus each of the looks (normal, over, pressed) gives a bitmap name,
// and the command serves as the button's id too.
struct PanelButton {
  const char* stem;  // under the UI art folder
  const char* looks[3];
  int command;
};

// The order here is the creation and drawing order, not the position. A new button also needs its
// command in kLayoutOrder, or it stays at 0, 0, where it was created; it also needs a case in
// Command.
constexpr PanelButton kPanelButtons[] = {
    {"basic_interface\\info", {"1.bmp", "2.bmp", "3.bmp"}, 190},
    {"basic_interface\\skill", {"1.bmp", "2.bmp", "3.bmp"}, 191},
    {"basic_interface\\item", {"1.bmp", "2.bmp", "3.bmp"}, 189},
    {"basic_interface\\map", {"1.bmp", "2.bmp", "3.bmp"}, 214},
    {"basic_interface\\party", {"1.bmp", "2.bmp", "3.bmp"}, 194},
    {"basic_interface\\guild", {"1.bmp", "2.bmp", "3.bmp"}, 368},
    {"basic_interface\\quest", {"1.bmp", "2.bmp", "3.bmp"}, 356},
    {"basic_interface\\option", {"1.bmp", "2.bmp", "3.bmp"}, 188},
    {"basic_interface\\booking", {"1.bmp", "2.bmp", "3.bmp"}, 374},
    {"replay_interface\\rec", {"1.bmp", "2.bmp", "3.bmp"}, 394},
    {"basic_interface\\btn_battle_field", {"1.bmp", "2.bmp", "3.bmp"}, 371},
    {"navigation_interface\\btn_Navigation", {"_a.bmp", "_b.bmp", "_c.bmp"}, 425},
    {"basic_interface\\btn_bank", {"_a.bmp", "_b.bmp", "_c.bmp"}, 456},
    {"basic_interface\\btn_status", {"_a.bmp", "_b.bmp", "_c.bmp"}, 187},
    {"basic_interface\\qydexsystem\\renewal\\mail", {"_1.bmp", "_2.bmp", "_3.bmp"}, 471},
    {"Qy_menu_icon\\achievement", {"_1.bmp", "_2.bmp", "_3.bmp"}, 468},
};

// The order the buttons are laid out in, by command.
constexpr int kLayoutOrder[] = {187, 190, 191, 189, 374, 194, 368, 371, 356, 214, 425, 188, 456, 394, 471, 468};

}  // namespace

void UIButtonsOfBasicWnd::OnCreate(int, int) {
  for (const PanelButton& b : kPanelButtons) {
    const std::string base = Ui(b.stem);
    UIBitmapButton* button = LookButton(*this, b.command, 0, 0, base + b.looks[0], base + b.looks[1], base + b.looks[2]);
    button->SetTargetAlpha(128);
    buttons_.push_back(button);
  }
  LayoutButtons();
  SetTargetAlpha(128);
}

UIBitmapButton* UIButtonsOfBasicWnd::ButtonOf(int command) const {
  for (UIBitmapButton* b : buttons_)
    if (b->GetId() == command) return b;
  return nullptr;
}

// Places the buttons in rows from the left. The battle-field option is read only here, so a change
// of it shows after a Refresh message.
void UIButtonsOfBasicWnd::LayoutButtons() {
  const bool battleField = services_.ShowBattleFieldIcon();
  int x = 0, y = 0, height = height_;
  for (int command : kLayoutOrder) {
    UIBitmapButton* b = ButtonOf(command);
    if (!b) continue;
    if (command == kBattleFieldCommand && !battleField) {
      // The hidden button leaves x and y as they are, so the next one closes the gap.
      b->Move(-100, -100);
      b->SetShow(false);
      continue;
    }
    b->SetShow(true);
    b->Move(x, y);
    int bottom = y + b->GetHeight();
    // Wraps when another button of the same width would not fit. With a width of 100 and buttons
    // of 30, x = 60 gives 120, so the third button ends the row.
    if (x + 2 * b->GetWidth() > width_) {
      x = 0;
      y += b->GetHeight();
      bottom = y + b->GetHeight();
    } else {
      x += b->GetWidth();
    }
    height = std::max(height, bottom);
  }
  // The panel grows to hold its rows; it never shrinks.
  if (height > height_) Resize(width_, height);
}

// The panel's own surface holds only the key colour; DrawComposite puts the buttons on the screen.
void UIButtonsOfBasicWnd::OnDraw() { ClearDC(ui_art::kKeyColour); }

bool UIButtonsOfBasicWnd::DrawComposite() {
  const ui::WindowContext* context = Context();
  if (!context) return true;
  // In the order of the art table; the battle-field button is hidden while
  // its option is off.
  for (UIBitmapButton* b : buttons_) {
    CDCBitmap* surface = b->GetSurface();
    if (!b->IsShown() || !surface) continue;
    // Button positions are relative to the panel, so the panel's are added: a panel at 200 and a
    // button at 30 draw at 230.
    context->screen.DrawSurface(*surface, x_ + b->GetX(), y_ + b->GetY(), b->GetWidth(), b->GetHeight(), panelColour);
  }
  return true;
}

void UIButtonsOfBasicWnd::Toggle(int id) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (m->GetWindow(id))
    m->DeleteWindow(id);
  else
    m->MakeWindow(id);
}

// While a replay plays back, the replay's window option (its first option
// byte, which also shows this panel) lets the map and the quests open, and
// with it the status, item, equipment, skill and party buttons each need the
// option byte of their own window.
bool UIButtonsOfBasicWnd::TakenDuringPlayback(int command) {
  ui::ReplayStatus& replay = Context()->replay;
  // The first option gates all the others: when it is 0, even the map is refused. With it set and
  // option 2 at 0, the map opens but the item window does not.
  if (replay.Option(0) == 0) return false;
  switch (command) {
    case 214: case 356: return true;
    case 190: return replay.Option(1) != 0;
    case 189: return replay.Option(2) != 0;
    case 191: return replay.Option(3) != 0;
    case 194: return replay.Option(5) != 0;
    case 187: return replay.Option(8) != 0;
    default: return false;
  }
}

void UIButtonsOfBasicWnd::Command(int command) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // The check stands before the switch, so during playback a refused command neither opens nor
  // closes a window, nor sends a packet.
  if (Context()->replay.IsPlayingBack() && !TakenDuringPlayback(command)) return;
  switch (command) {
    case 187: return Toggle(WindowId::Status);
    case 188: return Toggle(WindowId::EscOption);
    case 189: return Toggle(WindowId::Item);
    case 190: return Toggle(WindowId::Equipment);
    case 191: return Toggle(WindowId::NewSkillList);
    case 194: return Toggle(WindowId::MessengerTab);
    case 214: return Toggle(WindowId::WorldMap);
    case 356: return Toggle(WindowId::RenewQuest);
    case 368: return Toggle(services_.InGuild() ? WindowId::Guild : WindowId::GuildHelper);
    case kBattleFieldCommand:
      // A true result means the request has dealt with the click, and the queue window is left as
      // it is.
      if (services_.RequestQueueStateWhileQueued()) return;
      return Toggle(WindowId::EntryQueue);
    case 374: return Toggle(WindowId::SeekPartyList);
    case 394:
      // A new recording starts only from a replay object at rest.
      if (!Context()->replay.IsIdle())
        m->ShowMessageBox("REC End please", 0, true, false, 0, kCaption, 280, 120, 0);
      else
        Toggle(WindowId::ReplayRecordControl);
      return;
    // 191 is a window id here, not the button command 191 handled above.
    case 407: return Toggle(191);
    case 425:
      // Not a toggle: an open navigation window is kept and gets command 196 instead of being
      // deleted.
      if (UIWindow* navigation = m->GetWindow(WindowId::Navigation))
        navigation->SendMsg(this, WindowMsg::Command, 196);
      else
        m->MakeWindow(WindowId::Navigation);
      return;
    case 456: {
      // No window is opened here; the click only sends the request for the account.
      const requests::Packet packet = requests::RequestOpenBank(services_.AccountId());
      Context()->commands.Send(packet.data(), packet.size());
      return;
    }
    case 468: return Toggle(WindowId::Achievement);
    case 471: {
      // Pairs of a window id and the number of the chat text that explains the refusal. The first
      // open window decides: with 295 and 343 both open only text 2992 is printed. The inbox is
      // then neither opened nor closed.
      const std::pair<int, int> busy[] = {{295, 2992}, {343, 3715}, {347, 3843}};
      for (auto [window, text] : busy)
        if (m->GetWindow(window)) return Context()->chat.PrintChatLine(MsgText(text), kRed);
      return Toggle(WindowId::QydexInbox);
    }
    default: return;
  }
}

// Messages other than these two are dropped with 0 and do not reach the base class.
intptr_t UIButtonsOfBasicWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Refresh) LayoutButtons();
  if (message == WindowMsg::Command) Command(int(a1));
  return 0;
}

// --- the label and value balloon ---

void UICharInfoBalloonText::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  int y = 6;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Lines come in pairs: even indexes are labels at x = 6, odd ones their values at x = 50. An
    // empty line must still be stored for a missing value, or the later pairs swap columns.
    const int x = i % 2 == 0 ? 6 : 50;
    // The shadow goes first, one pixel right and down, so that the text lies over it.
    DrawText(x + 1, y + 1, lines_[i], -1, 0, fontSize, shadowColour, false, false);
    DrawText(x, y, lines_[i], -1, 0, fontSize, textColour, false, false);
    if (i % 2 == 1) {
      int w = 0, h = 0;
      Context()->text.MeasureText(lines_[i], ui::FontSpec{0, fontSize, false, false}, &w, &h);
      // Only a value moves to the next row, by its own measured height plus 4: a height of 12 puts
      // the second pair at y = 22.
      y += h + 4;
    }
  }
}

// The services pointer is copied into the factory and dereferenced when a panel is made, so it
// must be non-null and still valid at that time. The other three windows don't use it.
void RegisterSystemWindows(WindowRegistry& registry, ui::NpcTalkServices* services) {
  registry.RegisterClass("UIMenuWnd", [](int) -> UIWindow* { return new UIMenuWnd(); });
  registry.RegisterClass("UIQuitWnd", [](int) -> UIWindow* { return new UIQuitWnd(); });
  registry.RegisterClass("UIRestartWnd", [](int) -> UIWindow* { return new UIRestartWnd(); });
  registry.RegisterClass("UIButtonsOfBasicWnd",
                         [services](int) -> UIWindow* { return new UIButtonsOfBasicWnd(*services); });
}
