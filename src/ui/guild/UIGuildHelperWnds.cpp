/*
 * Runs a small group of guild windows that find one another by id through the window manager and
 * keep no pointers between them. The helper opens and closes the tips and the founding window, and
 * moves and fades the latter while it is dragged itself. UICreateGuildWnd takes a typed name,
 * checks it in Submit and hands it to the game mode, to found or to disband depending on the mode
 * set at construction. RegisterGuildHelperWindows ties the class names to the factories that
 * create these windows.
 */
#include "ui/guild/UIGuildHelperWnds.h"

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRed = 255;

// A button of the helper's art folder.
void HelperButton(UIWindow& window, int id, int x, int y, const std::string& stem) {
  const std::string base = ui_art::Ui("guild_helper\\" + stem);
  AddLookButton(window, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp"})->Move(x, y);
}

}  // namespace

// ---- the helper ----

void UIGuildHelperWnd::OnCreate(int width, int height) {
  HelperButton(*this, kHelp, 8, height - 24, "btn_help");
  HelperButton(*this, kCreate, 70, height - 24, "create_guild");
  HelperButton(*this, kOk, width - 52, height - 24, "btn_ok");
}

void UIGuildHelperWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2074));
  DrawBodyBack(17);
  DrawButtonBar(2);
  DrawText(15, 32, MsgText(2075), -1, 0, 12, 0, false, false);
}

// Only presses on the title strip, y 0 to 16, reach UIFrameWnd; the body starts at 17 and ignores
// them. The founding window, if open, turns half transparent here and stays so until OnLBtnUp sets
// its alpha back to 255.
void UIGuildHelperWnd::OnLBtnDown(int x, int y) {
  if (y > 16) return;
  UIFrameWnd::OnLBtnDown(x, y);
  if (UIWindowMgr* m = Manager())
    if (UIWindow* create = m->GetWindow(WindowId::CreateGuild)) create->SetTargetAlpha(kDragAlpha);
}

void UIGuildHelperWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  DockCreateWindow();
}

void UIGuildHelperWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  if (UIWindowMgr* m = Manager())
    if (UIWindow* create = m->GetWindow(WindowId::CreateGuild)) create->SetTargetAlpha(255);
}

// Places the founding window two pixels right of the helper with equal tops: a helper at x 100 and
// 280 wide puts it at 382. It is looked up anew on each call, so nothing happens while it is
// closed.
void UIGuildHelperWnd::DockCreateWindow() {
  if (UIWindowMgr* m = Manager())
    if (UIWindow* create = m->GetWindow(WindowId::CreateGuild)) create->Move(x_ + width_ + 2, y_);
}

// layout_ stays null until a Layout message has brought a record; until then there is nowhere to
// store the rectangle.
void UIGuildHelperWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UIGuildHelperWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  UIWindowMgr* m = Manager();
  if (message == WindowMsg::Layout) {
    layout_ = reinterpret_cast<LayoutRecord*>(a1);
    if (layout_) {
      // The record is validated before its X and Y are read to place the window.
      layout_->Validate();
      Move(layout_->Get("X"), layout_->Get("Y"));
    }
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (!m) return 0;
  switch (a1) {
    case kOk:
      // The helper itself goes last, and after the loop no member of this object is used any more.
      for (int id : {WindowId::GuildTip, WindowId::CreateGuild, WindowId::GuildHelper}) m->DeleteWindow(id);
      break;
    case kHelp:
      if (m->GetWindow(WindowId::GuildTip)) m->DeleteWindow(WindowId::GuildTip);
      else m->MakeWindow(WindowId::GuildTip);
      break;
    case kCreate:
      if (m->GetWindow(WindowId::CreateGuild)) {
        m->DeleteWindow(WindowId::CreateGuild);
      } else if (m->MakeWindow(WindowId::CreateGuild)) {
        // A new window is docked at once, since otherwise it would keep its creation position
        // until the next mouse move of the helper.
        DockCreateWindow();
      }
      break;
    default:
      break;
  }
  return 0;
}

