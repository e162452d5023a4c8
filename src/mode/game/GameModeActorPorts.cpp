/*
 * Answers the actors' questions and carries out their requests by looking up the running game mode
 * and world on each call, so no pointer to either is kept between calls. New world objects come
 * from the stored makers or are built here, get their start values, and are moved into the world,
 * which then owns them. Skill and status questions go to the registry given to SetSkillActions,
 * whose environment in turn calls back here for effects at a point and cell positions. Where a
 * source is missing, a request generally does nothing and a query gives a neutral default. The
 * player's rules at the end follow the same pattern and launch their effects through the actors'
 * port.
 */
#include "mode/game/GameModeActorPorts.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameSkillEffects.h"
#include "script/LuaBridge.h"
#include "shell/GameModeMsg.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/SpriteNames.h"
#include "state/companions/PetTalk.h"
#include "state/skills/SkillIdSets.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/GrannyActor.h"
#include "world/sprites/MsgEffect.h"
#include "world/ground/GroundObjects.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"
#include "world/view/World.h"
#include "platform/text/LogText.h"
#include "resource/AttrRes.h"
#include "shell/ActorState.h"

// A world callback, once set, has the last word: when it returns null the game mode's world is not
// tried. The result can be null, so callers test it.
CWorld* GameModeActorPorts::World() const {
  if (world_) return world_();
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? mode->World() : nullptr;
}

// The callback comes first, then the client state's saved skin with the message effect names 1 and
// 2, and without either an empty skin.
DamageSkin GameModeActorPorts::Skin() const {
  if (skin_) return skin_();
  if (!display_.state) return {};
  const CClientState& state = *display_.state;
  return {state.Options().saved.damageSkin, state.m_msgEffectNames[1], state.m_msgEffectNames[2]};
}

void GameModeActorPorts::SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->SendMsg(msg, par1, par2, par3, 0);
}

void GameModeActorPorts::ClearRequestsBlocked() {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->requestsBlocked = 0;
}

void GameModeActorPorts::ClearAttackFlag() {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->field2 = 0;
}

// Reads the flag and clears it in one step, so one setting is reported at most once. Only the
// value 1 counts as set; another value is cleared too but answers false.
bool GameModeActorPorts::TakeProgressBarFlag() {
  if (!display_.state) return false;
  uint8_t& flag = display_.state->m_playStart.progressBarFlag;
  const bool was = flag == 1;
  flag = 0;
  return was;
}

namespace {

// An actor as the skill actions see it (the ground units' ids are their
// unit ids).
struct ActorView {
  // Copies the id and position at construction, so the view does not follow an actor that moves
  // afterwards. A null actor leaves present false, and Get() then hands the registry a null
  // pointer instead of an empty actor.
  explicit ActorView(CGameActor* actor) {
    if (!actor) return;
    view = ActionActor{static_cast<uint32_t>(actor->gid), actor->pos, actor};
    present = true;
  }
  // The pointer leads into this object, so the ActorView has to stay alive for the whole registry
  // call; the callers below keep it as a local for that reason.
  const ActionActor* Get() const { return present ? &view : nullptr; }
  ActionActor view;
  bool present = false;
};

// Status values beyond 32 bits are cut to the registry's int.
int ActionValue(int64_t value) { return static_cast<int>(static_cast<int32_t>(value)); }

}  // namespace

// Stores the registry and fills two callbacks in its environment. Both capture this object, so it
// has to outlive every call made through them. Null switches the actions off, and the Run and
// Apply methods then return early.
void GameModeActorPorts::SetSkillActions(SkillActions* actions) {
  actions_ = actions;
  if (!actions_) return;
  actions_->env.launchAtPoint = [this](const C3dVector& at, int32_t type, int32_t param) {
    // The action's third value arrives as the duration, so an action that passes 0 or less
    // launches nothing.
    LaunchEffectAt(at, type, param, 0);
  };
  actions_->env.cellToWorld = [this](int32_t x, int32_t y) { return SkillCellPosition(x, y); };
}

