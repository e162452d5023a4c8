#include "ui/guild/UIGuildWnd.h"

#include "shell/GameModeMsg.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace ui::guild {

namespace {
// The tab labels' messages (tabs 0 to 5).
constexpr int kFirstLabelMsg = 340;
}  // namespace

bool TabAllowed(int tab, int32_t tabMask) {
  const uint32_t mask = static_cast<uint32_t>(tabMask);
  switch (tab) {
    case 0: case 3: return true;
    case 1: return (mask & 0x01) != 0;
    case 2: return (mask & 0x02) != 0;
    case 4: return (mask & 0x10) != 0;
    case 5: return (mask & 0x80) != 0;
    default: return false;
  }
}

std::string CutNamelessMarker(std::string_view text) {
  const size_t at = text.find(kNamelessMarker);
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

}  // namespace ui::guild

using namespace ui::guild;

UIGuildWnd::UIGuildWnd(ui::GuildWindowData& data, std::unique_ptr<GuildTabPage> page)
    : data_(data), page_(std::move(page)) {}

UIGuildWnd::~UIGuildWnd() = default;

intptr_t UIGuildWnd::ModeMsg(int message, intptr_t a1, intptr_t a2) {
  const ui::WindowContext* context = Context();
  return context ? context->mode.SendModeMsg(message, a1, a2) : 0;
}

void UIGuildWnd::RequestPage(int page) {
  auto& requested = data_.Guild().pageRequested;
  if (page >= 0 && size_t(page) < requested.size()) requested[size_t(page)] = true;
  ModeMsg(static_cast<int>(GameModeMsg::GuildPage), page);
}

void UIGuildWnd::CreateTabLabels() {
  if (labels_[0]) return;
  if (data_.Guild().tabMask == -1) ModeMsg(static_cast<int>(GameModeMsg::RequestGuildMenuMask));
  for (int i = 0; i < kTabCount; ++i) {
    auto* label = NewChild<UIStaticText>();
    label->Create(62, 15);
    label->SetFitText(MsgText(kFirstLabelMsg + i));
    label->Move(3 + kTabWidth * i, 22);
    AddChild(label);
    labels_[size_t(i)] = label;
  }
  MakeCloseButton("Alt+G");
}

void UIGuildWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  CreateTabLabels();
  page_->OnCreate(*this);
}

void UIGuildWnd::OnProcess() { page_->OnProcess(*this); }

void UIGuildWnd::OnDraw() {
  const uint32_t strip = ui_art::ColorChip(*this, 10, 2), light = ui_art::ColorChip(*this, 2, 2),
                 dark = ui_art::ColorChip(*this, 14, 6);
  FillRect(0, kStripTop, width_, kStripBottom - kStripTop, strip);
  for (int i = 0; i < kTabCount; ++i)
    FillRect(1 + kTabWidth * i, kStripTop + 1, 64, 23, i == TabIndex() ? light : dark);
  DrawTitleBar(false, "");
  FillRect(0, kStripBottom, width_, height_ - kStripBottom, dark);
  FillRect(1, kStripBottom, width_ - 2, height_ - kStripBottom, light);
  DrawButtonBar(2);
  page_->OnDraw(*this);
}

void UIGuildWnd::OnLBtnDown(int x, int y) {
  if (y < kStripTop) {
    UIFrameWnd::OnLBtnDown(x, y);
  } else if (y <= kStripBottom) {
    const int tab = x / kTabWidth;
    if (x >= 0 && tab < kTabCount && tab != TabIndex()) SendMsg(this, WindowMsg::SwitchTab, tab);
  }
  page_->OnLBtnDown(*this, x, y);
}

void UIGuildWnd::OnRBtnDown(int x, int y) { page_->OnRBtnDown(*this, x, y); }
void UIGuildWnd::OnRBtnUp(int x, int y) { page_->OnRBtnUp(*this, x, y); }
void UIGuildWnd::OnWheel(int delta) { page_->OnWheel(*this, delta); }

void UIGuildWnd::Invalidate() {
  UIFrameWnd::Invalidate();
  if (page_) page_->OnInvalidate(*this);
}

void UIGuildWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
  layout_->Set("CURTAB", TabIndex());
}

void UIGuildWnd::CloseGuildWindow() {
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::Guild);
}

void UIGuildWnd::SwitchTab(int tab) {
  if (!TabAllowed(tab, data_.Guild().tabMask)) return;
  UIWindowMgr* m = Manager();
  if (!m) return;
  m->DeleteWindow(WindowId::Guild);  // this tab stores its place first
  m->MakeWindow(WindowIdOfTab(tab));
}

intptr_t UIGuildWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  if (const std::optional<intptr_t> answer = page_->OnMessage(*this, sender, message, a1, a2)) return *answer;
  switch (message) {
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        if (UIWindowMgr* m = Manager()) ValidateGuildLayout(*layout_, m->ScreenWidth(), m->ScreenHeight());
        Move(layout_->Get("X"), layout_->Get("Y"));
      }
      return 0;
    case WindowMsg::Refresh:
      InvalidateAll();
      return 0;
    case WindowMsg::SwitchTab:
      SwitchTab(static_cast<int>(a1));
      return 0;
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        CloseGuildWindow();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
