/*
 * Carries out what actors ask of the running game mode: it puts corpses, arrows and sprites into
 * the world, passes messages and packets on, and answers questions about the input. The mode, the
 * world and the damage skin are fetched through callbacks on each request, so a request with no
 * mode or world behind it does nothing or gives a fallback. New objects are started with message
 * 14; sprites from AddSprite join the world first and start there, while arrows, attack sprites
 * and launchers start before they are added.
 */
#include "mode/GameModeActorPorts.h"

#include <cstdio>

#include "mode/GameMode.h"
#include "world/ActorRecords.h"
#include "world/GrannyActor.h"
#include "world/GroundObjects.h"
#include "world/SmallObjects.h"
#include "world/World.h"

// A world callback, when set, has the last word: if it returns null, the mode's world is not
// tried.
CWorld* GameModeActorPorts::World() const {
  if (world_) return world_();
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? mode->World() : nullptr;
}

void GameModeActorPorts::SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->SendMsg(msg, par1, par2, par3, 0);
}

// The fields are set before AddObject because the unique_ptr is empty once it has been moved.
void GameModeActorPorts::MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) {
  CWorld* world = World();
  if (!world) return;
  auto corpse = std::make_unique<CGrannyCorpse3d>(world->ObjectsContext(), modelName);
  corpse->pos = position;
  corpse->yaw = yaw;
  world->AddObject(std::move(corpse));
}

// False tells the caller that there was no world to put the corpse into.
bool GameModeActorPorts::MakeCorpse(const CorpseRequest& request) {
  CWorld* world = World();
  if (!world) return false;
  auto corpse = std::make_unique<CCorpse>(world->ObjectsContext());
  corpse->SetUp(request);
  world->AddObject(std::move(corpse));
  return true;
}

void GameModeActorPorts::LaunchArrowEffect(const C3dVector& from, uint32_t targetId, int speed, int32_t job) {
  CWorld* world = World();
  if (!world) return;
  auto arrow = std::make_unique<CArrowEffect>(world->ObjectsContext());
  // The message carries the addresses of these two locals, so they are valid only until this
  // function returns. The speed travels as a float: 150 is sent as a pointer to 150.0f.
  C3dVector start = from;
  float delay = static_cast<float>(speed);
  arrow->SendMsg(nullptr, 14, RecordParam(&start), targetId, RecordParam(&delay), job);
  world->AddObject(std::move(arrow));
}

void GameModeActorPorts::LaunchGroundAttackEffect(uint32_t targetId, int32_t job) {
  CWorld* world = World();
  if (!world) return;
  auto sprite = std::make_unique<CMandraAttackEffect>(world->ObjectsContext());
  // The target id goes in the first argument and the job in the third, unlike the arrow's message
  // 14, which has them second and fourth.
  sprite->SendMsg(nullptr, 14, targetId, 0, job, 0);
  world->AddObject(std::move(sprite));
}

// Without a mode the answer is 1, not 0.
int GameModeActorPorts::LogicFramesThisFrame() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? static_cast<int>(mode->PreviousLogicFrames()) : 1;
}

void GameModeActorPorts::SendPacket(const std::vector<uint8_t>& bytes) {
  if (packetSink) packetSink(bytes);
}

// Gives back a borrowed pointer: the world owns the sprite after AddObject, which is why the raw
// pointer is taken before the move. Null means that nothing was added.
CRenderObject* GameModeActorPorts::AddSprite(const MsgEffectLook& look, C3dVector* position, uint32_t ownerId,
                                             uint8_t flag) {
  CWorld* world = World();
  if (!world || !makers_.msgEffect) return nullptr;
  std::unique_ptr<CRenderObject> sprite = makers_.msgEffect(world->ObjectsContext());
  if (!sprite) return nullptr;
  CRenderObject* raw = sprite.get();
  world->AddObject(std::move(sprite));
  raw->SendMsg(nullptr, 22, ownerId, look.type, flag, 0);
  // The sprite name followed by the act name, as one buffer of two texts.
  std::string names = look.spr;
  // The zero byte parts the two names and the end of c_str() closes the second: "x.spr" and
  // "x.act" become 11 characters with the zero at index 5. The buffer dies with this call.
  names.push_back('\0');
  names += look.act;
  raw->SendMsg(nullptr, 14, RecordParam(position), RecordParam(names.c_str()), look.action, 0);
  return raw;
}

