// The hot-key behaviours.
#include "ui/hotkeys/UIHotKeys.h"

#include <algorithm>

#include "requests/bank/BankRequests.h"
#include "requests/hotkeys/HotKeyRequests.h"
#include "requests/info/InfoRequests.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/ReplayState.h"
#include "ui/manager/WindowId.h"

namespace {

// Turns a key press into an action. RunHotKey has GetHotKeyBehavior find a number for the key held
// by the manager, checks it against the replay options and the blocking windows, then sends 0 to
// 44 to the shortcut bar and passes the rest to RunBehavior. That method tries the control table
// first, then its switch, then the macro and emotion ranges. Between presses only the stage of the
// interface cycle, the serials it remembers and the last macro text are kept here; minimap and
// chat states live in the manager.
constexpr int kMinimapOpaque = -1;  // 0xFFFFFFFF
// The cast keeps the bit pattern in a signed layout value, which is also why the opaque colour is
// compared as -1.
constexpr int32_t kMinimapTranslucent = int32_t(0xAAFFFFFFu);

// The controls pressed on window 0, 307 and 36 by behaviour.
struct Press {
  int behavior, window, control;
};
// RunBehavior searches this table before its switch, so a number listed here never reaches a case
// there. Behaviour 107, for example, presses control 242 of window 307.
constexpr Press kPresses[] = {{100, 0, 197}, {101, 0, 190}, {102, 0, 191}, {103, 0, 356}, {106, 0, 209},
                              {107, 307, 242}, {109, 0, 189}, {117, 36, 211}, {132, 307, 197}, {147, 0, 187},
                              {155, 36, 544}};

// Behaviours 210-218: mode message 31 with a code by language type.
int LanguageKeyCode(int behavior, int language) {
  // The first pair whose type matches wins; -1 means the language has no code for this key, and
  // RunBehavior then sends nothing.
  auto pick = [&](std::initializer_list<std::pair<int, int>> table) {
    for (const auto& [type, code] : table)
      if (type == language) return code;
    return -1;
  };
  // Behaviour 210 gives 51 for language 12 and 66 for language 14, while 215 gives -1 for language
  // 6.
  switch (behavior) {
    case 210: return pick({{0, 13}, {6, 13}, {12, 51}, {14, 66}, {20, 66}, {11, 64}});
    case 211: return pick({{0, 35}, {6, 35}, {14, 67}, {20, 67}});
    case 212: return pick({{0, 48}, {7, 48}, {14, 13}, {20, 13}});
    case 213: return pick({{0, 49}, {8, 49}, {14, 35}, {20, 35}});
    case 214: return pick({{0, 50}, {8, 50}, {14, 48}, {20, 48}});
    case 215: return pick({{0, 51}, {14, 49}, {20, 49}});
    case 216: return pick({{0, 64}, {4, 64}, {14, 50}, {20, 50}});
    case 217: return pick({{0, 66}, {14, 51}, {20, 51}});
    case 218: return pick({{0, 67}, {14, 64}, {20, 64}});
    default: return -1;
  }
}

}  // namespace

// The scripts are asked first, with the current key set, key code and modifier. Without scripts,
// or when the call fails, the answer stays -1 and the shortcut fallback gets its turn.
int UIHotKeys::GetHotKeyBehavior(UIWindowMgr& m) {
  int behavior = -1;
  if (script::CLuaBridge* scripts = facts_.Scripts()) {
    int result = -1;
    if (scripts->Call("GetBehaviorOfHotKey2", "ddd>d", facts_.InstantVar(10), int(m.KeyCode()),
                      int(m.KeyModifier()), &result))
      behavior = result;
  }
  if (behavior != -1) return behavior;
  // Shift with a shortcut key uses the slot of the first bar when it is filled.
  if (m.KeyModifier() == 16 && m.chatInput == 0 && !m.IsEditingInWindow()) {
    // The index found is itself a valid behaviour, since 0 to 44 are shortcut slots: entry 3
    // returns 3, the fourth slot of the first bar. An empty slot is passed over and the search
    // goes on.
    for (int i = 0; i < facts_.ShortcutGroupSize(); ++i)
      if (facts_.ShortcutKey(i) == m.KeyCode() && facts_.ShortcutSlotUsed(i)) return i;
  }
  return -1;
}

