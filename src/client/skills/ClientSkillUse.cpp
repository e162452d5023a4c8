/*
 * Connects the skill handlers and the skill effect rows to the running client. ClientSkillUse
 * answers questions about users and targets, moves and turns them, and forwards a used skill to
 * the actor or to the registered skill actions. ClientSkillRowOps carries out the single steps of
 * effect rows, such as launching effects, playing sounds and changing actions, on objects named by
 * id and kind. Both look actors, world and managers up at the time of each call and fall back to
 * doing nothing or to a neutral value when one is missing. RegisterSkillUse adds both to the
 * handler map under their interfaces.
 */
#include "client/skills/ClientSkillUse.h"

#include <algorithm>
#include <cstdint>

#include "client/map/ClientMap.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/skill/TovEffect.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameSkillEffects.h"
#include "mode/game/SkillCastRoutine.h"
#include "platform/Rand.h"
#include "script/LuaBridge.h"
#include "resource/AttrRes.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/skills/ScriptedSkillEffects.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorMarks.h"
#include "world/ground/GroundSkill.h"
#include "world/view/EffectOwner.h"
#include "world/view/World.h"

namespace {

// Ground units are held by the world's own skill lookup and not by the actor lookup, so their ids
// must come through here. Without a world the result is null.
CGameActor* UnitOf(ClientMapAccess& a, uint32_t id) {
  CWorld* world = a.World();
  return world ? world->GetSkill(id) : nullptr;
}

// An actor as the skill actions see it; null when absent.
struct ActionView {
  // Takes a copy of the id and position at construction. With a null actor the optional stays
  // empty, and Get then returns null.
  explicit ActionView(CGameActor* actor) {
    if (actor) view = ActionActor{static_cast<uint32_t>(actor->gid), actor->pos, actor};
  }
  // The pointer leads into this object, so the view has to be a named local that lasts until the
  // registry call is over.
  const ActionActor* Get() const { return view ? &*view : nullptr; }
  std::optional<ActionActor> view;
};

}  // namespace

// The callbacks hold a reference to the access object and fetch the game and the world when they
// are called, so they follow a change of either. The access object must therefore outlive the
// result. ClientSkillUse and ClientSkillRowOps each make their own instance.
std::unique_ptr<GameSkillEffects> MakeGameSkillEffects(ClientMapAccess& access) {
  return std::make_unique<GameSkillEffects>(
      [&access] { return access.Game(); }, [&access] { return access.World(); },
      [&access](const C3dVector& at, int32_t effect, int32_t param) {
        // The order changes here: the callback receives the point first, while launchEffectAt
        // expects the effect first.
        if (access.launchEffectAt) access.launchEffectAt(effect, at, param);
      });
}

// ---- users and targets ----

ClientSkillUse::ClientSkillUse(ClientMapAccess& access)
    : a_(access), scripted_(MakeGameSkillEffects(access)) {}

ClientSkillUse::~ClientSkillUse() = default;

// The player's own actor is found under the account id, which is why HasPlayer looks it up with
// this value.
uint32_t ClientSkillUse::AccountId() { return a_.state.Character().accountId; }

bool ClientSkillUse::HasPlayer() { return a_.Actor(AccountId()) != nullptr; }

bool ClientSkillUse::HasActor(uint32_t id) { return a_.Actor(id) != nullptr; }

bool ClientSkillUse::HasGroundUnit(uint32_t id) { return UnitOf(a_, id) != nullptr; }

// An absent actor gives 0, as it does in Job, ActorKind and ActorState. Callers that must tell
// absence from a real 0 have to ask HasActor first.
int ClientSkillUse::DisplayJob(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->GetDisplayJob(-1) : 0;
}

int ClientSkillUse::Job(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->job : 0;
}

int ClientSkillUse::ActorKind(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? static_cast<uint8_t>(actor->objectType) : 0;
}

std::optional<uint32_t> ClientSkillUse::OwnerOf(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  // An owner id of 0 means that the actor has no owner, so it gives the same empty result as a
  // missing actor.
  if (!actor || actor->ownerGid == 0) return std::nullopt;
  return static_cast<uint32_t>(actor->ownerGid);
}

bool ClientSkillUse::MinimumEffects() { return a_.state.Options().effects.minEffectOption != 0; }

int ClientSkillUse::ServiceType() { return a_.state.Services().Language().ServiceType(); }

