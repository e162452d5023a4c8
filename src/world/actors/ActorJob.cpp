// What an actor shows for its job: the displayed job of the option word and
// the overrides, mounted forms, the level aura, hat effects, the party
// marker, effect lifts, auras and elemental balls.
#include <algorithm>

#include "state/jobs/JobPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/AuraEffects.h"
#include "world/view/World.h"

namespace {

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

template <size_t N>
bool OneOf(int32_t v, const int32_t (&set)[N]) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

bool Bit(uint32_t word, int bit) { return (word >> bit) & 1u; }

// The riding forms of option bit 5.
constexpr int32_t kRideJobs[] = {7, 14, 4008, 4015, 4030, 4037, 4066, 4073, 4102, 4258};
constexpr int32_t kRideForms[] = {13, 21, 4014, 4022, 4036, 4044, 4082, 4083, 4110, 4281};

int RideForm(int32_t j) {
  for (size_t k = 0; k < std::size(kRideJobs); ++k)
    if (kRideJobs[k] == j) return kRideForms[k];
  return -1;
}

// Mapped by a pair of tables: the form of j in `from`, or -1.
template <size_t N>
int MapJob(int32_t j, const int32_t (&from)[N], const int32_t (&to)[N]) {
  for (size_t k = 0; k < N; ++k)
    if (from[k] == j) return to[k];
  return -1;
}

// The jobs that take another form while option bit 21 is set, and those forms.
constexpr int32_t kRidingJobs[] = {4056, 4062, 4098, 4257};
constexpr int32_t kRidingForms[] = {4084, 4085, 4111, 4278};
constexpr int32_t kMountJobs[] = {4058, 4064, 4100, 4253};
constexpr int32_t kMountForms[] = {4086, 4087, 4112, 4279};

}  // namespace

bool CGameActor::IsPlayerJob(int32_t jobId) { return IsPcJob(jobId); }

int CGameActor::GetDisplayJob(int32_t jobId) const {
  const int32_t j = jobId == -1 ? job : jobId;
  const uint32_t o = GetOptionWord();
  if (Bit(o, 12)) return 22;
  if (!Bit(o, 15)) {
    if (Bit(o, 16)) return 26;
    if (Bit(o, 18)) return 27;
    if (Bit(o, 27)) return 28;
    if (Bit(o, 28)) return 29;
    if (specialForm == 1) return 30;
  }
  if (Bit(o, 5)) {
    const int form = RideForm(j);
    if (form != -1) return form;
  }
  if (Bit(o, 19)) {
    static constexpr int32_t kFrom[] = {4054, 4060, 4096, 4252};
    static constexpr int32_t kTo[] = {4080, 4081, 4109, 4280};
    const int form = MapJob(j, kFrom, kTo);
    if (form != -1) return form;
  } else if (j == 4054 || j == 4060) {
    for (int k = 0; k < 4; ++k) {
      if (Bit(o, 23 + k)) return (j == 4054 ? 4088 : 4089) + 2 * k;
    }
  }
  if (Bit(o, 21)) {
    const int form = MapJob(j, kRidingJobs, kRidingForms);
    if (form != -1) return form;
  }
  if (GetMountFlag()) {
    const int form = MapJob(j, kMountJobs, kMountForms);
    if (form != -1) return form;
  }
  if (Bit(o, 15)) {
    static constexpr int32_t kFrom[] = {4047, 4226, 4239, 4241, 4302};
    static constexpr int32_t kTo[] = {4048, 4238, 4243, 4244, 4316};
    const int form = MapJob(j, kFrom, kTo);
    if (form != -1) return form;
  }
  return j;
}