// Resolves the manager's current key afresh, so the answer is about the key now held there. An
// unresolved key is passed to the script as -1; missing scripts or a failed call give false.
bool UIHotKeys::IsBehaviorOfWindow(UIWindowMgr& m) {
  script::CLuaBridge* scripts = facts_.Scripts();
  bool answer = false;
  if (!scripts || !scripts->Call("IsBeHaviorOfWindow", "d>b", GetHotKeyBehavior(m), &answer)) return false;
  return answer;
}

// The first group runs in playback whatever the options say; the table's behaviours need their
// option to be non-zero, so 104 needs option 5. Everything else is refused, including shortcut
// slots and chat macros.
bool UIHotKeys::IsHotKeyAllowedInReplay(int b, ui::ReplayStatus& replay) {
  if (b == 139 || b == 140 || b == 141 || b == 103 || b == 108 || b == 113 || b == 115 || b == 120) return true;
  static constexpr std::pair<int, int> kByOption[] = {{100, 0}, {101, 1}, {122, 1}, {123, 1}, {124, 1}, {107, 2},
                                                      {109, 2}, {102, 3}, {104, 5}, {105, 5}, {118, 6}, {119, 6},
                                                      {117, 7}, {147, 8}};
  for (const auto& [behavior, option] : kByOption)
    if (behavior == b) return replay.Option(option) != 0;
  return false;
}

// Only kind 4, a usable key, is handled, and the key itself is read from the manager, not from the
// unnamed arguments. True means the number was recognised, not that something happened: 108
// returns true even when BasicInfo is absent.
bool UIHotKeys::RunHotKey(UIWindowMgr& m, int kind, uint32_t, uint32_t) {
  if (kind != 4) return false;
  const int b = GetHotKeyBehavior(m);
  if (b == -1) return false;
  ui::ReplayStatus& replay = m.Context().replay;
  if (replay.IsPlayingBack() && !IsHotKeyAllowedInReplay(b, replay)) return false;
  if (facts_.InstantVar(5) >= 1 || m.GetWindow(WindowId::PrivateAirplane)) return false;
  // Nine slots to a row, five rows: behaviour 22 becomes slot 4 of row 2 (22 % 9, 22 / 9). The key
  // counts as handled even with no bar open.
  if (b >= 0 && b <= 44) {
    if (UIWindow* bar = m.GetWindow(WindowId::Shortcut)) bar->SendMsg(nullptr, WindowMsg::UseSlot, b % 9, b / 9);
    return true;
  }
  // Tested after the slots, so shortcut slots still work while this box is open and the other
  // behaviours do not.
  if (m.GetModalResult() == 0 && m.GetWindow(WindowId::ChoicePackageItemBox)) return false;
  return RunBehavior(m, b);
}

// DeleteWindow's result tells whether the window was open, so a new one is made only when there
// was nothing to close.
void UIHotKeys::Toggle(UIWindowMgr& m, int id) {
  if (!m.DeleteWindow(id)) m.MakeWindow(id);
}

