/*
 * The messenger and friend option windows get their answers here from the client state and,
 * through hooks, from the running game mode and the name dictionary. The hooks look up the mode
 * and the dictionary at each call, so a mode that starts or ends later needs no new registration.
 * One heap object owns both the facts and the options; the windows are given pointers into it, and
 * the caller receives its ownership.
 */
#include "client/messenger/ClientMessengerWindows.h"

#include "client/ClientObjects.h"
#include "client/party/ClientPartyWindows.h"
#include "mode/game/GameMode.h"
#include "script/PlayerNameDictionary.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "world/view/World.h"

ui::MessengerFacts::Gauge ClientMessengerFacts::PlayerGauge() {
  const state::StatusRecord& s = state_.Status();
  return {s.hp, s.hpMax, s.sp, s.spMax};
}

// False means there is no gauge to show, and *out is then left untouched. With the sight hook set,
// sight decides: a member told as 50 of 200 but out of sight gives false, while one in sight with
// nothing told gives true and an empty gauge.
bool ClientMessengerFacts::MemberGauge(uint32_t accountId, Gauge* out) {
  const auto& details = state_.Party().details;
  auto it = details.find(accountId);
  // An entry whose maxHp is 0 counts as not told. The end test comes first because the end
  // iterator must not be read.
  const bool told = it != details.end() && it->second.maxHp > 0;
  if (h_.inSight) {
    if (!h_.inSight(accountId)) return false;
    *out = told ? Gauge{it->second.hp, it->second.maxHp, 0, 0} : Gauge{};
    return true;
  }
  if (!told) return false;
  *out = {it->second.hp, it->second.maxHp, 0, 0};
  return true;
}

std::string ClientMessengerFacts::JobName(int job) { return state_.GetJobName(job, state_.GetSex()); }

// Returns an empty string until the name is known, so callers can ask again on every frame. asked_
// is never emptied here: an id is requested once in the life of this object, even if no answer
// comes.
std::string ClientMessengerFacts::CharacterName(uint32_t charId) {
  CPlayerNameDictionary* dictionary = h_.names ? h_.names() : nullptr;
  if (charId == 0 || !dictionary) return {};
  if (dictionary->HasName(charId)) return dictionary->GetName(charId);
  // The first look-up asks the server; later frames only wait for the answer.
  if (asked_.insert(charId).second) dictionary->GetName(charId);
  return {};
}

void ClientMessengerFacts::SetFriendName(uint32_t charId, const std::string& name) { state_.SetFriendName(charId, name); }

std::string ClientMessengerFacts::CCodeText(uint32_t charId) { return MakeCCodeText(charId); }

void ClientMessengerFacts::AddMiniPartyEntry(uint32_t accountId, int32_t slot) {
  state_.AddMiniPartyEntry(int32_t(accountId), slot);
}

void ClientMessengerFacts::SetMiniPartySlot(uint32_t accountId, int32_t slot) {
  state_.SetMiniPartySlot(int32_t(accountId), slot);
}

void ClientMessengerFacts::RemoveMiniPartyEntry(uint32_t accountId) { state_.RemoveMiniPartyEntry(int32_t(accountId)); }

void ClientMessengerFacts::RefreshPartyWindow() { state_.RefreshPartyWindow(); }

// Get and Set share this mapping by reference. Options 1 and 2 have their own fields; every other
// number, 0 and 7 alike, lands on isShowWhisperWnd.
int32_t& ClientWhisperOptions::Field(int option) {
  auto& saved = state_.Options().saved;
  if (option == 1) return saved.isShowWhisperWnd_Friend;
  if (option == 2) return saved.isPlayWhisperOpenSound;
  return saved.isShowWhisperWnd;
}

int32_t ClientWhisperOptions::Get(int option) { return Field(option); }
void ClientWhisperOptions::Set(int option, int32_t value) { Field(option) = value; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterMessengerWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       WindowsRecord& windows,
                                                                       WindowRegistry& registry) {
  // The hooks keep references to the run and windows records, so both must outlive the returned
  // object.
  auto messenger = std::make_unique<ClientMessengerWindows>(
      *services.state_,
      ClientMessengerFacts::Hooks{
          .names = [&windows] { return windows.managers_ ? windows.managers_->NameDictionary() : nullptr; },
          .memberClick =
              [&run](uint32_t accountId) {
                if (CGameMode* mode = run.runningGame_()) mode->ClickActorInWindow(accountId);
              },
          .inSight =
              [&run](uint32_t accountId) {
                CGameMode* mode = run.runningGame_();
                CWorld* world = mode ? mode->World() : nullptr;
                // Without a game mode or a world nobody is in sight, and MemberGauge then reports
                // no gauge for any member.
                return world && world->GetActor(accountId) != nullptr;
              },
          .playerDead =
              [&run] {
                const CGameMode* mode = run.runningGame_();
                return mode && mode->requestsBlocked != 0;
              }});
  // These addresses lie inside the heap object, so they stay valid when the unique_ptr is handed
  // to the caller.
  RegisterMessengerWindows(registry, &messenger->facts, &messenger->options);
  // The mini party windows are the messenger's party rows taken out: they
  // share its facts (and so its function limit).
  InstallMiniPartyWindows(windows, messenger->facts);
  return messenger;
}
