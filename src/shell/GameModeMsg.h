#pragma once
// The numbered messages of the game mode (CGameMode::SendMsg, through the
// mode message operation CMode::SendMsg). The numbers are fixed: windows,
// packet handlers, actors, replays and data send them, so every value keeps
// its number. Arguments a1..a4 as each comment says ("text" a pointer to
// characters, "record" a pointer to a record). Numbers without a name here
// either go to the base mode (which acts on Quit and Screenshot only) or do
// nothing.
//
// The enum lives beside CMode because windows and actors, which stand below
// the game mode, send these messages through the mode message operation.
#include <optional>

enum class GameModeMsg : int {
  // --- the connection, the login mode and the base mode
  ConnectionLost = 1,   // box and, unless answered 264, BackToLogin
  Quit = 2,             // base mode: the program ends
  MapName = 9,          // returns the address of the map name
  ContactNpc = 10,      // a1 record {NPC id, job, kind}
  ForceDisconnect = 14, // a1 account id (0x00CC)
  CountUsers = 15,      // 0x00CE
  Screenshot = 68,      // base mode: a1 file name
  BackToLogin = 141,
  QuitGame = 128,       // 0x018A

  // --- chat, whispers and the flood check
  PublicChat = 6,       // the last chat text
  Broadcast = 7,        // a1 kind 0..5
  Whisper = 11,         // a1 target name
  PartyChat = 66,
  BlankChat = 116,      // the four bytes F3 00 02 00
  MannerPoint = 117,    // a1 account, a2 kind, a3 value
  GuildChat = 129,
  LiftChatBan = 151,    // a1 minutes
  SetChatBan = 152,     // a1 minutes
  ScriptedChatLine = 165,  // a1 file 0 or 1
  BattleChat = 254,
  ClanChat = 289,

  // --- items, equipment, exchange, storage, cart and mail
  DropItem = 16,             // a1 inventory index, a2 count
  DropHeldObject = 17,       // a1, a2 screen point
  ClearHeldObject = 18,
  EquipItem = 19,            // a1 index, a2 location
  UnequipItem = 20,          // a1 slot, a2 special array; returns 1 when sent
  DropHeldItems = 21,        // a1 count
  UseItem = 27,              // a1 index
  RequestTrade = 49,         // a1 actor id
  AnswerTrade = 50,          // a1 answer
  AddExchangeItem = 51,      // a1 index, a2 count
  LockExchange = 52,         // 0x00EB
  CancelExchange = 53,       // 0x00ED
  ConfirmExchange = 54,      // 0x00EF
  MoveToStorage = 55,        // a1 index, a2 count
  MoveFromStorage = 56,      // a1 index, a2 count
  CloseStorage = 57,
  MoveToCart = 76,           // a1 index, a2 count
  MoveFromCart = 77,
  MoveStorageToCart = 78,    // a1 storage index, a2 count
  MoveCartToStorage = 79,    // a1 cart index, a2 count
  EquipUnchecked = 87,       // a1 index, a2 location
  IdentifyItem = 121,        // a1 index
  MakeItem = 130,            // a1 item, a2 three material records
  HoldItemByName = 134,      // a1 item name
  PickUpItem = 136,          // a1 ground item id
  SendMail = 192,            // a1 mail record
  MailRequest0246 = 193,     // a1 (0x0246)
  ReturnMailAttachments = 293,
  AttachMailItem = 294,      // a1 index, a2 count
  AddSwapItem = 302,         // a1 index, a2 location
  RemoveSwapItem = 303,      // a1 slot, a2 special array
  WearSwapSet = 304,
  EquipFromSwapSet = 305,    // a1 record
  UpdateShortcutSlot = 313,  // a1 slot, a2 table
  UsePackageItem = 325,      // a1 index, a2, a3

  // --- shops, vending, buying stores, barter and cash shops
  BuyFromNpc = 34,
  SellToNpc = 35,
  ChooseNpcBuy = 37,         // a1 NPC id
  ChooseNpcSell = 38,        // a1 NPC id
  CloseVending = 81,         // 0x012E
  OpenVending = 82,          // a1 title, a2 1 to open
  BuyFromVending = 83,       // a1 seller, a2 shop id
  BrowseVending = 84,        // a1 actor id
  BuyWithSecondCurrency = 249,  // a1 NPC or shop id
  BuyInSpecialShop = 262,
  BuyInSpecialShopByIndex = 263,
  AnswerPartyJoinRequest = 264,  // a1, a2, a3 record
  RequestPartyJoin = 265,       // a1, a2 records
  SellToNpcBySecondPath = 266,   // a1 NPC id
  CloseNpcSale = 267,            // a1 NPC id
  OpenBuyingStore = 271,         // a1 title, a2 1 to open, a3 limit
  BrowseBuyingStore = 272,       // a1 actor id
  SellToBuyingStore = 273,       // a1 owner, a2 store id
  OpenVendingNewer = 296,        // a1 title
  ReturnCellShopGrant = 297,
  OpenBuyingStoreNewer = 298,    // a1 title, a2 limit
  ReturnCellStoreGrant = 299,
  WithdrawCellShop = 301,        // a1
  BuyInBarter = 308,
  BuyInExpandedBarter = 321,
  OpenCashShop = 323,            // a1 tab

