/*
 * Applies status changes to the client state and passes them on to the game mode, the world, the
 * sound manager or the windows. Those targets are looked up on each call, since they may not exist
 * at that moment; a missing one turns the call into a no-op or a plain default answer. Values
 * stored in the client state do not depend on a running game mode.
 */
#include "client/status/ClientStatus.h"

#include <algorithm>

#include "client/companions/ClientCompanions.h"
#include "client/map/ClientMap.h"
#include "client/skills/ClientSkillLists.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "platform/Clock.h"
#include "platform/Rand.h"

#include "mode/game/GameMode.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/mail/MailRecord.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/status/UIStatusWnd.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

// Indexes 0 to 5 go to the base costs and 6 to 11 to the extended ones, so 8 lands in
// extStatCost[2]. Other indexes are ignored.
void ClientStatus::SetRaiseCost(int index, int cost) {
  if (index >= 0 && index < 6) a_.state.Status().statCost[index] = cost;
  if (index >= 6 && index < 12) a_.state.Status().extStatCost[index - 6] = cost;
}

bool ClientStatus::RaisePlayerPoints(bool sp, int32_t amount) {
  int32_t& field = sp ? a_.state.Status().sp : a_.state.Status().hp;
  const int32_t before = field;
  // The sum is made in unsigned arithmetic, where an overflow wraps instead of being undefined. A
  // negative amount works too: 100 with -30 gives 70. No upper or lower limit is applied here.
  field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
  // An amount of 0 leaves the field as it was; then nothing is refreshed and the caller gets
  // false.
  if (field == before) return false;
  a_.state.RefreshStatus();
  return true;
}

StatusIconList& ClientStatus::StatusIcons() { return a_.state.StatusIcons(); }

void ClientStatus::RemoveFirstStatusIcon(int a, int b, int c) { StatusIcons().RemoveFirstOf({a, b, c}); }

int64_t ClientStatus::StatusValue(int kind) {
  // Kind 12 is kept in the skills record, not in the status record. The setter makes the same
  // exception, and the two have to stay in step.
  if (kind == 12) return a_.state.Skills().skillPoints;
  int64_t value = 0;
  // A kind the record does not know reads as 0, which a caller cannot tell from a stored 0.
  return a_.state.Status().Get(kind, &value) ? value : 0;
}

void ClientStatus::SetStatusValue(int kind, int64_t value) {
  if (kind == 12) a_.state.Skills().skillPoints = static_cast<int32_t>(value);
  else a_.state.Status().Set(kind, value);
}

void ClientStatus::SetStatusParam(int key, int32_t value) { a_.state.Status().statusParams[key] = value; }

int ClientStatus::OverweightThreshold() { return a_.state.Status().overweightThreshold; }

void ClientStatus::RefreshStatus() { a_.state.RefreshStatus(); }

void ClientStatus::ClearRaisePending() {
  if (CGameMode* game = a_.Game()) game->statusRequestPending = 0;
}

void ClientStatus::SetPlayerLevel(int32_t level) {
  // The actor holds its level in 16 bits, so the value is narrowed here.
  if (CWorld* world = a_.World())
    if (world->player) world->player->level = static_cast<int16_t>(level);
}

void ClientStatus::SetPlayerMoveSpeed(int32_t speed) {
  if (CWorld* world = a_.World())
    if (world->player) world->player->moveSpeed = speed;
}

void ClientStatus::PlayLevelUpSound() {
  // Both the getter and the manager it returns may be missing; either way no sound plays.
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr) sound->PlayWave("levelup.wav", 0, 0, 0, 250, 40, 1.0f);
}

bool ClientStatus::ReplayPlaying() { return a_.windows.Context().replay.IsPlayingBack(); }

uint32_t ClientStatus::StatusClockMs() {
  ui::ReplayStatus& replay = a_.windows.Context().replay;
  // Times compared with this clock must come from the same source: playback has its own clock,
  // apart from the system's tick count.
  return replay.IsPlayingBack() ? replay.PlaybackClockMs() : platform::GetTickMs();
}

void ClientStatus::RefreshSkillWindows() { RefreshSkillWindowsOf(a_, state::SkillOwner::Player); }

