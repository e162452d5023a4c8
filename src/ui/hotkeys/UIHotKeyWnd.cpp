#include "ui/hotkeys/UIHotKeyWnd.h"

#include <algorithm>
#include <cstdio>

#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/hotkeys/UIHotkeyGuideWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"

namespace {

constexpr int kOk = 179, kCancel = 180, kClose = 196, kCheck = 208, kPrevious = 311, kNext = 312;
constexpr int kDefaults = 358, kOldVersion = 563;
constexpr uint32_t kEscape = 27, kSpace = 32, kNumLock = 144, kShift = 16, kCtrl = 17, kAlt = 18;
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kLine = 0xC0C0C0, kSelectedFill = 0xE1E1FF;
constexpr int kGroups = 4;
constexpr int kTabGroups[kGroups] = {0, 3, 1, 2};
constexpr uint32_t kKeyCellColours[kGroups] = {0xFFEFD6, 0xEFD6FF, 0xDFFFFE, 0xDFFFFE};
constexpr int kTabCaptions[kGroups] = {1491, 3595, 1492, 1493};
const char kUserKeysFile[] = "SaveData\\UserKeys_s.lua";

int TabOfGroup(int group) {
  for (int tab = 0; tab < kGroups; ++tab)
    if (kTabGroups[tab] == group) return tab;
  return 0;
}

}  // namespace

int UIHotKeyWnd::GroupOfTab(int tab) { return tab >= 0 && tab < kGroups ? kTabGroups[tab] : 0; }

UIHotKeyWnd::UIHotKeyWnd(ui::HotKeyWindowServices& services) : services_(services) {}

UIHotKeyWnd::~UIHotKeyWnd() {
  for (auto& table : pending_) table.clear();
  if (UITransBalloonText* prompt = Prompt()) Manager()->PostDeleteWindow(prompt);
}

UITransBalloonText* UIHotKeyWnd::Prompt() const {
  UIWindowMgr* m = Manager();
  return m && promptSerial_ ? dynamic_cast<UITransBalloonText*>(m->FindWindowBySerial(promptSerial_)) : nullptr;
}

void UIHotKeyWnd::OnCreate(int width, int height) {
  services_.SendPendingRequest();
  MakeBaseButton();
  MakeCloseButton(nullptr);
  UIWindowMgr* m = Manager();

  if (m) {
    auto* prompt = new UITransBalloonText();
    m->Adopt(prompt);
    prompt->Create(width, 20);
    prompt->SetText(MsgText(1486), 60);
    prompt->SetShow(false);
    m->AddWindow(prompt);
    promptSerial_ = prompt->GetSerial();
  }

  tabs_ = NewChild<UITabControl>();
  tabs_->Create(1, 17, 20, 1, false, false, 0, 0, 0, 0, 0, 0);
  for (int caption : kTabCaptions) tabs_->AddTab(MsgText(caption), "");
  tabs_->Move(kMargin, kMargin + titleHeight_);
  tabs_->SelectTab(0);
  AddChild(tabs_);

  auto textButton = [&](int id, int x, int text) {
    auto* button = NewChild<UIBasicButton>();
    button->Create(42, 20);
    button->SetText(42, MsgText(text));
    button->Move(x, height - 25);
    button->SetId(id);
    AddChild(button);
    return button;
  };
  UIBasicButton* close = textButton(kClose, width - 5 - 42, 3045);
  UIBasicButton* cancel = textButton(kCancel, close->GetX() - 5 - 42, 218);
  textButton(kOk, cancel->GetX() - 5 - 42, 3384);
  UIBasicButton* defaults = textButton(kDefaults, 5, 3873);
  UIBasicButton* oldVersion = textButton(kOldVersion, defaults->GetX() + 42 + 5, 3874);

  MakeCheckBox(kCheck, 150, 12, MsgText(1775), oldVersion->GetX() + 42 + 5, height - 22,
                        services_.ChangeChatMode(), nullptr);

  auto arrow = [&](int id, const char* name, int x, int tip) {
    auto* button = NewChild<UIBitmapButton>();
    const std::string art = std::string(ui_art::kUiFolder) + "basic_interface\\" + name;
    for (int look = 0; look < 3; ++look) button->SetBitmapName(art, look);
    button->Create(button->bitmapWidth, button->bitmapHeight);
    button->Move(x, 25);
    button->SetId(id);
    button->SetToolTip(MsgText(tip));
    AddChild(button);
    button->SetEnable(false);
    return button;
  };
  previous_ = arrow(kPrevious, "arw_left.bmp", width - 80, 1053);
  next_ = arrow(kNext, "arw_right.bmp", width - 20, 1054);
  SelectTab(0);
}

// ---------------------------------------------------------------------------
// Entries