C3dVector GameModeActorPorts::SkillCellPosition(int32_t cellX, int32_t cellY) const {
  CWorld* world = World();
  const C3dAttr* attr = world ? world->attr : nullptr;
  if (!attr) return C3dVector();
  // The grid and its height lookup borrow the attribute pointer; they live only for this one
  // conversion and must not be stored beyond it.
  const ActionCellGrid grid{attr->Width(), attr->Height(), attr->CellSize(),
                            [attr](float x, float z) { return attr->GetHeight(x, z); }};
  return SkillCellToWorldPos(cellX, cellY, &grid);
}

// One entry for both edges of a status: on picks the registry's start action, off its end action.
// The registry's answer is passed back, and false also stands for having no registry.
bool GameModeActorPorts::RunStatusAction(int32_t status, bool on, int64_t value, CGameActor* actor) {
  if (!actions_) return false;
  const ActorView a(actor);
  return on ? actions_->registry->OnEfstStart(actions_->env, status, ActionValue(value), a.Get())
            : actions_->registry->OnEfstEnd(actions_->env, status, ActionValue(value), a.Get());
}

// Uses the registry's separate restore action instead of the start action, so the two can behave
// differently for the same status.
bool GameModeActorPorts::RestoreStatusAction(int32_t status, int64_t value, CGameActor* actor) {
  if (!actions_) return false;
  const ActorView a(actor);
  return actions_->registry->OnEfstRestore(actions_->env, status, ActionValue(value), a.Get());
}

bool GameModeActorPorts::RunHitAction(int32_t skill, CGameActor* attacker, CGameActor* target) {
  if (!actions_) return false;
  // Attacker and target are viewed separately; either may be null and then reaches the registry as
  // null.
  const ActorView a(attacker), t(target);
  return actions_->registry->OnHitEffect(actions_->env, skill, a.Get(), t.Get());
}

int32_t GameModeActorPorts::GroundScopeSize(int32_t skill) const {
  return actions_ ? actions_->registry->GetGroundScopeSize(skill) : 0;
}

void GameModeActorPorts::ResetFollowTimers() {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->SetFollowTimes(0, 0);
}

// The table's answer may be null, and building a std::string from a null pointer is undefined, so
// null becomes an empty string. WeaponHitSound does the same.
std::string GameModeActorPorts::JobHitSound(int32_t job) const {
  const char* name = display_.state ? display_.state->GetHitSoundName(job) : nullptr;
  return name ? name : "";
}

std::string GameModeActorPorts::WeaponHitSound(int64_t weapon) const {
  // The lookup takes 32 bits, so the upper half of the weapon value is dropped before the table is
  // asked.
  const char* name = display_.state ? display_.state->GetWeaponHitSound(static_cast<int32_t>(weapon)) : nullptr;
  return name ? name : "";
}

// No view (0) without a client state and its item tables.
int32_t GameModeActorPorts::ItemViewId(int32_t item) const {
  return display_.state ? GetItemViewId(display_.state->m_itemTables, item) : 0;
}

// Two independent effects: the renderer's distortion overlay and the view's up vector. Either is
// skipped when its object is missing, without holding back the other.
void GameModeActorPorts::SetUpsideDown(bool on) {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  if (!mode) return;
  WorldRenderer* scene = mode->Game().world.renderer;
  if (CRenderer* renderer = scene ? scene->Renderer() : nullptr) {
    FrameOverlayValues& overlays = renderer->Overlays();
    // Switching on grants 10000 frames of distortion, and switching off sets the count to 0. The
    // mode is written only when switching on, so it keeps its last value afterwards.
    overlays.screenDistortionFrames = on ? 10000 : 0;
    if (on) overlays.screenDistortionMode = 2;
  }
  // Pointing the up vector along negative y turns the picture over; the positive direction
  // restores it.
  if (CView* view = mode->View()) view->SetUpVector(0.0f, on ? -1.0f : 1.0f, 0.0f);
}