void ClientSkillUse::Shout(int skill, uint32_t user, int64_t value) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // User 0 skips the lookup. The message is sent even when no actor is found, with a null pointer
  // in its place.
  CGameActor* actor = user ? a_.Actor(user) : nullptr;
  game->SendMsg(86, skill, reinterpret_cast<intptr_t>(actor), static_cast<intptr_t>(value), 0);
}

void ClientSkillUse::SetAction(uint32_t id, int action, bool once) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetAction(action, 0, once ? 1 : 0);
}

// The state a skill's use moves its user into: the skill tables' motion of
// the skill, else its registered action's, else the default 7.
int ClientSkillUse::SkillMotionState(int skill) {
  return views_.Cast(&a_.state, a_.skillActions ? a_.skillActions() : nullptr, skill).motion;
}

int ClientSkillUse::ActorState(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->state : 0;
}

void ClientSkillUse::ChangeState(uint32_t id, int state) {
  if (CGameActor* actor = a_.Actor(id)) actor->ChangeState(state, 1);
}

void ClientSkillUse::FaceCell(uint32_t id, int x, int y) {
  CGameActor* actor = a_.Actor(id);
  CWorld* world = a_.World();
  if (!actor || !world) return;
  float wx = 0.0f, wz = 0.0f;
  world->CellToWorld(x, y, wx, wz);
  actor->FacePoint(wx, wz);
}

void ClientSkillUse::FaceUnit(uint32_t id, uint32_t unit) {
  CGameActor* actor = a_.Actor(id);
  // The target is looked up among the ground units, while the one who turns is an ordinary actor.
  CGameActor* target = UnitOf(a_, unit);
  if (actor && target) actor->FacePoint(target->pos.x, target->pos.z);
}

void ClientSkillUse::FaceActor(uint32_t id, uint32_t target) {
  CGameActor* actor = a_.Actor(id);
  CGameActor* other = a_.Actor(target);
  // An actor that targets itself keeps its facing, since its own position gives no direction to
  // turn to.
  if (actor && other && actor != other) actor->FacePoint(other->pos.x, other->pos.z);
}

// Closes the companion's two windows if they are open, then clears its data and marks it as not
// present.
void ClientSkillUse::HomunculusDismissed() {
  for (int id : {WindowId::HomunculusInfo, WindowId::HomunculusSkillList})
    if (a_.windows.GetWindow(id)) a_.windows.DeleteWindow(id);
  a_.state.ClearHomunInfo();
  a_.state.Companions().homun.present = false;
}

void ClientSkillUse::SkillUsed(uint32_t id, bool unit, const SkillUseRecord& r) {
  // The flag decides which lookup the id belongs to, because a ground unit can be the user of a
  // skill as well as an actor.
  CGameActor* user = unit ? UnitOf(a_, id) : a_.Actor(id);
  // The message carries the address of this copy, so the receiver cannot change the caller's
  // record and must not keep the pointer after SendMsg returns. GroundSkillUsed does the same.
  SkillUseRecord record = r;
  if (user) user->SendMsg(nullptr, ActorMsg::SkillUse, RecordParam(&record), 0, 0, 0);
}

void ClientSkillUse::GroundSkillUsed(uint32_t id, const GroundSkillRecord& r) {
  GroundSkillRecord record = r;
  if (CGameActor* user = a_.Actor(id)) user->SendMsg(nullptr, ActorMsg::GroundSkillUse, RecordParam(&record), 0, 0, 0);
}

// Ids of 0 and ids that are not found both reach the registered action as null, so an action must
// be ready for any of the three to be missing. Without a registry nothing runs.
void ClientSkillUse::SkillHitAction(int skill, uint32_t user, uint32_t target, uint32_t unit) {
  SkillActions* actions = a_.skillActions ? a_.skillActions() : nullptr;
  if (!actions || !actions->registry) return;
  const ActionView u(user ? a_.Actor(user) : nullptr), t(target ? a_.Actor(target) : nullptr),
      g(unit ? UnitOf(a_, unit) : nullptr);
  actions->registry->OnSkillDamage(actions->env, skill, u.Get(), t.Get(), g.Get());
}

