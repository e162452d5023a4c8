/*
 * Serves the hot-key windows through the Lua bridge and the user key manager, and the option,
 * rebirth and job list windows through the run and services records. Key look-ups and changes are
 * script calls, while saving and change counting go to the manager, which may be absent. The
 * booking methods share one convention: they walk the same job list in the same order, so a
 * position in one result matches that position in the others. Both service objects live in one
 * ClientKeyWindows, whose owner must keep it while the registered windows use it.
 */
#include "client/windows/ClientKeyWindows.h"

#include <algorithm>

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/contents/ClientContents.h"
#include "contents/hotkeys/UserHotkeyMgr.h"
#include "mode/game/overlay/StatusIcons.h"
#include "mode/handlers/status/StatusPort.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"
#include "state/queries/StateLookups.h"
#include "ui/gameoptions/UIGameOptionWnds.h"
#include "ui/hotkeys/UIHotKeyWnd.h"

int ClientHotKeyWindows::GroupSize(int group) { return GetHotKeyGroupSize(state_.m_luaBridge.get(), group); }

int ClientHotKeyWindows::SlotIndex(int group, int index) {
  return GetHotKeySlotIndex(state_.m_luaBridge.get(), group, index);
}

ui::HotKeyBinding ClientHotKeyWindows::Binding(int group, int slot) {
  const HOTKEY_ENTRY entry = GetHotKey(state_.m_luaBridge.get(), group, slot);
  return {entry.key, entry.modifier, entry.text, entry.action};
}

bool ClientHotKeyWindows::KeyText(int32_t key, int32_t modifier, std::string* text) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  // In the format, the letters before ">" are the inputs and those after it the outputs: two
  // integers go in and one string comes back through the pointer. Without a bridge the answer is
  // false.
  return bridge && bridge->Call("GetKeyDes", "dd>s", key, modifier, text);
}

bool ClientHotKeyWindows::TableBinding(Table table, int group, int slot, ui::HotKeyBinding* out) {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  if (!bridge || !out) return false;
  // A table that is neither kUser nor kOriginal falls through to the old-version function.
  const char* function = table == Table::kUser       ? "GetUserHotKeyInfo"
                         : table == Table::kOriginal ? "GetOriginalHotKeyInfo"
                                                     : "GetOriginalHotKeyInfo_OldVer";
  // Filled locally first, so a failed call leaves the caller's binding unchanged.
  ui::HotKeyBinding result;
  // The script counts groups from 1 while slots pass unchanged: group 0, slot 3 is asked for as 1,
  // 3.
  if (!bridge->Call(function, "dd>ddss", group + 1, slot, &result.key, &result.modifier, &result.text,
                    &result.action))
    return false;
  *out = std::move(result);
  return true;
}

void ClientHotKeyWindows::ChangeUserHotKey(int group, int slot, const std::string& action, int32_t key,
                                           int32_t modifier) {
  // Uses the same group shift as TableBinding, so both reach the same entry. The action comes
  // before the key and modifier here; the order must match the "ddsdd" format. Without a bridge
  // nothing happens.
  if (script::CLuaBridge* bridge = state_.m_luaBridge.get())
    bridge->Call("ChangeUserHotKey", "ddsdd", group + 1, slot, action, key, modifier);
}

namespace {

// Either the contents or their key manager may be missing; both cases give null, which the callers
// test.
CUserHotkeyMgr* HotkeysOf(CClientState& state) {
  ClientContents* contents = ContentsOf(state);
  return contents ? contents->Hotkeys() : nullptr;
}

}  // namespace

// The key file is written by the user key manager, every description quoted,
// rather than by a script; it always goes to the manager's one name.
bool ClientHotKeyWindows::SaveUserHotKeys(const std::string&) {
  CUserHotkeyMgr* keys = HotkeysOf(state_);
  return keys && keys->SaveUserKeys(state_.m_luaBridge.get());
}

void ClientHotKeyWindows::CountChange() {
  if (CUserHotkeyMgr* keys = HotkeysOf(state_)) ++keys->changeCounter;
}

bool ClientHotKeyWindows::ChangeChatMode() { return state_.Options().saved.bCanSetChatMode != 0; }
// Sets the same saved option that the chat window's ChangeChatMode reads, so that window sees the
// change the next time it asks.
void ClientHotKeyWindows::SetChangeChatMode(bool on) { state_.Options().saved.bCanSetChatMode = on ? 1 : 0; }
void ClientHotKeyWindows::SendPendingRequest() { state_.SendPendingRequest(); }

bool ClientGameOptions::PlayerDead() {
  // The answer is taken from the game mode's requestsBlocked value; with no game mode it is false.
  const CGameMode* mode = run_.runningGame_();
  return mode && mode->requestsBlocked != 0;
}

bool ClientGameOptions::HasRestartItem() {
  const CGameMode* mode = run_.runningGame_();
  return mode && mode->CanUseEscMenuItem();
}

void ClientGameOptions::StopRecruiting() { run_.web_.StopRecruiting(); }

bool ClientGameOptions::HasActiveStatus(int32_t status) {
  const StatusIconList& icons = services_.state_->StatusIcons();
  // Matches on the status number alone and stops at the first hit; an empty icon list gives false.
  return std::any_of(icons.Icons().begin(), icons.Icons().end(),
                     [status](const StatusIcon& icon) { return icon.status == status; });
}

void ClientGameOptions::SaveCharacterLinkedData() { run_.web_.SaveCharacterLinkedUserData(); }

std::string ClientGameOptions::CCodeText() { return MakeCCodeText(services_.state_->Character().charId); }

// The job list window shows the own booking advertisement's jobs.
std::string ClientGameOptions::JobName(int16_t job) {
  // The job number is first turned into a message number, and the text is then looked up in the
  // message table.
  return MsgStringTable::TextOf(&services_.state_->MsgStrings(), state::BookingJobMessage(job));
}

std::vector<int16_t> ClientGameOptions::BookingJobs() {
  std::vector<int16_t> jobs;
  for (const auto& [job, checked] : services_.state_->Booking().ownJobs) jobs.push_back(job);
  return jobs;
}

// Walks ownJobs just as BookingJobs does, so tick n belongs to job n as long as the list does not
// change between the two calls.
std::vector<bool> ClientGameOptions::BookingJobTicks() {
  std::vector<bool> ticks;
  for (const auto& [job, checked] : services_.state_->Booking().ownJobs) ticks.push_back(checked != 0);
  return ticks;
}

void ClientGameOptions::SetTickedJobs(const std::vector<bool>& ticked) {
  size_t i = 0;
  // The index moves only while it is in range, so a short list unticks the remaining jobs: three
  // jobs with {true, false} become 1, 0, 0. Surplus ticks are ignored. The binding is a reference,
  // so the values are written into the booking record itself.
  for (auto& [job, checked] : services_.state_->Booking().ownJobs) checked = i < ticked.size() && ticked[i++] ? 1 : 0;
}

// The client state is dereferenced here, so it must exist before construction. The options object
// keeps references to both records and reads them on each call.
ClientKeyWindows::ClientKeyWindows(RunRecord& run, ServicesRecord& services)
    : hotKeys(*services.state_), options(run, services) {}

std::unique_ptr<ClientWindowFamilyFacts> RegisterKeyWindows(RunRecord& run, ServicesRecord& services,
                                                            WindowRegistry& registry) {
  auto facts = std::make_unique<ClientKeyWindows>(run, services);
  RegisterHotKeyWindows(registry, &facts->hotKeys);
  RegisterGameOptionWindows(registry, &facts->options);
  return facts;
}