// Both outputs are overwritten on every call, from a single lookup that combines the client state
// with the skill actions.
void GameModeActorPorts::SkillUseMotion(int32_t skill, int32_t& effect, int32_t& state) const {
  const state::SkillView view = skillViews_.Cast(display_.state, actions_, skill);
  effect = view.effect;
  state = view.motion;
}

bool GameModeActorPorts::HandlesMotion(int32_t skill) const {
  return actions_ && actions_->registry->KeepsUserPose(skill, 0);
}

bool GameModeActorPorts::UsesCastPose(int32_t skill) const {
  return actions_ && actions_->registry->UsesFrontMotion(skill);
}

bool GameModeActorPorts::KeepsAttackSpeed(int32_t skill) const {
  return actions_ && actions_->registry->KeepsAttackMotionTime(skill);
}

bool GameModeActorPorts::IsSkillWithUseEffect(int32_t skill) const { return state::ShowsSkillUseEffect(skill); }

bool GameModeActorPorts::LaunchScriptedGroundEffect(int32_t skill, const C3dVector& position) {
  return state::LaunchScriptedGroundEffect(SkillEffectScripts(), SkillEffects(), skill, position.x, position.y,
                                           position.z);
}

void GameModeActorPorts::PlaySkillUseEffect(int32_t skill, int32_t level, CGameActor* caster, CGameActor* target) {
  state::PlaySkillUseEffect(SkillEffectScripts(), SkillEffects(), skill, level, caster, target);
}

CLuaBridge* GameModeActorPorts::SkillEffectScripts() const {
  return display_.state ? display_.state->m_luaBridge.get() : nullptr;
}

// Made on first use and then kept. The callbacks look up the world and launch effects at the time
// of each call, so a change of world needs no new object.
GameSkillEffects& GameModeActorPorts::SkillEffects() {
  if (!skillEffects_)
    skillEffects_ = std::make_unique<GameSkillEffects>(
        mode_, [this] { return World(); },
        [this](const C3dVector& at, int32_t effect, int32_t param) { LaunchEffectAt(at, effect, param, 0); });
  // Set again on each access; the callback reads display_ when it is called, so sources replaced
  // through SetDisplaySources are picked up. Without a variant source the answer is 0.
  skillEffects_->SetEffectVariant([this] { return display_.effectVariant ? display_.effectVariant() : 0; });
  return *skillEffects_;
}

// Without a client state the answer is -1, not 0. SkillHitEffect keeps the same rule with the
// second map.
int32_t GameModeActorPorts::SkillCastEffect(int32_t skill) const {
  return display_.state ? display_.state->LookupSkillIdMapA(skill) : -1;
}

int32_t GameModeActorPorts::SkillHitEffect(int32_t skill) const {
  return display_.state ? display_.state->LookupSkillIdMapB(skill) : -1;
}

uint32_t GameModeActorPorts::ActorHoldTime(uint32_t actorId) const {
  if (!display_.state) return 0;
  const std::map<uint32_t, uint32_t>& delays = display_.state->Actors().delays;
  // Looked up with find, as the map is const here and asking must not create an entry. An actor
  // without an entry has a hold time of 0.
  const auto found = delays.find(actorId);
  return found == delays.end() ? 0 : found->second;
}

// The player's status records are the status-icon list the status packets keep.
bool GameModeActorPorts::IsPlayerStatusActive(int32_t status) const {
  if (!display_.state) return false;
  const std::vector<StatusIcon>& icons = display_.state->StatusIcons().Icons();
  return std::any_of(icons.begin(), icons.end(), [status](const StatusIcon& icon) { return icon.status == status; });
}

int GameModeActorPorts::ReplayState() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? mode->Play().ReplayState() : 1;
}

void GameModeActorPorts::MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) {
  CWorld* world = World();
  if (!world) return;
  auto corpse = std::make_unique<CGrannyCorpse3d>(world->ObjectsContext(), modelName);
  // Position and yaw are set before the corpse is handed over, because the unique pointer is empty
  // after the move.
  corpse->pos = position;
  corpse->yaw = yaw;
  world->AddObject(std::move(corpse));
}

