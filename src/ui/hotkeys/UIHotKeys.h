#pragma once
// The hot-key behaviours: the scripts give each key combination a behaviour
// number ("GetBehaviorOfHotKey2"), and this layer turns it into an action of
// the window manager: a shortcut slot, a control of a window, a window opened
// or closed, a mode message, a chat macro, or a step of the minimap, chat
// window and interface-hiding cycles. During replay playback only the
// behaviours its options allow run.
#include <cstdint>
#include <string>
#include <vector>

#include "requests/Request.h"
#include "ui/manager/UIWindowMgr.h"

namespace script {
class CLuaBridge;
}

// What the behaviours read and change outside the window system.
class HotKeyFacts {
 public:
  virtual ~HotKeyFacts() = default;
  // The scripts (null: every call fails).
  virtual script::CLuaBridge* Scripts() = 0;
  virtual int32_t InstantVar(int n) = 0;
  // Shortcut group 0: its size, entry i's key code, whether slot i of the first bar is used.
  virtual int ShortcutGroupSize() = 0;
  virtual uint32_t ShortcutKey(int i) = 0;
  virtual bool ShortcutSlotUsed(int i) = 0;
  virtual std::string ChatMacro(int n) = 0;
  virtual bool InGuild() = 0;
  virtual bool HasPartyMembers() = 0;
  virtual bool ClanFlag() = 0;
  virtual bool HasHomunculus() = 0;
  virtual bool HasMercenary() = 0;
  virtual int32_t ChatChannel() = 0;
  // The game mode's view flag (the minimap works only while it is set).
  virtual bool ViewFlag() = 0;
  // The replay object's state (replay::State: 6 playback paused, 7 playing).
  virtual int ReplayState() = 0;
  // Splits a chat command: its code, where its message text starts (-1 none)
  // and its three argument strings (args[0..2]); false when the text is no command.
  virtual bool ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) = 0;
  virtual bool IsEmotionCommand(const std::string& text) = 0;
  virtual std::string MsgString(int number) = 0;

  // Sends a companion away (126 the homunculus, 127 the mercenary): the
  // client state's values of it are cleared and its actor is given the AI
  // command of kind 9 (slot 0 the homunculus, 1 the mercenary).
  virtual void DismissCompanion(bool mercenary) = 0;
  // The game mode's display option of its cursor-cell routine (0/1), flipped by 135.
  virtual void FlipCursorOption() = 0;
  // The value the bank's opening request carries (the account id).
  virtual uint32_t AccountId() = 0;
  // The byte the key-set request carries for a key set (that bar's rotation).
  virtual uint8_t KeySetByte(int set) = 0;
  // Whether the current map has a minimap (behaviour 150 refuses without one).
  virtual bool MapHasMinimap() = 0;
  // The current map's kind: 0 and 1 let the other players be hidden.
  virtual int32_t MapKind() = 0;
  virtual bool HideOtherPlayers() = 0;
  virtual void SetHideOtherPlayers(bool hide) = 0;
  // The game mode's own windows, which the interface-hide cycle never hides or closes.
  virtual bool IsGameModeWindow(const UIWindow* window) = 0;
  // The player's effect 164: ended (actor message 109 with 164) when the
  // interface is hidden, launched again and kept when it comes back.
  virtual void EndInterfaceEffect() = 0;
  virtual void LaunchInterfaceEffect() = 0;
};

class UIHotKeys : public HotKeyLayer {
 public:
  explicit UIHotKeys(HotKeyFacts& facts) : facts_(facts) {}
  bool RunHotKey(UIWindowMgr& manager, int kind, uint32_t key, uint32_t modifier) override;

  int GetHotKeyBehavior(UIWindowMgr& manager);
  static bool IsHotKeyAllowedInReplay(int behavior, ui::ReplayStatus& replay);
  bool IsBehaviorOfWindow(UIWindowMgr& manager);
  void RunChatMacro(UIWindowMgr& manager, int n);
  void ToggleInterface(UIWindowMgr& manager);
  int32_t InterfaceState() const { return interfaceState_; }
  // The last chat text a macro set.
  const std::string& LastChatText() const { return lastChatText_; }

 private:
  bool RunBehavior(UIWindowMgr& manager, int behavior);
  void MinimapCycle(UIWindowMgr& manager);
  void ChatShowToggle(UIWindowMgr& manager);
  void ToggleChatInput(UIWindowMgr& manager, bool basic);
  void Toggle(UIWindowMgr& manager, int id);
  static void Close(UIWindowMgr& manager, UIWindow* window);
  void SendPacket(UIWindowMgr& manager, const requests::Packet& packet);

  HotKeyFacts& facts_;
  int32_t interfaceState_ = 0;
  // The windows the interface cycle hides and brings back, by serial (a
  // window closed since is not brought back, nor one made at its address).
  std::vector<uint32_t> remembered_;
  std::string lastChatText_;
};
