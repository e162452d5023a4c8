/*
 * Implements ActorVisuals without state: factories return null, most lookups give a constant, and
 * commands discard their arguments. Three methods do a little more: DecodeChatText and ItemViewId
 * hand their input back, and RestoreStatusAction forwards to RunStatusAction. Because nothing is
 * stored, calls may come in any order and no call changes a later answer.
 */
#pragma once
// The neutral answers of the ports of world/actors/ActorVisualPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/actors/ActorVisualPorts.h"

class FakeActorVisuals : public ActorVisuals {
 public:
  CRenderObject* MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) override {
    (void)kind, (void)position, (void)ownerId, (void)flag;
    return nullptr;
  }
  CRenderObject* MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) override {
    (void)position, (void)emotion, (void)ownerId;
    return nullptr;
  }
  CRenderObject* MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) override {
    (void)position, (void)colour, (void)ownerId;
    return nullptr;
  }
  std::unique_ptr<CRenderObject> NewMsgEffect(const ObjectContext& context) override {
  (void)context;
  return nullptr;
}
  uint64_t LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration, int32_t value) override {
    (void)position, (void)effect, (void)duration, (void)value;
    return 0;
  }
  ActorWindow* MakeActorWindow(ActorWindowKind kind) override {
    (void)kind;
    return nullptr;
  }
  // Returns a copy of the text unchanged, so a test can compare chat text with exactly what it
  // passed in.
  std::string DecodeChatText(const std::string& text) override { return text; }
  int PlayerNameFont() const override { return 0; }
  int ScreenHeight() const override { return 480; }
  bool NumberAbbreviation() const override { return false; }
  int DamageUnitMode() const override { return 0; }
  // The "shown" switches answer true while NumbersHidden answers false, so with no override the
  // settings ask for things to be displayed.
  bool MissShown() const override { return true; }
  bool ShopTitlesShown() const override { return true; }
  bool FullAuraShown() const override { return true; }
  uint8_t AuraSetting() const override { return 1; }
  int32_t ConfiguredAuraId(AuraGroup group, int which) const override { (void)group, (void)which; return 0; }
  bool NumbersHidden() const override { return false; }
  bool IsPlayerStatusActive(int32_t status) const override { (void)status; return false; }
  bool AlternateEffects() const override { return false; }
  bool IsPlayerInState3() const override { return false; }
  int CompanionKind(uint32_t actorId) const override { (void)actorId; return 0; }
  void ClearCompanion(int kind) override { (void)kind; }
  void ClearCompanionWalks() override {}
  // Nothing is consumed despite the name: repeated calls all answer false, so an override that
  // wants a one-time flag must keep and reset it itself.
  bool TakeProgressBarFlag() override { return false; }
  void SkillUseMotion(int32_t skill, int32_t& effect, int32_t& state) const override {
    (void)skill;
    // Both output references are written for every skill, so a caller may pass uninitialised
    // variables. An override must keep writing both.
    effect = 16;
    state = actor::kSkillAttack;
  }
  bool LaunchScriptedGroundEffect(int32_t skill, const C3dVector& position) override {
    (void)skill, (void)position;
    return false;
  }
  void PlaySkillUseEffect(int32_t skill, int32_t count, CGameActor* caster, CGameActor* target) override {
    (void)skill, (void)count, (void)caster, (void)target;
  }
  // Answers -1 here and in SkillHitEffect, not the 0 used by other lookups in this class; a test
  // that expects effect 0 has to override.
  int32_t SkillCastEffect(int32_t skill) const override { (void)skill; return -1; }
  int32_t SkillHitEffect(int32_t skill) const override { (void)skill; return -1; }
  uint32_t ActorHoldTime(uint32_t actorId) const override { (void)actorId; return 0; }
  bool UsesCastPose(int32_t skill) const override { (void)skill; return false; }
  bool HandlesMotion(int32_t skill) const override { (void)skill; return false; }
  bool KeepsAttackSpeed(int32_t skill) const override { (void)skill; return false; }
  bool IsSkillWithUseEffect(int32_t skill) const override { (void)skill; return false; }
  bool RunStatusAction(int32_t status, bool on, int64_t value, CGameActor* actor) override {
    (void)status, (void)on, (void)value, (void)actor;
    return false;
  }
  bool RestoreStatusAction(int32_t status, int64_t value, CGameActor* actor) override {
    // Goes through the virtual RunStatusAction with on fixed to true, so overriding that one
    // method also catches restores: status 5 with value 9 arrives as (5, true, 9, actor). A test
    // that must tell a restore from a fresh start has to override both.
    return RunStatusAction(status, true, value, actor);
  }
  bool RunHitAction(int32_t skill, CGameActor* attacker, CGameActor* target) override {
    (void)skill, (void)attacker, (void)target;
    return false;
  }
  std::string JobHitSound(int32_t job) const override { (void)job; return {}; }
  std::string WeaponHitSound(int64_t weapon) const override { (void)weapon; return {}; }
  // An item is its own view, so 1201 gives 1201; FakeCharacterLooks answers 0 to the question of
  // the same name.
  int32_t ItemViewId(int32_t item) const override { return item; }
  void ApplyObjectAppear(int32_t kind, int32_t level, CGameActor* unit, CGameActor* creator) override {
    (void)kind, (void)level, (void)unit, (void)creator;
  }
  void ApplyObjectDisappear(int32_t kind, CGameActor* unit) override { (void)kind, (void)unit; }
  int32_t GroundScopeSize(int32_t skill) const override { (void)skill; return 0; }
  void SetUpsideDown(bool on) override { (void)on; }
};
