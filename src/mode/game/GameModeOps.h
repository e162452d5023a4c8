#pragma once
// What the game mode's skill, social and remaining messages (and its small
// operations) reach beyond the window manager and the message table: the
// client state's player, party, guild and companion facts, actors by id, the
// windows and services that WindowsPort does not carry, the replay manager,
// sound and the mode runner. One port, GamePlay, handed in through
// GameModeContext::play; its own answers are the neutral ones of a client
// that has none of these (no party, no guild, no pet, not riding, every skill
// usable, nothing recorded), so a game mode made without it still sends the
// packets of the requests it is asked for.
//
// The records that windows pass to these messages by pointer are here too.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/MemberInfo.h"

class UIWindow;
// Messages 43 and 44 take the chat-room record of the room windows
// (ui/InfoWindowPorts.h): title, password, public flag, members, limit, room id.
namespace ui {
struct ChatRoomInfo;
}

// Message 10: the NPC the player contacts.
struct NpcContactRecord {
  uint32_t npcId = 0;
  uint32_t job = 0;
  uint8_t kind = 0;
};

// Message 70: a ground skill; message 131: a skill with a text.
struct GroundSkillRequest {
  int32_t skillId = 0;
  int32_t x = 0, y = 0;
  int32_t level = 0;
  std::string text;  // message 131 only
};

// Message 113: the skill record the skill windows pass.
struct SkillChoiceRecord {
  int32_t skillId = 0;
  int32_t recordValue = 0;  // used by target selection
  int32_t targetKind = 0;   // 1, 2, 4, 8, 16 or 32
  int32_t level = 0;
};

// Message 111: the member to expel.
struct GuildExpelRecord {
  uint32_t guildId = 0, accountId = 0, charId = 0;
};

// The guild facts of the client state.
struct GuildFacts {
  int32_t guildId = 0;  // 0: no guild
  bool inviteRight = false;
  bool expelRight = false;
  bool master = false;
  std::string name;
};

// A pending change of a member's position, and of a position's title.
struct GuildPositionChange {
  uint32_t accountId = 0, charId = 0, positionId = 0;
};
struct GuildTitleChange {
  uint32_t positionId = 0;
  bool firstRight = false, secondRight = false, thirdFlag = false;
  uint32_t ranking = 0, payment = 0;
  std::string title;
};

// What the messages read of an actor of the world (exists false: not there).
struct PlayActorFacts {
  bool exists = false;
  uint8_t captureRefused = 0;
  int32_t clanFlag = 0;
  bool isCharacter = false;  // a CPc: it has a character number
  uint32_t charNumber = 0;
  bool monster = false;
  uint8_t shoutFlag = 0;
};

class GamePlay {
 public:
  virtual ~GamePlay() = default;

  // --- the player
  virtual std::string CharName() = 0;
  virtual bool PlayerRiding() = 0;
  virtual bool PlayerSitting() = 0;
  virtual int PlayerActorState() = 0;
  virtual bool PlayerInState3() = 0;
  virtual int PlayerSp() = 0;
  virtual bool HasCart() = 0;
  virtual int32_t PlayerClanFlag() = 0;
  virtual int ServiceType() = 0;
  virtual std::string ServerName() = 0;
  virtual bool IsAdminAID(uint32_t) = 0;
  virtual bool IsYellowAID(uint32_t) = 0;
  virtual bool HasSpecialAccess(int) = 0;
  virtual int MemorialDungeonState() = 0;
  virtual bool CameraShakeOn() = 0;
  virtual bool GuildLogonNoticeOn() = 0;
  // The charset tag that a guild notice field starts with ("" when the
  // language needs none).
  virtual std::string CharsetTag() = 0;
  // The player's actor receives actor message 8 (an NPC contact, a server change).
  virtual void StandPlayer() = 0;

  // --- skills
  // False while a delay of the skill (or of skill 577) ends more than 100 ms from now.
  virtual bool CanUseSkill(int) = 0;
  // The level of the skill's info record, or none.
  virtual std::optional<int> SkillInfoLevel(int) = 0;
  virtual std::optional<int> SecondListSkillLevel(int) = 0;
  // The player's level of the skill (0: the player lacks it).
  virtual int PlayerSkillLevel(int) = 0;
  virtual bool IsLevelUseSkill(int) = 0;
  virtual bool IsPlayerTargetSkill(int) = 0;
  virtual void SetPlayerTargetSkill(bool) = 0;
  virtual void RememberSkillTarget(int, uint32_t) = 0;
  virtual int64_t InstantVar(int) = 0;
  virtual void SetInstantVar(int, int64_t) = 0;
  // The second skill counter takes the first's value.
  virtual void CopySkillCounter() = 0;
  virtual void ResetFirstSkillEntry() = 0;
  virtual std::string SkillName(int) = 0;

  // --- actors
  virtual PlayActorFacts Actor(uint32_t) = 0;
  // The caster that message 86 names by pointer.
  virtual PlayActorFacts Caster(intptr_t) = 0;
  virtual void Shout(intptr_t, std::string_view) = 0;
  // The name the name balloons know for an actor id.
  virtual std::string ActorName(uint32_t) = 0;
  virtual void ApplyReplaySpeed(float) = 0;

  // --- companions
  virtual uint32_t PetId() = 0;
  virtual int PetIntimacy() = 0;
  virtual int PetFoodId() = 0;
  virtual uint32_t HomunId() = 0;
  virtual uint32_t MercId() = 0;
  virtual int InventoryCount(int) = 0;
  virtual std::string ItemName(int) = 0;
  // Standby of the homunculus (message 189) and the mercenary (menu code 41).
  virtual void HomunStandby() = 0;
  virtual void MercStandby() = 0;
  // The two ids stored by the couple and adoption requests.
  virtual uint32_t ProposerId(int) = 0;

