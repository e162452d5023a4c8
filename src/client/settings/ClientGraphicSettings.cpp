/*
 * Answers the graphic settings window's questions about options by name and applies its changes to
 * the client. A name is tried in turn against the chat commands' switches, the option and display
 * records, the special cases and the registry, and whatever is left lives in a session map.
 * Setting an option mostly just stores it; separate methods make fog, shading, volume, textures or
 * the device follow. Those that need the game mode, the ambience or the sound manager skip that
 * part while it is absent.
 */
#include "client/settings/ClientGraphicSettings.h"

#include <cstdio>

#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderObjects.h"
#include "client/ClientObjects.h"
#include "client/ambience/ClientMapAmbience.h"
#include "client/game/ClientGameSlash.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "platform/gfx/GfxWindow.h"
#include "shell/ClientInfo.h"
#include "shell/GameModeMsg.h"
#include "shell/RegistryKey.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "ui/settings/UIGraphicSettingWnd.h"

namespace {

// Options named here are kept in the registry under RenderKey, not in the client state or the
// session map.
constexpr const char* kRenderSettings[] = {"DISPLAY"};

}  // namespace

std::string ClientGraphicSettings::RenderKey() { return ProgramRegistryKey() + "\\Graphics"; }

// Option and SetOption both ask this, so a name added to the list is read and written in the same
// place.
bool ClientGraphicSettings::IsRenderSetting(const std::string& name) {
  for (const char* setting : kRenderSettings)
    if (name == setting) return true;
  return false;
}

// The chat commands' switches the window shares with them (the game reads
// these switches), kNone for the window's other options.
CmdSwitch ClientGraphicSettings::CommandSwitch(const std::string& name) {
  static const std::pair<const char*, CmdSwitch> kShared[] = {
      {"/aura", CmdSwitch::kAura},       {"/aura2", CmdSwitch::kAuraOff}, {"/lightmap", CmdSwitch::kLightmap},
      {"/noshift", CmdSwitch::kNoShift}, {"/bgm", CmdSwitch::kBgm},       {"/sound", CmdSwitch::kSound},
      {"/tingonly", CmdSwitch::kTingOnly}, {"ZoomOut", CmdSwitch::kZoom}, {"EmblemFrame", CmdSwitch::kFrame}};
  // Names match exactly, case included, so "/aura" and "/aura2" stay separate switches.
  for (const auto& [option, which] : kShared)
    if (name == option) return which;
  return CmdSwitch::kNone;
}

// Null while the slash commands do not exist; Option and SetOption then carry on to their later
// branches.
CommandToggles* ClientGraphicSettings::Toggles() {
  return modes_.slash_ ? modes_.slash_->Toggles() : nullptr;
}

// Returns the field itself, so reading and writing share one table of names. Null means the name
// belongs elsewhere.
int32_t* ClientGraphicSettings::StateOption(const std::string& name) {
  state::OptionsRecord& o = services_.state_->Options();
  if (name == "/snap") return &o.monsterSnapOn_NoSkill;
  if (name == "/skillsnap") return &o.monsterSnapOn_Skill;
  if (name == "/itemsnap") return &o.isItemSnap;
  if (name == "/fog") return &o.game.FOG;
  if (name == "/effect") return &o.game.isEffectOn;
  if (name == "/noctrl") return &o.game.m_isNoCtrl;
  if (name == "NewUI_Dakk") return &o.saved.newUiDakk;
  if (name == "bExtendDamage") return &o.saved.effectOptions[2];
  if (name == "bShowMapName") return &o.saved.effectOptions[3];
  return nullptr;
}

// Works like StateOption for the display record. Writing through the pointer changes the stored
// number and does not reset the device.
int32_t* ClientGraphicSettings::DisplayOption(const std::string& name) {
  DisplaySettings& ds = services_.state_->Display();
  if (name == "RENDERSYSTEM") return &ds.renderSystem;
  if (name == "WIDTH") return &ds.width;
  if (name == "HEIGHT") return &ds.height;
  if (name == "BITPERPIXEL") return &ds.bitsPerPixel;
  if (name == "ISFULLSCREENMODE") return &ds.fullScreen;
  if (name == "DEVICECNT") return &ds.deviceCount;
  if (name == "MODECNT") return &ds.modeCount;
  if (name == "SPRITEMODE") return &ds.spriteMode;
  if (name == "TEXTUREMODE") return &ds.textureMode;
  if (name == "Trilinear") return &ds.trilinear;
  return nullptr;
}

// The skins the skin manager found at start-up; the chosen skin's name goes
// into the options file when the client exits.
std::vector<std::string> ClientGraphicSettings::Skins() {
  std::vector<std::string> names;
  for (size_t i = 0; i < services_.skins_.SkinCount(); ++i) names.push_back(services_.skins_.GetSkinName(int(i)));
  return names;
}

