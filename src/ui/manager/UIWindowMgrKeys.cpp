// Keyboard routing: the focused edit control first (through the language
// object, after the manager declined the key), then the manager's own keys,
// then the hot-key behaviours.
#include <algorithm>

#include "ui/manager/UIWindowMgr.h"

namespace {

// Windows virtual-key codes, as are the bare key numbers compared in this code.
constexpr uint32_t kTab = 9, kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kEscape = 27;

// The letter or punctuation key of a scan code while the input method holds the key.
uint32_t KeyOfScanCode(uint32_t scan) {
  // The rows are indexed by distance from the first scan code of the row: 0x1F is one past 0x1E
  // and gives 'S'.
  static constexpr char kRow1[] = "QWERTYUIOP";  // 0x10-0x19
  static constexpr char kRow2[] = "ASDFGHJKL";   // 0x1E-0x26
  static constexpr char kRow3[] = "ZXCVBNM";     // 0x2C-0x32
  if (scan >= 0x10 && scan <= 0x19) return uint32_t(kRow1[scan - 0x10]);
  if (scan >= 0x1E && scan <= 0x26) return uint32_t(kRow2[scan - 0x1E]);
  if (scan >= 0x2C && scan <= 0x32) return uint32_t(kRow3[scan - 0x2C]);
  if (scan == 0x33) return 188;
  if (scan == 0x34) return 190;
  // Any other scan code keeps 229, the code Windows reports while an input method handles the key.
  return 229;
}

}  // namespace

// A missing chat window gives null, as does one that does not implement ChatWindowParts, so
// callers check the result.
ChatWindowParts* UIWindowMgr::ChatParts() { return dynamic_cast<ChatWindowParts*>(GetWindow(WindowId::Chat)); }

bool UIWindowMgr::FocusInChatLine() {
  ChatWindowParts* chat = ChatParts();
  return chat && focus_ && chat->IsInputLine(focus_);
}

// Keys that go to the hot keys even while the player types: Tab, Enter, Shift, Ctrl, Alt, Caps
// Lock, Insert and F1 to F12.
bool UIWindowMgr::IsHotKeyCandidate(uint32_t key) {
  return key == 9 || key == 13 || key == 16 || key == 17 || key == 18 || key == 20 || key == 45 ||
         (key >= 112 && key <= 123);
}

// True means the key was used up here. keysToEdit_ separately records whether the edit control may
// have it.
bool UIWindowMgr::OnKeyInput(uint32_t key, intptr_t keyData, bool firstPress) {
  keysToEdit_ = 1;
  // Cleared for each key, otherwise an earlier Enter would suppress the default action in
  // OnBasicKey.
  enterDefaultRan_ = false;
  // Outside mode type 1 there is no key translation and no hot key; just the basic keys work.
  if (context_.mode.CurrentModeType() != 1) return OnBasicKey(key, firstPress);
  UIWindow* binding = GetWindow(WindowId::HotKey);
  // With the key-binding window open, or with no line being typed in, the key is kept from the
  // edit control.
  if (binding || (chatInput == 0 && !IsEditingInWindow())) keysToEdit_ = 0;
  // Must precede the binding branch and the hot keys, since both read the keyCode_ and modifier_
  // it sets.
  int kind = TranslateKey(key, keyData);
  if (binding) {
    if (auto* capture = dynamic_cast<KeyCaptureParts*>(binding)) capture->CaptureKey(kind, keyCode_, modifier_);
    return false;
  }
  bool typing = (chatInput == 1 && FocusInChatLine()) || IsEditingInWindow();
  if (typing) {
    // While typing, Ctrl+A and F1 go on to the hot keys, whereas a plain letter or Shift with a
    // letter stays text.
    bool toHotKeys = (modifier_ != 0 && modifier_ != kShift) || (modifier_ == 0 && IsHotKeyCandidate(key));
    if (!toHotKeys) return OnBasicKey(key, firstPress);
  }
  // Auto-repeat stops here, so holding a key down does not run its hot key again and again.
  if (!firstPress) return OnBasicKey(key, false);
  context_.mode.OnFirstKeyPress(key);
  if (key == kEnter || key == 32) {
    // Recorded before the action runs: even if it reports false, OnBasicKey must not try it a
    // second time for the same Enter.
    enterDefaultRan_ = key == kEnter;
    if (RunDefaultAction()) return true;
  }
  if (hotKeys_ && hotKeys_->RunHotKey(*this, kind, keyCode_, modifier_)) {
    // A hot key that ran during typing must not also insert its character.
    if (IsEditingInWindow() || FocusInChatLine()) keysToEdit_ = 0;
    return true;
  }
  return OnBasicKey(key, firstPress);
}

