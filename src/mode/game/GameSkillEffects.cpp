/*
 * Carries out skill-effect launches and queries by passing them on to the world, its actor
 * services and the game mode. Nothing is cached: Mode(), World() and Effects() look up the current
 * object on each call, so a changed map or mode is picked up by the next one. Where a link in that
 * chain is missing, launches do nothing or return null and queries return a neutral value. Effects
 * owned by the manager are changed through the manager, while attached effects and arrows are
 * driven by messages.
 */
#include "mode/game/GameSkillEffects.h"

#include <string>

#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/core/Effect.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "platform/Rand.h"
#include "resource/AttrRes.h"
#include "world/actors/Actor.h"
#include "world/ground/CellSpace.h"
#include "world/actors/ActorRecords.h"
#include "world/ground/GroundObjects.h"
#include "world/view/World.h"

namespace {

constexpr int32_t kShakeMsg = 122;
constexpr int32_t kMachineEffect = 1839;

}  // namespace

// Follows world, actor services and effects in turn and gives null when one of them is missing, so
// callers test only the final pointer.
ActorEffects* GameSkillEffects::Effects() const {
  CWorld* world = World();
  const ActorServices* services = world ? world->ObjectsContext().actors : nullptr;
  return services ? services->effects : nullptr;
}

uint32_t GameSkillEffects::ActorId(const CGameActor& actor) const { return static_cast<uint32_t>(actor.gid); }

C3dVector GameSkillEffects::ActorPosition(const CGameActor& actor) const { return actor.pos; }

// Uses a default-constructed position, and shares the checks of PlayWaveAt.
void GameSkillEffects::PlayWave(std::string_view waveName) { PlayWaveAt(waveName, C3dVector()); }

void GameSkillEffects::PlayWaveAt(std::string_view waveName, const C3dVector& position) {
  CWorld* world = World();
  const ActorServices* services = world ? world->ObjectsContext().actors : nullptr;
  if (!services || !services->sounds || waveName.empty()) return;
  // A string_view need not end in a null byte, so the name is copied into a string first. That
  // temporary lives until the call returns.
  services->sounds->PlayWave(std::string(waveName).c_str(), position, 250.0f, 40.0f, 1.0f);
}

bool GameSkillEffects::IsEffectTypeRegistered(int32_t type) const {
  ActorEffects* effects = Effects();
  return effects && effects->IsEffectTypeRegistered(type);
}

// The result is null when no effect manager can be reached, so callers must test it before passing
// it on as a reference to SetEffectDelay or SetEffectAngle.
ManagedEffect* GameSkillEffects::LaunchManagerEffect(uint32_t ownerId, int32_t type, const C3dVector& position,
                                                     uint32_t targetId, int32_t extra) {
  ActorEffects* effects = Effects();
  return effects ? effects->LaunchEffect(ownerId, type, position, targetId, extra) : nullptr;
}

AttachedEffect* GameSkillEffects::LaunchActorEffect(CGameActor& actor, int32_t effectId) {
  return actor.LaunchEffect(effectId, 0, 0, 0, 0);
}

void GameSkillEffects::AimEffectAt(AttachedEffect& effect, const C3dVector& position) {
  // The message takes the address of a local copy, so the caller's const position is not exposed
  // to the receiver. The copy ends with this function.
  C3dVector at = position;
  effect.SendEffectMsg(nullptr, EffectMsg::TargetVectors, RecordParam(&at), 0);
}

void GameSkillEffects::SendEffectValue(AttachedEffect& effect, EffectMsg msg, int32_t value) {
  effect.SendEffectMsg(nullptr, msg, value, 0);
}

void GameSkillEffects::LaunchEffectAt(const C3dVector& position, int32_t effectId, int32_t param) {
  // The launcher is tested first because calling an empty std::function throws.
  if (launchAt_) launchAt_(position, effectId, param);
}

// 0 is also the answer when there is no effect manager.
int32_t GameSkillEffects::EffectDuration(int32_t effectId) const {
  ActorEffects* effects = Effects();
  return effects ? effects->EffectDuration(effectId) : 0;
}

float GameSkillEffects::ActorFacing(const CGameActor& actor) const { return actor.angle; }