bool UIHotKeys::RunBehavior(UIWindowMgr& m, int b) {
  ui::ModeAccess& mode = m.Context().mode;
  const bool basic = m.GetWindow(WindowId::BasicInfo) != nullptr;
  for (const Press& p : kPresses)
    if (p.behavior == b) {
      m.PressControl(p.window, p.control);
      return true;
    }
  switch (b) {
    case 104:
    case 105:
      if (basic) {
        // 104 selects radio 0 and 105 radio 1. With the window open on 0, 104 closes it, while 105
        // closes it and makes it again on 1.
        const int32_t radio = b - 104;
        // Must be read before the next line overwrites the stored value, or a change of group
        // would never be noticed.
        const bool changed = m.GetLayoutValue("MESSENGERGROUPWNDINFO.RADIO") != radio;
        m.SetLayoutValue("MESSENGERGROUPWNDINFO.RADIO", radio);
        const bool wasOpen = m.DeleteWindow(WindowId::MessengerTab);
        if (!wasOpen || changed) m.MakeWindow(WindowId::MessengerTab);
      }
      return true;
    case 108: if (basic) Toggle(m, 140); return true;
    case 110: if (basic) Toggle(m, facts_.InGuild() ? 59 : 212); return true;
    case 111: if (basic) Toggle(m, 87); return true;
    case 112: mode.SendModeMsg(GameModeMsg::SlashCommand, 22); return true;
    case 113: MinimapCycle(m); return true;
    case 114: if (basic) Toggle(m, 86); return true;
    case 115: if (basic) Toggle(m, 112); return true;
    case 116: ToggleInterface(m); return true;
    case 118: if (basic) m.SetWindowShow(WindowId::Chat, m.chatShown == 0); return true;
    case 119: ChatShowToggle(m); return true;
    case 120: mode.SendModeMsg(GameModeMsg::ToggleGaugeWindow); return true;
    case 121: mode.SendModeMsg(GameModeMsg::Screenshot); return true;
    // Unlike the toggled windows, this one is hidden and shown again without being destroyed; it
    // is made only when absent.
    case 122:
      if (UIWindow* dungeon = m.GetWindow(WindowId::MemorialDungeon))
        dungeon->SetShow(!dungeon->IsShown());
      else
        m.MakeWindow(WindowId::MemorialDungeon);
      return true;
    case 123: if (basic) Toggle(m, 88); return true;
    case 124: if (basic && facts_.HasHomunculus()) Toggle(m, 113); return true;
    case 125: if (basic && facts_.HasMercenary()) Toggle(m, 125); return true;
    case 126:
      if (facts_.HasHomunculus()) facts_.DismissCompanion(false);
      return true;
    case 127:
      if (facts_.HasMercenary()) facts_.DismissCompanion(true);
      return true;
    case 128: if (basic) Toggle(m, 68); return true;
    case 129:
      // Party members are needed only to open the window; an open one closes even after the party
      // is gone.
      if (basic && !m.DeleteWindow(WindowId::PartySetting) && facts_.HasPartyMembers()) m.MakeWindow(WindowId::PartySetting);
      return true;
    case 131: ToggleChatInput(m, basic); return true;
    case 135: facts_.FlipCursorOption(); return true;
    case 137:
      if (basic && !m.DeleteWindow(WindowId::CashShop)) mode.SendModeMsg(GameModeMsg::OpenCashShop);
      return true;
    case 138:
      m.PressControl(WindowId::MenuIcon, 394);
      m.PressControl(WindowId::ButtonsOfBasic, 394);
      return true;
    case 139:
      if (m.Context().replay.IsPlayingBack())
        if (UIWindow* control = m.GetWindow(WindowId::ReplayControl)) {
          // A paused playback resumes (396), a running one pauses (397).
          m.PressControl(WindowId::ReplayControl, facts_.ReplayState() == replay::kPaused ? 396 : 397);
          control->SendMsg(nullptr, WindowMsg::ReplayPlayPause);
        }
      return true;
    case 140:
    case 141:
      if (m.Context().replay.IsPlayingBack()) m.PressControl(WindowId::ReplayControl, b == 140 ? 400 : 401);
      return true;
    case 142:
      if (m.GetWindow(WindowId::Navigation))
        m.PressControl(WindowId::Navigation, 196);
      else if (m.GetWindow(WindowId::WorldMap))
        m.PressControl(WindowId::WorldMap, 195);
      else
        m.MakeWindow(WindowId::Navigation);
      return true;
    case 144: if (basic) Toggle(m, 237); return true;
    case 146:
      // Closing happens at once, but opening only sends a request; no window is made here.
      if (!m.DeleteWindow(WindowId::Bank)) {
        const uint32_t account = facts_.AccountId();
        SendPacket(m, requests::RequestOpenBank(account));
      }
      return true;
    case 148: {
      // The same variable GetHotKeyBehavior hands to the scripts as the key set. The bar handles
      // its message before KeySetByte is read for the request, so keep that order.
      const int32_t set = facts_.InstantVar(10);
      if (UIWindow* bar = m.GetWindow(WindowId::Shortcut)) bar->SendMsg(nullptr, WindowMsg::TurnPages, 1, set);
      SendPacket(m, requests::RequestShortcutKeySet(uint16_t(set), facts_.KeySetByte(set)));
      return true;
    }
    case 149: Toggle(m, 270); return true;
    case 150:
      if (!facts_.ViewFlag()) return true;
      if (!facts_.MapHasMinimap())
        m.ShowMessageBox(facts_.MsgString(2767), 0, false, false, 0, "메시지", 280, 120, 0);
      else
        Toggle(m, 273);
      return true;
    case 151: m.PressControl(WindowId::MenuIcon, 471); m.PressControl(WindowId::ButtonsOfBasic, 471); return true;
    case 152: mode.SendModeMsg(GameModeMsg::WearSwapSet); return true;
    case 153: m.PressControl(WindowId::ConnectTwitter, 196); return true;
    case 154: Toggle(m, 315); return true;
    case 157: Toggle(m, 324); return true;
    case 159: {
      const int32_t kind = facts_.MapKind();
      // Flips the setting on map kinds 0 and 1; on any other kind the key forces it off, so
      // players are never left hidden by a press there.
      facts_.SetHideOtherPlayers(kind == 0 || kind == 1 ? !facts_.HideOtherPlayers() : false);
      return true;
    }
    case 160: Toggle(m, 346); return true;
    default: break;
  }
  if (b >= 200 && b <= 209) {
    // Behaviour 203 runs macro 3. With no current mode (-1) the macro is skipped, yet the key
    // still counts as handled.
    if (mode.CurrentModeType() != -1) RunChatMacro(m, b - 200);
    return true;
  }
  if (b >= 210 && b <= 218) {
    const int code = LanguageKeyCode(b, m.Context().text.LanguageType());
    if (code != -1) mode.SendModeMsg(GameModeMsg::ShowEmotion, code);
    return true;
  }
  return false;
}

