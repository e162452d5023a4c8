/*
 * Carries skill news from the message handlers into the game mode, the client state and the
 * shortcut windows. ClientSkills changes fields of the running game and does nothing while there
 * is none. ClientSkillDelays stamps each reported delay with the current time and stores it in the
 * state's skill record, and it also takes in received shortcut bars. RegisterSkills ties these
 * adapters, and those for lists and casts, to their ports.
 */
#include "client/skills/ClientSkills.h"

#include "client/map/ClientMap.h"
#include "client/skills/ClientSkillCast.h"
#include "client/skills/ClientSkillLists.h"

#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "state/skills/ShortcutSlots.h"
#include "state/skills/SkillDelays.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

#include <algorithm>
#include "script/LuaBridge.h"
#include "state/ClientState.h"

// Without a set of toggles the notices count as off.
bool ClientSkills::SkillFailureNotices() { return a_.toggles && a_.toggles->On(CmdSwitch::kSkillFail); }

void ClientSkills::SetPartnerName(std::string_view name) {
  if (CGameMode* game = a_.Game()) game->partnerName = std::string(name);
}

void ClientSkills::ClearEmotionPending() {
  if (CGameMode* game = a_.Game()) game->emotionPending = 0;
}

// Sets the pending skill together with the input mode, and clears the record value so that nothing
// from an earlier choice stays with the new skill.
void ClientSkills::StartTargetMode(int skillId, int level) {
  CGameMode* game = a_.Game();
  if (!game) return;
  game->inputMode = 2;
  game->pendingSkillId = skillId;
  game->pendingSkillLevel = level;
  game->pendingSkillRecordValue = 0;
}

// Nullopt means the script gave no answer, which differs from an answered size of 0 by 0.
std::optional<std::pair<int, int>> ClientSkills::SkillScale(int skillId, int level) {
  script::CLuaBridge* bridge = a_.state.m_luaBridge.get();
  int w = 0, h = 0;
  if (!bridge || !bridge->Call("GetSkillScale", "dd>dd", skillId, level, &w, &h)) return std::nullopt;
  return std::pair{w, h};
}

uint32_t ClientSkillDelays::Now() const { return a_.clock ? a_.clock() : platform::GetTickMs(); }

void ClientSkillDelays::SkillDelayStarted(int32_t skillId, uint32_t delay) {
  state::StartSkillDelay(a_.state.Skills(), skillId, delay, Now());
}

// For a delay already partly over, so it takes both the time left and the whole length, for
// instance 2000 of 5000 ms.
void ClientSkillDelays::SkillDelayRunning(int32_t skillId, uint32_t remaining, uint32_t total) {
  state::ResumeSkillDelay(a_.state.Skills(), {skillId, remaining, total}, Now());
}

void ClientSkillDelays::SkillDelaysCleared() { a_.state.Skills().skillDelays.clear(); }

void ClientSkillDelays::SkillDelayListed(int32_t skillId, uint32_t remaining, uint32_t total) {
  state::ListSkillDelay(a_.state.Skills(), {skillId, remaining, total}, Now());
}

// Only the time left is known here, so the total goes in as 0.
void ClientSkillDelays::SkillDelayAppended(int32_t skillId, uint32_t remaining) {
  const state::SkillDelayReport report{skillId, remaining, 0};
  // The bare delays are timed by the system timer, a replay's playback too.
  state::AppendSkillDelays(a_.state.Skills(), std::span(&report, 1), platform::GetTickMs());
}

// Stores the slots first and messages the windows afterwards, so that they rebuild from the new
// contents. A bar that ShortcutBar does not know leaves the stored slots alone.
void ClientSkillDelays::ShortcutListReceived(int32_t bar, int32_t rotation, const ShortcutList& slots) {
  state::SkillsRecord& skills = a_.state.Skills();
  auto* stored = state::ShortcutBar(skills, bar);
  if (stored) {
    std::copy_n(slots.begin(), kShortcutSlotCount, stored->begin());
    // The quick slots follow the bar's slots in the same list and are taken with bar 0 only; other
    // bars leave them unchanged.
    if (bar == 0) std::copy_n(slots.begin() + kShortcutSlotCount, kQuickSlotCount, skills.quickSlots.begin());
  }
  // Only the shortcut window turns a bar (by its rows, so that running
  // overlays follow them): without it the bars keep their pages.
  const int32_t reference = stored ? skills.barRotation[size_t(bar)] : 0;
  // The window gets the turn relative to the stored rotation, moved up by 4: a stored 1 and a
  // received 3 send 6, and equal rotations send 4.
  if (UIWindow* window = a_.windows.GetWindow(WindowId::Shortcut))
    window->SendMsg(nullptr, WindowMsg::TurnPages, rotation - reference + 4, bar);
  // Either window may be closed; the stored slots stay in the state regardless.
  for (int id : {int(WindowId::Shortcut), int(WindowId::QuickSlot)})
    if (UIWindow* window = a_.windows.GetWindow(id)) window->SendMsg(nullptr, WindowMsg::Rebuild);
}

void RegisterSkills(ClientMapHandlers& map) {
  map.Add<ClientSkills, SkillsPort>();
  map.Add<ClientSkillLists, SkillListPort>();
  map.Add<ClientSkillDelays, SkillDelaysPort>();
  map.Add<ClientSkillCast, SkillCastPort>();
}