// Unlike the hit action this one gets a cell, narrowed to 16 bits for each coordinate, and only a
// user as actor.
void ClientSkillUse::GroundSkillAction(int skill, int x, int y, int level, uint32_t user) {
  SkillActions* actions = a_.skillActions ? a_.skillActions() : nullptr;
  if (!actions || !actions->registry) return;
  const ActionView u(user ? a_.Actor(user) : nullptr);
  actions->registry->OnGroundSkillUsed(actions->env, skill, static_cast<int16_t>(x), static_cast<int16_t>(y), level,
                                       u.Get());
}

void ClientSkillUse::NoDamageAction(int skill, int32_t amount, uint32_t user, uint32_t target) {
  SkillActions* actions = a_.skillActions ? a_.skillActions() : nullptr;
  if (!actions || !actions->registry) return;
  const ActionView u(user ? a_.Actor(user) : nullptr), t(target ? a_.Actor(target) : nullptr);
  actions->registry->OnSkillUsed(actions->env, skill, amount, u.Get(), t.Get());
}

// Hands the actors over as plain pointers, null when absent, instead of the views the registered
// actions get. The effects it starts go through this object's own GameSkillEffects.
bool ClientSkillUse::ScriptedSkillEffect(int skill, int32_t amount, uint32_t user, uint32_t target) {
  return state::LaunchScriptedSkillEffect(a_.state.m_luaBridge.get(), *scripted_, skill, amount,
                                          user ? a_.Actor(user) : nullptr, target ? a_.Actor(target) : nullptr);
}

// ---- the rows' operations ----

ClientSkillRowOps::ClientSkillRowOps(ClientMapAccess& access)
    : a_(access), game_(MakeGameSkillEffects(access)) {}

ClientSkillRowOps::~ClientSkillRowOps() = default;

void ClientSkillRowOps::LaunchArrow(const C3dVector& from, const C3dVector& to, float speed) {
  // The speed loses its fraction here, so 12.9 is passed as 12.
  game_->LaunchArrow(from, to, static_cast<int32_t>(speed));
}

int ClientSkillRowOps::EffectDuration(int effect) { return game_->EffectDuration(effect); }

// An object marked as not present gives null even if its id could be found. Kind U is looked up
// among the ground units, and the other kinds among the actors.
CGameActor* ClientSkillRowOps::ObjectOf(const skillrows::RowObject& x) const {
  if (!x.present) return nullptr;
  return x.who == skillrows::Obj::U ? UnitOf(a_, x.id) : a_.Actor(x.id);
}

// True means that the effect was made, whether or not a target point was given. The point is a
// local copy, valid only while the message is handled.
bool ClientSkillRowOps::Attach(const skillrows::RowObject& x, int effect, const std::optional<C3dVector>& aim) {
  CGameActor* actor = ObjectOf(x);
  if (!actor) return false;
  AttachedEffect* made = actor->LaunchEffect(effect, 0, 0, 0, 0);
  // Message 14 carries a pointer to the target point.
  if (made && aim) {
    const C3dVector point = *aim;
    made->SendEffectMsg(actor, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&point), 0);
  }
  return made != nullptr;
}

bool ClientSkillRowOps::Carries(const skillrows::RowObject& x, int effect) {
  CGameActor* actor = ObjectOf(x);
  return actor && actor->HasEffect(effect);
}

// Asks the effect manager by id alone, so it can be true for an object that is marked as not
// present. Carries asks the actor itself and needs it to exist.
bool ClientSkillRowOps::Runs(const skillrows::RowObject& x, int effect) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  return effects && effects->FindEffect(static_cast<int32_t>(x.id), effect);
}

void ClientSkillRowOps::MessageActor(const skillrows::RowObject& x, ActorMsg msg, int64_t a, int64_t b, int64_t c) {
  if (CGameActor* actor = ObjectOf(x)) actor->SendMsg(nullptr, msg, a, b, c, 0);
}

// Launches at the row's position and then applies the optional settings. They are tested for
// presence, so a delay or angle of 0 is still set, while a missing one leaves the effect's own
// value.
void ClientSkillRowOps::Start(const skillrows::RowStart& s) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!effects) return;
  CEffect* made = effects->LaunchEffect(static_cast<int32_t>(s.owner), s.effect, s.position.x, s.position.y,
                                        s.position.z, static_cast<int32_t>(s.target), static_cast<int32_t>(s.extra),
                                        false, 0);
  if (!made) return;
  if (s.delayMs) made->SetStartDelay(*s.delayMs);
  if (s.scale) made->SetScale(*s.scale);
  if (s.angle) made->SetRotation(*s.angle);
  if (s.cue) made->AddSoundCue(0, s.cue->first.c_str(), s.cue->second, 0.0f);
}