ui::HotKeyBinding UIHotKeyWnd::GetRowEntry(int group, int index, int* slotOut) {
  const int slot = services_.SlotIndex(group, index);
  if (slotOut) *slotOut = slot;
  const auto& table = pending_[group & 3];
  if (auto it = table.find(slot); it != table.end() && !it->second.action.empty()) return it->second;
  return services_.Binding(group, slot);
}

void UIHotKeyWnd::SetPendingKey(int group, int slot, const ui::HotKeyBinding& record) {
  pending_[group & 3][slot] = record;
}

std::string UIHotKeyWnd::KeyCellText(const ui::HotKeyBinding& entry) {
  if (!entry.text.empty()) return entry.text;
  return MsgText(entry.key != 0 ? 1700 : 1518);
}

void UIHotKeyWnd::SelectTab(int tab) {
  group_ = GroupOfTab(tab);
  selected_ = -1;
  page_ = 1;
  const int entries = services_.GroupSize(group_);
  paging_ = entries > kRowsPerPage;
  pageCount_ = paging_ ? (entries + kRowsPerPage - 1) / kRowsPerPage : 1;
  if (tabs_ && tabs_->GetSelected() != tab) tabs_->SelectTab(tab);
  if (UITransBalloonText* prompt = Prompt()) prompt->SetShow(false);
  UpdatePageArrows();
}

void UIHotKeyWnd::UpdatePageArrows() {
  if (previous_) previous_->SetEnable(paging_ && page_ > 1);
  if (next_) next_->SetEnable(paging_ && page_ < pageCount_);
  Invalidate();
}

// ---------------------------------------------------------------------------
// Drawing

void UIHotKeyWnd::OnDraw() {
  if (height_ <= titleHeight_) return;
  ClearDC(ui_art::kKeyColour);
  titleHeight_ = std::max(1, DrawTitleBar(true, MsgText(1494)));
  barHeight_ = DrawButtonBar(2);
  DrawBodyBack(titleHeight_, 0);
  const int w = width_;
  const int entries = services_.GroupSize(group_);
  const int first = paging_ ? (page_ - 1) * kRowsPerPage : 0;
  const int last = paging_ ? page_ * kRowsPerPage : kRowsPerPage;
  int r = 0;
  for (int index = first; index < last && index < entries; ++index) {
    const ui::HotKeyBinding entry = GetRowEntry(group_, index);
    if (entry.action.empty()) continue;
    const int y = RowTop(r);
    const bool second = r >= kRowsPerColumn;
    const int left = second ? w / 2 : kMargin;
    const int right = second ? w - kMargin : w / 2;
    FillRect(right - kKeyCellWidth, y, kKeyCellWidth, 19, kKeyCellColours[TabOfGroup(group_)]);
    if (r == selected_) FillRect(left + 1, y, w / 2 - kMargin - 1, 19, kSelectedFill);
    FillRect(left, y + 19, 215, 1, kLine);
    FillRect(right - kKeyCellWidth, y, 1, 20, kLine);
    const std::string name = MakeShortDisplayText(130, entry.action, 0, 12, false);
    const int nameWidth = GetTextWidth(name, 0, 0, 12, false, false);
    DrawText(left + (w / 2 - kMargin - kKeyCellWidth - nameWidth) / 2, y + 5, name, 0, 0, 12, 0, false, false);
    DrawTextCentered(right - kKeyCellWidth, y + 5, KeyCellText(entry), kKeyCellWidth, 0, 12, 0, false);
    ++r;
  }
  if (paging_ && previous_) {
    char page[16], count[16];
    std::snprintf(page, sizeof page, "%d", page_);
    std::snprintf(count, sizeof count, " / %d", pageCount_);
    const int textWidth = GetTextWidth(std::string(page) + count, 0, 0, 11, true, false);
    const int x = previous_->GetX() + (previous_->GetWidth() - textWidth + 60) / 2;
    DrawTextOutlined(x, 25, page, 0, 0x7F3CFF, kWhite, 0, 11, true, false);
    DrawTextOutlined(x + GetTextWidth(page, 0, 0, 11, true, false), 25, count, 0, 0x666666, kWhite, 0, 11, true,
                     false);
  }
  const int top = kMargin + kTabHeight + titleHeight_;
  const int boxHeight = height_ - 6 - barHeight_ - 20 - titleHeight_;
  DrawBox(kMargin, top, w - 6, boxHeight, kLine);
  FillRect(w / 2, top, 1, boxHeight, kLine);
  FillRect(kMargin, top - 3, 1, 3, kLine);
  FillRect(w - 4, top - 3, 1, 3, kLine);
  const int tabsRight = tabs_ ? tabs_->GetX() + tabs_->GetWidth() + 3 : kMargin;
  FillRect(tabsRight, top - 3, std::max(0, w - tabsRight), 1, kLine);
}

// ---------------------------------------------------------------------------
// Mouse