CRenderObject* GameModeActorPorts::MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) {
  return AddSprite(MsgEffectLookOf(kind, skin_ ? skin_() : DamageSkin{}), position, ownerId, flag);
}

CRenderObject* GameModeActorPorts::MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) {
  int action = emotionAction ? emotionAction(emotion) : emotion;
  // -1 falls back to action 0, whether it came from the script or was the emotion number itself.
  if (action == -1) action = 0;
  return AddSprite({"이팩트\\emotion.spr", "이팩트\\emotion.act", 1, action}, position, ownerId, 0);
}

CRenderObject* GameModeActorPorts::MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) {
  const DamageSkin skin = skin_ ? skin_() : DamageSkin{};
  CRenderObject* mark = AddSprite({skin.name2 + ".spr", skin.name2 + ".act", 13, 0}, position, ownerId, 0);
  if (!mark) return nullptr;
  // The colour is unpacked from the top byte down as alpha, red, green, blue: 0x80FF4020 gives
  // 0x80, 0xFF, 0x40 and 0x20. It is written after AddSprite has sent both start messages.
  mark->colorA = static_cast<uint8_t>(colour >> 24);
  mark->colorR = static_cast<uint8_t>(colour >> 16);
  mark->colorG = static_cast<uint8_t>(colour >> 8);
  mark->colorB = static_cast<uint8_t>(colour);
  mark->useGroundLight = 0;
  return mark;
}

// The caller owns this sprite; it is neither started nor added to a world here.
std::unique_ptr<CRenderObject> GameModeActorPorts::NewMsgEffect(const ObjectContext& context) {
  return makers_.msgEffect ? makers_.msgEffect(context) : nullptr;
}

// Returns the launcher's serial, or 0 when nothing was launched: no time to run, no world, no
// maker, or a maker that returned null.
uint64_t GameModeActorPorts::LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration,
                                            int32_t value) {
  if (duration <= 0) return 0;
  CWorld* world = World();
  if (!world || !makers_.effectLauncher) return 0;
  std::unique_ptr<CRenderObject> launcher = makers_.effectLauncher(world->ObjectsContext());
  if (!launcher) return 0;
  C3dVector at = position;
  launcher->SendMsg(nullptr, 14, RecordParam(&at), effect, duration, value);
  // Read before the move, after which launcher is null.
  const uint64_t serial = launcher->serial;
  world->AddObject(std::move(launcher));
  return serial;
}

// The flag keeps the log to one line per port object; disappearing units come through here too and
// share it.
void GameModeActorPorts::ApplyObjectAppear(int32_t, int32_t, CGameActor*, CGameActor*) {
  if (objectActionsSaid_) return;
  objectActionsSaid_ = true;
  std::fputs("ground units: skill-object actions not built yet; left out\n", stderr);
}

void GameModeActorPorts::ApplyObjectDisappear(int32_t kind, CGameActor* unit) { ApplyObjectAppear(kind, 0, unit, nullptr); }

void GameModeActorPorts::AddPickBox(const PickBox& box) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->input.picks.Insert(box);
}

bool GameModeActorPorts::ShiftHeld() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode && mode->InputFacts().KeyHeld(InputKey::kShift);
}

// The skill is looked up only in input modes 2 and 4; in others the pending id is ignored.
bool GameModeActorPorts::AimingPlayerSkill() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode && (mode->inputMode == 2 || mode->inputMode == 4) &&
         mode->InputFacts().IsPlayerTargetSkill(mode->pendingSkillId);
}

// Asks World() rather than the mode, so the answer follows the world callback when one is set.
bool GameModeActorPorts::WorldProperty9() const {
  CWorld* world = World();
  return world && world->mapFlags[1] != 0;
}