// True says that a corpse was put into the world; false comes only from having no world.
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
  if (!world || targetId == 0) return;  // an arrow needs a target
  auto arrow = std::make_unique<CArrowEffect>(world->ObjectsContext());
  C3dVector start = from;
  // The integer speed travels as a float record, because the arrow's set-up message takes a
  // pointer to it.
  float delay = static_cast<float>(speed);
  // The start point and delay are locals passed by address, so those addresses are good only until
  // this function returns. Set-up comes before the arrow is moved into the world.
  arrow->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(&start), targetId, RecordParam(&delay), job);
  world->AddObject(std::move(arrow));
}

void GameModeActorPorts::LaunchGroundAttackEffect(uint32_t targetId, int32_t job) {
  CWorld* world = World();
  if (!world) return;
  auto sprite = std::make_unique<CMandraAttackEffect>(world->ObjectsContext());
  sprite->SendMsg(nullptr, ActorMsg::SetUp, targetId, 0, job, 0);
  world->AddObject(std::move(sprite));
}

float GameModeActorPorts::CameraDistance() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  // Without a view: the distance the special passes are made for.
  return mode && mode->View() ? mode->View()->distance : 400.0f;
}

float GameModeActorPorts::NearestCameraDistance() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  // Without a mode the value comes from a default-built CameraMemory, so the fallback follows that
  // type's own default.
  return mode ? mode->Camera().minDistance : CameraMemory{}.minDistance;
}

void GameModeActorPorts::LimitCameraDistance() {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  CView* view = mode ? mode->View() : nullptr;
  if (!view) return;
  const float limit = mode->Camera().outdoorMaxDistance;
  // Both values are limited. If only the current distance were cut, the view would move back out
  // toward its larger target. With a limit of 300, a distance of 350 and a target of 500 both
  // become 300, while a target of 250 stays.
  if (view->distance > limit) view->distance = limit;
  if (view->targetDistance > limit) view->targetDistance = limit;
}

std::string GameModeActorPorts::ActorName(uint32_t actorId) const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? mode->Play().ActorName(actorId) : std::string();
}

std::string GameModeActorPorts::MsgString(int id) const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? mode->MsgText(id) : std::string();
}

void GameModeActorPorts::AddChatLine(const std::string& text, uint32_t colour, int lineType) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->ChatLine(text, colour, lineType);
}

// The pet's talk and reaction situation "stand".
constexpr int kPetStands = 4;

// The idle pet's talk entry and its reaction for its hunger and intimacy
// bands go to the game mode as two pet emotions (message 148).
void GameModeActorPorts::PetReaction(int32_t petClass) {
  if (!display_.state) return;
  const state::CompanionsRecord& companions = display_.state->Companions();
  // The raw hunger and intimacy values are first turned into bands; the talk and reaction tables
  // are asked by band, not by raw value.
  const int hunger = companions::PetHungerLevel(companions.pet.hunger);
  const int intimacy = companions::PetIntimacyLevel(companions.pet.intimacy);
  const int32_t talk = companions::PetTalkEntry(petClass, kPetStands, hunger, display_.state->GetSex());
  // The talk entry is sent first and the reaction second, both under the same message id, so the
  // receiver sees them in that order.
  SendModeMsg(static_cast<int32_t>(GameModeMsg::PetEmotion), talk, 0, 0);
  SendModeMsg(static_cast<int32_t>(GameModeMsg::PetEmotion),
              companions.petReactions.Reaction(hunger, intimacy, kPetStands), 0, 0);
}

int32_t GameModeActorPorts::PetTalkEntry(int32_t petClass, int situation) {
  if (!display_.state) return 0;
  const int hunger = companions::PetHungerLevel(display_.state->Companions().pet.hunger);
  return companions::PetTalkEntry(petClass, situation, hunger, display_.state->GetSex());
}

