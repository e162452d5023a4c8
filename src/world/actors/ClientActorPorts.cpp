/*
 * Answers the actor code's questions about the player, the session and the options by forwarding
 * them to the shared client state, so a getter reads the state as it is at the time of the call.
 * Setters write into that same state, and a special form stored through one is what the matching
 * getter returns next. Sounds go through a manager looked up for each call, and script questions
 * go through the Lua bridge held by the state. A missing manager, bridge or hook is tolerated: the
 * sound is dropped, or the caller gets false, zero or an empty list.
 */
#include "world/actors/ClientActorPorts.h"

#include <cstdio>
#include <cstring>

#include "shell/ClientInfo.h"
#include "script/LuaBridge.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/jobs/JobWeapon.h"
#include "state/queries/NameQueries.h"

uint32_t ClientStateActorClient::ServerTime() const { return state_.GetServerTime(); }
uint32_t ClientStateActorClient::PlayerAccountId() const { return state_.Character().accountId; }
uint32_t ClientStateActorClient::PlayerCharId() const { return state_.Character().charId; }
uint32_t ClientStateActorClient::PlayerPetId() const { return static_cast<uint32_t>(state_.Companions().petId); }
bool ClientStateActorClient::HasSpecialAccess(int kind) const { return state_.HasSpecialAccess(kind); }
bool ClientStateActorClient::IsGuildMemberAccount(uint32_t id) const { return state_.IsGuildMemberAccount(id); }
bool ClientStateActorClient::IsPartyMember(uint32_t id, bool onlineOnly) const {
  return state_.IsPartyMember(id, onlineOnly);
}
std::string ClientStateActorClient::JobName(int32_t job) const { return state_.GetJobName(job, -1); }

// Turns a setting name into its value by exact, case-sensitive comparison. An unknown key gives 0,
// which a caller can't tell from a setting that is really 0. The key must not be null, since
// strcmp reads it at once.
int32_t ClientStateActorClient::LevelSetting(const char* key) const {
  // The order is part of the lookup: a name's position here is its index in levelLimits, so
  // reordering or inserting a name shifts the values returned.
  static constexpr const char* kLimits[] = {"BaseLevel", "BaseLevel2nd", "BaseLevel3rd", "BaseLevelExtend2",
                                            "BaseLevelUpperJob", "BaseLevelHomun"};
  const JobEffectSettings& s = state_.m_jobEffects;
  // For example, "BaseLevel3rd" matches at i = 2 and returns levelLimits[2].
  for (size_t i = 0; i < std::size(kLimits); ++i)
    if (std::strcmp(key, kLimits[i]) == 0) return s.levelLimits[i];
  if (std::strcmp(key, "BaseLevel4th") == 0) return s.baseLevel4th;
  if (std::strcmp(key, "BaseLevelDoram") == 0) return s.baseLevelDoram;
  if (std::strcmp(key, "MaxLevelEffect4th") == 0) return s.maxLevelEffect4th;
  if (std::strcmp(key, "MaxLevelEffect4th_sub") == 0) return s.maxLevelEffect4thSub;
  return 0;
}

int32_t ClientStateActorClient::LanguageType() const { return state_.ClientInfo().languageType; }
// Only the option value 1 counts as minimal; any other value leaves this false.
bool ClientStateActorClient::MinimalEffects() const { return state_.Options().effects.minEffectOption == 1; }
int ClientStateActorClient::ServiceType() const { return state_.Services().Language().ServiceType(); }
bool ClientStateActorClient::IsAdminAccount(uint32_t id) const {
  return IsAdminAID(state_.ClientInfo(), static_cast<int32_t>(id));
}

bool ClientStateActorClient::IsSpecialCharacterId(uint32_t characterId) const {
  return state_.MsgStrings().IsSpecialCharacterId(characterId);
}

void ClientStateActorClient::ClearAiEventCodes() { state_.Companions().homun.aiEvent = 0; }

bool ClientStateActorClient::IsMyCompanionId(uint32_t id) const {
  return state_.IsMyCompanionId(static_cast<int32_t>(id));
}

