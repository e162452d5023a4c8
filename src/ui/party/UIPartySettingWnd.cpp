/*
 * Lets the player form a party, view or change its rules, and invite someone by name. The settings
 * window edits a working copy: ReadRules loads rules_ from the party record, PickRadio changes it,
 * ShowRules mirrors it in the radio buttons, and PressOk sends it to the game mode. The height
 * given at creation selects one of three layouts, which decides the controls and what OK does. The
 * invitation window reuses the name field, the button pair and the settings' message handler, but
 * answers the commands itself.
 */
#include "ui/party/UIPartySettingWnd.h"

#include "shell/ClientInfo.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kLeaderOnly = 0x00FFFF64;
constexpr int kNameChars = 23;

// The labels of each pair of radio buttons: experience, pickup, distribution.
constexpr int kRadioTexts[3][2] = {{287, 288}, {289, 290}, {739, 740}};

// Used by both windows. The new field takes the keyboard focus at once, so the player can type
// without clicking it.
UIEditCtrl* MakeNameEdit(UIFrameWnd& window, int x, int y, int width) {
  auto* edit = window.NewChild<UIEditCtrl>();
  edit->Create(width, 20);
  edit->Move(x, y);
  edit->maxLength = kNameChars;
  edit->SetBackColor(230, 230, 230);
  window.AddChild(edit);
  if (UIWindowMgr* manager = window.Manager()) manager->SetFocusEdit(edit);
  return edit;
}

// Both buttons are placed from the bottom right corner: in a window 280 wide and 120 high, OK
// stands at 188, 96 and Cancel at 234, 96.
void MakeOkCancel(UIWindow& window, int width, int height) {
  AddStemButton(window, UIPartySettingWnd::kOk, "btn_ok")->Move(width - 92, height - 24);
  AddStemButton(window, UIPartySettingWnd::kCancel, "btn_cancel")->Move(width - 46, height - 24);
}

}  // namespace

// True for the leader, and also while there is no party, since the player is then choosing the
// rules of a new one.
bool UIPartySettingWnd::MayChange() const {
  const ui::WindowContext* context = Context();
  return context && (context->state.GetPartyMemberCount() == 0 || context->state.Party().leader);
}

void UIPartySettingWnd::ReadRules() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const state::PartyRecord& party = context->state.Party();
  // Each rule is folded to 0 or 1, which is also the index of its radio button in the pair.
  // PressOk folds the party record in the same way before comparing, so an unusual stored value
  // does not look like a change.
  rules_ = {party.expSetting == 1 ? 1 : 0, party.options[0] ? 1 : 0, party.options[1] ? 1 : 0};
}

void UIPartySettingWnd::ShowRules() {
  for (size_t pair = 0; pair < radios_.size(); ++pair)
    for (size_t index = 0; index < 2; ++index)
      if (UIRadioBtn* radio = radios_[pair][index])
        radio->SendMsg(this, WindowMsg::Select, rules_[pair] == int32_t(index) ? 1 : 0);
}