void UIHotKeys::SendPacket(UIWindowMgr& m, const requests::Packet& packet) {
  m.Context().commands.Send(packet.data(), packet.size());
}

// Behaviour 131: the chat input line on or off while the chat line or
// nothing has the focus; the focused control is then told (message 0).
void UIHotKeys::ToggleChatInput(UIWindowMgr& m, bool basic) {
  if (!basic || m.chatInputEnabled != 1) return;
  UIWindow* chat = m.GetWindow(WindowId::Chat);
  auto* parts = dynamic_cast<ChatWindowParts*>(chat);
  if (!chat || !parts) return;
  UIWindow* focus = m.GetFocusEdit();
  // A focused edit field other than the chat line blocks the toggle, so typing elsewhere is not
  // interrupted.
  if (focus && !parts->IsInputLine(focus)) return;
  parts->ToggleChatInput();
  // The focus is fetched again because the toggle may have moved it; the earlier pointer must not
  // be reused.
  if (UIWindow* now = m.GetFocusEdit()) now->SendMsg(nullptr, WindowMsg::DefaultCommand);
}

// Steps from opaque to translucent to closed and back to opaque. Closing leaves the translucent
// value stored, so the next press finds no window to delete, makes one and sets it opaque.
void UIHotKeys::MinimapCycle(UIWindowMgr& m) {
  if (m.GetWindow(WindowId::WorldMap) || !facts_.ViewFlag()) return;
  if (m.GetLayoutValue("M_MINIMAPARGB") == kMinimapOpaque) {
    m.SetLayoutValue("M_MINIMAPARGB", kMinimapTranslucent);
  } else if (!m.DeleteWindow(WindowId::MinimapZoom)) {
    m.MakeWindow(WindowId::MinimapZoom);
    m.SetLayoutValue("M_MINIMAPARGB", kMinimapOpaque);
  }
  if (UIWindow* minimap = m.GetWindow(WindowId::MinimapZoom)) minimap->Invalidate();
}

