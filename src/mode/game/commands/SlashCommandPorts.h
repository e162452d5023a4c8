#pragma once
// What the chat commands reach outside the game mode: the chat-line parser and
// the chat window's line, the run's settings and lists, the sound manager,
// scripts, and the services of later subsystems (navigation, the web browser,
// the map's weather). Every operation has a harmless default (nothing there,
// nothing done); the running client answers through the real objects and
// logs once for each service that does not exist yet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/game/CommandToggles.h"

class SlashCommandServices : public ChatCommandParser {
 public:
  ~SlashCommandServices() override = default;

  // The switches of the run (null: the game mode's own).
  virtual CommandToggles* Toggles() { return nullptr; }

  // --- the chat-line parser and the chat window ---
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override {
    (void)line, (void)args;
    *code = CommandToggles::kUnknownCommand;
    return -1;
  }
  // Whether the first word of the line is an emotion the emotion script knows.
  virtual bool IsEmotionCommand(const std::string& line) { (void)line; return false; }
  // The window manager's last chat text (what message 6 sends).
  virtual std::string LastChatText() { return {}; }
  virtual void SetLastChatText(std::string_view text) { (void)text; }
  // The chat window's send mode: 0 normal, 1 party, 2 guild, 3 clan.
  virtual int ChatSendMode() { return 0; }
  virtual bool ChatInputActive() { return true; }
  virtual void ToggleChatInput() {}
  // A key held now (17 Ctrl, 18 Alt).
  virtual bool KeyDown(int key) { (void)key; return false; }

  // --- the run's settings and the player's groups ---
  virtual int ServiceType() { return 0; }
  // The account is on the admin list of the client-info file.
  virtual bool IsAdminAccount() { return false; }
  virtual bool HasSpecialAccess(int kind) { (void)kind; return false; }
  virtual uint32_t AccountId() { return 0; }
  virtual uint32_t CharacterId() { return 0; }
  virtual int32_t GuildId() { return 0; }
  virtual int PartyMemberCount() { return 0; }
  virtual bool InClan() { return false; }
  // The equipment-open and call settings the server reported.
  virtual int32_t EquipOpenSetting() { return 0; }
  virtual int32_t CallSetting() { return 0; }
  virtual std::string MapDisplayName(std::string_view mapFile) { return std::string(mapFile); }
  // The two name-font flags of the client state ("/showname" on some services).
  virtual void SetNameFontFlags(int32_t value) { (void)value; }

  // --- sound manager ---
  virtual void PlayRememberedMusic() {}
  virtual void StopMusic() {}
  virtual int32_t EffectVolume() { return 0; }
  virtual void SetEffectVolume(int32_t level) { (void)level; }
  virtual void SetMusicVolume(int32_t level) { (void)level; }

  // --- lists and greetings ---
  virtual void AddWhisperBlock(std::string_view name) { (void)name; }
  // The names on the whisper-block list.
  virtual std::vector<std::string> WhisperBlocks() { return {}; }
  virtual void RemoveWhisperBlock(std::string_view name) { (void)name; }
  virtual void ClearWhisperBlocks() {}
  // The account id of the name card that carries the character name.
  virtual std::optional<uint32_t> FindNameCard(std::string_view name) { (void)name; return std::nullopt; }
  // Whispers "(Hi) " and the text ("*^_^*" for null) to every friend.
  virtual void GreetFriends(const char* text) { (void)text; }
  // The language's charset tag of selector 0.
  virtual std::string CharsetTag() { return {}; }

  // --- scripts ---
  // "GetTableSizeForC" ("HelpMsgStr") and "getHelpMsg" (i); false when a call fails.
  virtual bool HelpLineCount(int& count) { (void)count; return false; }
  virtual bool HelpLine(int index, std::string& text) { (void)index, (void)text; return false; }

  // --- the map's looks ---
  virtual void StartXmasWeather() {}
  virtual void EndWeather() {}
  virtual void SetAmbientLightmapByte(uint8_t value) { (void)value; }
  // Applies the aura look anew to the player and every actor with an aura.
  virtual void ReapplyAuras() {}
  // The state-icon list holds an entry of the state.
  virtual bool HasStateIcon(int state) { (void)state; return false; }
  virtual void HideStateIconBalloon() {}

  // --- navigation, web browser ---
  virtual void StartNavigation(const std::string& target, int a, int option, int b, int x, int y, int kind) {
    (void)target, (void)a, (void)option, (void)b, (void)x, (void)y, (void)kind;
  }
  virtual void NavigationFailure(int kind, int value) { (void)kind, (void)value; }
  virtual void BrowseWeb(const std::string& url) { (void)url; }
  virtual void ToggleWebAddressBar() {}

  // --- window manager ---
  // UIWindowMgr::SendMsg with a type that carries no text (6, 7, 17, 18).
  virtual void ManagerMsg(int type) { (void)type; }
  // Shows or hides every vending sign window (id 189).
  virtual void ShowVendingSigns(bool show) { (void)show; }

  // --- files ---
  // The program's working folder ("" for the current folder).
  virtual std::string WorkingFolder() { return {}; }
};