  // --- skills, actions, movement, cursor and camera
  PlaceGroundCursor = 4,     // a1 x, a2 z, a3 kind
  GroundCursorCountdown = 5, // a1
  ShowEmotion = 31,          // a1 emotion
  EmotionAnswered = 33,
  RaiseSkill = 67,           // a1 skill id
  UseSkill = 69,             // a1 skill, a2 target, a3 level, a4
  UseGroundSkill = 70,       // a1 record, a2 extra
  EndTargetSelection = 71,
  BeginTargetSelection = 72, // a1 click mode, a2 skill record, a3 level
  ShoutSkill = 86,           // a1 skill, a2 caster, a3 target
  RaiseSkillLevel = 93,      // a1 steps
  LowerSkillLevel = 94,      // a1 steps
  InputMode = 95,            // returns the input mode
  PendingSkillLevel = 97,    // returns the pending skill level
  UseSkillFromWindow = 113,  // a1 record, a2 level, a3, a4
  ShakeCamera = 122,         // a1 duration
  UseSkillWithText = 131,    // a1 record
  SetShakeAmplitudes = 135,  // a1, a2, a3 floats
  Act = 137,                 // a1 action, a2 target
  MoveTo = 138,              // a1 cell x, a2 cell y
  Turn = 139,                // a1 body, a2 head direction
  ChangeAttackKind = 154,    // a1 kind, a2 value

  // --- party, guild, clan, friends, chat rooms, companions, the actor menu
  SetActorCell = 12,         // a1 actor, a2 x, a3 y
  ForgetActorCell = 13,      // a1 actor
  RunActorMenu = 24,         // a1 menu index
  MakeChatRoom = 43,         // a1 record
  ChangeChatRoom = 44,       // a1 record
  JoinChatRoom = 45,         // a1 room, a2 password
  SetChatRoomRole = 46,      // a1 member name, a2 role
  ExpelFromChatRoom = 47,    // a1 member name
  LeaveChatRoom = 48,
  MakeParty = 58,            // a1 party name
  InviteToParty = 59,        // a1 name
  AnswerPartyInvite = 60,    // a1 party id, a2 answer
  LeaveParty = 61,
  ExpelFromParty = 62,       // a1 member name
  SetPartyMark = 63,         // a1 account, a2 x, a3 y
  RemovePartyMark = 64,      // a1 account
  ClearPartyMarks = 65,
  OpenNameMenu = 101,        // a1 name
  UploadGuildEmblem = 102,   // a1 data, a2 length
  SendGuildPositions = 103,
  SendGuildTitles = 104,
  RequestGuildMenuMask = 105,
  BreakGuild = 106,          // a1 guild name
  GuildPage = 107,           // a1 page
  GuildRequest0157 = 109,    // a1
  LeaveGuild = 110,          // a1 reason
  ExpelFromGuild = 111,      // a1 member record, a2 reason
  MakeGuild = 112,           // a1 guild name
  AnswerGuildInvite = 114,   // a1, a2 answer
  InviteToGuild = 115,       // a1 actor id
  SendGuildNotice = 118,     // a1 guild, a2 subject, a3 text
  RequestAlliance = 119,     // a1 account
  AnswerAlliance = 120,      // a1, a2 answer
  RequestHostility = 125,    // a1 actor id
  GuildMemberNotice = 140,   // a1 name, a2 0 or 1
  PetEmotion = 148,          // a1 emotion
  TamePet = 149,             // a1
  PetCommand = 150,          // a1 command, a3 1 feeding
  AnswerProposal = 167,      // a2 answer
  MakePartyWithOptions = 168,  // a2, a3
  SetGuildMark = 170,        // a1 account, a2 x, a3 y
  RemoveGuildMark = 171,     // a1 account
  ClearGuildMarks = 172,
  AnswerAdoption = 173,      // a2 answer
  AnswerFriend = 175,        // a1, a2, a3
  CheckCharacterName = 177,  // a1 name
  FriendRequest0212 = 178,   // a1 name
  RequestAdoption = 179,     // a1 actor id
  HomunculusCommand = 184,   // a1 command
  MercenaryCommand = 186,    // a1 command
  HomunculusStandby = 189,
  AnswerStarPlace = 190,     // a1
  SetPartyOptions = 259,     // a1, a2, a3
  ChangePartyLeader = 260,   // a1 account
  MailToName = 268,          // a1 name or null
  MakePartySecondPath = 285, // a1 party name
  InviteToGuildByName = 286, // a1 name
  RequestRankingList = 287,  // a1

