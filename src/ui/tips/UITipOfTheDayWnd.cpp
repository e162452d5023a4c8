/*
 * Builds a small framed window that shows one tip in a text viewer and moves through the list with
 * two buttons. OnCreate makes the child controls and then calls Show, which keeps the index and
 * sends a ShowTip message back to the window, where HandleMsg fills the viewer. Button and check
 * box commands arrive in HandleMsg too, and the check box value goes both to the facts object and
 * to the settings store.
 */
#include "ui/tips/UITipOfTheDayWnd.h"

#include "platform/SettingsStore.h"
#include "resource/BitmapRes.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

bool StoreShowTipsAtStartup(const UIWindow& window, bool show) {
  const ui::WindowContext* c = window.Context();
  platform::SettingsStore* store = c ? c->state.Settings() : nullptr;
  // Without a context or a settings store nothing is written and the caller gets false.
  if (!store) return false;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey())) return false;
  const uint32_t value = show ? 1 : 0;
  return key.SetValue("SHOWTIPSATSTARTUP", REG_DWORD, &value, 4);
}

void UITipOfTheDayWnd::OnCreate(int width, int height) {
  auto button = [&](int id, const char* stem, int x, const char* tip) {
    UIBitmapButton* b = AddStemButton(*this, id, stem);
    b->Move(x, height - 24);
    b->SetToolTip(tip);
  };
  button(kBack, "btn_back", 144, "");
  button(kNext, "btn_next", 189, "");
  button(kClose, "btn_close", 234, "/tip");
  firstDefaultId = kBack;
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 20, height - 55);
  viewer_->Move(10, 22);
  viewer_->background = 0xFF000000u | ui_art::ColorChip(*this, 2, 2);
  AddChild(viewer_);
  showAtStart_ = facts_ && facts_->ShowAtStartup() ? 1 : 0;
  check_ = NewChild<UICheckBox>();
  check_->Create(GetTextWidth(MsgText(176), 0, 0, 12, false, false) + 12, 12);
  check_->Move(10, height - 20);
  check_->SetBitmapsAndText(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"), MsgText(176));
  check_->SetCheckQuiet(showAtStart_);
  AddChild(check_);
  const int count = facts_ ? static_cast<int>(facts_->TipsOfTheDay().size()) : 0;
  // The viewer must exist by now, because ShowTip is dropped while viewer_ is null. With no tips
  // the guard avoids a modulo by zero and leaves the viewer empty.
  if (count > 0) Show(facts_->Rand() % count);
}

// Callers first check that the list is not empty, which also proves that facts_ is set; index must
// lie in 0 to count - 1.
void UITipOfTheDayWnd::Show(int index) {
  index_ = index;
  const std::vector<std::string>& tip = facts_->TipsOfTheDay()[size_t(index)];
  SendMsg(this, WindowMsg::ShowTip, reinterpret_cast<intptr_t>(&tip));
}

void UITipOfTheDayWnd::OnDraw() {
  const int w = GetWidth(), h = GetHeight();
  DrawTitleBar(true, MsgText(174));
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  const CBitmapRes* left = ui_art::Bitmap(*this, ui_art::Basic("itemwin_left.bmp"));
  const CBitmapRes* right = ui_art::Bitmap(*this, ui_art::Basic("itemwin_right.bmp"));
  // The tile count rounds up so that the 8-pixel side strips cover the whole body: a height of 100
  // leaves 62 pixels, and 69 / 8 gives 8 tiles, or 64 pixels.
  for (int i = 0; i < (h - 38 + 7) / 8; ++i) {
    if (left) DrawBitmap(0, 17 + 8 * i, left, false);
    if (right) DrawBitmap(w - right->GetWidth(), 17 + 8 * i, right, false);
  }
  FillRect(20, 17, w - 27, h - 38, panel);
  // Each whole 32-pixel row of the body: an item-slot background at x 40 and the panel again from x 72.
  for (int row = 0; row < (h - 38) / 32; ++row) {
    DrawItemSlotBack(40, 17 + 32 * row);
    FillRect(72, 17 + 32 * row, w - 79, 32, panel);
  }
  DrawButtonBar(2, w);
}

intptr_t UITipOfTheDayWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::ShowTip) {
    const auto* tip = reinterpret_cast<const std::vector<std::string>*>(a1);
    if (!viewer_ || !tip) return 0;
    viewer_->ClearItems();
    viewer_->AddText(MsgText(175), kWrap, false, false);
    for (const std::string& line : *tip) viewer_->AddText(line, kWrap, false, false);
    viewer_->Invalidate();
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const int count = facts_ ? static_cast<int>(facts_->TipsOfTheDay().size()) : 0;
  switch (a1) {
    case kClose:
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      break;
    case kCheck:
      showAtStart_ = a2 != 0 ? 1 : 0;
      if (facts_) facts_->SetShowAtStartup(showAtStart_ != 0);
      StoreShowTipsAtStartup(*this, showAtStart_ != 0);
      break;
    case kNext:
      // Wraps at the end: with 5 tips, index 4 goes to 0, and kBack takes 0 to 4.
      if (count > 0) Show(index_ + 1 >= count ? 0 : index_ + 1);
      break;
    case kBack:
      if (count > 0) Show(index_ - 1 < 0 ? count - 1 : index_ - 1);
      break;
    default: break;
  }
  return 0;
}

// Every window made here shares the one facts pointer, which the window does not own, so it must
// outlive them.
void RegisterTipOfTheDayWindow(WindowRegistry& registry, ui::TipFacts* facts) {
  registry.RegisterClass("UITipOfTheDayWnd", [facts](int) { return new UITipOfTheDayWnd(facts); });
}