void ClientSkillRowOps::Sound(std::string_view file, const C3dVector& position) {
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr)
    sound->PlayWave(file, position.x, position.y, position.z, 250, 40, 1.0f);
}

void ClientSkillRowOps::Shake() {
  if (CGameMode* game = a_.Game()) game->SendMsg(122, 0, 0, 0, 0);
}

void ClientSkillRowOps::ChangeState(const skillrows::RowObject& x, int state) {
  if (CGameActor* actor = ObjectOf(x)) actor->ChangeState(state, 1);
}

// The eight numbers map to the arguments by position. The sixth and eighth are flags, where
// anything but 0 is true. The seventh is unsigned in the call, so a negative one is raised to 0
// first: -1 would otherwise become 4294967295.
void ClientSkillRowOps::ActionPlay(const skillrows::RowObject& x, const std::array<int, 8>& v) {
  if (CGameActor* actor = ObjectOf(x))
    actor->SetActionPlay(v[0], v[1], v[2], v[3], v[4], v[5] != 0, static_cast<uint32_t>(std::max(v[6], 0)), v[7] != 0);
}

// An interval of 0 or less becomes 1, and 300 becomes 255.
void ClientSkillRowOps::ActionInterval(const skillrows::RowObject& x, int interval) {
  // The play steps every `interval` updates: at least one.
  if (CGameActor* actor = ObjectOf(x)) actor->SetPlayHold(std::clamp(interval, 1, 255));
}

void ClientSkillRowOps::Toward(int effect, const skillrows::RowObject& s, const skillrows::RowObject& t,
                               int64_t level) {
  // The level is limited before it is narrowed, so 3000000000 becomes 2147483647 and does not turn
  // negative.
  const int32_t value = static_cast<int32_t>(std::clamp<int64_t>(level, INT32_MIN, INT32_MAX));
  game_->LaunchEffectToward(effect, ObjectOf(s), ObjectOf(t), value);
}

void ClientSkillRowOps::CompanionFly(const skillrows::RowObject& s, const C3dVector& to) {
  CGameActor* actor = ObjectOf(s);
  // The companion is whatever sits in the actor's falcon slot. An actor without one ignores the
  // order to fly.
  CRenderObject* companion = actor ? actor->marks.slots[ActorMarks::Falcon] : nullptr;
  C3dVector point = to;
  if (companion) companion->SendMsg(actor, ActorMsg::FlyTo, RecordParam(&point), 0, 0, 0);
}

C3dVector ClientSkillRowOps::Position(const skillrows::RowObject& x) {
  CGameActor* actor = ObjectOf(x);
  return actor ? actor->pos : C3dVector();
}

int ClientSkillRowOps::Rand() { return platform::Rand(); }

bool ClientSkillRowOps::IsPlayerJob(const skillrows::RowObject& x) {
  CGameActor* actor = ObjectOf(x);
  return actor && IsPcJobId(actor->GetDisplayJob(-1));
}

std::string ClientSkillRowOps::ActorName(const skillrows::RowObject& x) {
  // The player's own name comes from the client state, so it is there without a game mode or a
  // name card. Other names come from the card's first text and stay empty while no card is found.
  if (x.id == a_.state.Character().accountId) return a_.state.GetCharName();
  CGameMode* game = a_.Game();
  const CActorNameCard* card = game ? game->nameCards.Find(x.id) : nullptr;
  return card ? card->texts[0] : std::string();
}

std::string ClientSkillRowOps::MsgText(int number) {
  // Numbers 0 to 4098 are looked up. Outside that range the text is empty and the table is not
  // asked.
  if (number < 0 || number >= 4099) return std::string();
  return a_.state.MsgStrings().Text(number);
}

void ClientSkillRowOps::ChatLine(std::string_view text, uint32_t colour, int kind) {
  // The chat window takes a C string, so the view is copied to gain its closing null character.
  const std::string line(text);
  a_.windows.ChatLine(line.c_str(), colour, kind, 0);
}

float ClientSkillRowOps::FrameDelay(const skillrows::RowObject& x) {
  CGameActor* actor = ObjectOf(x);
  return actor ? actor->motionDelay : 0.0f;
}