  // --- NPC dialogs, windows, replays and the remaining requests
  NpcNext = 22,              // a1 NPC id
  NpcChoice = 23,            // a1 choice, a2 NPC id
  Restart = 25,              // a1 kind
  SetClickState = 26,        // a1 click state
  RequestStatusPoints = 29,
  RaiseStatus = 30,          // a1 status, a2 amount
  RequestUserCount = 32,
  EndNpcTalk = 40,
  ToggleGaugeWindow = 41,
  SlashCommand = 42,         // a1 command id, a2 three argument strings
  StopAttack = 73,
  ChooseWarp = 74,           // a1 map name, a2 skill id
  OpenMemo = 75,
  RequestRelease = 80,       // a1
  EndNpcDialogs = 88,        // QuitGame
  CloseNpcDialog = 89,       // a1 NPC id
  ToggleMusic = 90,
  GmCommand = 91,            // a1 text
  MoveToMap = 92,            // a1 map, a2 x, a3 y
  Request0102 = 96,          // a1
  NpcNumber = 99,            // a1 actor, a2
  ShowIllustration = 100,    // a1 image, a2 value
  SelectMakeItem = 123,      // a1 item id
  InsertCard = 124,          // a1, a2
  SetGuildRelation = 127,    // a1 guild id, a2 relation
  ResetSkills = 142,         // a1
  ChangeMapType = 143,       // a1, a2, a3
  AdminHide = 144,           // a1
  RenamePet = 145,           // a1 name
  SelectPetEgg = 146,        // a1
  Request01A8 = 147,         // a1
  ChooseMadeItem = 153,      // a1
  AdminRemove = 155,         // a1 decimal text
  AdminShift = 156,          // a1 name
  AdminRecall = 157,         // a1 decimal text
  AdminSummon = 158,         // a1 name
  RequestBillingInfo = 161,
  ChooseSpell = 163,         // a1
  NpcInputText = 164,        // a1..a4
  HeadShakeRequest = 169,
  RepairItem = 174,          // a1 24 bytes or -1
  DeleteFriend = 176,        // a1 account, a2 character
  RefineItem = 182,          // a1
  RenameHomunculus = 185,    // a1 name
  Request023F = 191,
  OpenMail = 194,            // a1 mail number, a2 list kind
  MailRequest0A04 = 195,     // a1, a2
  DeleteMail = 196,          // a1 mail number, a2 list kind
  Request0273 = 197,         // a1, a2 name
  Request0244 = 198,         // a1
  ChooseMadeItemOfKind = 207,  // a1 item id, a2 kind
  CloseNpcWindows = 245,
  Request0279 = 246,
  RiseHere = 250,
  SetEquipmentOpen = 253,    // a1
  ChooseSpellWithReason = 256,  // a1, a2
  OpenBookingWindow = 261,   // makes window 168
  OpenBookingList = 269,     // makes window 169
  CloseBuyingStore = 270,    // 0x0815
  StartReplayRecording = 274,
  StopReplayRecording = 275,
  PlayReplay = 276,
  PauseReplay = 277,
  LeaveReplay = 278,
  FasterReplay = 279,
  SlowerReplay = 280,
  ReplayToLogin = 281,
  StartSlotMachine = 282,    // a1
  CloseNpcShop = 291,        // 0x09D4
  WindowClosed = 292,        // 0x09D8, sent whenever a window closes
  DestroyMemorialDungeon = 306,
  PlayMapMusic = 307,        // a1 map name
  CloseBarterMarket = 309,
  RequestInventoryExpansion = 310,
  ConfirmInventoryExpansion = 311,
  RejectInventoryExpansion = 312,
  RaiseTrait = 314,          // a1, a2
  MoveToCastle = 315,        // a1
  RequestCastleInfo = 316,   // a1
  AdminPrison = 317,         // a1 name
  OpenAccountLimitedTool = 318,
  CloseAccountLimitedTool = 319,
  RequestLimitedSale = 320,
  CloseExpandedBarterMarket = 322,
  ResetFirstSkillEntry = 326,  // a1

  // --- messages that do nothing (or that the base mode takes and ignores)
  NoCtrl = 85,               // "/noctrl on|off": a1 1 or 0
  LayoutChanged = 324,       // the job or the item window's size changed
};

// The numbers of the game mode's messages: 1..kGameModeMsgLast (others go to
// the base mode).
constexpr int kGameModeMsgLast = 329;

// A message number from outside (data, replays, the mode message operation)
// as a game-mode message: none outside 1..kGameModeMsgLast.
inline std::optional<GameModeMsg> ToGameModeMsg(int message) {
  if (message < 1 || message > kGameModeMsgLast) return std::nullopt;
  return static_cast<GameModeMsg>(message);
}
