/*
 * Slash commands reach the rest of the client through these methods, most of which forward to the
 * client state, window manager, sound manager, script bridge or browsers. BindFields ties the
 * command switches to the fields they flip, so a command and the code that reads the field share
 * one value; it has to run before the switches are used. The window manager, sound manager,
 * browsers and script bridge may each be absent, and the methods then do nothing or answer with a
 * fallback. The script services and shell facts defined here likewise pass their calls on only
 * when their target exists.
 */
#include "client/game/ClientGameSlash.h"

#include <cstdio>

#include "script/LuaBridge.h"
#include "script/ScriptHost.h"
#include "shell/ClientInfo.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"
#include "client/ports/ScriptGameServices.h"
#include "client/ports/ShellFacts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/media/WebBrowser.h"
#include "ui/manager/WindowParts.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"
#include "platform/input/Input.h"
#include "platform/text/LogText.h"
#include "shell/Language.h"
#include "state/status/StatusIconList.h"
#include <algorithm>

// The equipment-open setting the server last confirmed (packets 0x02D9 and 0x02DA).
int32_t ClientSlashCommands::EquipOpenSetting() { return state_.Items().equipWndValue; }
int32_t ClientSlashCommands::CallSetting() { return state_.Items().summonBlocked; }

// Each binding takes the address of a live field, not its value: switching kFog changes
// options.FOG itself. The bound objects must therefore stay where they are for as long as the
// switches are used.
void ClientSlashCommands::BindFields() {
  GameOptions& options = state_.Options().game;
  toggles_.Bind(CmdSwitch::kFog, &options.FOG);
  toggles_.Bind(CmdSwitch::kNoCtrl, &options.m_isNoCtrl);
  toggles_.Bind(CmdSwitch::kEffects, &options.isEffectOn);
  toggles_.Bind(CmdSwitch::kMiss, &options.m_bMakeMissEffect);
  toggles_.Bind(CmdSwitch::kItemSnap, &state_.Options().isItemSnap);
  toggles_.Bind(CmdSwitch::kSkillSnap, &state_.Options().monsterSnapOn_Skill);
  toggles_.Bind(CmdSwitch::kAttackSnap, &state_.Options().monsterSnapOn_NoSkill);
  toggles_.Bind(CmdSwitch::kHoAi, &state_.Companions().homun.onHoUserAI);
  toggles_.Bind(CmdSwitch::kMerAi, &state_.Companions().merc.onMerUserAI);
  toggles_.Bind(CmdSwitch::kBattleFieldIcon, &state_.Options().saved.bShowBattleFieldIcon);
  toggles_.Bind(CmdSwitch::kMinEffect, &state_.Options().effects.minEffectOption);
  toggles_.Bind(CmdSwitch::kQuake, &state_.Options().effects.cameraShake);
  toggles_.Bind(CmdSwitch::kMable, &state_.Options().effects.mableShown);
  // The zoom-out and emblem-frame switches are options of the options file
  // (the settings window switches them too).
  toggles_.Bind(CmdSwitch::kZoom, &state_.Options().saved.effectOptions[0]);
  toggles_.Bind(CmdSwitch::kFrame, &state_.Options().saved.effectOptions[1]);
  toggles_.Bind(CmdSwitch::kMileage, &state_.Mileage().windowToggle);
  // "/loginout": whether a friend coming on or going off is told in the chat.
  toggles_.Bind(CmdSwitch::kLogInOut, &state_.Party().friendLoginNotice);
  // Without a window manager these switches stay unbound, and nothing here binds them later, so
  // the manager should exist before this call.
  if (windows_) {
    toggles_.Bind(CmdSwitch::kWindowSnap, &windows_->windowSnapping);
    // The shop flags are bound as single bytes; written as a wider integer, they would spill into
    // the fields beside them.
    toggles_.BindByte(CmdSwitch::kShopping, &windows_->shopTitleClick);
    // "/showshop": the manager's shop-title flag, on from the start.
    toggles_.BindByte(CmdSwitch::kShowShop, &windows_->shopTitleFlag);
  }
  // The bindings point into the sound manager that exists now, whereas the volume and music
  // methods below ask for it at each call. If the manager is replaced, these switches need binding
  // again.
  if (CSoundMgr* sound = sound_()) {
    toggles_.Bind(CmdSwitch::kBgm, &sound->m_isBgmOn);
    toggles_.Bind(CmdSwitch::kSound, &sound->m_isSoundOn);
    toggles_.Bind(CmdSwitch::kTingOnly, &sound->m_isButtonSoundOnly);
  }
}