void ClientStatus::RefreshJobEffects() {
  if (CGameMode* game = a_.Game()) game->RefreshJobEffects(true);
}

void ClientStatus::RefreshStatusLayout() {
  // The cast gives null both for a closed window and for one of another class, so the layout is
  // refreshed only on a real status window.
  if (auto* status = dynamic_cast<UIStatusWnd*>(a_.windows.GetWindow(WindowId::Status))) status->RefreshLayout();
}

std::optional<std::pair<int, int>> ClientStatus::PetReaction(int event) { return PetReactionInSight(a_, event); }

// At most once in 5000 ms, and then half of the time.
bool ClientStatus::PetTalkDue() {
  state::CompanionsRecord& c = a_.state.Companions();
  // Ids 0 and -1 both count as having no pet. A pet whose actor is not found does not talk either.
  if (c.petId == 0 || c.petId == -1 || !a_.Actor(static_cast<uint32_t>(c.petId))) return false;
  // The draw comes first, so the interval is asked about only when the remainder is below 50.
  return platform::Rand() % 100 < 50 && PetTalkIntervalPassed(c, 5000);
}

// The status-icon row the player carries (effect 164) rebuilds.
void ClientStatus::RefreshPlayerAura() {
  if (CGameMode* game = a_.Game()) game->NotifyPlayerStatusAura(a_.state.Character().accountId);
}

bool ClientStatus::HasStatusAction(int32_t status) {
  SkillActions* actions = a_.skillActions ? a_.skillActions() : nullptr;
  // The registry sits behind two pointers that may be null; a gap at any step means that the
  // status has no action.
  return actions && actions->registry && actions->registry->HasEfstAction(status);
}

void ClientStatus::AddStatusSkillDelay(int32_t skill, uint32_t endTime, int32_t total, bool renew) {
  std::list<SkillDelay>& delays = a_.state.Skills().skillDelays;
  // A renewal moves just the end time of the first delay found for the skill and leaves its total
  // as it was. With no such delay it falls through and adds one. Without renew an entry is always
  // appended, so one skill can stand in the list several times.
  if (renew) {
    const auto found = std::find_if(delays.begin(), delays.end(), [&](const SkillDelay& d) { return d.skillId == skill; });
    if (found != delays.end()) {
      found->endTime = endTime;
      return;
    }
  }
  SkillDelay delay;
  delay.skillId = skill;
  delay.endTime = endTime;
  delay.totalDelay = total;
  delays.push_back(std::move(delay));
}

void ClientStatus::SetMailboxCount(int32_t count) {
  a_.state.Mail().boxes.mailboxCount = count;
}

void ClientStatus::ShowBossMarker(bool on) {
  if (CGameMode* game = a_.Game()) game->overlays.minimap.bossShown = on ? 1 : 0;
}

void ClientStatus::SetStatus260(bool on) { a_.state.Status().status260 = on ? 1 : 0; }

void ClientStatus::SetTimedIconValue(uint32_t time, int32_t value) {
  a_.state.Status().timedIconTime = time;
  a_.state.Status().timedIconValue = value;
}

void ClientStatus::SetEquipWindowValue(int32_t value) { a_.state.SetEquipWndValue(value); }

void ClientStatus::SetPlayerRidingForm(int32_t form) { a_.state.Character().mountFlag = form; }

void ClientStatus::PlayWave(std::string_view name) {
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr)
    sound->PlayWave(std::string(name).c_str(), 0, 0, 0, 250, 40, 1.0f);
}

bool ClientStatus::MinimumEffects() { return a_.state.Options().effects.minEffectOption == 1; }

// The exchange in progress ends: its flag and the player's own offer go.
bool ClientStatus::EndExchangeOnMoney() {
  // With no exchange open the offer is left alone and the caller learns that nothing ended.
  if (!a_.state.Exchange().open) return false;
  a_.state.Exchange().open = false;
  a_.state.ClearMyExchangeOffer();
  return true;
}

void RegisterStatus(ClientMapHandlers& map) { map.Add<ClientStatus, StatusPort>(); }