int CGameActor::GetMountedJob(int32_t j, uint32_t o) {
  if (Bit(o, 5)) {
    const int form = RideForm(j);
    if (form != -1) return form;
  }
  if (j == 4054 || j == 4060) {
    const int base = j == 4054 ? 0 : 1;
    if (Bit(o, 19)) return 4080 + base;
    for (int k = 0; k < 4; ++k)
      if (Bit(o, 23 + k)) return 4088 + base + 2 * k;
    return j;
  }
  if (j == 4096 && Bit(o, 19)) return 4109;
  if (j == 4252 && Bit(o, 19)) return 4280;
  if (Bit(o, 21)) {
    const int form = MapJob(j, kRidingJobs, kRidingForms);
    if (form != -1) return form;
  }
  if (Bit(o, 22)) {
    const int form = MapJob(j, kMountJobs, kMountForms);
    if (form != -1) return form;
  }
  if (Bit(o, 15)) {
    static constexpr int32_t kFrom[] = {4047, 4226, 4302};
    static constexpr int32_t kTo[] = {4048, 4238, 4316};
    const int form = MapJob(j, kFrom, kTo);
    if (form != -1) return form;
  }
  return j;
}

void CGameActor::SetJob(int32_t j) {
  static constexpr int32_t kForms[] = {13,   21,   4014, 4022, 4036, 4044, 4048, 4080, 4088, 4090, 4092, 4094,
                                       4081, 4089, 4091, 4093, 4095, 4082, 4083, 4084, 4085, 4086, 4087, 4109,
                                       4110, 4111, 4112, 4238, 4244, 4278, 4279, 4280, 4281, 4316};
  static constexpr int32_t kBases[] = {7,    14,   4008, 4015, 4030, 4037, 4047, 4054, 4054, 4054, 4054, 4054,
                                       4060, 4060, 4060, 4060, 4060, 4066, 4073, 4056, 4062, 4058, 4064, 4096,
                                       4102, 4098, 4100, 4226, 4241, 4257, 4253, 4252, 4258, 4302};
  const int base = MapJob(j, kForms, kBases);
  job = base != -1 ? base : j;
  LoadJobSprites(GetDisplayJob(-1));
  ClearJobEffects();
  RefreshJobEffect();
}

int CGameActor::GetMountKind() const {
  const int d = GetDisplayJob();
  static constexpr int32_t kThree[] = {13, 21, 4014, 4022, 4036, 4044};
  if (OneOf(d, kThree)) return 3;
  if (In(d, 4080, 4095) || In(d, 4109, 4112) || In(d, 4278, 4281)) return 5;
  return 0;
}

int CGameActor::GetSpriteOverrideJob() const {
  if (forcedOverrideJob != -1) return forcedOverrideJob;
  if (IsPlayer()) return Client()->PlayerOverrideJob();
  if (overrideJob[2] != -1) return overrideJob[2];
  if (overrideJob[1] != -1) return overrideJob[1];
  return overrideJob[0];
}

void CGameActor::SetOverrideJob(int32_t j, int priority) {
  overrideCap = 0;
  if (IsPlayer()) {
    Client()->SetPlayerOverrideJob(j, priority);
  } else if (priority >= 0 && priority <= 2) {
    overrideJob[priority] = j;
  }
  LoadJobSprites(j > 0 ? j : GetDisplayJob());
  ChangeState(state, 1);
}

void CGameActor::SetForcedOverrideJob(int32_t j) {
  overrideCap = 0;
  forcedOverrideJob = j;
  LoadJobSprites(j > 0 ? j : GetDisplayJob());
  ChangeState(state, 1);
}