// Stores the key and one held modifier and returns its kind: 0 for Escape, 1 when a modal window
// is up with the binding window open, 2 for a lone modifier, 3 for Tab with Alt or Shift, 4 for
// the rest. Kind 1 leaves the stored pair untouched.
int UIWindowMgr::TranslateKey(uint32_t key, intptr_t keyData) {
  if (modal_ && GetWindow(WindowId::HotKey)) return 1;
  // The low word of keyData is the repeat count and bits 16 to 23 are the scan code: 0x001E0001
  // has count 1 and scan code 0x1E, so the key becomes 'A'.
  if (key == 229 && (keyData & 0xFFFF) == 1) key = KeyOfScanCode(uint32_t(keyData >> 16) & 0xFF);
  keyCode_ = key;
  modifier_ = 0;
  if (key == kEscape) return 0;
  // One modifier is kept, the first held in this order. With Ctrl and Shift both down, a letter
  // gets Shift.
  for (uint32_t held : {kAlt, kShift, kCtrl, kTab}) {
    if (held != key && context_.keyboard.IsKeyDown(held)) {
      modifier_ = held;
      break;
    }
  }
  if (modifier_ == 0) {
    if (key == kTab || key == kShift || key == kCtrl || key == kAlt) return 2;
    return 4;
  }
  if ((key == kTab && modifier_ != kCtrl) || (key == kAlt && modifier_ == kTab) || (key == kShift && modifier_ == kTab))
    return 3;
  // Makes the order of pressing irrelevant. Alt pressed while Ctrl is held arrives as 18 with 17
  // and is swapped to 17 with 18, the same pair as Ctrl pressed while Alt is held.
  if ((key == kAlt && (modifier_ == kCtrl || modifier_ == kShift)) ||
      (key == kCtrl && (modifier_ == kTab || modifier_ == kShift)))
    std::swap(keyCode_, modifier_);
  return 4;
}

bool UIWindowMgr::OnBasicKey(uint32_t key, bool firstPress) {
  // Every path returns false, so these keys are acted on without being reported as used up.
  if (key < 9 || key > 145) return false;
  ui::Keyboard& keyboard = context_.keyboard;
  const bool shift = keyboard.IsKeyDown(kShift), ctrl = keyboard.IsKeyDown(kCtrl), alt = keyboard.IsKeyDown(kAlt);
  const bool noModifier = !shift && !ctrl && !alt;
  // The order of the ids is their priority, and the first open window alone gets the message.
  // Failing that it goes to the focused control if allowed, else to the windows that rise on a
  // click.
  auto toFirstOpen = [&](std::initializer_list<int> ids, WindowMsg message, bool withFocus) {
    for (int id : ids) {
      if (UIWindow* window = GetWindow(id)) {
        window->SendMsg(nullptr, message);
        return;
      }
    }
    if (withFocus && focus_) {
      focus_->SendMsg(nullptr, message);
      return;
    }
    ForEachWindow(false, [&](UIWindow* w) {
      if (w->IsRaisedOnClick()) w->SendMsg(nullptr, message);
    });
  };
  switch (key) {
    case kTab:
      if (ctrl) break;
      // A control pressed in one of these windows takes the place of moving the focus.
      if (noModifier && (PressControl(WindowId::WorldMap, 187) || PressControl(WindowId::NewSkillList, 211) || PressControl(WindowId::RenewQuest, 369))) break;
      if (!focus_) {
        RestoreFocus();
      } else if (shift) {
        // Shift+Tab walks backwards and wraps from the first control to the last; plain Tab wraps
        // the other way.
        if (IsFirstEdit(focus_))
          FocusLastEdit();
        else
          FocusPrevEdit();
      } else if (IsLastEdit(focus_)) {
        FocusFirstEdit();
      } else {
        FocusNextEdit();
      }
      break;
    case kEnter:
      // One default action per press: the router may have run it already.
      if (firstPress && !enterDefaultRan_) RunDefaultAction();
      break;
    case kAlt:
      if (!shift && !ctrl) PressControl(WindowId::WorldMap, 214);
      break;
    case kEscape:
      if (firstPress) EscapeOrder();
      break;
    // Page Up, and Page Down below, follow the last clicked window rather than the focus.
    case 33:
      if (lastClickedRoot_) lastClickedRoot_->SendPageUp();
      break;
    case 34:
      if (lastClickedRoot_) lastClickedRoot_->SendPageDown();
      break;
    case 38:
      toFirstOpen({17, 16, 351, 26, 260, 39, 79}, WindowMsg::LineUp, true);
      break;
    case 40:
      toFirstOpen({17, 16, 351, 26, 260, 39, 79}, WindowMsg::LineDown, true);
      break;
    case 37:
      // Left and Right do not fall back to the focused control, unlike Up and Down.
      toFirstOpen({128, 106}, WindowMsg::LineLeft, false);
      break;
    case 39:
      toFirstOpen({128, 106}, WindowMsg::LineRight, false);
      break;
    // Print Screen and Scroll Lock both take a screenshot, once per press.
    case 44:
    case 145:
      if (firstPress) context_.mode.SendModeMsg(GameModeMsg::Screenshot);
      break;
    default: break;
  }
  return false;
}

