#pragma once
// What the chat commands reach outside the game mode: the chat-line parser and
// the chat window's line, the run's settings and lists, the sound manager,
// scripts, and the services of later subsystems (navigation, the web browser,
// the map's weather). The running client answers through the real objects;
// tests hand in fakes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/game/CommandToggles.h"

class SlashCommandServices : public ChatCommandParser {
 public:
  ~SlashCommandServices() override = default;

  // The switches of the run (null: the game mode's own).
  virtual CommandToggles* Toggles() = 0;

  // --- the chat-line parser and the chat window ---
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override = 0;
  // Whether the first word of the line is an emotion the emotion script knows.
  virtual bool IsEmotionCommand(const std::string& line) = 0;
  // The window manager's last chat text (what message 6 sends).
  virtual std::string LastChatText() = 0;
  virtual void SetLastChatText(std::string_view text) = 0;
  // The chat window's send mode: 0 normal, 1 party, 2 guild, 3 clan.
  virtual int ChatSendMode() = 0;
  virtual bool ChatInputActive() = 0;
  virtual void ToggleChatInput() = 0;
  // A key held now (17 Ctrl, 18 Alt).
  virtual bool KeyDown(int key) = 0;

  // --- the run's settings and the player's groups ---
  virtual int ServiceType() = 0;
  // The account is on the admin list of the client-info file.
  virtual bool IsAdminAccount() = 0;
  virtual bool HasSpecialAccess(int kind) = 0;
  virtual uint32_t AccountId() = 0;
  virtual uint32_t CharacterId() = 0;
  virtual int32_t GuildId() = 0;
  virtual int PartyMemberCount() = 0;
  virtual bool InClan() = 0;
  // The equipment-open and call settings the server reported.
  virtual int32_t EquipOpenSetting() = 0;
  virtual int32_t CallSetting() = 0;
  virtual std::string MapDisplayName(std::string_view mapFile) = 0;
  // The two name-font flags of the client state ("/showname" on some services).
  virtual void SetNameFontFlags(int32_t value) = 0;

  // --- sound manager ---
  virtual void PlayRememberedMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void SetEffectVolume(int32_t level) = 0;
  virtual void SetMusicVolume(int32_t level) = 0;

  // --- lists and greetings ---
  virtual void AddWhisperBlock(std::string_view name) = 0;
  // The names on the whisper-block list.
  virtual std::vector<std::string> WhisperBlocks() = 0;
  virtual void RemoveWhisperBlock(std::string_view name) = 0;
  virtual void ClearWhisperBlocks() = 0;
  // The account id of the name card that carries the character name.
  virtual std::optional<uint32_t> FindNameCard(std::string_view name) = 0;
  // Whispers "(Hi) " and the text ("*^_^*" for null) to every friend.
  virtual void GreetFriends(const char* text) = 0;
  // The language's charset tag of selector 0.
  virtual std::string CharsetTag() = 0;

  // --- scripts ---
  // "GetTableSizeForC" ("HelpMsgStr") and "getHelpMsg" (i); false when a call fails.
  virtual bool HelpLineCount(int& count) = 0;
  virtual bool HelpLine(int index, std::string& text) = 0;

  // --- the map's looks ---
  virtual void StartXmasWeather() = 0;
  virtual void EndWeather() = 0;
  virtual void SetAmbientLightmapByte(uint8_t value) = 0;
  // Applies the aura look anew to the player and every actor with an aura.
  virtual void ReapplyAuras() = 0;
  // The state-icon list holds an entry of the state.
  virtual bool HasStateIcon(int state) = 0;
  virtual void HideStateIconBalloon() = 0;

  // --- navigation, web browser ---
  virtual void StartNavigation(const std::string& target, int a, int option, int b, int x, int y, int kind) = 0;
  virtual void NavigationFailure(int kind, int value) = 0;
  virtual void BrowseWeb(const std::string& url) = 0;
  virtual void ToggleWebAddressBar() = 0;

  // --- window manager ---
  // UIWindowMgr::SendMsg with a type that carries no text (6, 7, 17, 18).
  virtual void ManagerMsg(int type) = 0;
  // Shows or hides every vending sign window (id 189).
  virtual void ShowVendingSigns(bool show) = 0;

  // --- files ---
  // The program's working folder ("" for the current folder).
  virtual std::string WorkingFolder() = 0;
};
