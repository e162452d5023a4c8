#pragma once
// The chat commands of the running client: the switches of the run (bound to
// the sound manager's and the client state's own fields) and what the
// commands reach through the client state, the sound manager, the keyboard
// and the window manager. Services of subsystems that do not exist yet say so
// once on standard error.
#include <functional>
#include <set>
#include <string>

#include "mode/game/ActorNameCards.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "script/ChampionMonster.h"

class CClientState;
class CSoundMgr;
class NavigationRequests;
class UIWindowMgr;
class WebBrowserMap;
namespace ui {
class Keyboard;
}

class ClientSlashCommands : public SlashCommandServices {
 public:
  // What the commands do and read of the other features (each unset: none,
  // nothing done).
  struct Sources {
    // The clan record the clan packets fill (null before the managers exist).
    std::function<CClanInfoMgr*()> clanInfo;
    // The running game mode's actor name cards (null: none).
    std::function<const CActorNameCardHolder*()> nameCards;
    // The name plates' bold and short-layout flags, both set to the value.
    std::function<void(int32_t)> nameFontFlags;
    // Hides the game mode's state-icon balloon when it exists.
    std::function<void()> hideStateBalloon;
    // The map ambience's snow, its stop and its light-map switch.
    std::function<void()> startXmasWeather, endWeather;
    std::function<void(bool)> setLightMapOff;
    // Shows every actor's level aura again under the new aura settings.
    std::function<void()> reapplyAuras;
  };
  // The window manager and the in-game browsers (either may be missing: the
  // chat line is then kept here and pages open outside the game), and the
  // navigation service's requests (null: none).
  ClientSlashCommands(CClientState& state, std::function<CSoundMgr*()> sound, ui::Keyboard& keyboard,
                      UIWindowMgr* windows, WebBrowserMap* browsers, Sources sources = {},
                      NavigationRequests* navigation = nullptr)
      : s_(std::move(sources)),
        navigation_(navigation),
        state_(state),
        sound_(std::move(sound)),
        keyboard_(keyboard),
        windows_(windows),
        browsers_(browsers) {
    // Guild emblems show until "/emblem" turns them off.
    toggles_.Set(CmdSwitch::kEmblem, 1);
  }
  // Binds the switches whose home is the sound manager's or the client
  // state's field (again whenever the sound manager may have been made).
  void BindFields();

  CommandToggles* Toggles() override { return &toggles_; }
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override;
  bool IsEmotionCommand(const std::string& line) override;
  std::string LastChatText() override;
  void SetLastChatText(std::string_view text) override;
  int ChatSendMode() override;
  bool ChatInputActive() override;
  void ToggleChatInput() override;
  bool KeyDown(int key) override;

  int ServiceType() override;
  bool IsAdminAccount() override;
  bool HasSpecialAccess(int kind) override;
  uint32_t AccountId() override;
  uint32_t CharacterId() override;
  int32_t GuildId() override;
  int PartyMemberCount() override;
  bool InClan() override {
    const CClanInfoMgr* clan = s_.clanInfo ? s_.clanInfo() : nullptr;
    return clan && clan->inClan != 0;
  }
  int32_t EquipOpenSetting() override;
  // The call setting the server reported (1: calls refused).
  int32_t CallSetting() override;
  std::string MapDisplayName(std::string_view mapFile) override;
  void SetNameFontFlags(int32_t value) override {
    if (s_.nameFontFlags) s_.nameFontFlags(value);
  }

  void PlayRememberedMusic() override;
  void StopMusic() override;
  void SetEffectVolume(int32_t level) override;
  void SetMusicVolume(int32_t level) override;

  // The names whose whispers the player refuses ("/ex", "/in", "/inall"),
  // the client state's block list; the map handlers test broadcasts against
  // it (exact, case-sensitive).
  void AddWhisperBlock(std::string_view name) override;
  void RemoveWhisperBlock(std::string_view name) override;
  void ClearWhisperBlocks() override;
  const std::set<std::string>& BlockedWhisperNames() const;
  std::vector<std::string> WhisperBlocks() override;
  std::optional<uint32_t> FindNameCard(std::string_view name) override {
    const CActorNameCardHolder* cards = s_.nameCards ? s_.nameCards() : nullptr;
    return cards ? cards->FindByName(name) : std::nullopt;
  }
  void GreetFriends(const char* text) override;

  bool HelpLineCount(int& count) override;
  bool HelpLine(int index, std::string& text) override;

  void StartXmasWeather() override {
    if (s_.startXmasWeather) s_.startXmasWeather();
  }
  void EndWeather() override {
    if (s_.endWeather) s_.endWeather();
  }
  void SetAmbientLightmapByte(uint8_t value) override {
    if (s_.setLightMapOff) s_.setLightMapOff(value != 0);
  }
  void ReapplyAuras() override {
    if (s_.reapplyAuras) s_.reapplyAuras();
  }
  // A status of the player's status-icon row.
  bool HasStateIcon(int status) override;
  void HideStateIconBalloon() override {
    if (s_.hideStateBalloon) s_.hideStateBalloon();
  }
  // "/navigation" and "/navigation2": guidance by the navigation service.
  void StartNavigation(const std::string& target, int kind, int options, int quiet, int x, int y, int id) override;
  void NavigationFailure(int code, int channel) override;
  // "/web": the single browser, made at the screen's size, opens the page in
  // the desktop's browser (http and https only); "/show_addressbar" flips
  // its address-bar flag.
  void BrowseWeb(const std::string& url) override;
  void ToggleWebAddressBar() override;
  void ManagerMsg(int type) override;
  void ShowVendingSigns(bool show) override;

 private:
  const Sources s_;
  NavigationRequests* navigation_ = nullptr;

  CClientState& state_;
  std::function<CSoundMgr*()> sound_;
  ui::Keyboard& keyboard_;
  UIWindowMgr* windows_ = nullptr;
  WebBrowserMap* browsers_ = nullptr;
  CommandToggles toggles_;
  std::string lastChatText_;  // without a window manager
 public:
  // The charset tag of the keyboard's language (the text input's).
  std::string CharsetTag() override;
  // The chat and trace files are named from the current folder; the
  // platform's file names put them under the user's folder.
  std::string WorkingFolder() override { return {}; }
};