float GameSkillEffects::ActorMotionFactor(const CGameActor& actor) const { return actor.motionDelay; }

bool GameSkillEffects::ActorHasEffect(const CGameActor& actor, int32_t effectId) const {
  return actor.HasEffect(effectId);
}

CGameActor* GameSkillEffects::Player() {
  CWorld* world = World();
  return world ? world->player : nullptr;
}

void GameSkillEffects::SetEffectDelay(ManagedEffect& effect, int32_t delay) {
  if (ActorEffects* effects = Effects()) effects->SetStartDelay(&effect, delay);
}

void GameSkillEffects::SetEffectAngle(ManagedEffect& effect, float degrees) {
  if (ActorEffects* effects = Effects()) effects->SetRotation(&effect, degrees);
}

bool GameSkillEffects::OwnsManagerEffect(uint32_t ownerId, int32_t type) const {
  ActorEffects* effects = Effects();
  return effects && effects->FindEffect(ownerId, type) != nullptr;
}

void GameSkillEffects::FireMachine(uint32_t ownerId) {
  ActorEffects* effects = Effects();
  ManagedEffect* found = effects ? effects->FindEffect(ownerId, kMachineEffect) : nullptr;
  // The manager's effects are CEffects; only the machine class fires.
  if (auto* machine = dynamic_cast<CAMachineEffect*>(static_cast<CEffect*>(found))) machine->PlayAttack();
}

void GameSkillEffects::LaunchEffectBetween(int32_t effectId, CGameActor& from, CGameActor& to) {
  LaunchEffectToward(effectId, &from, &to, -1);
}

void GameSkillEffects::LaunchEffectToward(int32_t effectId, CGameActor* from, CGameActor* to, int32_t level) {
  LaunchEffectToTarget(Effects(), effectId, from, to, level);
}

void GameSkillEffects::Shake() {
  if (CGameMode* mode = Mode()) mode->SendMsg(kShakeMsg, 0, 0, 0, 0);
}

float GameSkillEffects::CameraAngle() const {
  CGameMode* mode = Mode();
  return mode ? mode->GetCameraAngle() : 0.0f;
}

// The arrow needs a game mode as well as a world, although the mode itself is not used further.
// Start, end and delay travel as addresses of locals, so they must stay alive until SendMsg
// returns.
void GameSkillEffects::LaunchArrow(const C3dVector& from, const C3dVector& to, int32_t speed) {
  CWorld* world = World();
  if (!world || !Mode()) return;
  auto arrow = std::make_unique<CArrowEffect>(world->ObjectsContext());
  C3dVector start = from, end = to;
  float delay = static_cast<float>(speed);
  // Message 64: an arrow at a point rather than at an actor.
  arrow->SendMsg(nullptr, ActorMsg::LaunchToPoint, RecordParam(&start), RecordParam(&end), RecordParam(&delay), 0);
  // The message has to be sent before this line, since the move hands the arrow to the world and
  // leaves the local pointer empty.
  world->AddObject(std::move(arrow));
}

// Only x and z decide the cell; the height plays no part. On false the two outputs keep whatever
// the caller had in them.
bool GameSkillEffects::WorldToCell(const C3dVector& position, int32_t& cellX, int32_t& cellY) const {
  CWorld* world = World();
  if (!world || !world->attr) return false;
  const CellPos cell = CellSpace(world->attr).WorldToCell(position.x, position.z);
  cellX = cell.x;
  cellY = cell.y;
  return true;
}

C3dVector GameSkillEffects::CellCentre(int32_t cellX, int32_t cellY) const {
  CWorld* world = World();
  if (!world || !world->attr) return C3dVector();
  const WorldPoint at = CellSpace(world->attr).CellToWorld(cellX, cellY);
  // The cell gives only x and z, so the height is read from the map's attr at that same point.
  // Without a world or attr a default vector is returned instead.
  return C3dVector(at.x, world->attr->GetHeight(at.x, at.z), at.z);
}

// The source is asked on every call, so a flag that changes later is seen without setting the
// source again.
int32_t GameSkillEffects::EffectVariantFlag() const { return variant_ ? variant_() : 0; }

int32_t GameSkillEffects::Rand() { return platform::Rand(); }