int32_t ClientGraphicSettings::CurrentSkin() { return services_.skins_.CurrentIndex(); }

std::string ClientGraphicSettings::CurrentSkinName() { return services_.skins_.GetCurSkinName(); }

void ClientGraphicSettings::SelectSkin(int32_t index) {
  // A reset asks for the first skin even when the folder holds none: that is the basic skin.
  if (index < -1 || index >= int32_t(services_.skins_.SkinCount())) index = -1;
  // With two skins, 0 and 1 are kept while 2 becomes -1; with none, 0 becomes -1 as well.
  services_.skins_.SetCurSkin(index);
}

// The order of the branches decides which store wins, and SetOption tries the stores they share in
// the same order so that a value is read back from where it was written.
int32_t ClientGraphicSettings::Option(const std::string& name) {
  if (const CmdSwitch which = CommandSwitch(name); which != CmdSwitch::kNone)
    if (CommandToggles* toggles = Toggles()) return toggles->Get(which);
  if (int32_t* value = StateOption(name)) return *value;
  if (int32_t* value = DisplayOption(name)) return *value;
  // The mouse setting takes the low byte of graphicOption; the higher bits belong to the rest of
  // that field.
  if (name == "MouseExclusive") return services_.state_->Options().saved.graphicOption & 0xFF;
  // The mail reception setting is the server's: the log-in options and the
  // answers to the window's requests set it.
  if (name == "MailAll") return services_.state_->Options().mailFromAll ? 1 : 0;
  // A missing store, a key that does not open and an absent value all read as 0, which is also a
  // valid display number.
  if (IsRenderSetting(name)) {
    platform::SettingsStore* store = services_.state_->Settings();
    uint32_t value = 0;
    if (store) {
      CRegistryKey key(*store);
      if (key.Open(RegistryRoot::LocalMachine, RenderKey()) && key.QueryValue(name, REG_DWORD, &value, 4))
        return static_cast<int32_t>(value);
    }
    return 0;
  }
  // A value set in this session hides the stored one, and a name found in neither gives 0.
  const auto kept = session_.find(name);
  if (kept != session_.end()) return kept->second;
  return services_.state_->GetOptionValue(name, 0);
}

void ClientGraphicSettings::SetOption(const std::string& name, int32_t value) {
  if (const CmdSwitch which = CommandSwitch(name); which != CmdSwitch::kNone)
    if (CommandToggles* toggles = Toggles()) {
      toggles->Set(which, value);
      // Returning here keeps a switch the chat commands own from also landing in the session map.
      return;
    }
  if (int32_t* field = StateOption(name)) {
    *field = value;
    return;
  }
  // The options file saves them at exit.
  if (int32_t* field = DisplayOption(name)) {
    *field = value;
    return;
  }
  if (name == "MouseExclusive") {
    int32_t& option = services_.state_->Options().saved.graphicOption;
    // Replaces the low byte and keeps the others: 0x0301 with value 2 becomes 0x0302.
    option = (option & ~0xFF) | (value & 0xFF);
    return;
  }
  if (IsRenderSetting(name)) {
    platform::SettingsStore* store = services_.state_->Settings();
    if (!store) return;
    CRegistryKey key(*store);
    // Create is used rather than Open so that the first write can make the key; on failure the
    // value is dropped.
    if (!key.Create(RegistryRoot::LocalMachine, RenderKey())) return;
    const uint32_t stored = static_cast<uint32_t>(value);
    key.SetValue(name, REG_DWORD, &stored, 4);
    return;
  }
  // Held in memory by this object; nothing in this method writes it to the options file or the
  // registry.
  session_[name] = value;
}

int32_t ClientGraphicSettings::DefaultOption(const std::string& name, int32_t fallback) {
  return services_.state_->GetDefaultOptionValue(name, fallback);
}

void ClientGraphicSettings::ApplyFog(bool on) {
  if (CGameMode* game = run_.runningGame_()) game->SetupFog(on ? 1 : 0);
}

void ClientGraphicSettings::MapSnowEffect(bool on) {
  CGameMode* game = run_.runningGame_();
  // The effect depends on the map, so both a running game mode, for its map name, and the ambience
  // are needed.
  if (game && modes_.ambience_) modes_.ambience_->EffectOptionChanged(game->mapName, on);
}

void ClientGraphicSettings::SetShading(bool on) {
  // The sense flips: shading on means light map off is false.
  if (modes_.ambience_) modes_.ambience_->SetLightMapOff(!on);
}

void ClientGraphicSettings::SetZoomOutDistance(float distance) {
  if (CGameMode* game = run_.runningGame_()) game->Camera().outdoorMaxDistance = distance;
}

void ClientGraphicSettings::RefreshJobEffects() {
  if (CGameMode* game = run_.runningGame_()) game->RefreshJobEffects(false);
}