// The guild emblems' versions are the client state's emblem cache's.
void GameModeActorPorts::SetEmblemVersion(int32_t guildId, int32_t version) {
  if (display_.state) display_.state->Emblems().SetEmblemVersion(guildId, version);
}

// The game mode shows the emblem window over the actor with the guild's known
// version (the player's own id finds the player).
void GameModeActorPorts::ShowEmblem(uint32_t actorId, int32_t guildId) {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  CWorld* world = World();
  if (!mode || !world) return;
  // Without a client state the player's own id is taken as 0 and the emblem version below as 0;
  // the window can still be shown for an actor that is found.
  const uint32_t self = display_.state ? display_.state->Character().accountId : 0;
  const CGameActor* actor = world->GetActorOrPlayer(actorId, self);
  const int32_t version = display_.state ? display_.state->Emblems().GetEmblemVersion(guildId) : 0;
  if (actor) mode->ShowEmblemWnd(actor, guildId, version);
}

void GameModeActorPorts::HideEmblem(uint32_t actorId) {
  if (makers_.removeEmblemWnd) makers_.removeEmblemWnd(actorId);
}

// Reports the game mode's previous logic-frame count, and 1 without a mode, so that a caller still
// counts one step per frame.
int GameModeActorPorts::LogicFramesThisFrame() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? static_cast<int>(mode->PreviousLogicFrames()) : 1;
}

void GameModeActorPorts::SendPacket(const std::vector<uint8_t>& bytes) {
  if (packetSink) packetSink(bytes);
}

// Makes, adds and starts a message sprite. The returned pointer is borrowed, since the world owns
// the sprite; null means there was no world, no maker, or a maker that returned nothing.
CRenderObject* GameModeActorPorts::AddSprite(const MsgEffectLook& look, C3dVector* position, uint32_t ownerId,
                                             uint8_t flag) {
  CWorld* world = World();
  if (!world || !makers_.msgEffect) return nullptr;
  std::unique_ptr<CRenderObject> sprite = makers_.msgEffect(world->ObjectsContext());
  if (!sprite) return nullptr;
  // Taken before the move, since the unique pointer is empty afterwards and the sprite still has
  // two messages to get.
  CRenderObject* raw = sprite.get();
  world->AddObject(std::move(sprite));
  // The owner and type go in before the set-up message, so they are already known when the sprite
  // is set up.
  raw->SendMsg(nullptr, ActorMsg::SetOwner, ownerId, look.type, flag, 0);
  // The names point into the strings of look, which callers may pass as a temporary, so they must
  // not be used after this call.
  MsgEffectNames names{look.spr.c_str(), look.act.c_str()};
  raw->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(position), RecordParam(&names), look.action, 0);
  return raw;
}

CRenderObject* GameModeActorPorts::MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) {
  CRenderObject* mark = AddSprite(MsgEffectLookOf(kind, Skin()), position, ownerId, flag);
  // The mark keeps the display flag (a hidden owner's marks are not drawn).
  if (auto* sprite = dynamic_cast<CMsgEffect*>(mark)) sprite->isDisplayed = flag;
  return mark;
}

CRenderObject* GameModeActorPorts::MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) {
  // The emotion script's action; action 0 without a script or when its call fails.
  int action = 0;
  if (script::CLuaBridge* lua = display_.state ? display_.state->m_luaBridge.get() : nullptr) {
    int32_t scripted = 0;
    // The script's answer is taken only when the call succeeds, so a failed call cannot leave a
    // half-written action in use.
    if (lua->Call("GetEmotionAction", "d>d", emotion, &scripted)) action = scripted;
  }
  // A script that succeeds may still answer -1; that also falls back to action 0.
  if (action == -1) action = 0;
  return AddSprite({"이팩트\\emotion.spr", "이팩트\\emotion.act", 1, action}, position, ownerId, 0);
}