void CGameActor::RefreshJobEffect() {
  const ActorClient* client = Client();
  if (client && client->AuraOff()) return;
  // A level limit the settings do not give (0) is never reached.
  auto limit = [client](const char* key) {
    const int32_t value = client ? client->LevelSetting(key) : 0;
    return value > 0 ? value : -1;
  };
  const int d = GetDisplayJob();
  const int32_t L = level;
  if (d == 22 || In(d, 26, 30)) {
    jobEffectOn = 0;
    return;
  }
  if (IsThirdJob(d)) {
    if (L == limit("BaseLevel3rd"))
      Send(ActorMsg::ThirdJobAura);
    else jobEffectOn = 0;
  }
  if (IsFourthJob(d)) {
    if (L == limit("BaseLevel4th"))
      Send(ActorMsg::FourthJobAura);
    else jobEffectOn = 0;
    return;
  }
  auto reach = [&](const char* key, ActorMsg msg) {
    if (L == limit(key))
      Send(msg);
    else
      jobEffectOn = 0;
  };
  if (IsBaseLevel2ndJob(d)) {
    reach("BaseLevel2nd", ActorMsg::BaseLevelAura);
  } else if (IsExtend2Job(d)) {
    reach("BaseLevelExtend2", ActorMsg::UpperJobAura);
  } else if (IsUpperClassJob(d)) {
    reach("BaseLevelUpperJob", ActorMsg::UpperJobAura);
  } else if (IsHomunculusJobId(d)) {
    if (L == limit("BaseLevelHomun"))
      Send(ActorMsg::HomunculusAura);
    else if (L == limit("BaseLevel") && !In(d, 6048, 6052))
      Send(ActorMsg::BaseLevelAura);
    else jobEffectOn = 0;
  } else if (IsDoramJobId(d)) {
    reach("BaseLevelDoram", ActorMsg::UpperJobAura);
  } else {
    reach("BaseLevel", ActorMsg::BaseLevelAura);
  }
}

void CGameActor::ClearJobEffects() {
  auraSerial = 0;
  for (int32_t id : {200, 976, 977, 978, 979, 1022, 1023, 1226, 1227}) EndEffectId(id, true);
  for (int32_t id : {757, 880, 200, 397, 398, 362, 362, 201, 202, 202}) EndEffectId(id, false);
  const ActorClient* client = Client();
  EndEffectId(client ? client->LevelSetting("MaxLevelEffect4th") : 0, true);
  EndEffectId(client ? client->LevelSetting("MaxLevelEffect4th_sub") : 0, true);
}

void CGameActor::SetHatEffect(uint32_t actorId, int32_t hatEffect, int on) {
  if (actorId == static_cast<uint32_t>(gid)) {
    ApplyHatEffect(hatEffect, on);
    return;
  }
  if (!context_.world) return;
  if (CGameActor* other = context_.world->GetActorOrPlayer(actorId, Client() ? Client()->PlayerAccountId() : 0))
    other->ApplyHatEffect(hatEffect, on);
}

void CGameActor::ApplyHatEffect(int32_t n, int on) {
  ActorScripts* scripts = Scripts();
  ActorEffects* effects = Effects();
  const int32_t k = n - 2412;
  const int32_t e = scripts ? scripts->HatEffectId(k) : 0;
  const bool pair = scripts && scripts->IsEffectPair(k);
  const uint32_t id = static_cast<uint32_t>(gid);
  if (e != -1) {
    if (effects && effects->HasEffect(id, e)) effects->StopEffect(id, e);
    else if (HasEffect(e)) EndEffectId(e, false);
    bool start;
    const ActorClient* client = Client();
    if (e == 254 && (IsPcJob(GetDisplayJob()) || (client && id == client->PlayerCharId()))) {
      uint32_t* word = HatSwitchWord();
      if (word) {
        if (on == 1) *word |= 0x10u;
        else *word ^= 0x10u;
      }
      start = (MarkExValue() & 0x10) != 0 || (word && (*word & 0x10u) != 0);
    } else if (e == 254) {
      start = on == 1;
    } else {
      start = on != 0;
    }
    if (start) {
      ManagedEffect* made = effects ? effects->LaunchEffect(id, e, {}, 0, -1) : nullptr;
      if (!made) LaunchEffect(e, 0, 0, 0, 0);
    }
    if (!pair) return;
  }
  if (!effects) return;
  if (on != 0) effects->LaunchEffect(id, n, {}, 0, -1);
  else effects->StopEffect(id, n);
}