void UIHotKeys::ChatShowToggle(UIWindowMgr& m) {
  UIWindow* chat = m.GetWindow(WindowId::Chat);
  if (!chat) return;
  ui::ReplayStatus& replay = m.Context().replay;
  // During playback with option 6 off, the chat window's visibility is left as it is.
  const bool held = replay.IsPlayingBack() && replay.Option(6) == 0;
  if (chat->IsShown()) {
    chat->SendMsg(nullptr, WindowMsg::ChatStep);
    // A chat window stuck to its tab frame only steps its size (back to the
    // bare input line after the largest step); a free one is hidden.
    const bool pinned = m.GetLayoutValue("CHATWNDSTICKON") != 0;
    if (pinned || held) return;
    // Kept in step with the real visibility, because behaviour 118 reads this flag to choose
    // between showing and hiding.
    m.chatShown = 0;
    chat->SetShow(false);
    chat->StoreLayout();
    return;
  }
  if (!held) {
    m.chatShown = 1;
    chat->SetShow(true);
    m.BringToTop(chat);
  }
  if (auto* parts = dynamic_cast<ChatWindowParts*>(chat)) parts->LayoutInputLine();
}

void UIHotKeys::RunChatMacro(UIWindowMgr& m, int n) {
  // At most 255 bytes of the macro are used.
  std::string text = facts_.ChatMacro(n).substr(0, 255);
  // Text with a link tag is refused with a message box, before any command or chat handling.
  if (m.GetWindow(WindowId::BasicInfo) && UIWindow::ContainsLinkTag(text)) {
    m.ShowMessageBox(facts_.MsgString(3667), 0, false, false, 0, "메시지", 280, 120, 0);
    return;
  }
  ui::ModeAccess& mode = m.Context().mode;
  if (!text.empty() && text[0] == '/') {
    // Emotion commands end here, and so does slash text the parser rejects; neither falls through
    // to plain chat.
    if (facts_.IsEmotionCommand(text)) return;
    int code = 0, argument = -1;
    // These strings live only until this call returns, and message 42 carries their bare address,
    // so a receiver must not keep the pointer.
    std::string args[3];
    if (!facts_.ParseChatCommand(text, &code, &argument, args)) return;
    // An offset of -1 leaves the last chat text alone. For "/x hello" with offset 3 it becomes
    // "hello"; an offset equal to the length gives an empty string.
    if (argument >= 0 && size_t(argument) <= text.size()) {
      lastChatText_ = text.substr(size_t(argument));
      m.SetLastChatText(lastChatText_);
    }
    // Message 42 carries the command's three argument strings.
    mode.SendModeMsg(GameModeMsg::SlashCommand, code, reinterpret_cast<intptr_t>(args));
    return;
  }
  lastChatText_ = text;
  m.SetLastChatText(text);
  // Points into the member, not the local copy, so the address outlives this call but only until
  // the next macro changes the text.
  const intptr_t line = reinterpret_cast<intptr_t>(lastChatText_.c_str());
  // Guild, party and clan channels fall back to public chat when the player is not in such a
  // group.
  switch (facts_.ChatChannel()) {
    case 2: mode.SendModeMsg(facts_.InGuild() ? GameModeMsg::GuildChat : GameModeMsg::PublicChat, line); return;
    case 1: mode.SendModeMsg(facts_.HasPartyMembers() ? GameModeMsg::PartyChat : GameModeMsg::PublicChat, line); return;
    case 3: mode.SendModeMsg(facts_.ClanFlag() ? GameModeMsg::ClanChat : GameModeMsg::PublicChat, line); return;
    default: mode.SendModeMsg(GameModeMsg::PublicChat, line); return;
  }
}