int32_t ClientSlashCommands::ParseChatCommand(const char* line, int32_t* code, std::string* args) {
  return state_.ParseChatCommand(line, code, args);
}

bool ClientSlashCommands::IsEmotionCommand(const std::string& line) { return state_.IsEmotionCommand(line.c_str()); }

// Reading and writing choose between the window manager and the local text by the same test, so a
// text set is read back from where it was put. A text kept locally is not carried over once a
// manager is there.
std::string ClientSlashCommands::LastChatText() { return windows_ ? windows_->GetLastChatText() : lastChatText_; }

void ClientSlashCommands::SetLastChatText(std::string_view text) {
  if (windows_)
    windows_->SetLastChatText(std::string(text));
  else
    lastChatText_ = std::string(text);
}

int ClientSlashCommands::ChatSendMode() {
  // The cast gives null both when the chat window does not exist and when the window found has no
  // chat parts; either way the mode is 0.
  auto* chat = windows_ ? dynamic_cast<ChatWindowParts*>(windows_->GetWindow(WindowId::Chat)) : nullptr;
  return chat ? chat->SendGroup() : 0;
}

bool ClientSlashCommands::ChatInputActive() { return windows_ && windows_->chatInput == 1; }

void ClientSlashCommands::ToggleChatInput() {
  if (!windows_) return;
  // An open chat window does its own toggling, and the return keeps the manager's flag below from
  // being flipped as well.
  if (auto* chat = dynamic_cast<ChatWindowParts*>(windows_->GetWindow(WindowId::Chat))) return chat->ToggleChatInput();
  // Without a chat window the flag itself is switched: 0 becomes 1, and any other value becomes 0.
  windows_->chatInput = windows_->chatInput ? 0 : 1;
}

bool ClientSlashCommands::KeyDown(int key) { return keyboard_.IsKeyDown(static_cast<uint32_t>(key)); }

int ClientSlashCommands::ServiceType() { return state_.Services().Language().ServiceType(); }

// The unsigned account id is compared in signed form, so ids above 2147483647 turn negative:
// 4294967295 is looked up as -1.
bool ClientSlashCommands::IsAdminAccount() { return IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(state_.Character().accountId)); }

bool ClientSlashCommands::HasSpecialAccess(int kind) { return state_.HasSpecialAccess(kind); }

uint32_t ClientSlashCommands::AccountId() { return state_.Character().accountId; }

uint32_t ClientSlashCommands::CharacterId() { return state_.Character().charId; }

int32_t ClientSlashCommands::GuildId() { return state_.Guild().guildId; }

int ClientSlashCommands::PartyMemberCount() { return state_.GetPartyMemberCount(); }

std::string ClientSlashCommands::MapDisplayName(std::string_view mapFile) { return state_.GetMapDisplayName(mapFile); }

void ClientSlashCommands::PlayRememberedMusic() {
  if (CSoundMgr* sound = sound_()) sound->PlayStream(nullptr, 0);
}

void ClientSlashCommands::StopMusic() {
  if (CSoundMgr* sound = sound_()) sound->StopBgm();
}

void ClientSlashCommands::SetEffectVolume(int32_t level) {
  if (CSoundMgr* sound = sound_()) {
    // Plain and 3D effects have separate volumes; setting just one would leave the other kind at
    // its old loudness.
    sound->SetEffectVolume(level);
    sound->SetEffect3dVolume(level);
  }
}

void ClientSlashCommands::SetMusicVolume(int32_t level) {
  if (CSoundMgr* sound = sound_()) {
    sound->SetBgmVolume(level);
    // The fade volume takes what the manager reports after the set, not the raw level, so the two
    // agree even if the setter limits the value.
    sound->SetBgmFadeVolume(sound->GetBgmVolume());
  }
}

void ClientSlashCommands::GreetFriends(const char* text) { state_.SendGreetingToFriends(text); }

bool ClientSlashCommands::HelpLineCount(int& count) {
  // The format means one string in and one integer out, and must match the arguments passed. The
  // result is false without a script bridge or when the call fails, so callers must test it before
  // trusting count.
  return state_.m_luaBridge && state_.m_luaBridge->Call("GetTableSizeForC", "s>d", "HelpMsgStr", &count);
}