std::string ClientStateActorClient::DamageDigitSprite() const {
  // A skin whose script gave no name keeps the interface's own digits.
  const std::string& name = state_.m_msgEffectNames[0];
  return name.empty() ? std::string("유저인터페이스\\damage") : name;
}
int ClientStateActorClient::DamageDirection() const { return state_.Options().saved.damageDir; }

// The list comes from an optional hook; without one the caller sees no active statuses.
std::vector<std::pair<int32_t, int32_t>> ClientStateActorClient::ActiveStatuses() const {
  return h_.activeStatuses ? h_.activeStatuses() : std::vector<std::pair<int32_t, int32_t>>{};
}

int32_t ClientStateActorClient::PlayerOverrideJob() const { return state_.GetSpriteOverrideJob(); }

void ClientStateActorClient::SetPlayerOverrideJob(int32_t job, int priority) {
  // A priority outside 0 to 2 is ignored without notice, which keeps the index within the three
  // slots used here.
  if (priority >= 0 && priority <= 2) state_.Character().idSlots[priority] = job;
}

// The distances lose their fraction on the way to the manager, so 12.9 is passed as 12, while
// offset and volume go through unchanged. A null name plays nothing.
void SoundMgrActorSounds::PlayWave(const char* name, const C3dVector& offset, float maxDistance, float minDistance,
                                   float volume) {
  CSoundMgr* manager = manager_ ? manager_() : nullptr;
  if (manager && name)
    manager->PlayWave(name, offset.x, offset.y, offset.z, static_cast<int32_t>(maxDistance),
                      static_cast<int32_t>(minDistance), volume);
}

bool ClientStateActorScripts::IsForceRenderEffect(int32_t id) {
  bool force = false;
  // The format must agree with the arguments after it: an integer in, a bool out through the
  // pointer. The result is read last, after the call has succeeded.
  return state_.m_luaBridge && state_.m_luaBridge->Call("IsForceRenderEffect", "d>b", id, &force) && force;
}

double ClientStateActorScripts::NpcLocationRadius(int32_t job) {
  int32_t radius = 0;
  // A failed call and a script answer of 0 look the same to the caller.
  if (!state_.m_luaBridge || !state_.m_luaBridge->Call("GetNpcLocationRadius", "d>d", job, &radius)) return 0.0;
  return radius;
}

int32_t ClientStateActorScripts::HatEffectId(int32_t index) {
  int32_t id = 0;
  if (!state_.m_luaBridge || !state_.m_luaBridge->Call("GetHatEffectID", "d>d", index, &id)) return 0;
  return id;
}

bool ClientStateActorScripts::IsEffectPair(int32_t index) {
  bool pair = false;
  return state_.m_luaBridge && state_.m_luaBridge->Call("GetIsEffectPair", "d>b", index, &pair) && pair;
}

void ClientStateActorClient::SetPlayerMountFlag(int32_t value) { state_.Character().mountFlag = value; }
void ClientStateActorClient::SetPlayerSpecialForm(int32_t value) { state_.Character().specialForm = value; }
int32_t ClientStateActorClient::PlayerSpecialForm() const { return state_.Character().specialForm; }
int32_t ClientStateActorClient::PlayerCartValue() const { return state_.Items().equipWndValue; }
int32_t ClientStateActorClient::PlayerBaseLevel() const { return state_.Status().baseLevel; }

bool ClientStateActorClient::InIdSet(uint32_t id) const {
  // The set is searched by signed id, so 0xFFFFFFFF is looked up as -1.
  return state_.m_idSet.count(static_cast<int32_t>(id)) != 0;
}

// The master's character id as the guild-information packet stored it.
uint32_t ClientStateActorClient::GuildMasterCharId() const { return state_.Guild().masterCharId; }

bool ClientStateActorClient::AttackMotionKind(int32_t job, int32_t sex, int64_t weapon) const {
  return GetAttackMotionKind(state_, job, sex, weapon);
}

bool ClientStateActorClient::SpecialDisplayMode() const { return state_.IsSpecialDisplayMode(); }

void ClientStateActorClient::SetPlayerDarkness(int32_t value) {
  // The full value is stored before the hook runs, but the hook learns only whether it is nonzero:
  // 3 is kept as 3 and reported as true. The hook runs on every call, even when the value hasn't
  // changed.
  darkness_ = value;
  if (h_.onDarkness) h_.onDarkness(value != 0);
}
