/*
 * Carries out a skill cast in the running game: the cast routine makes the decisions, and the
 * stage class here turns its requests into calls on actors, effects, sound, the ground and the
 * registered skill actions. StartSkillCast builds one stage for each cast and hands it to the
 * routine together with the cast. Actors travel as ids and are looked up again in each request, so
 * one that has left the world is dealt with inside the request and does not stop the cast. The
 * managers come from callbacks that may be unset or give null, so they too are fetched and tested
 * at each use.
 */
#include "client/skills/ClientSkillCast.h"

#include "client/skills/ClientSkillUse.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "mode/game/GameMode.h"
#include "mode/game/SkillCastRoutine.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "shell/GameModeMsg.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"
#include "state/companions/PetTalk.h"
#include "state/skills/SkillIdSets.h"
#include "world/actors/Actor.h"
#include "world/ground/GroundObjects.h"
#include "world/view/World.h"

// The cast routine's operations over the running game mode's world.
class WorldCastStage : public SkillCastStage {
 public:
  // The access object is taken from the port's private member, which the friend declaration
  // allows. The stage holds references only, so it must not outlive the port or the game mode.
  WorldCastStage(ClientSkillCast& port, CGameMode& game) : p_(port), a_(port.a_), game_(game) {}

  std::optional<CastActorFacts> Actor(uint32_t id) override {
    CGameActor* actor = Find(id);
    if (!actor) return std::nullopt;
    CastActorFacts facts;
    facts.isPlayer = actor->IsPlayer();
    // For a player the test stops before the client state is asked, so partyMember is true only
    // for actors that are not players.
    facts.partyMember = !facts.isPlayer && a_.state.IsPartyMember(id, true);
    facts.monster = IsMonsterJobId(actor->job);
    facts.displayJob = actor->GetDisplayJob();
    facts.kind = static_cast<uint8_t>(actor->objectType);
    facts.angle = actor->angle;
    facts.frameDelay = actor->motionDelay;
    return facts;
  }
  std::string ActorName(uint32_t id) override { return game_.Play().ActorName(id); }
  std::optional<std::string> NameCard(uint32_t id) override {
    const CActorNameCard* card = game_.nameCards.Find(id);
    // A card whose first text is empty counts as no card, so the routine gets nullopt in both
    // cases.
    if (!card || card->texts[0].empty()) return std::nullopt;
    return card->texts[0];
  }
  std::string Msg(int id) override { return game_.MsgText(id); }
  std::string SkillName(int32_t skill) override { return game_.Play().SkillName(skill); }
  void ChatLine(const std::string& text, uint32_t colour, int kind) override { game_.ChatLine(text, colour, kind); }
  void AnnounceSkill(int32_t skill, uint32_t caster, uint32_t target) override {
    // The caster goes out as an actor pointer, null when it is not found, while the target goes
    // out as its plain id.
    game_.SendMsg(static_cast<int>(GameModeMsg::ShoutSkill), skill, reinterpret_cast<intptr_t>(Find(caster)), target, 0);
  }