void UIPartySettingWnd::OnCreate(int width, int height) {
  // The caller picks the layout through the window height alone, so these two numbers must match
  // the heights used where the window is made.
  layout_ = height == 245 ? kInParty : height == 220 ? kForming : kToForm;
  ReadRules();
  const bool leader = Context() && Context()->state.Party().leader;
  // Service type 12's font needs taller labels.
  const int radioHeight = Context() && Context()->state.ClientInfo().languageType == 12 ? 17 : 12;
  // Creates one button and files it under its pair and index, the same positions that ShowRules
  // and PickRadio use to match it with rules_.
  auto radio = [&](int pair, int index, int y, bool enabled) {
    auto* button = NewChild<UIRadioBtn>();
    button->Create(160, radioHeight);
    button->Move(20, y);
    button->SetText(MsgText(kRadioTexts[pair][index]));
    button->value = index;
    button->enabled = enabled ? 1 : 0;
    AddChild(button);
    radios_[size_t(pair)][size_t(index)] = button;
  };
  if (layout_ == kInParty) {
    radio(0, 0, 42, leader);
    radio(0, 1, 62, leader);
  }
  if (layout_ == kForming) name_ = MakeNameEdit(*this, 20, 38, 100);
  const bool may = MayChange();
  for (int index = 0; index < 2; ++index) {
    // The layout value doubles as the vertical offset of the shared controls. The pickup pair
    // stands at layout_ + 37 and layout_ + 57, the distribution pair 65 pixels lower, and OnDraw
    // places their headings from the same offset.
    radio(1, index, layout_ + 37 + 20 * index, may);
    radio(2, index, layout_ + 102 + 20 * index, may);
  }
  // Has to follow the creation of the buttons, as it selects among those already stored in
  // radios_.
  ShowRules();
  MakeOkCancel(*this, width, height);
  firstDefaultId = kOk;
  MakeCloseButton("Alt+P", width);
}

void UIPartySettingWnd::OnDraw() {
  DrawTitleBar(true, MsgText(layout_ == kForming ? 2054 : 291));
  DrawBodyBack(17);
  DrawButtonBar(0);
  if (layout_ == kInParty || layout_ == kForming)
    DrawText(10, 22, MsgText(layout_ == kInParty ? 292 : 2057), 0, 0, 12, 0, false, false);
  DrawText(10, layout_ + 17, MsgText(293), 0, 0, 12, 0, false, false);
  DrawText(10, layout_ + 82, MsgText(738), 0, 0, 12, 0, false, false);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
  // Dragged by its title strip only.
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::StoreLayout() {
  if (record_) record_->SetRect(x_, y_, width_, height_);
}

// The chat is raised first so that the player can see the line.
void UIPartySettingWnd::RedLine(int message) {
  if (UIWindowMgr* manager = Manager()) {
    manager->SendMsg(WindowMgrMsg::RaiseChat);
    manager->Context().chat.PrintChatLine(MsgText(message), kRed);
  }
}

// Without a party, OK forms one; with a party, it closes the settings and sends changed rules if
// the player is the leader. From the first DeleteWindow on it uses locals and the context's mode,
// not members of this window.
void UIPartySettingWnd::PressOk() {
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context) return;
  const CClientState& state = context->state;
  // Read before any window closes: closing window 53 may delete this one.
  const std::array<int32_t, 3> rules = rules_;
  const int layout = layout_;
  std::string name = name_ ? name_->GetText() : "";
  // The name is checked before anything is sent or closed, so a refused name leaves the window
  // open for correction.
  if (state.GetPartyMemberCount() == 0 && layout == kForming) {
    if (name.find('#') != std::string::npos) return RedLine(2839);
    if (name.find("<ITEML>") != std::string::npos || name.find("</ITEML>") != std::string::npos) return RedLine(2812);
    if (name.empty()) return RedLine(2073);
  }
  ui::ModeAccess& mode = context->mode;
  if (state.GetPartyMemberCount() == 0) {
    if (layout == kForming) {
      // The name goes out before the options message, which carries the two item rules but no
      // name.
      mode.SendModeMsg(GameModeMsg::MakePartySecondPath, reinterpret_cast<intptr_t>(name.c_str()));
      manager->DeleteWindow(WindowId::PartySetting);
      manager->DeleteWindow(WindowId::PartySetting2);
    } else {
      manager->DeleteWindow(WindowId::PartySetting);
    }
    mode.SendModeMsg(GameModeMsg::MakePartyWithOptions, 0, rules[1], rules[2]);
    return;
  }
  const state::PartyRecord& party = state.Party();
  const int32_t exp = party.expSetting == 1 ? 1 : 0;
  // Compares with the party as it is now, so pressing OK without a change closes the window and
  // sends nothing.
  const bool changed = rules[0] != exp || rules[1] != (party.options[0] ? 1 : 0) ||
                       rules[2] != (party.options[1] ? 1 : 0);
  const bool leader = party.leader;
  if (layout != kForming) manager->DeleteWindow(WindowId::PartySetting);
  if (leader && changed) mode.SendModeMsg(GameModeMsg::SetPartyOptions, rules[0], rules[1], rules[2]);
}