void CGameActor::MarkPartyMember(uint32_t accountId) {
  CWorld* world = context_.world;
  if (!world || !(world->mapFlags[0] || world->mapFlags[3])) return;
  const ActorClient* client = Client();
  if (!client || !client->IsPartyMember(accountId, false)) return;
  if (!HasEffect(160)) LaunchEffect(160, 0, 0, 0, 0);
}

float CGameActor::GetEffectLift() const {
  const int d = GetDisplayJob();
  const bool f = static_cast<uint8_t>(formFlag) != 0;
  static constexpr int32_t kSix[] = {13, 21, 4014, 4022, 4252, 4258, 4278, 4279};
  static constexpr int32_t kFour[] = {4036, 4044};
  if (OneOf(d, kSix) || In(d, 4080, 4095)) return 6.0f;
  if (OneOf(d, kFour) || In(d, 4109, 4112)) return 4.0f;
  if (!(IsPcJob(d) || IsNpcJob(d) || IsPlayer())) return 0.0f;
  if (IsBabyJobId(d)) return f ? 4.0f : -1.0f;
  if (IsDoramJobId(d)) return f ? -3.0f : -2.0f;
  return f ? 6.0f : 0.0f;
}

int CGameActor::GetEffectLiftAdjust() const {
  const int d = GetDisplayJob();
  const bool f = static_cast<uint8_t>(formFlag) != 0;
  if (!(IsPcJob(d) || IsNpcJob(d) || IsPlayer())) return 0;
  if (IsBabyJobId(d)) return f ? 10 : -20;
  if (IsDoramJobId(d)) return f ? -40 : -30;
  return f ? 30 : 0;
}

// ---------------------------------------------------------------------------
// Auras and elemental balls

void CGameActor::SetAura(int kind, int value) {
  for (int32_t id : {737, 738, 735, 736}) EndEffectId(id, true);
  if (value < 1) return;
  auraKind = kind;
  auraValue = value;
  const bool known = kind >= 1 && kind <= 5;
  ActorEffects* effects = Effects();
  if (effects && effects->IsEffectTypeRegistered(228)) {
    if (!known) return;
    if (ManagedEffect* made = effects->LaunchEffect(static_cast<uint32_t>(gid), AuraEffectId(kind), pos, 0, -1))
      effects->SetParam(made, value);
    return;
  }
  const int32_t id = AuraEffectId(kind);
  if (AttachedEffect* effect = LaunchEffect(id, 0, 0, 0, 0)) {
    // Message 14 carries vectors: the orb count in the first one's x.
    const C3dVector count(static_cast<float>(value), 0.0f, 0.0f);
    effect->SendEffectMsg(this, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&count), 0);
  }
}

void CGameActor::SetElementalBall(int index, int mode, int kind) {
  if (index < 0 || index > 4) return;
  ActorEffects* effects = Effects();
  ManagedEffect* balls = effects ? effects->FindBallEffect(static_cast<uint32_t>(gid)) : nullptr;
  if (mode != 1) {
    if (balls) {
      if (effects->BallCount(balls) < 2) effects->RemoveEffect(balls);
      else effects->RemoveBall(balls, index);
    }
    elementalBalls[index] = 0;
    return;
  }
  if (kind == 0 || kind == elementalBalls[index]) return;
  static constexpr int32_t kTypes[] = {1262, 1264, 1263, 1265};
  const int32_t type = kTypes[((kind % 4) + 4) % 4];
  if (balls) {
    effects->AddBall(balls, type, index);
  } else if (effects) {
    if (ManagedEffect* made = effects->LaunchEffect(static_cast<uint32_t>(gid), type, pos, 0, -1))
      effects->SetBallIndex(made, index);
  }
  elementalBalls[index] = kind;
}