  bool IsEffectRegistered(int32_t effect) override { return Effects() && Effects()->IsEffectTypeRegistered(effect); }
  // An attached effect is launched through its owner and returns early. The other kinds go through
  // the effect manager at a fixed point, either the ground of a cell or the owner's present
  // position. Play time, delay, lifetime and sound cue are applied on the second path only, so
  // setting them on an attached launch has no effect.
  void Launch(const CastLaunch& l) override {
    if (l.how == CastLaunch::How::Attached) {
      CGameActor* owner = Find(l.owner);
      AttachedEffect* made = owner ? owner->LaunchEffect(l.effect, 0, 0, 0, 0) : nullptr;
      // The second actor is looked up only when the effect was made and positionOf is not 0. The
      // message carries the address of that actor's own position, not of a copy.
      if (CGameActor* at = made && l.positionOf ? Find(l.positionOf) : nullptr)
        made->SendEffectMsg(owner, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&at->pos), 0);
      return;
    }
    CEffectMgr* effects = Effects();
    if (!effects) return;
    C3dVector at;
    if (l.how == CastLaunch::How::Ground) {
      CWorld* world = a_.World();
      if (!world) return;
      // The cell gives only x and z. The height comes from the map's attributes, or is 0 when the
      // world has none loaded.
      world->CellToWorld(l.cellX, l.cellY, at.x, at.z);
      at.y = world->attr ? world->attr->GetHeight(at.x, at.z) : 0.0f;
    } else {
      CGameActor* owner = Find(l.owner);
      if (!owner) return;
      at = owner->pos;
    }
    CEffect* made = effects->LaunchEffect(static_cast<int32_t>(l.owner), l.effect, at.x, at.y, at.z, 0, -1, false, 0);
    if (!made) return;
    // Play time and lifetime are tested for presence, so a given 0 is still applied, whereas a
    // start delay of 0 means that none is set.
    if (l.playTime) made->SetPlayLimit(*l.playTime);
    if (l.startDelay) made->SetStartDelay(l.startDelay);
    if (l.lifetime) made->lifetime = *l.lifetime;
    if (l.soundCue) made->AddSoundCue(0, l.soundCue, 0, 0.0f);
  }
  void LaunchToward(int32_t effect, uint32_t from, uint32_t to) override {
    CGameActor* caster = Find(from);
    CEffectMgr* effects = Effects();
    if (!caster || !effects) return;
    // Effect 980 accompanies the requested one on each directed launch. Both start at the caster's
    // position and carry the target's id, which is passed on even if that actor is not found.
    for (int32_t id : {effect, 980})
      effects->LaunchEffect(static_cast<int32_t>(from), id, caster->pos.x, caster->pos.y, caster->pos.z,
                            static_cast<int32_t>(to), -1, false, 0);
  }
  bool RestartEffect(uint32_t owner, int32_t effect) override {
    // Init runs on the effect already in place, so no second one is added. A false result means
    // that none was running and that nothing was started here.
    CEffect* running = Effects() ? Effects()->FindEffect(static_cast<int32_t>(owner), effect) : nullptr;
    if (running) running->Init();
    return running != nullptr;
  }
  void ConsumeOrb(uint32_t owner, int32_t effect, int32_t skill) override {
    // Only the servant weapon effect has orbs to fire here. For another effect id the pointer
    // stays null and the call does nothing.
    CServantWeaponEffect* weapons = effect == effect_ids::kServantWeapon ? RunningServantWeapons(a_, owner) : nullptr;
    if (weapons) weapons->FireWeapon(skill);
  }
  void PlayWave(const char* wave) override {
    if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr) sound->PlayWave(wave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
  }
  bool MinimumEffects() override { return a_.state.Options().effects.minEffectOption == 1; }
  float CameraAngle() override { return game_.GetCameraAngle(); }

  void MessageActor(uint32_t id, ActorMsg msg, int64_t par1, int64_t par2) override {
    if (CGameActor* actor = Find(id)) actor->SendMsg(nullptr, msg, par1, par2, 0, 0);
  }
  void ChangeState(uint32_t id, int32_t state) override {
    // -1 leaves the actor's own state.
    if (CGameActor* actor = Find(id); actor && state >= 0) actor->ChangeState(state, 1);
  }
  void FaceActor(uint32_t id, uint32_t toward) override {
    CGameActor* actor = Find(id);
    if (CGameActor* other = actor ? Find(toward) : nullptr) actor->FacePoint(other->pos.x, other->pos.z);
  }
  void FaceCell(uint32_t id, int32_t x, int32_t y) override {
    CGameActor* actor = Find(id);
    CWorld* world = a_.World();
    if (!actor || !world) return;
    float wx = 0.0f, wz = 0.0f;
    world->CellToWorld(x, y, wx, wz);
    actor->FacePoint(wx, wz);
  }
  void FreezeMotion(uint32_t id, uint32_t ms) override {
    if (CGameActor* actor = Find(id)) {
      actor->holdMotion = 1;
      // The hold ends at an absolute tick, not after a countdown: 500 ms asked for at tick 10000
      // gives 10500.
      actor->holdUntil = platform::GetTickMs() + ms;
    }
  }
  void PlayAction(uint32_t id, int action, bool loop, uint32_t durationMs) override {
    if (CGameActor* actor = Find(id)) actor->SetActionPlay(action, 0, 0, action, 0, loop, durationMs, false);
  }
  // The actor's attack-speed setter with the value as its motion time: the
  // next action's delay changes by it (a time of 0 leaves the delay as the
  // action gives it).
  void SetMotionSpeed(uint32_t id, uint32_t value) override {
    if (CGameActor* actor = Find(id)) actor->SetAttackSpeed(static_cast<int>(value));
  }
  void SetFrameDelay(uint32_t id, float delay) override {
    if (CGameActor* actor = Find(id)) actor->SetMotionDelay(delay);
  }
  // The monster action table of the talk documents, by the caster's job name.
  std::optional<std::pair<int, int>> MonsterSkillAction(uint32_t caster, int32_t skill) override {
    const CGameActor* actor = Find(caster);
    if (!actor) return std::nullopt;
    return MonsterSkillMotionOf(a_, actor->GetDisplayJob(), skill);
  }
  void StartAction(uint32_t id, int action, bool loop) override {
    if (CGameActor* actor = Find(id)) actor->SetAction(action, 1, loop ? 1 : 0);
  }
  void GroundScope(uint32_t caster, int32_t x, int32_t y, uint32_t castTime, int32_t skill) override {
    // The cast time becomes an end tick on the platform clock, so a 1500 ms cast begun at tick
    // 10000 passes 11500.
    if (CWorld* world = a_.World())
      MakeGroundScope(*world, static_cast<int32_t>(caster), x, y, platform::GetTickMs() + castTime, skill);
  }
  std::pair<int32_t, int32_t> CellOf(uint32_t id) override {
    CGameActor* actor = Find(id);
    // A missing actor reads as cell 0, 0, which the caller cannot tell from an actor standing
    // there.
    return actor ? std::pair{actor->cellX, actor->cellY} : std::pair{0, 0};
  }

  // Returns the effect first and the motion second. It also plays the wave of the view it finds,
  // so asking twice for one cast would sound it twice. A missing caster is looked up with job 0.
  std::pair<int32_t, int32_t> CastInfo(int32_t skill, uint32_t property, uint32_t caster) override {
    const CGameActor* actor = Find(caster);
    const state::SkillView view = p_.views_.Start(&a_.state, Actions(), skill, static_cast<int32_t>(property),
                                                  actor ? actor->GetDisplayJob() : 0);
    if (view.wave) PlayWave(view.wave);
    return {view.effect, view.motion};
  }
  bool RunCastAction(int32_t skill, uint32_t caster, uint32_t target) override {
    SkillActions* actions = Actions();
    const ActionActor c = View(caster), t = View(target);
    // A missing actor's view has a null object and is passed as a null pointer, so the action
    // never receives an empty record as if it were an actor. The result is false when there are no
    // skill actions.
    return actions && actions->registry->OnCastNotify(actions->env, skill, c.object ? &c : nullptr,
                                                      t.object ? &t : nullptr);
  }
  bool RunCastEffect(int32_t skill, uint32_t castTime, uint32_t caster) override {
    SkillActions* actions = Actions();
    const ActionActor c = View(caster);
    return actions && actions->registry->OnCastStart(actions->env, skill, static_cast<int>(castTime),
                                                     c.object ? &c : nullptr);
  }
  void RunCastAtPosition(int32_t skill, uint32_t castTime, uint32_t target, int32_t x, int32_t y) override {
    SkillActions* actions = Actions();
    const ActionActor t = View(target);
    if (actions)
      actions->registry->OnCastAtCell(actions->env, skill, static_cast<int>(castTime), t.object ? &t : nullptr,
                                      static_cast<int16_t>(x), static_cast<int16_t>(y));
  }
  // The world's PvP flag and second battle flag lock a cast on its target.
  bool TargetLocksOff() override {
    const CWorld* world = a_.World();
    // Without a world there are no flags to lock the target, so the answer is true. Otherwise both
    // flags must be 0.
    return !world || (world->mapFlags[0] == 0 && world->mapFlags[3] == 0);
  }
  bool IsPlayerTargetSkill(int32_t skill) override {
    SkillActions* actions = Actions();
    return state::IsPlayerTargetSkill(skill, [actions](int32_t id) {
      return actions && actions->registry->IsPlayerTarget(id);
    });
  }

 private:
  // Id 0 stands for no actor and is never looked up.
  CGameActor* Find(uint32_t id) const { return id ? a_.Actor(id) : nullptr; }
  CEffectMgr* Effects() const { return a_.effectManager ? a_.effectManager() : nullptr; }
  SkillActions* Actions() const { return a_.skillActions ? a_.skillActions() : nullptr; }
  ActionActor View(uint32_t id) const {
    CGameActor* actor = Find(id);
    // The view copies the position as it is now and keeps the actor's pointer, so it is meant for
    // a single call and not for storing.
    return actor ? ActionActor{id, actor->pos, actor} : ActionActor{};
  }

  ClientSkillCast& p_;
  ClientMapAccess& a_;
  CGameMode& game_;
};

void ClientSkillCast::StartSkillCast(const SkillCast& cast) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // The stage lives on the stack until the routine returns. The leading :: on the next call is
  // needed, because inside this member the bare name would find the member itself and not the
  // routine.
  WorldCastStage stage(*this, *game);
  ::StartSkillCast(stage, cast);
}
