#pragma once
// The messages of the object channel (CGameObject::SendMsg): what the packet
// handlers, the game mode, effects and other objects send an actor, a ground
// skill unit, a message mark or one of the small world objects. The numbers
// are fixed (replays, data and the effect code carry them), so every value
// keeps its number. Parameters par1..par4 as each comment says ("record" a
// pointer to a record, "text" a pointer to characters).
//
// One number can mean different things to different object classes (the small
// objects reuse 0 to 3, 14, 22, 64, 115 and 117); such numbers have a name per
// meaning, in the section of the classes that take it.
//
// The enum lives beside GameModeMsg because the client state, windows, the
// world, effects and the game mode all send these messages.
#include <cstdint>

enum class ActorMsg : int64_t {
  // --- an actor comes into view, walks, stands and leaves
  Move = 0,                   // par1 move record {start time, source cell and sub-cell, destination}
  StandUpdate = 3,            // par1 look record, standing form
  Appear = 4,                 // par1 look record, standing form; par2 1 translucent, 2 with the appear effect
  MoveUpdate = 5,             // par1 look record, moving form
  AppearMoving = 6,           // par1 look record, moving form: comes into view walking
  AppearNewLook = 121,        // players: par1 newer look record (appear); par2 as Appear
  AppearMovingNewLook = 122,  // par1 newer look record, moving form, placed at its sub-cell
  MoveUpdateNewLook = 123,    // par1 newer look record, moving form
  StandUpdateNewLook = 124,   // players: par1 newer look record, standing form
  MoveToCell = 19,            // par1, par2 cell; par3 speed (0: by the after-move action); par4 keep the slide
  PlaceOnCell = 61,           // par1, par2 cell: the actor stands there (height unchanged)
  DashToCell = 144,           // par1, par2 cell
  LeaveView = 28,
  Die = 12,
  Revive = 98,
  FadeOut = 99,  // the actor is gone: it fades for 510 ms
  Sleep = 69,    // the sleep mark and the sleep state
  WakeUp = 70,   // the mark goes, the actor returns to its previous state

  // --- talk, titles, gauges and looks
  ChatBalloon = 7,  // par1 text, par2 colour (0: the default)
  Emotion = 21,     // par1 emotion 0..92 (34 is kept until RemoveKeptEmotion)
  RemoveKeptEmotion = 118,
  ChatRoomTitle = 32,  // par1 the room (state::ChatRoom)
  RemoveChatRoomTitle = 33,
  ShopTitle = 55,  // par1 text: the vending-shop title
  RemoveShopTitle = 54,
  BuyingShopTitle = 141,  // par1 text
  RemoveBuyingShopTitle = 142,
  HpGauge = 34,  // players and NPCs: par1 HP, par2 maximum HP, (players) par3 SP, par4 maximum SP
  RemoveHpGauge = 35,
  MonsterHpGauge = 145,  // par1 HP, par2 maximum HP (-1: remove), par3 1 rebuild
  CastGauge = 82,        // par1 duration in ms
  RemoveCastGauge = 83,
  OptionsChanged = 43,  // par1 record {body state, option, health state, pick priority}
  Tint = 127,           // par1 red, par2 green, par3 blue
  ClearTint = 128,
  HeadDirection = 100,    // players: par1 the head direction
  RidingLook = 105,       // players: the riding form changed, the whole look is rebuilt
  RidingLookOff = 106,    // players: the riding form was cleared, the whole look is rebuilt
  ReloadLook = 136,       // players: the whole look is rebuilt
  RankValues = 114,       // players: par1 the second value, par2 the rank (battle ranking)
  ResourceMarkTick = 77,  // a resource mark ticks (every 34 frames); players ignore it
  SetTarget = 81,         // par1 actor id

  // --- attacks, hits and numbers
  Action = 11,               // par1 ACTSTRUCT: an attack, pick-up, sit or stand of this actor
  QueueAction = 27,          // par1 DelayedMsg; par2 0 or the running total (the hit becomes MultiHit)
  QueueSkillHit = 130,       // par1 DelayedMsg; par2 0 or the running total (the hit becomes SkillHit)
  QueueSkillMultiHit = 133,  // par1 DelayedMsg; par2 0 or the running total (the hit becomes SkillMultiHit)
  Hit = 26,                  // par1 DelayedMsg: a hit lands
  HitNoFlinch = 39,          // par1 DelayedMsg: a hit that does not make the target flinch
  CriticalHit = 93,          // par1 DelayedMsg
  LuckyDodge = 94,           // par1 DelayedMsg
  ColouredHit = 96,          // par1 DelayedMsg: a hit in the colour of its hit effect
  ColouredHitNoFlinch = 97,  // par1 DelayedMsg
  MultiHit = 111,            // par1 DelayedMsg: one hit of several, with the running total
  SkillHit = 129,            // par1 DelayedMsg: a skill hit, its total over a monster
  SkillMultiHit = 132,       // par1 DelayedMsg
  CriticalMultiHit = 148,    // par1 DelayedMsg
  ShowNumber = 88,           // par1 value, par2 colour, par3 kind
  ShowMiss = 89,             // par1 colour
  AttackMotion = 108,