// Closes a window by its id when the id leads to it, else posts it.
void UIHotKeys::Close(UIWindowMgr& m, UIWindow* w) {
  // Deleting by id removes whichever window the manager finds under it, so the id must lead back
  // to this very window first.
  if (m.GetWindow(w->GetId()) != w || !m.DeleteWindow(w->GetId())) m.PostDeleteWindow(w);
}

// State 0 only records what is shown and moves to 1; state 1 closes ordinary windows, then hides
// the rest; state 2 brings them back. State 0 is never entered again.
void UIHotKeys::ToggleInterface(UIWindowMgr& m) {
  // Drops serials whose window is gone or no longer top-level, so the list stays fit for the
  // restoring step.
  std::erase_if(remembered_, [&](uint32_t serial) {
    UIWindow* w = m.FindWindowBySerial(serial);
    return !w || !m.IsTopLevel(w);
  });
  // The game mode's own windows are never hidden or closed by the cycle.
  auto shown = [&] {
    // A separate list is built because the loops below close windows, which could disturb a walk
    // over the manager's own list.
    std::vector<UIWindow*> out;
    for (UIWindow* w : m.Windows())
      if (w->IsShown() && !facts_.IsGameModeWindow(w)) out.push_back(w);
    return out;
  };
  auto remembered = [&](UIWindow* w) {
    return std::find(remembered_.begin(), remembered_.end(), w->GetSerial()) != remembered_.end();
  };
  if (interfaceState_ == 0) {
    m.PressControl(WindowId::BasicInfo, 217);
    if (remembered_.empty())
      for (UIWindow* w : shown()) remembered_.push_back(w->GetSerial());
    interfaceState_ = 1;
    return;
  }
  if (interfaceState_ == 1) {
    bool closed = false;
    for (UIWindow* w : shown()) {
      if (!m.IsTopLevel(w)) continue;
      // Fixed windows are remembered and stay for the hiding step; the others are closed for good
      // and not brought back.
      if (m.IsFixedWindow(w->GetId())) {
        if (!remembered(w)) remembered_.push_back(w->GetSerial());
      } else {
        Close(m, w);
        closed = true;
      }
    }
    // If anything was closed the state stays 1, so hiding waits for a later press that finds
    // nothing left to close.
    if (closed) {
      m.PressControl(WindowId::BasicInfo, 217);
      return;
    }
    for (UIWindow* w : m.Windows())
      if (!facts_.IsGameModeWindow(w)) w->SetShow(false);
    m.DeleteWindow(WindowId::MinimapZoom);
    facts_.EndInterfaceEffect();
    interfaceState_ = 2;
    return;
  }
  bool changed = false;
  // Windows that appeared while the interface was hidden are cleared first: remembered ones
  // hidden, others closed. The interface returns only on a press that finds none shown.
  for (UIWindow* w : shown()) {
    if (remembered(w))
      w->SetShow(false);
    else
      Close(m, w);
    changed = true;
  }
  if (changed) {
    m.ShowShopTitles(false);
    m.PressControl(WindowId::BasicInfo, 217);
    return;
  }
  for (uint32_t serial : remembered_)
    if (UIWindow* w = m.FindWindowBySerial(serial)) w->SetShow(true);
  // Restores the titles according to the stored flag, so titles that were switched off stay off.
  m.ShowShopTitles(m.shopTitleFlag != 0);
  m.MakeWindow(WindowId::MinimapZoom);
  facts_.LaunchInterfaceEffect();
  interfaceState_ = 1;
}
