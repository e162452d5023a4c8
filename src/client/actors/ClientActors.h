#pragma once
// The actors of the running game mode's world as the map-server handlers
// reach them (the player's actor for the player's own account id).
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/actors/ActorsPort.h"

class ClientMapHandlers;

class ClientActors : public ActorsPort {
 public:
  explicit ClientActors(ClientMapAccess& access) : a_(access) {}
  bool HasActor(uint32_t id) override;
  ActorFacts FactsOf(uint32_t id) override;
  void Speak(uint32_t id, std::string_view text, uint32_t colour) override;
  void MessageActor(uint32_t id, ActorMsg message) override;
  void ActorValueMsg(uint32_t id, ActorMsg message, int64_t a, int64_t b, int64_t c, int64_t d) override;
  bool RemoveActor(uint32_t id) override;
  uint32_t PendingTarget() override;
  void ClearPendingTarget() override;
  int DisplayJob(uint32_t id) override;
  int KindByte(uint32_t id) override;
  uint32_t Option(uint32_t id) override;
  bool PlayerInState3() override;
  bool MakeActor(uint32_t id, bool character, int job, int objectType) override;
  void ActorLook(uint32_t id, ActorMsg message, const PcLookRecord& look, int argument) override;
  void SetActorName(uint32_t id, std::string_view name) override;
  void ForgetActor(uint32_t id) override;
  void SetActorValue(uint32_t id, ActorValue which, int32_t value) override;
  void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) override;
  void ActorWalk(uint32_t id, const MoveRecord& walk) override;
  bool ActorAction(uint32_t id, const ACTSTRUCT& action) override;
  void ActorBodyState(uint32_t id, const int32_t (&values)[4]) override;
  void ActorText(uint32_t id, ActorMsg message, std::string_view text) override;
  void PlaceActor(uint32_t id, int x, int y) override;
  void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) override;
  void LockActor(uint32_t id, bool source, bool on) override;
  void SetProgressBarFlag() override;
  void ClearPlayerStateRefresh() override;
  // The player's attack range (one cell until the map server tells it), which
  // the player's rules read, and the group values of the player and of the
  // actors in sight.
  // (The client state's actors record keeps them.)
  void SetAttackRange(int32_t cells) override;
  int32_t AttackRange() const;
  int PlayerGroupValue() override;
  void SetPlayerGroupValue(int value) override;
  // The group value an actor in sight was given (0 when none).
  int GroupValueOf(uint32_t id) const;
  void ShowWordWindow(uint32_t id, bool shown) override;
  void MarkActorName(uint32_t id, bool on) override;
  int32_t LastBodyState() override;
  void SetPlayerStates(int32_t body, int32_t health, uint32_t effect) override;
  void ChangeState(uint32_t id, int state) override;
  void SetActorDelay(uint32_t id, uint32_t delayMs) override;
  void SetClanEmblem(uint32_t id, int flag, int32_t emblem) override;
  void SetActorAction(uint32_t id, int action, int speed, int mode) override;
  void FreezeMotion(uint32_t id, bool on) override;
  void SetRidingForm(uint32_t id, int32_t form) override;
  int PlayerStateRefresh() override;
  void RaiseActorLevel(uint32_t id) override;
  bool TrackedMember(uint32_t id) override;
  void MoveTrackedMember(uint32_t id, int x, int y) override;
  bool MapProperty9() override;
  void ShowEmblemWindow(uint32_t id, int32_t guildId, int32_t emblemVersion) override;
  bool IsAdminAccount(uint32_t id) override;
  void FileActorPosition(uint32_t id, std::optional<std::pair<int, int>> cell) override;

  // Gives a companion actor (homunculus slot 0, mercenary slot 1) an AI
  // command of a kind; nothing when the world has no such actor.
  void SetCompanionCommand(uint32_t id, int kind, int slot);

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterActors(ClientMapHandlers& map);