  // --- party and guild
  virtual bool MapForbidsParty() = 0;
  virtual std::vector<MemberInfo> PartyMembers() = 0;
  virtual bool IsPartyLeader() = 0;
  virtual MemberInfo FindPartyMember(uint32_t) = 0;
  virtual MemberInfo FindPartyMemberByName(std::string_view) = 0;
  virtual std::string PendingPartyName() = 0;
  virtual void SetPendingPartyName(std::string_view name) = 0;
  virtual void ClearPendingInvitation() = 0;
  virtual void StopRecruiting() = 0;
  virtual GuildFacts Guild() = 0;
  virtual std::vector<GuildPositionChange> TakePendingPositions() = 0;
  virtual std::vector<GuildTitleChange> TakePendingTitles() = 0;
  virtual bool IsGuildMemberAccount(uint32_t) = 0;

  // --- windows the WindowsPort port does not carry
  virtual bool PartyWindowOpen() = 0;
  virtual bool MailComposeOpen() = 0;
  // A message box with two buttons: true when the player confirms.
  virtual bool Confirm(std::string_view) = 0;
  virtual void RequestFriend(std::string_view) = 0;
  virtual void SaveWhisperWndText(std::string_view) = 0;
  // UIWindowMgr::OpenWhisper(name, relation, code): a one-to-one chat window.
  virtual void OpenWhisperWindow(std::string_view, std::string_view, std::string_view) = 0;
  // A count window (182 x 46 at (200, 200)) sent 80 (command), 29 (text), 81 (1).
  virtual void OpenCountWindow(int, std::string_view) = 0;
  virtual bool CopyToClipboard(std::string_view) = 0;
  // The C-Code text of a character number.
  virtual std::string CCodeText(uint32_t) = 0;
  // Writes a text into the chat input line (reset first).
  virtual void SetChatInput(std::string_view) = 0;
  // The player's floating gauge: made (true) or queued for deletion.
  virtual UIWindow* MakeGaugeWindow() = 0;
  virtual void DeleteGaugeWindow(UIWindow*) = 0;
  virtual void RefreshCommandList() = 0;
  virtual void UpdateIllustration() = 0;
  // The chat window's link decoder over an NPC input text: false refuses it.
  virtual bool DecodeItemLinks(std::string&) = 0;
  // The inventory index of the equipped ammunition (0: none) and whether the
  // inventory holds an item at an index.
  virtual int AmmunitionIndex() = 0;
  virtual bool HasInventoryItem(int) = 0;
  // Effect 164 that the player actor keeps gets effect message 44 (1).
  virtual void NotifyPlayerStatusAura() = 0;
  virtual int InterfaceValue() = 0;

  // --- the mode runner, the connection's end, sound
  virtual void ToLogin(int) = 0;
  // The login's accepted-login value goes back to 0 (message 141).
  virtual void ClearLoginValue() = 0;
  virtual void ToggleMusic() = 0;
  virtual void PlayMapMusic(std::string_view) = 0;

  // --- replays: 1 idle, 2 recording, 6 playing, 7 paused
  virtual int ReplayState() = 0;
  virtual void SetReplayState(int) = 0;
  virtual void RecordMessageEvent(int, intptr_t, intptr_t, intptr_t) = 0;
  virtual void RecordChatRoomEvent(const ui::ChatRoomInfo&) = 0;
  // Opens a replay file and writes its chunks: -2 the file exists, 0 failed,
  // anything else recording.
  virtual int StartRecording() = 0;
  // Closes the file being recorded; the total time.
  virtual uint32_t StopRecording() = 0;
  // Once recording: the chunks of the navigation, the client state, the game
  // mode and the window manager, the chunk table and the packet part's start.
  virtual void WriteRecordingChunks() = 0;
  // The current directory joined with the replay file list's folder.
  virtual std::string ReplayFolder() = 0;
  // The playback's start time moves forward by ms (a pause is left out of
  // the replay's clock).
  virtual void MoveReplayStart(uint32_t ms) = 0;
  // Speeds playback up (+1) or down (-1); the new speed factor.
  virtual float ChangeReplaySpeed(int) = 0;

  // --- values the client state keeps for a request
  virtual uint32_t LastRequestTime(int) = 0;
  virtual void SetLastRequestTime(int, uint32_t) = 0;
  virtual void SetLastRequestValue(int, int) = 0;

 private:
};

// The game mode's own state of these messages: the minimap's member marks,
// the emblem windows over actors and the id map.
struct GameModeOpsState {
  struct Mark {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;  // ARGB
  };
  std::map<uint32_t, Mark> partyMarks;
  std::map<uint32_t, Mark> guildMarks;
  std::vector<UIWindow*> emblemWindows;
  std::map<int32_t, int32_t> idMap;
};

// Homunculus skills (8000-8060) and mercenary skills (8200-8241, 8400-8457).
inline bool IsHomunSkill(int id) { return id >= 8000 && id <= 8060; }
inline bool IsMercSkill(int id) { return (id >= 8200 && id <= 8241) || (id >= 8400 && id <= 8457); }
inline bool IsInRange990To993(int value) { return value >= 990 && value <= 993; }
inline bool IsInRange994To997(int value) { return value >= 994 && value <= 997; }