int UIHotKeyWnd::HitTestRow(int x, int y) const {
  const int top = titleHeight_ + kTabHeight + kMargin;
  if (x < kMargin || x > width_ - kMargin || y < top || y > height_ - barHeight_ - kMargin) return -1;
  int row = (y - top) / kRowHeight;
  if (row >= kRowsPerColumn) return -1;
  if (x > width_ / 2) row += kRowsPerColumn;
  return row < services_.GroupSize(group_) ? row : -1;
}

void UIHotKeyWnd::ShowPrompt(const std::string& text, uint32_t colour) {
  UITransBalloonText* prompt = Prompt();
  if (!prompt) return;
  prompt->SetColorText(text, colour);
  if (selected_ < 0) {
    prompt->SetShow(false);
    return;
  }
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  prompt->Move(ax + (width_ - prompt->GetWidth()) / 2, ay + RowTop(selected_) - kRowHeight);
  prompt->SetShow(true);
  Manager()->BringToTop(prompt);
}

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
  if (y < titleHeight_) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int before = selected_;
  const int row = HitTestRow(x, y);
  selected_ = row;
  if ((page_ - 1) * kRowsPerPage + row < services_.GroupSize(group_)) {
    if (row < 0) {
      if (UITransBalloonText* prompt = Prompt()) prompt->SetShow(false);
    } else {
      ShowPrompt(MsgText(1486), kWhite);
    }
  }
  if (before != selected_) Invalidate();
}

void UIHotKeyWnd::OnMouseHover(int x, int y) {
  const int row = HitTestRow(x, y);
  if (row < 0) return;
  const ui::HotKeyBinding entry = GetRowEntry(group_, (page_ - 1) * kRowsPerPage + row);
  if (entry.action.empty()) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  const int column = row >= kRowsPerColumn ? 1 : 0;
  if (const ui::WindowContext* context = Context())
    context->mode.ShowBalloonText(entry.action, ax + column * width_ / 2 + 20, ay + RowTop(row) - kRowHeight,
                                  int32_t(0), false, 0);
}

// ---------------------------------------------------------------------------
// Keys

bool UIHotKeyWnd::AssignKey(int keyClass, uint32_t key, uint32_t modifier) {
  ShowPrompt(MsgText(1486), kWhite);
  Invalidate();
  if (selected_ < 0) return false;
  int slot = -1;
  const int index = (page_ - 1) * kRowsPerPage + selected_;
  ui::HotKeyBinding entry = GetRowEntry(group_, index, &slot);
  int result = keyClass;
  auto duplicateCheck = [&] { return ResolveDuplicateKey(int32_t(key), int32_t(modifier)); };
  if (group_ == kChatSwitchGroup && slot == kChatSwitchSlot) {
    // The chat-input switch: never a lone modifier or Alt, Space and NumLock
    // only with a modifier, and no key that would be typed into the chat line.
    if (key == kAlt || key == kCtrl || key == kShift || modifier == kAlt)
      result = kUnusable;
    else if (key == kSpace || key == kNumLock)
      result = modifier != 0 ? duplicateCheck() : kLoneKey;
    else if (modifier == kCtrl || modifier == kShift)
      result = kUnusable;
    else if (keyClass == kUsable)
      result = modifier == 0 && !UIWindowMgr::IsHotKeyCandidate(key) ? kUnusable : duplicateCheck();
  } else if (keyClass == kUsable) {
    result = duplicateCheck();
  }
  if (result == 1) return false;
  if (result == kLoneKey || result == kUnusable) {
    ShowPrompt(MsgText(result == kLoneKey ? 1487 : 1488), kYellow);
    Invalidate();
    return false;
  }
  if (slot < 0) return false;
  if (key == kEscape) {
    entry.key = entry.modifier = 0;
    entry.text.clear();
  } else {
    entry.key = int32_t(key);
    entry.modifier = int32_t(modifier);
    entry.text.clear();
    if (!services_.KeyText(entry.key, entry.modifier, &entry.text)) entry.text.clear();
  }
  SetPendingKey(group_, slot, entry);
  Invalidate();
  return true;
}