  // --- skills, statuses and effects on the actor
  SkillUse = 37,        // par1 skill record; a ground skill unit: it strikes
  GroundSkillUse = 38,  // par1 ground-skill record
  StatusChange = 110,   // par1 status id, par2 on, par3 value, par4 second value
  ItemUseEffect = 20,   // effect 7
  MvpEffect = 36,       // effect 68
  GuardEffect = 126,    // effect 336 (a monster's attack missed a guarded player)
  BodyEffectOn = 139,   // effect 790 while the body state is 7
  BodyEffectOff = 140,
  // The job auras of an actor at its level cap.
  BaseLevelAura = 125,  // second jobs and the base level
  UpperJobAura = 146,   // upper, extended and Doram jobs
  HomunculusAura = 147,
  ThirdJobAura = 150,
  FourthJobAura = 151,  // the configured effects only

  // --- marks over the actor (show and hide; one-shot marks stay in no slot)
  AttachedObjectGone = 48,  // sender: a mark or number that ended
  ShowCartMark = 51,
  HideCartMark = 52,
  ShowMountMark = 137,
  HideMountMark = 138,
  ShowEmotionMark = 56,
  HideEmotionMark = 57,
  ShowFreezeMark = 58,
  HideFreezeMark = 59,
  HideFreezeMarkByStatus = 107,
  FreezeBreakMark = 62,
  SmokeMark = 63,
  ShowCurseMark = 67,
  HideCurseMark = 68,
  ShowStunMark = 71,
  HideStunMark = 72,
  ShowEmotionMark2 = 73,
  HideEmotionMark2 = 74,
  ShowResourceMark1 = 75,
  HideResourceMark1 = 76,
  ShowResourceMark2 = 78,
  HideResourceMark2 = 79,
  CriticalMark = 92,
  LuckyDodgeMark = 95,
  SkillTotalMark = 131,
  ShowFalconMark = 101,
  HideFalconMark = 102,
  ShowCursorMark = 134,
  HideCursorMark = 135,
  ShowEmotionMark3 = 152,
  HideEmotionMark3 = 153,
  ShowExtraMark = 154,
  HideExtraMark = 155,
  ShowEmotionMark4 = 156,
  HideEmotionMark4 = 157,
  Nothing = 160,  // taken and ignored

  // --- the effects an object carries (CAbleToMakeEffect)
  EffectEnded = 23,  // sender: the effect that ended
  EndAllEffects = 24,
  EndFirstSlotEffect = 84,
  StartFirstSlotEffect = 85,   // par1 effect id, par2 a value for the effect
  StartSecondSlotEffect = 86,  // par1 effect id, par2 a value for the effect
  EndSecondSlotEffect = 87,
  EndEffect = 109,           // par1 effect id: one copy ends
  QueryEffect = 120,         // par1 pointer to an effect id, set to -1 when attached
  ForwardToEffects = 143,    // par1 effect id, par2 a value
  EndEffectWithValue = 159,  // par1 launch value, par2 effect id

  // --- the player's own messages (CPlayer)
  Stand = 8,
  RequestPredictedWalk = 9,  // par1, par2 cell
  QueueAttack = 10,          // par1 actor id, par2 attack mode
  CancelAction = 13,
  StopAttack = 15,
  TurnTowardCell = 16,  // par1, par2 cell
  WalkToCell = 17,      // par1, par2 cell
  QueuePickUp = 18,     // par1 item id
  AttackOnce = 29,
  SitOrStand = 30,
  SitOrStandByKey = 31,
  AttackRepeatedly = 40,
  QueueSkillOnActor = 41,  // par1 actor id, par2 skill id
  UseSkillOnTarget = 42,
  QueueChaseAttack = 60,  // par1 actor id
  QueueSkillOnCell = 65,  // par1 skill id, par2, par3 cell
  UseSkillOnCell = 66,
  SetSkillLevel = 90,      // par1 level
  RequestMove = 91,        // par1, par2 cell
  QueueSkillOnUnit = 103,  // par1 unit id, par2 skill record, par3 attack mode
  ResetPath = 149,

  // --- ground skill units (CSkill, CGraffiSkill)
  SetUpUnit = 45,       // par1 SKILLUNITSTRUCT
  ChangeUnitKind = 47,  // par1 the new kind
  Remove = 53,          // a unit or a message mark ends itself
  Reveal = 119,         // a trap becomes visible
  GroundText = 117,     // par1 text, par2, par3 centre cell (ground texts)

  // --- message marks (CMsgEffect) and the small world objects
  SetOwner = 22,        // par1 owner id, par2 mode (marks); the caster or unit id (scopes, ground texts)
  SetUp = 14,           // par1 a record or point (marks, sound and effect sources, arrows); scopes: par1, par2 cell
  FlyTo = 29,           // marks: par1 pointer to the target position
  OwnerGone = 49,       // marks: the owner is gone
  Attach = 50,          // marks and effects: the sender is the owner
  SetUpDigit = 64,      // number marks: par1 position, par2 digit, par3 x offset
  LaunchToPoint = 64,   // arrows: par1 from, par2 to (positions), par3 the delay
  SetEndTime = 115,     // scopes: par1 time in ms
  SetScopeSkill = 117,  // scopes: par1 skill id
  PlacePointer = 1,     // the mouse pointer: par1 pointer to x and z, par2 red when not 0
  HidePointer = 2,      // the mouse pointer: par1 frames until hidden (0 at once)
  CopyTint = 0,         // copies: par1..par3 red, green, blue (with the standard fade)
  CopyFade = 1,         // copies: par1 alpha mask, par2 alpha step
  CopyValue = 2,        // copies: par1 the extra value
  FreezeMotion = 3,     // copies: the motion holds
};

// The number of a message, for the object handlers that compare ranges.
constexpr int64_t MsgNumber(ActorMsg message) { return static_cast<int64_t>(message); }
