#pragma once
// The actor message handler's parts: the dispatch of CGameActor::SendMsg
// (ActorMessages.cpp), the attack actions, hits and numbers (ActorHits.cpp),
// the status-change visuals (ActorStatusVisuals.cpp) and the skill uses
// (ActorSkillUse.cpp). One friend class of CGameActor holds them all.
#include <cstdint>
#include <string>
#include <vector>

#include "world/actors/Actor.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"

// One entry of a number shown over an actor: the digit sprite (0 to 9, 10
// thousands, 11 millions) and its x offset.
struct NumberEntry {
  int sprite = 0;
  int offset = 0;
};

// The entries of a value as the number display lays them out, right first.
std::vector<NumberEntry> LayOutNumber(int64_t value, bool abbreviate, int damageUnitMode);

// The kind of the cart mark for a cart grade and job; -1 when none.
int CartMarkKind(int32_t grade, int32_t job);
// The kind of the falcon mark and of the mount mark by the displayed job
// (-1: no mount mark).
int FalconMarkKind(int32_t displayJob);
int MountMarkKind(int32_t displayJob);

class ActorMessageHandler {
 public:
  explicit ActorMessageHandler(CGameActor& actor) : a_(actor) {}

  // Handles a message of 0 to 160; false when the message goes to the base.
  bool Handle(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4);

  // --- attack and hits (ActorHits.cpp)
  void OnAction(const ACTSTRUCT& action);
  void OnHit(ActorMsg msg, const DelayedMsg& record);
  void ShowNumber(int64_t value, uint32_t colour, int kind);
  void ShowMiss(uint32_t colour);

  // --- status visuals (ActorStatusVisuals.cpp)
  // Statuses 0..kStatusVisualCount-1 may have visuals of their own.
  static constexpr int kStatusVisualCount = 1340;
  void OnStatus(int64_t status, int64_t on, int64_t value, int64_t value2);
  // Every status that the status table gives a handler, once per claim (a
  // status claimed twice shows up twice).
  static std::vector<int> StatusVisualIds();

  // --- skill use (ActorSkillUse.cpp)
  void OnSkillUse(const SkillUseRecord& record);
  void OnGroundSkill(const GroundSkillRecord& record);

 private:
  friend class StatusVisuals;
  struct StatusCall;
  ActorVisuals* Visuals() const;
  ActorEffects* Effects() const { return a_.Effects(); }
  ActorMode* Mode() const { return a_.Mode(); }
  const ActorClient* Client() const { return a_.Client(); }
  CWorld* World() const { return a_.context_.world; }
  uint32_t PlayerId() const;
  // The player's actor or the world's actor of an id (null when none).
  CGameActor* FindActor(uint32_t id) const;
  bool Visible() const;
  bool Hiding() const { return (a_.option & 0x6) != 0; }
  bool HiddenFromAuras() const { return (a_.option & 0x46) != 0; }

  void ShowMark(ActorMarks::Slot slot, int kind, bool visible = true);
  void HideMark(ActorMarks::Slot slot);
  CRenderObject* OneShotMark(int kind, bool visible = true);
  void ChatBalloon(const std::string& text, int64_t colour);
  void Title(ActorWindow*& window, ActorWindowKind kind, const std::string& text);
  void RemoveWindow(ActorWindow*& window);
  void Auras(ActorMsg msg);
  void StandLook(const ActorAppearInfo& look);
  void Queue(const DelayedMsg& record, ActorMsg msgWhenTotal, int64_t total);
  C3dVector CellCentre(int x, int y) const;
  void PlaySoundAt(const char* name, const C3dVector& offset);
  void PlaySoundAtPlayer(const char* name) { PlaySoundAt(name, C3dVector{}); }
  // A manager effect for the actor (or an owner), then an attached one when
  // the manager makes none.
  void LaunchByManagerOrSelf(uint32_t owner, int32_t effect, const C3dVector& position);
  void DropAll(int32_t effect);
  void DropOne(int32_t effect) { a_.Send(ActorMsg::EndEffect, effect); }

  CGameActor& a_;
};