int UIHotKeyWnd::ResolveDuplicateKey(int32_t key, int32_t modifier) {
  const int editing = (page_ - 1) * kRowsPerPage + selected_;
  for (int group = 0; group < kGroups; ++group) {
    // The two skill bars may share keys.
    if ((group_ == 0 && group == 3) || (group_ == 3 && group == 0)) continue;
    const int size = services_.GroupSize(group);
    for (int index = 0; index < size; ++index) {
      int slot = -1;
      ui::HotKeyBinding entry = GetRowEntry(group, index, &slot);
      if (entry.key != key || entry.modifier != modifier || (group == group_ && index == editing)) continue;
      char text[512];
      std::snprintf(text, sizeof text, MsgText(1489), entry.action.substr(0, 100).c_str());
      UIWindowMgr* m = Manager();
      if (!m || m->ShowMessageBox(text, 2, false, false, 0, "메시지", 280, 120, 0) != kAnswerYes) return 1;
      entry.key = entry.modifier = 0;
      entry.text.clear();
      if (slot >= 0) SetPendingKey(group, slot, entry);
      if (group == 0 && group_ != 0) {
        const int size3 = services_.GroupSize(3);
        for (int i = 0; i < size3; ++i) {
          int slot3 = -1;
          ui::HotKeyBinding other = GetRowEntry(3, i, &slot3);
          if (other.key != key || other.modifier != modifier || slot3 < 0) continue;
          other.key = other.modifier = 0;
          other.text.clear();
          SetPendingKey(3, slot3, other);
        }
      }
      return 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Defaults, saving and commands

void UIHotKeyWnd::LoadKeys(bool oldVersion) {
  selected_ = -1;
  for (auto& table : pending_) table.clear();
  using Table = ui::HotKeyWindowServices::Table;
  for (int tab = 0; tab < kGroups; ++tab) {
    const int group = kTabGroups[tab];
    const int size = services_.GroupSize(group);
    for (int index = 0; index < size; ++index) {
      const int slot = services_.SlotIndex(group, index);
      if (slot < 0) continue;
      ui::HotKeyBinding record;
      bool found = false;
      if (oldVersion) {
        found = services_.TableBinding(Table::kOldVersion, group, slot, &record);
      } else if (services_.TableBinding(Table::kUser, group, slot, &record) && !record.action.empty()) {
        record = {};
        found = services_.TableBinding(Table::kOriginal, group, slot, &record);
      }
      if (found && !record.action.empty()) pending_[group][slot] = record;
    }
  }
  if (UITransBalloonText* prompt = Prompt()) prompt->SetShow(false);
  Invalidate();
}

void UIHotKeyWnd::LoadDefaultKeys() { LoadKeys(false); }
void UIHotKeyWnd::LoadOldVersionKeys() { LoadKeys(true); }

void UIHotKeyWnd::SaveHotKeys() {
  for (int group = 0; group < kGroups; ++group)
    for (const auto& [slot, record] : pending_[group])
      services_.ChangeUserHotKey(group, slot, record.action, record.key, record.modifier);
  services_.SaveUserHotKeys(kUserKeysFile);
  if (UIWindowMgr* m = Manager()) m->ChatLine(MsgText(3572), kYellow);
}

intptr_t UIHotKeyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  UIWindowMgr* m = Manager();
  if (message == WindowMsg::TabChanged) {
    // The page arrows go off first, unless the paged group 1 is chosen
    // again; the group already shown keeps its page and its row.
    const int group = GroupOfTab(int(a1));
    if (!(group == 1 && group == group_)) {
      if (previous_) previous_->SetEnable(false);
      if (next_) next_->SetEnable(false);
    }
    if (group != group_) SelectTab(int(a1));
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  switch (int(a1)) {
    case kOk:
      services_.CountChange();
      SaveHotKeys();
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    case kCancel:
      for (auto& table : pending_) table.clear();
      selected_ = -1;
      if (UITransBalloonText* prompt = Prompt()) prompt->SetShow(false);
      Invalidate();
      return 0;
    case kClose:
      if (m) m->DeleteWindow(kWindowId);
      return 0;
    case kCheck: {
      const bool on = a2 != 0;
      services_.SetChangeChatMode(on);
      // The manager's copy of the option, which the chat window's mode icon
      // and the Enter toggle read, follows it at once.
      if (m) m->chatInputEnabled = on ? 1 : 0;
      if (m)
        if (UIWindow* chat = m->GetWindow(WindowId::Chat)) {
          if (on) {
            chat->Invalidate();
          } else if (auto* parts = dynamic_cast<ChatWindowParts*>(chat)) {
            m->chatInput = 0;
            parts->ToggleChatInput();
          }
        }
      return 0;
    }
    case kPrevious:
      if (page_ > 1) --page_;
      UpdatePageArrows();
      return 0;
    case kNext:
      if (page_ < pageCount_) ++page_;
      UpdatePageArrows();
      return 0;
    case kDefaults: LoadDefaultKeys(); return 0;
    case kOldVersion: LoadOldVersionKeys(); return 0;
    default: return 0;
  }
}

void RegisterHotKeyWindows(WindowRegistry& registry, ui::HotKeyWindowServices* services) {
  registry.RegisterClass("UIHotKeyWnd", [services](int) -> UIWindow* {
    return services ? new UIHotKeyWnd(*services) : nullptr;
  });
  registry.RegisterClass("UIHotkeyGuideWnd", [services](int) -> UIWindow* {
    return services ? new UIHotkeyGuideWnd(*services) : nullptr;
  });
}