bool ClientSlashCommands::HelpLine(int index, std::string& text) {
  // Here the format runs the other way, an integer in and a string out, with the same rule: text
  // counts only when the result is true.
  return state_.m_luaBridge && state_.m_luaBridge->Call("getHelpMsg", "d>s", index, &text);
}

void ClientSlashCommands::ManagerMsg(int type) {
  // "/report" sends type 17, which no window takes.
  if (windows_) windows_->SendMsg(static_cast<WindowMgrMsg>(type));
}

void ClientSlashCommands::ShowVendingSigns(bool show) {
  if (windows_) windows_->SetShopTitlesShown(show);
}

// The options script's on/off list, through the switches of the run.
void ScriptGameServices::SetCmdOnOffValue(const std::string& name, int value) {
  // With no commands or switches to act on, the value is dropped and the script is not told;
  // nothing stores it for later.
  if (commands_ && commands_->Toggles()) commands_->Toggles()->SetCmdOnOffValue(*commands_, name, value);
}

int ScriptGameServices::GetCmdOnOffValue(const std::string& name) {
  // The -1 tells the script that there are no switches to ask, which a 0 would make look like a
  // switch that is off.
  if (!commands_ || !commands_->Toggles()) return -1;
  return commands_->Toggles()->GetCmdOnOffValue(*commands_, name);
}

// The chat-line parser's last chat text ("/hi", the invitations) is the window manager's.
void ShellFacts::SetLastChatText(std::string_view text) {
  // The view is copied into a string of its own, so the caller's buffer need not outlive the call
  // or end in a null character.
  if (chatLine_) chatLine_->SetLastChatText(std::string(text));
}

// The page opens in the single in-game browser at the renderer's size (in
// the desktop's browser where no page can be hosted, and before the
// browsers exist: http and https addresses only, started without a shell).
void ClientSlashCommands::BrowseWeb(const std::string& url) {
  // Without a window manager the size is 0 by 0, which is still passed on if the browsers exist.
  const int width = windows_ ? windows_->ScreenWidth() : 0, height = windows_ ? windows_->ScreenHeight() : 0;
  if (CWebBrowser* browser = browsers_ ? browsers_->GetSingleWebBrowser(width, height) : nullptr) {
    browser->Navigate(url);
    // Leaving here keeps the page from opening a second time in the desktop's browser.
    return;
  }
  platform::OpenWebPage(url);
}

void ClientSlashCommands::ToggleWebAddressBar() {
  // This asks for the browser without giving a size and accepts null, so with no browser there the
  // command has no effect.
  CWebBrowser* browser = browsers_ ? browsers_->Single() : nullptr;
  if (browser) browser->ShowAddressBar(!browser->AddressBarShown());
}

// The block list follows the account: the account data loads it and saves
// it with the changes made here.
void ClientSlashCommands::AddWhisperBlock(std::string_view name) { state_.WhisperBlocks().Add(name); }

void ClientSlashCommands::RemoveWhisperBlock(std::string_view name) { state_.WhisperBlocks().Remove(name); }

void ClientSlashCommands::ClearWhisperBlocks() { state_.WhisperBlocks().Clear(); }

const std::set<std::string>& ClientSlashCommands::BlockedWhisperNames() const { return state_.WhisperBlocks().Names(); }

// Returns a copy in the set's sorted order, without duplicates. A caller can add or remove blocks
// while going through it, which would be risky with the live set that BlockedWhisperNames returns.
std::vector<std::string> ClientSlashCommands::WhisperBlocks() {
  const std::set<std::string>& names = state_.WhisperBlocks().Names();
  return {names.begin(), names.end()};
}

bool ClientSlashCommands::HasStateIcon(int status) {
  const std::vector<StatusIcon>& icons = state_.StatusIcons().Icons();
  // Matches on the status id alone, whatever time the icon has left; an empty icon list gives
  // false.
  return std::any_of(icons.begin(), icons.end(), [status](const StatusIcon& icon) { return icon.status == status; });
}

std::string ClientSlashCommands::CharsetTag() {
  const CLanguage* language = keyboard_.TextInput();
  // With no text-input language the tag is empty, the same answer as for a language that has none,
  // so callers need just one test.
  return language ? language->GetCharsetTag(0) : std::string();
}