void ClientGraphicSettings::MusicSwitched() {
  // Copies the "/bgm" switch into the sound manager, so the option has to be set before this is
  // called.
  if (CSoundMgr* sound = run_.sound_.Manager()) sound->m_isBgmOn = Option("/bgm") != 0 ? 1 : 0;
}

int32_t ClientGraphicSettings::MusicVolume() {
  CSoundMgr* sound = run_.sound_.Manager();
  return sound ? sound->GetBgmVolume() : services_.state_->Options().saved.loadedBgmVolume;
}

void ClientGraphicSettings::SetMusicVolume(int32_t volume) {
  // Saved first, so the level is kept even without a sound manager, and MusicVolume then reads it
  // from here.
  services_.state_->Options().saved.loadedBgmVolume = volume;
  // The level is also the one the music fades back to after a mode's fade-out
  // and the one the options file keeps.
  if (CSoundMgr* sound = run_.sound_.Manager()) {
    sound->SetBgmVolume(volume);
    // Read back from the manager, so the fade level equals the volume it actually holds.
    sound->SetBgmFadeVolume(sound->GetBgmVolume());
  }
}

int32_t ClientGraphicSettings::EffectVolume() { return services_.state_->Options().saved.loadedEffectVolume; }

void ClientGraphicSettings::SetEffectVolume(int32_t volume) {
  services_.state_->Options().saved.loadedEffectVolume = volume;
  if (CSoundMgr* sound = run_.sound_.Manager()) sound->SetEffectVolume(volume);
}

std::vector<std::string> ClientGraphicSettings::Displays(int32_t) {
  std::vector<std::string> names;
  // A name's place in the list is its display number, the same number Modes takes.
  for (int i = 0; i < platform::DisplayCount(); ++i) names.push_back(platform::DisplayName(i));
  return names;
}

int32_t ClientGraphicSettings::AppliedDisplay() {
  const int32_t display = Option("DISPLAY");
  // The stored number may point to a display that is gone: with two displays, 0 and 1 pass and 2
  // gives -1.
  return display < platform::DisplayCount() ? display : -1;
}

std::vector<ui::DisplayMode> ClientGraphicSettings::Modes(int32_t, int32_t display) {
  std::vector<ui::DisplayMode> modes;
  for (const platform::DisplayModeInfo& m : platform::ListDisplayModes(display)) {
    // Three ints of at most 11 characters, two separators of 3 and the ending zero take 40 bytes,
    // so 48 is enough.
    char text[48];
    std::snprintf(text, sizeof text, "%d x %d x %d", int(m.width), int(m.height), int(m.bitsPerPixel));
    bool seen = false;
    // Modes that differ in something the text leaves out would look alike in the list, so the
    // first with a given text is kept.
    for (const ui::DisplayMode& kept : modes) seen = seen || kept.text == text;
    if (!seen) modes.push_back({m.width, m.height, m.bitsPerPixel, text});
  }
  return modes;
}

void ClientGraphicSettings::SetSpriteQuality(bool halveWidth, bool halveHeight) {
  DisplaySettings& ds = services_.state_->Display();
  ds.spriteHalveWidth = halveWidth;
  ds.spriteHalveHeight = halveHeight;
  // The resource manager gets its own copy of the reduction, so the display record and this call
  // must change together.
  run_.resourceMgr_.SetSpriteReduction({halveWidth, halveHeight});
}

void ClientGraphicSettings::SetTextureDivisor(int32_t divisor) {
  // Just records the divisor; textures already loaded stay as they are until ReloadTextures runs.
  services_.state_->Display().textureReduction = divisor;
}

int32_t ClientGraphicSettings::TextureDivisor() { return services_.state_->Display().textureReduction; }

void ClientGraphicSettings::ReloadTextures() {
  run_.renderObjects_.textures.ReloadAll();
  // The 3D models' textures follow the same reduction and filtering.
  run_.renderObjects_.modelTextures.ReloadAll();
}

void ClientGraphicSettings::ResetDevice() { run_.renderObjects_.system.ResetDevice(); }

void ClientGraphicSettings::QuitForRestart() {
  std::fputs("graphic settings: the new display settings take effect when the client starts again\n", stderr);
  // The exit flag is set and the connection closed before the mode is told to quit.
  run_.startup_.exitPageFlag = true;
  run_.network_.DisconnectConnection();
  services_.modeAccess_.SendModeMsg(static_cast<int>(GameModeMsg::Quit), 0, 0, 0, 0);
}

// The registry keeps a plain pointer to the settings object, so the caller must hold the returned
// owner while the window can be used.
std::unique_ptr<ClientWindowFamilyFacts> RegisterSettingsWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      ModesRecord& modes, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientGraphicSettings>(run, services, modes);
  RegisterGraphicSettingWindow(registry, facts.get());
  return facts;
}