CRenderObject* GameModeActorPorts::MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) {
  const DamageSkin skin = Skin();
  CRenderObject* mark = AddSprite({skin.name2 + ".spr", skin.name2 + ".act", 13, 0}, position, ownerId, 0);
  if (!mark) return nullptr;
  // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF4020 gives alpha
  // 0x80, red 0xFF, green 0x40 and blue 0x20.
  mark->colorA = static_cast<uint8_t>(colour >> 24);
  mark->colorR = static_cast<uint8_t>(colour >> 16);
  mark->colorG = static_cast<uint8_t>(colour >> 8);
  mark->colorB = static_cast<uint8_t>(colour);
  mark->useGroundLight = 0;
  return mark;
}

// Unlike AddSprite, this neither starts the sprite nor puts it into a world; the caller owns it
// and does both.
std::unique_ptr<CRenderObject> GameModeActorPorts::NewMsgEffect(const ObjectContext& context) {
  return makers_.msgEffect ? makers_.msgEffect(context) : nullptr;
}

// Returns the launcher's serial, or 0 when nothing was launched: for a duration of 0 or less, no
// world, no maker, or a maker that returned nothing.
uint64_t GameModeActorPorts::LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration,
                                            int32_t value) {
  if (duration <= 0) return 0;
  CWorld* world = World();
  if (!world || !makers_.effectLauncher) return 0;
  std::unique_ptr<CRenderObject> launcher = makers_.effectLauncher(world->ObjectsContext());
  if (!launcher) return 0;
  // A local copy, because the message takes the address of a position that is not const.
  C3dVector at = position;
  launcher->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(&at), effect, duration, value);
  // Read before the move, as the launcher pointer is null once the world has taken it.
  const uint64_t serial = launcher->serial;
  world->AddObject(std::move(launcher));
  return serial;
}

// Unit and creator are viewed separately, so an object whose creator is not known can still
// appear, with null in the creator's place.
void GameModeActorPorts::ApplyObjectAppear(int32_t kind, int32_t level, CGameActor* unit, CGameActor* creator) {
  if (!actions_) return;
  const ActorView u(unit), c(creator);
  actions_->registry->OnSkillObjectAppear(actions_->env, kind, level, u.Get(), c.Get());
}

void GameModeActorPorts::ApplyObjectDisappear(int32_t kind, CGameActor* unit) {
  if (!actions_) return;
  const ActorView u(unit);
  actions_->registry->OnSkillObjectRemove(actions_->env, kind, u.Get());
}

void GameModeActorPorts::AddPickBox(const PickBox& box) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->input.picks.Insert(box);
}

bool GameModeActorPorts::ShiftHeld() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode && mode->InputFacts().KeyHeld(InputKey::kShift);
}

bool GameModeActorPorts::AimingPlayerSkill() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  // The input mode alone is not enough: the pending skill must also be one that targets players.
  // For example, mode 2 with another kind of skill pending answers false.
  return mode && (mode->inputMode == 2 || mode->inputMode == 4) &&
         mode->InputFacts().IsPlayerTargetSkill(mode->pendingSkillId);
}

bool GameModeActorPorts::WorldProperty9() const {
  CWorld* world = World();
  return world && world->mapFlags[1] != 0;
}

// --- display options

bool GameModeActorPorts::NumberAbbreviation() const {
  return display_.state && display_.state->Options().saved.effectOptions[2] != 0;
}

int GameModeActorPorts::DamageUnitMode() const { return display_.state ? display_.state->m_damageMillionUnit : 0; }

// Defaults to shown: without a client state the misses are drawn. The shop titles and the full
// aura below likewise count as on while no toggles are given.
bool GameModeActorPorts::MissShown() const {
  return !display_.state || display_.state->Options().game.m_bMakeMissEffect != 0;
}

bool GameModeActorPorts::ShopTitlesShown() const {
  return !display_.toggles || display_.toggles->On(CmdSwitch::kShowShop);
}

bool GameModeActorPorts::FullAuraShown() const { return !display_.toggles || display_.toggles->On(CmdSwitch::kAura); }