// ---- founding and disbanding ----

void UICreateGuildWnd::OnCreate(int width, int height) {
  nameEdit_ = NewChild<UIEditCtrl>();
  nameEdit_->Create(124, 20);
  nameEdit_->Move(13, 42);
  nameEdit_->maxLength = kNameChars;
  nameEdit_->SetBackColor(230, 230, 230);
  AddChild(nameEdit_);
  AddStemButton(*this, kOk, "btn_ok")->Move(width - 92, height - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width - 46, height - 24);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(nameEdit_);
  firstDefaultId = kOk;
}

void UICreateGuildWnd::OnDraw() {
  DrawBodyBack(17);
  DrawButtonBar(2);
  DrawTitleBar(false, MsgText(mode_ == kDisband ? 2088 : 2076));
  DrawText(16, 23, MsgText(mode_ == kDisband ? 2089 : 2077), -1, 0, 12, 0, false, false);
}

// Reads the name, refuses it with a chat line or sends it on. The text is copied into a local
// string because the game mode receives only a pointer to its characters, which is good until this
// method returns. Selecting the whole edit text lets the next typing replace a refused name.
void UICreateGuildWnd::Submit() {
  UIWindowMgr* m = Manager();
  const std::string name = nameEdit_ ? std::string(nameEdit_->GetText()) : std::string();
  if (nameEdit_) nameEdit_->SelectAll();
  // Message number of the refusal, 0 for none: an empty name gives 2080, and "a<ITEML>b" gives
  // 2812 because either item tag anywhere in the name is refused. The search is case-sensitive.
  const int refusal = name.empty() ? 2080
                      : (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos)
                          ? 2812
                          : 0;
  if (refusal) {
    if (m) m->ChatLine(MsgText(refusal), kRed);
    return;
  }
  const ui::WindowContext* context = Context();
  if (mode_ == kDisband) {
    if (context) context->mode.SendModeMsg(GameModeMsg::BreakGuild, reinterpret_cast<intptr_t>(name.c_str()));
    if (m) m->DeleteWindow(WindowId::CreateGuild2);
  } else if (context) {
    context->mode.SendModeMsg(GameModeMsg::MakeGuild, reinterpret_cast<intptr_t>(name.c_str()));
  }
}

// Messages other than Command go straight to UIFrameWnd, past the base class UIGuildHelperWnd, so
// its Layout and button handling does not apply to this window.
intptr_t UICreateGuildWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kOk) Submit();
  else if (a1 == kCancel)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(OwnId());
  return 0;
}

// ---- the tips ----

void UIGuildTipWnd::OnCreate(int width, int height) {
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 15, height - 55);
  viewer_->Move(10, 22);
  viewer_->background = ui_art::ColorChip(*this, 2, 2) | 0xFF000000u;
  AddChild(viewer_);
  // The tips are flattened into one run of lines in their stored order; without data the viewer
  // stays empty.
  if (data_)
    for (const std::vector<std::string>& tip : data_->GuildTips())
      for (const std::string& line : tip) viewer_->AddText(line, 50, false, false);
  AddStemButton(*this, kClose, "btn_close")->Move(width - 50, height - 24);
}

void UIGuildTipWnd::OnDraw() {
  DrawTitleBar(false, MsgText(2078));
  DrawBodyBack(17);
  DrawButtonBar(2);
}

intptr_t UIGuildTipWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command && a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

// The tip factory captures the data pointer itself, so the object must outlive every tip window
// made from it. Only UICreateGuildWnd uses the integer its factory receives, as its mode.
void RegisterGuildHelperWindows(WindowRegistry& registry, ui::GuildExtraData* data) {
  registry.RegisterClass("UIGuildHelperWnd", [](int) -> UIWindow* { return new UIGuildHelperWnd(); });
  registry.RegisterClass("UICreateGuildWnd", [](int mode) -> UIWindow* { return new UICreateGuildWnd(mode); });
  registry.RegisterClass("UIGuildTipWnd", [data](int) -> UIWindow* { return new UIGuildTipWnd(data); });
}
