#pragma once
// What the actor message handler asks of the rest of the client beyond the
// actor ports (ActorPorts.h): the game mode's marks and world objects, the
// windows that hang over an actor, the display options, the companions of
// the player, and the skill-visual tables and registries. Every operation
// has a harmless answer, so a missing implementation shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "math/Math3d.h"
#include "shell/ActorState.h"

class ActorWindow;
class CGameActor;
class CRenderObject;
struct ObjectContext;

// The windows an actor makes over itself.
enum class ActorWindowKind {
  ChatBalloon,      // 8 x 8, grows with its text
  ChatRoomTitle,    // 140 x 34
  ShopTitle,        // 140 x 34, vending
  BuyShopTitle,     // 140 x 34, buying
  CastGauge,        // 62 x 6
  MonsterGauge,     // 60 x 5
  CompanionGauge,   // 62 wide; its height and bars by the companion's kind
  HpGauge,          // 62 x 5, HP only
  WordDisplay,      // 24 x 24, on top of the other windows; its owner id binds it to the actor
};

// The groups of configured job-aura ids (two ids each; 0 keeps the default).
enum class AuraGroup {
  General,
  Baby,
  Upper,
  Homunculus,  // BaseLevelAura
  HomunculusMax,
  Level150,
  Level160,
  ThirdUpper,  // UpperJobAura and HomunculusAura
  Level185,
  FourthJob,  // ThirdJobAura and FourthJobAura
};

class ActorVisuals {
 public:
  virtual ~ActorVisuals() = default;

  // --- marks and world objects of the game mode
  // A mark of a kind following a position; appended to the world. Null when
  // none is made.
  virtual CRenderObject* MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) = 0;
  virtual CRenderObject* MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) = 0;
  virtual CRenderObject* MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) = 0;
  // A new, empty message sprite for the number display (not yet in the world).
  virtual std::unique_ptr<CRenderObject> NewMsgEffect(const ObjectContext& context) = 0;
  // An effect at a bare world position for a duration; its launcher's object id.
  virtual uint64_t LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration, int32_t value) = 0;

  // --- windows over an actor (added beneath all windows; the window manager owns them)
  virtual ActorWindow* MakeActorWindow(ActorWindowKind kind) = 0;
  // A chat text with its link mark-up decoded and its first map link shown.
  virtual std::string DecodeChatText(const std::string& text) = 0;
  virtual int PlayerNameFont() const = 0;
  virtual int ScreenHeight() const = 0;

  // --- display options of the client
  virtual bool NumberAbbreviation() const = 0;
  virtual int DamageUnitMode() const = 0;
  virtual bool MissShown() const = 0;
  virtual bool ShopTitlesShown() const = 0;
  virtual bool FullAuraShown() const = 0;
  virtual uint8_t AuraSetting() const = 0;
  virtual int32_t ConfiguredAuraId(AuraGroup group, int which) const = 0;
  // The map hides numbers (property 9 or 19) and the player lacks access 7.
  virtual bool NumbersHidden() const = 0;
  virtual bool IsPlayerStatusActive(int32_t status) const = 0;
  virtual bool AlternateEffects() const = 0;
  virtual bool IsPlayerInState3() const = 0;

  // --- the player's companions and the progress bar
  // 1 the player's homunculus, 2 its mercenary, 0 any other id.
  virtual int CompanionKind(uint32_t actorId) const = 0;
  // Closes the companion's windows and clears its state and flag.
  virtual void ClearCompanion(int kind) = 0;
  // The cells marked for the homunculus's and the mercenary's move orders
  // (a first press that waits for the second) are dropped.
  virtual void ClearCompanionWalks() = 0;
  // The progress-bar flag of the client state: its value, then cleared.
  virtual bool TakeProgressBarFlag() = 0;

  // --- skill and status visuals
  virtual void SkillUseMotion(int32_t skill, int32_t& effect, int32_t& state) const = 0;
  virtual bool LaunchScriptedGroundEffect(int32_t skill, const C3dVector& position) = 0;
  virtual void PlaySkillUseEffect(int32_t skill, int32_t count, CGameActor* caster, CGameActor* target) = 0;
  virtual int32_t SkillCastEffect(int32_t skill) const = 0;
  virtual int32_t SkillHitEffect(int32_t skill) const = 0;
  virtual uint32_t ActorHoldTime(uint32_t actorId) const = 0;
  virtual bool UsesCastPose(int32_t skill) const = 0;
  virtual bool HandlesMotion(int32_t skill) const = 0;
  virtual bool KeepsAttackSpeed(int32_t skill) const = 0;
  virtual bool IsSkillWithUseEffect(int32_t skill) const = 0;
  // The status action registered for an id (start or end); false without one.
  virtual bool RunStatusAction(int32_t status, bool on, int64_t value, CGameActor* actor) = 0;
  // The status action of an id when the player's status looks are rebuilt
  // (false without one).
  virtual bool RestoreStatusAction(int32_t status, int64_t value, CGameActor* actor) = 0;
  // The hit action of a skill; false without one.
  virtual bool RunHitAction(int32_t skill, CGameActor* attacker, CGameActor* target) = 0;
  // The hit sounds: of a job, of a weapon (view ids above 1000).
  virtual std::string JobHitSound(int32_t job) const = 0;
  virtual std::string WeaponHitSound(int64_t weapon) const = 0;
  virtual int32_t ItemViewId(int32_t item) const = 0;
  // The skill-object actions of a ground unit's kind: it appears (with its
  // level and creator, null when absent) and it goes.
  virtual void ApplyObjectAppear(int32_t kind, int32_t level, CGameActor* unit, CGameActor* creator) = 0;
  virtual void ApplyObjectDisappear(int32_t kind, CGameActor* unit) = 0;
  // The area side of a ground skill's registered skill action (0: none).
  virtual int32_t GroundScopeSize(int32_t skill) const = 0;
  // The renderer settings of status 34 (set to the values, or the first to 0).
  virtual void SetUpsideDown(bool on) = 0;
};