int32_t GameModeActorPorts::ConfiguredAuraId(AuraGroup group, int which) const {
  // The range test on which matters because it is added straight to a list index below; only 0 and
  // 1 stay within a group's pair.
  if (!display_.state || which < 0 || which > 1) return 0;
  const JobEffectSettings& e = display_.state->m_jobEffects;
  // The first of the two ids of each group in the external settings' aura list.
  int first = -1;
  switch (group) {
    case AuraGroup::General: first = 0; break;          // Default99LvAura
    case AuraGroup::Baby: first = 2; break;             // Baby99LvAura
    case AuraGroup::Upper: first = 4; break;            // SecondHigh99LvAura
    case AuraGroup::Homunculus: first = 6; break;       // Homun99LvAura
    case AuraGroup::Level150: first = 9; break;         // Default150LvAura
    case AuraGroup::Level160: first = 11; break;        // Default160LvAura
    case AuraGroup::HomunculusMax: first = 13; break;   // HomunMaxLvAura
    case AuraGroup::Level185: first = 15; break;        // Default185LvAura
    case AuraGroup::ThirdUpper: first = 17; break;      // UpperJobMaxLvAura
    // This group has two fields of its own and returns at once, so it never reaches the list
    // lookup below.
    case AuraGroup::FourthJob: return which == 0 ? e.maxLevelEffect4th : e.maxLevelEffect4thSub;
  }
  // Level150 with which 1 reads entry 9 + 1 = 10. Homunculus covers entries 6 and 7 and Level150
  // starts at 9, so the group starts are not evenly spaced and cannot be computed from the enum's
  // order.
  return e.auras[first + which];
}

bool GameModeActorPorts::NumbersHidden() const {
  CWorld* world = World();
  if (!world || !(world->mapFlags[1] || world->mapFlags[2])) return false;
  // Special access 7 lifts the hiding on such a map. Without a client state there is no access to
  // check, so the numbers stay hidden.
  return !(display_.state && display_.state->HasSpecialAccess(7));
}

bool GameModeActorPorts::IsPlayerInState3() const {
  CWorld* world = World();
  return world && world->player && world->player->state == actor::kDead;
}

int GameModeActorPorts::CompanionKind(uint32_t actorId) const {
  // Id 0 is refused first; otherwise it would match a companion whose stored id is 0.
  if (!display_.state || actorId == 0) return 0;
  if (static_cast<uint32_t>(display_.state->Companions().homunId) == actorId) return 1;
  if (static_cast<uint32_t>(display_.state->Companions().mercId) == actorId) return 2;
  return 0;
}

void GameModeActorPorts::ClearCompanionWalks() {
  if (!display_.state) return;
  for (CompanionOrder& order : display_.state->Companions().orders) {
    // Only marked orders are reset; the cell values of the others are left as they are.
    if (!order.cellMarked) continue;
    order.cellX = order.cellY = 0;
    order.cellMarked = false;
  }
}

// Kind 1 closes windows 113 and 114, kind 2 closes 125 and 126; other kinds are ignored. The
// windows are closed before the state is cleared, and also when there is no client state.
void GameModeActorPorts::ClearCompanion(int kind) {
  if (kind != 1 && kind != 2) return;
  if (display_.closeWindow) {
    display_.closeWindow(kind == 1 ? 113 : 125);
    display_.closeWindow(kind == 1 ? 114 : 126);
  }
  if (!display_.state) return;
  if (kind == 1) {
    display_.state->ClearHomunInfo();
    display_.state->Companions().homun.present = false;
  } else {
    display_.state->ClearMercInfo();
    display_.state->Companions().merc.inSight = false;
  }
}

// --- the player's rules

int32_t GameModePlayerRules::ClickActionKind() const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  return mode ? static_cast<int32_t>(mode->SendMsg(95, 0, 0, 0, 0)) : 0;
}

int32_t GameModePlayerRules::AttackRange() const { return h_.attackRange ? h_.attackRange() : 1; }