// Does one thing per press; the first case that applies wins. The order is the chat line, a chat
// tab or sub-window, the modal box, the most recent window, and last the exit questions or the
// option window.
void UIWindowMgr::EscapeOrder() {
  ui::ModeAccess& mode = context_.mode;
  if (GetWindow(WindowId::AutoMessage)) mode.ClearChatCommandFlag();
  ChatWindowParts* chat = ChatParts();
  bool recentChat = !recent_.empty() && recent_.front() == 1;
  if ((FocusInChatLine() || recentChat) && chatInput == 1 && chatInputEnabled == 1) {
    // Leaving the chat line closes the input but not the chat window, which then lays itself out
    // without it.
    chatInput = 0;
    if (chat) chat->LayoutInputLine();
    return;
  }
  if (chat && focus_ && focus_->GetParent() && focus_->GetX() != -100) {
    UIWindow* parent = focus_->GetParent();
    bool isSub = std::any_of(chatSubs_.begin(), chatSubs_.end(), [&](const auto& e) { return e.second == parent; });
    if (parent == chat->TabControl() || isSub) {
      // The parent of the focused control handles Escape as its default command, and recent_ is
      // not consulted.
      parent->SendMsg(focus_, WindowMsg::DefaultCommand, 1);
      return;
    }
  }
  if (modal_) {
    // Just sets the answer. RunModal sees it after the current frame, leaves its loop and posts
    // the box for deletion.
    modalResult_ = kAnswerNo;
    return;
  }
  int id = recent_.empty() ? -1 : recent_.front();
  const bool playing = IsReplayPlaying();
  // In playback only ids with flag 3 go on. An empty recent list gives -1, whose flag reads 0, so
  // Escape ends here.
  if (playing && !(id <= 10006 && GetBehaviorFlag(3, id))) return;
  if (id != -1 && GetWindow(id)) {
    static constexpr int kCancelIds[] = {22, 23, 24, 25, 41, 44, 161, 174, 178};
    static constexpr int kCloseIds[] = {132, 181, 184, 203, 281, 326};
    if (std::find(std::begin(kCancelIds), std::end(kCancelIds), id) != std::end(kCancelIds)) {
      // These windows have their own control 180 pressed instead of being deleted. During playback
      // the key is swallowed without a press.
      if (!playing) PressControl(id, 180);
      return;
    }
    if (std::find(std::begin(kCloseIds), std::end(kCloseIds), id) != std::end(kCloseIds)) {
      PressControl(id, 196);
      return;
    }
  }
  if (id == -1) {
    if (mode.NavigationState() == 2) {
      // Either answer ends the key press here, so the exit question does not follow directly.
      if (AskYesNo(MsgText(2239)) == kAnswerYes) {
        mode.StopNavigation();
        DeleteWindow(WindowId::NavigationGuide);
      }
      return;
    }
  } else if (DeleteWindow(id)) {
    return;
  }
  int modeType = mode.CurrentModeType();
  // No exit question while the program is closing, no mode runs or an NPC dialog is open.
  if (mode.ProgramClosing() || modeType == -1 || IsNpcDialogOpen()) return;
  if (modeType == 0) {
    if (GetWindow(WindowId::NewSelectCharacter) && mode.LoginReturnFlag()) {
      if (AskYesNo(MsgText(3432)) == kAnswerYes) mode.SendModeMsg(LoginModeMsg::Disconnect);
    } else if (AskYesNo(MsgText(17)) == kAnswerYes) {
      mode.CloseConnection();
      mode.SendModeMsg(GameModeMsg::Quit);
    }
  } else if (!playing) {
    // Works as a toggle: an open option window is closed, otherwise one is made.
    if (!DeleteWindow(WindowId::EscOption)) MakeWindow(WindowId::EscOption);
  }
}
