/*
 * Lets slash command code run with no chat window, account or sound behind it. Parsing recognises
 * nothing: every line ends as kUnknownCommand, so a test that wants a certain command overrides
 * ParseChatCommand. The remaining queries are zero, false or empty, except that ChatInputActive is
 * true and MapDisplayName repeats the file name. Whisper blocks are not stored, so adding a name
 * leaves the list empty.
 */
#pragma once
// The neutral answers of the ports of mode/game/commands/SlashCommandPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/commands/SlashCommandPorts.h"

class FakeSlashCommandServices : public SlashCommandServices {
 public:
  // Null, so a test whose command reads or flips a toggle has to supply its own object.
  CommandToggles* Toggles() override { return nullptr; }
  // Reports the outcome twice, through the return value and through code. args is not written, so
  // it keeps the text it had before the call.
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override {
    (void)line, (void)args;
    *code = CommandToggles::kUnknownCommand;
    // The -1 goes together with the unknown code set just above; an override that recognises a
    // command should set both consistently.
    return -1;
  }
  bool IsEmotionCommand(const std::string& line) override { (void)line; return false; }
  std::string LastChatText() override { return {}; }
  void SetLastChatText(std::string_view text) override { (void)text; }
  int ChatSendMode() override { return 0; }
  bool ChatInputActive() override { return true; }
  void ToggleChatInput() override {}
  bool KeyDown(int key) override { (void)key; return false; }
  int ServiceType() override { return 0; }
  bool IsAdminAccount() override { return false; }
  bool HasSpecialAccess(int kind) override { (void)kind; return false; }
  uint32_t AccountId() override { return 0; }
  uint32_t CharacterId() override { return 0; }
  int32_t GuildId() override { return 0; }
  int PartyMemberCount() override { return 0; }
  bool InClan() override { return false; }
  int32_t EquipOpenSetting() override { return 0; }
  int32_t CallSetting() override { return 0; }
  // Copies the view into a new string, so "prontera.rsw" is shown as "prontera.rsw", extension
  // included.
  std::string MapDisplayName(std::string_view mapFile) override { return std::string(mapFile); }
  void SetNameFontFlags(int32_t value) override { (void)value; }
  void PlayRememberedMusic() override {}
  void StopMusic() override {}
  void SetEffectVolume(int32_t level) override { (void)level; }
  void SetMusicVolume(int32_t level) override { (void)level; }
  void AddWhisperBlock(std::string_view name) override { (void)name; }
  std::vector<std::string> WhisperBlocks() override { return {}; }
  void RemoveWhisperBlock(std::string_view name) override { (void)name; }
  void ClearWhisperBlocks() override {}
  // An empty optional keeps "no such card" apart from a card whose id is 0.
  std::optional<uint32_t> FindNameCard(std::string_view name) override { (void)name; return std::nullopt; }
  void GreetFriends(const char* text) override { (void)text; }
  std::string CharsetTag() override { return {}; }
  // On false, count keeps the caller's value, so it must not be used as a loop limit. HelpLine
  // follows the same rule for text.
  bool HelpLineCount(int& count) override { (void)count; return false; }
  bool HelpLine(int index, std::string& text) override { (void)index, (void)text; return false; }
  void StartXmasWeather() override {}
  void EndWeather() override {}
  void SetAmbientLightmapByte(uint8_t value) override { (void)value; }
  void ReapplyAuras() override {}
  bool HasStateIcon(int state) override { (void)state; return false; }
  void HideStateIconBalloon() override {}
  void StartNavigation(const std::string& target, int a, int option, int b, int x, int y, int kind) override {
    (void)target, (void)a, (void)option, (void)b, (void)x, (void)y, (void)kind;
  }
  void NavigationFailure(int kind, int value) override { (void)kind, (void)value; }
  void BrowseWeb(const std::string& url) override { (void)url; }
  void ToggleWebAddressBar() override {}
  void ManagerMsg(int type) override { (void)type; }
  void ShowVendingSigns(bool show) override { (void)show; }
  std::string WorkingFolder() override { return {}; }
};