// The status packets' move speed; before the first one arrives the player
// walks at the actors' 150 ms a cell.
int32_t GameModePlayerRules::MoveSpeed() const {
  const int32_t speed = state_.Status().moveSpeed;
  return speed > 0 ? speed : 150;
}

// The pick-up requests are the running game mode's (the packet handlers take
// them off); without one they are kept here.
bool GameModePlayerRules::PickRequested(uint32_t itemId) const {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) return mode->PickupRequested(itemId);
  return std::find(picks_.begin(), picks_.end(), itemId) != picks_.end();
}

// Goes to the same place PickRequested reads: the mode while one runs, else the local list. The
// two are not merged, so a request kept locally does not count once a mode is running. Duplicates
// in the list do not change the answer.
void GameModePlayerRules::AddPickRequest(uint32_t itemId) {
  if (CGameMode* mode = mode_ ? mode_() : nullptr) mode->AddPickupRequest(itemId);
  else picks_.push_back(itemId);
}

void GameModePlayerRules::PlayBgm(const char* name) {
  // The manager is asked for on every call, so music plays as soon as one exists, even after the
  // message below has been printed.
  if (CSoundMgr* manager = h_.sound ? h_.sound() : nullptr) {
    manager->PlayBgm(name ? name : "");
    return;
  }
  if (musicSaid_) return;
  musicSaid_ = true;
  std::fprintf(stderr, "player: no sound manager; music (%s) not played\n", platform::LogText(name ? name : "").c_str());
}

void GameModePlayerRules::SkillCellWindow(int32_t windowId, const int32_t* words) {
  // The words are passed by address and not copied here, so the caller's array has to stay valid
  // for as long as the receiver reads it.
  if (h_.windowMessage) h_.windowMessage(windowId, WindowMsg::InputSubject, reinterpret_cast<intptr_t>(words));
}

void GameModePlayerRules::PlayerDestination(int x, int y) {
  if (h_.walkTarget) h_.walkTarget(x, y);
}

void GameModePlayerRules::RefreshCameraInfo() {
  if (h_.refreshCameraInfo) h_.refreshCameraInfo();
}

void GameModePlayerRules::LaunchEffectAt(int32_t effect, const C3dVector& position, int32_t value) {
  // The value lands in the duration place, so 0 or less launches nothing; the launcher's own value
  // is 0 and its serial is dropped.
  ports_.LaunchEffectAt(position, effect, value, 0);
}

// --- windows over actors

ActorWindow* GameModeActorPorts::MakeActorWindow(ActorWindowKind kind) {
  return makers_.actorWindow ? makers_.actorWindow(kind) : nullptr;
}

void GameModeActorPorts::PostDeleteWindow(ActorWindow* window) {
  // A null window is ignored, so the maker's callback is only ever given a real one.
  if (window && makers_.deleteActorWindow) makers_.deleteActorWindow(window);
}

int GameModeActorPorts::ScreenHeight() const {
  const int height = display_.screenHeight ? display_.screenHeight() : 0;
  // A height of 0 or less also counts as missing, so callers always get a positive number.
  return height > 0 ? height : 480;
}

std::string GameModeActorPorts::NameCardText(uint32_t actorId) const {
  CGameMode* mode = mode_ ? mode_() : nullptr;
  // The card is looked up anew each time; an actor without one gives an empty text, the same
  // answer as without a game mode.
  const CActorNameCard* card = mode ? mode->nameCards.Find(actorId) : nullptr;
  return card ? card->texts[5] : std::string();
}

float GameModeActorPorts::ReplaySpeedFactor() const {
  return display_.replaySpeedFactor ? display_.replaySpeedFactor() : 0.0f;
}

float GameModeActorPorts::ReplayMoveFactor() const {
  return display_.replayMoveFactor ? display_.replayMoveFactor() : 1.0f;
}

bool GameModeActorPorts::AlternateEffects() const {
  // Exactly 1 selects the alternate set; 0 and other values keep the usual one.
  return display_.effectVariant && display_.effectVariant() == 1;
}
