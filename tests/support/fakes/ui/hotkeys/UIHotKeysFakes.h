/*
 * Supplies the game facts that hotkey code asks for, as a player with no guild, party, homunculus
 * or mercenary, on a map that has a minimap. No field backs the answers, so the setters and
 * commands have no effect on what the getters report later. A test that needs a change to show,
 * such as hiding other players and reading it back, must override both sides.
 */
#pragma once
// The neutral answers of the ports of ui/hotkeys/UIHotKeys.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/hotkeys/UIHotKeys.h"

class FakeHotKeyFacts : public HotKeyFacts {
 public:
  script::CLuaBridge* Scripts() override { return nullptr; }
  int32_t InstantVar(int n) override { (void)n; return 0; }
  int ShortcutGroupSize() override { return 0; }
  uint32_t ShortcutKey(int i) override { (void)i; return 0; }
  bool ShortcutSlotUsed(int i) override { (void)i; return false; }
  std::string ChatMacro(int n) override { (void)n; return {}; }
  bool InGuild() override { return false; }
  bool HasPartyMembers() override { return false; }
  bool ClanFlag() override { return false; }
  bool HasHomunculus() override { return false; }
  bool HasMercenary() override { return false; }
  int32_t ChatChannel() override { return 0; }
  // Not zero like most numbers here; FakeReplayControl::State gives the same 1, so a test that
  // uses both fakes should change them together.
  int ReplayState() override { return 1; }
  bool ViewFlag() override { return true; }
  // False leaves code, argument and args unwritten, so the caller may read them only after a true
  // result.
  bool ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) override {
    (void)text, (void)code, (void)argument, (void)args;
    return false;
  }
  bool IsEmotionCommand(const std::string& text) override { (void)text; return false; }
  // Keeps the number visible in the text, so a test can tell which message was asked for without a
  // message table: 12 gives "#12".
  std::string MsgString(int number) override { return "#" + std::to_string(number); }
  void DismissCompanion(bool mercenary) override { (void)mercenary; }
  void FlipCursorOption() override {}
  uint32_t AccountId() override { return 0; }
  uint8_t KeySetByte(int set) override { (void)set; return 0; }
  bool MapHasMinimap() override { return true; }
  int32_t MapKind() override { return 0; }
  bool HideOtherPlayers() override { return false; }
  void SetHideOtherPlayers(bool hide) override { (void)hide; }
  bool IsGameModeWindow(const UIWindow* window) override { (void)window; return false; }
  void EndInterfaceEffect() override {}
  void LaunchInterfaceEffect() override {}
};