float ClientSkillRowOps::Rotation(const skillrows::RowObject& x) {
  CGameActor* actor = ObjectOf(x);
  return actor ? actor->angle : 0.0f;
}

float ClientSkillRowOps::CameraAngle() {
  CGameMode* game = a_.Game();
  return game ? game->GetCameraAngle() : 0.0f;
}

void ClientSkillRowOps::LaunchEffectAt(int effect, const C3dVector& at, int parameter) {
  if (a_.launchEffectAt) a_.launchEffectAt(effect, at, parameter);
}

C3dVector ClientSkillRowOps::CellPosition(int x, int y) {
  CWorld* world = a_.World();
  if (!world) return {};
  float wx = 0.0f, wz = 0.0f;
  world->CellToWorld(x, y, wx, wz);
  // The cell fixes x and z, and the map's attributes add the ground height, or 0 when they are not
  // loaded.
  return {wx, world->attr ? world->attr->GetHeight(wx, wz) : 0.0f, wz};
}

bool ClientSkillRowOps::EffectTypeRegistered(int type) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  return effects && effects->IsEffectTypeRegistered(type);
}

void ClientSkillRowOps::RollingCutter(const skillrows::RowObject& s) { LaunchRollingCutterEffect(ObjectOf(s)); }

float ClientSkillRowOps::CellSize() {
  CWorld* world = a_.World();
  // Falls back to the default cell size without a world or its attributes, so row arithmetic gets
  // a usable length even then.
  return static_cast<float>(world && world->attr ? world->attr->CellSize() : C3dAttr::kDefaultCellSize);
}

void ClientSkillRowOps::AttachWithMsg(const skillrows::RowObject& x, int effect, EffectMsg msg, int a, int b,
                                      const C3dVector& point) {
  CGameActor* actor = ObjectOf(x);
  AttachedEffect* made = actor ? actor->LaunchEffect(effect, 0, 0, 0, 0) : nullptr;
  if (!made) return;
  // The effect copies the point while it takes the message.
  TovPresetPoint copy{point};
  // Only this effect type receives the point with the message. Other effects get just the two
  // numbers, and the point is not passed to them.
  if (auto* tov = dynamic_cast<CTovEffect*>(made))
    tov->ReceiveMsg(actor, msg, a, b, RecordParam(&copy));
  else
    made->SendEffectMsg(actor, msg, a, b);
}

CServantWeaponEffect* RunningServantWeapons(ClientMapAccess& access, uint32_t owner) {
  CEffectMgr* effects = access.effectManager ? access.effectManager() : nullptr;
  CEffect* running = effects ? effects->FindEffect(static_cast<int32_t>(owner), effect_ids::kServantWeapon) : nullptr;
  // The cast on a null pointer gives null, so a missing manager, no running effect and an effect
  // of another type all end in the same result. The cast stage and the orb operations below rely
  // on that.
  return dynamic_cast<CServantWeaponEffect*>(running);
}

// A result of -1 means that there is nothing to count, either because the effect is another one or
// because it is not running. It stays distinct from 0, which is a running effect with no weapons
// left.
int ClientSkillRowOps::OrbCount(const skillrows::RowObject& x, int effect) {
  if (effect != effect_ids::kServantWeapon) return -1;
  CServantWeaponEffect* weapons = RunningServantWeapons(a_, x.id);
  return weapons ? weapons->CountWeapons() : -1;
}

void ClientSkillRowOps::ConsumeOrb(const skillrows::RowObject& x, int effect, int skill) {
  if (effect != effect_ids::kServantWeapon) return;
  if (CServantWeaponEffect* weapons = RunningServantWeapons(a_, x.id)) weapons->FireWeapon(skill);
}

int ClientSkillRowOps::Direction(const skillrows::RowObject& x) {
  CGameActor* actor = ObjectOf(x);
  // The direction is the distance of the current action from the base action: current 37 over base
  // 32 gives 5.
  return actor ? actor->curAction - actor->baseAction : 0;
}

// The second type of each pair is the interface under which the class is added, so a class must
// implement the one named beside it.
void RegisterSkillUse(ClientMapHandlers& map) {
  map.Add<ClientSkillUse, SkillUsePort>();
  map.Add<ClientSkillRowOps, skillrows::SkillRowOps>();
}