void UIPartySettingWnd::PickRadio(UIWindow* sender) {
  if (!MayChange()) {
    if (UIWindowMgr* manager = Manager()) {
      manager->SendMsg(WindowMgrMsg::RaiseChat);
      manager->Context().chat.PrintChatLine(MsgText(294), kLeaderOnly);
    }
    return;
  }
  // The sender is identified by its pointer. Setting the pair's rule to the button's index and
  // showing the rules again also switches off its partner.
  for (size_t pair = 0; pair < radios_.size(); ++pair)
    for (size_t index = 0; index < 2; ++index)
      if (radios_[pair][index] && radios_[pair][index] == sender) rules_[pair] = int32_t(index);
  ShowRules();
}

intptr_t UIPartySettingWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // The default command runs the same path as a click on OK.
      if (a1 == 0) PressOk();
      return 0;
    case WindowMsg::Command:
      if (a1 == kOk) {
        PressOk();
      } else if (a1 == kCancel || a1 == kClose) {
        // The manager pointer is fetched once into a local, because the first call may close this
        // very window.
        if (UIWindowMgr* manager = Manager()) {
          manager->DeleteWindow(WindowId::PartySetting2);
          manager->DeleteWindow(WindowId::PartySetting);
        }
      } else if (a1 == kRadio) {
        PickRadio(sender);
      }
      return 0;
    case WindowMsg::Layout:
      // The record is kept, not copied, since StoreLayout later writes the window's rectangle back
      // through it. It must therefore outlive the window's use of it.
      record_ = reinterpret_cast<LayoutRecord*>(a1);
      if (record_) {
        record_->Validate();
        Move(record_->Get("X"), record_->Get("Y"));
      }
      return 0;
    case WindowMsg::Refresh:
      // A party change makes the layout for forming a party obsolete, so it closes. The other
      // layouts reload the rules from the party record, which discards picks not yet confirmed
      // with OK.
      if (layout_ == kToForm) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(WindowId::PartySetting);
        return 0;
      }
      ReadRules();
      ShowRules();
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIPartyInvitationToWnd::OnCreate(int width, int height) {
  name_ = MakeNameEdit(*this, 20, 42, 120);
  MakeOkCancel(*this, width, height);
}

void UIPartyInvitationToWnd::OnDraw() {
  DrawTitleBar(true, MsgText(2056));
  DrawBodyBack(17);
  DrawButtonBar(0);
  DrawText(10, 22, MsgText(2058), 0, 0, 12, 0, false, false);
}

intptr_t UIPartyInvitationToWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                           intptr_t a4) {
  // The invitation has no Enter command: Enter must not run the settings' OK.
  if (message == WindowMsg::DefaultCommand) return 0;
  // Layout, refresh and the other messages fall through to the settings window's handler.
  if (message != WindowMsg::Command) return UIPartySettingWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const ui::WindowContext* context = Context();
  if (a1 == kOk && name_ && context) {
    // The name stays selected, so the next name typed replaces it.
    const std::string name = name_->GetText();
    name_->SelectAll();
    if (name.empty())
      RedLine(2072);
    else
      context->mode.SendModeMsg(GameModeMsg::InviteToParty, reinterpret_cast<intptr_t>(name.c_str()));
  } else if (a1 == kCancel) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(WindowId::PartyInvitationTo);
  }
  return 0;
}

void RegisterPartySettingWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIPartySettingWnd", [](int) -> UIWindow* { return new UIPartySettingWnd(); });
  registry.RegisterClass("UIPartyInvitationToWnd", [](int) -> UIWindow* { return new UIPartyInvitationToWnd(); });
}
