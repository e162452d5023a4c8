#pragma once
// The game mode's play input: the mouse and the modifier keys turned into
// walking, attacks, targeted skills, NPC talk, pick-ups and camera moves. The
// state the input step keeps between frames lives in GameInputState (one
// member of the game mode); the attack rules are plain functions over the
// facts they read, so that the table of map kinds can be checked on its own.
#include <cstdint>
#include <string>

#include "mode/game/GameModeInputPorts.h"
#include "world/view/View.h"

// Cursor actions the input step chooses.
enum InputCursor : int {
  kCursorNormal = 0,
  kCursorTalk = 1,
  kCursorCamera = 4,
  kCursorAttack = 5,
  kCursorPortal = 7,
  kCursorPickUp = 9,
  kCursorTargetCell = 10,
  kCursorTargetActor = 11,
  kCursorBlockedCell = 13,
};

struct GameInputState {
  uint32_t lastClickTime = 0;
  int32_t lastMouseX = 0, lastMouseY = 0;
  int32_t rightPressX = 0, rightPressY = 0;
  uint32_t hoverPlayerId = 0;
  uint32_t pressedActorId = 0;
  uint32_t attackTargetId = 0;
  int32_t clickRepeat = 0;
  int32_t continuousAttack = 0;
  uint32_t lastWindowRefreshTime = 0;
  uint32_t lastWheelTime = 0;
  // The character the message handler asked to follow (0: none).
  uint32_t followTargetId = 0;
  // The shortcut window took this frame's wheel.
  bool wheelTaken = false;
  // An Alt press of this frame went to a companion command.
  bool altPressTaken = false;
  // The illustration last shown (placement and picture).
  int32_t illustrationPlacement = -1;
  std::string illustrationName;
  // The pick boxes the previous frame's drawing registered.
  CActorPickNode picks;
};

// What the attack rules read about one target.
struct AttackFacts {
  bool shift = false;
  bool attackWithoutShift = false;  // the option's value 1
  bool skillWaits = false;          // inputMode 2 or 4
  bool playerTargetSkill = false;   // the waiting skill may target players
  bool shiftTargetSkill = false;    // the waiting skill is in the Shift-target set
  bool hasPick = true;
  int32_t pickPriority = 0;         // not 0: the enemy mark
  int32_t mapFlags[4] = {0, 0, 0, 0};
  bool property7 = false, property8 = false, property16 = false;
  bool partyMember = false;
  bool inMyGuild = false;           // the target's guild is the player's (not 0)
  uint8_t myTeam = 0, theirTeam = 0;
  // On property-9 maps: how the target's guild (or its owner's) stands.
  enum class Relation { kFriendly, kHostile, kUnknown } relation = Relation::kHostile;
};

// Whether a monster may be attacked.
bool MonsterAttackAllowed(const AttackFacts& facts);
// Whether another player character may be attacked. noAttack is set when the
// target is friendly on a property-9 map and no skill waits: the cursor stays
// normal and nothing is ordered.
bool PlayerAttackAllowed(const AttackFacts& facts, bool* noAttack);
// The hover cursor of an attackable actor.
int AttackHoverCursor(bool allowed, bool skillWaits, bool isPet);

// The portals and the special job actors of pick kind 2.
bool IsPortalJob(int32_t job);
bool IsSpecialPressJob(int32_t job);
bool IsSpecialHoverJob(int32_t job, bool worldProperty9);
