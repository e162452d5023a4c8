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
  virtual std::string CharName() { return {}; }
  virtual bool PlayerRiding() { return false; }
  virtual bool PlayerSitting() { return false; }
  virtual int PlayerActorState() { return 0; }
  virtual bool PlayerInState3() { return false; }
  virtual int PlayerSp() { return 0; }
  virtual bool HasCart() { return false; }
  virtual int32_t PlayerClanFlag() { return 0; }
  virtual int ServiceType() { return 0; }
  virtual int ServerType() { return 0; }
  virtual std::string ServerName() { return {}; }
  virtual bool IsAdminAID(uint32_t) { return false; }
  virtual bool IsYellowAID(uint32_t) { return false; }
  virtual bool HasSpecialAccess(int) { return false; }
  virtual int MemorialDungeonState() { return 0; }
  virtual bool CameraShakeOn() { return true; }
  virtual bool GuildLogonNoticeOn() { return true; }
  // The charset tag that a guild notice field starts with ("" when the
  // language needs none).
  virtual std::string CharsetTag() { return {}; }
  // The player's actor receives actor message 8 (an NPC contact, a server change).
  virtual void StandPlayer() {}

  // --- skills
  // False while a delay of the skill (or of skill 577) ends more than 100 ms from now.
  virtual bool CanUseSkill(int) { return true; }
  // The level of the skill's info record, or none.
  virtual std::optional<int> SkillInfoLevel(int) { return std::nullopt; }
  virtual std::optional<int> SecondListSkillLevel(int) { return std::nullopt; }
  // The player's level of the skill (0: the player lacks it).
  virtual int PlayerSkillLevel(int) { return 0; }
  virtual bool IsLevelUseSkill(int) { return false; }
  virtual bool IsPlayerTargetSkill(int) { return false; }
  virtual void SetPlayerTargetSkill(bool) {}
  virtual void RememberSkillTarget(int, uint32_t) {}
  virtual int64_t InstantVar(int) { return 0; }
  virtual void SetInstantVar(int, int64_t) {}
  // The second skill counter takes the first's value.
  virtual void CopySkillCounter() {}
  virtual void ResetFirstSkillEntry() {}
  virtual std::string SkillName(int) { return {}; }

  // --- actors
  virtual PlayActorFacts Actor(uint32_t) { return {}; }
  // The caster that message 86 names by pointer.
  virtual PlayActorFacts Caster(intptr_t) { return {}; }
  virtual void Shout(intptr_t, std::string_view) {}
  // The name the name balloons know for an actor id.
  virtual std::string ActorName(uint32_t) { return {}; }
  virtual void ApplyReplaySpeed(float) {}

  // --- companions
  virtual uint32_t PetId() { return 0; }
  virtual int PetIntimacy() { return 0; }
  virtual int PetFoodId() { return 0; }
  virtual uint32_t HomunId() { return 0; }
  virtual uint32_t MercId() { return 0; }
  virtual int InventoryCount(int) { return 0; }
  virtual std::string ItemName(int) { return {}; }
  // Standby of the homunculus (message 189) and the mercenary (menu code 41).
  virtual void HomunStandby() {}
  virtual void MercStandby() {}
  // The two ids stored by the couple and adoption requests.
  virtual uint32_t ProposerId(int) { return 0; }

  // --- party and guild
  virtual bool MapForbidsParty() { return false; }
  virtual std::vector<MemberInfo> PartyMembers() { return {}; }
  virtual bool IsPartyLeader() { return false; }
  virtual MemberInfo FindPartyMember(uint32_t) { return MemberInfo::Empty(); }
  virtual MemberInfo FindPartyMemberByName(std::string_view) { return MemberInfo::Empty(); }
  virtual std::string PendingPartyName() { return pendingPartyName_; }
  virtual void SetPendingPartyName(std::string_view name) { pendingPartyName_ = name; }
  virtual void ClearPendingInvitation() {}
  virtual void StopRecruiting() {}
  virtual GuildFacts Guild() { return {}; }
  virtual std::vector<GuildPositionChange> TakePendingPositions() { return {}; }
  virtual std::vector<GuildTitleChange> TakePendingTitles() { return {}; }
  virtual bool IsGuildMemberAccount(uint32_t) { return false; }

  // --- windows the WindowsPort port does not carry
  virtual bool PartyWindowOpen() { return false; }
  virtual bool MailComposeOpen() { return false; }
  // A message box with two buttons: true when the player confirms.
  virtual bool Confirm(std::string_view) { return false; }
  virtual void RequestFriend(std::string_view) {}
  virtual void SaveWhisperWndText(std::string_view) {}
  // UIWindowMgr::OpenWhisper(name, relation, code): a one-to-one chat window.
  virtual void OpenWhisperWindow(std::string_view, std::string_view, std::string_view) {}
  // A count window (182 x 46 at (200, 200)) sent 80 (command), 29 (text), 81 (1).
  virtual void OpenCountWindow(int, std::string_view) {}
  virtual bool CopyToClipboard(std::string_view) { return false; }
  // The C-Code text of a character number.
  virtual std::string CCodeText(uint32_t) { return {}; }
  // Writes a text into the chat input line (reset first).
  virtual void SetChatInput(std::string_view) {}
  // The player's floating gauge: made (true) or queued for deletion.
  virtual UIWindow* MakeGaugeWindow() { return nullptr; }
  virtual void DeleteGaugeWindow(UIWindow*) {}
  virtual void RefreshCommandList() {}
  virtual void UpdateIllustration() {}
  // The chat window's link decoder over an NPC input text: false refuses it.
  virtual bool DecodeItemLinks(std::string&) { return true; }
  // The inventory index of the equipped ammunition (0: none) and whether the
  // inventory holds an item at an index.
  virtual int AmmunitionIndex() { return 0; }
  virtual bool HasInventoryItem(int) { return false; }
  // Effect 164 that the player actor keeps gets effect message 44 (1).
  virtual void NotifyPlayerStatusAura() {}
  virtual int InterfaceValue() { return 0; }

  // --- the mode runner, the connection's end, sound
  virtual void ToLogin(int) {}
  // The login's accepted-login value goes back to 0 (message 141).
  virtual void ClearLoginValue() {}
  virtual void ToggleMusic() {}
  virtual void PlayMapMusic(std::string_view) {}

  // --- replays: 1 idle, 2 recording, 6 playing, 7 paused
  virtual int ReplayState() { return 1; }
  virtual void SetReplayState(int) {}
  virtual void RecordMessageEvent(int, intptr_t, intptr_t, intptr_t) {}
  virtual void RecordChatRoomEvent(const ui::ChatRoomInfo&) {}
  // Opens a replay file and writes its chunks: -2 the file exists, 0 failed,
  // anything else recording.
  virtual int StartRecording() { return 0; }
  // Closes the file being recorded; the total time.
  virtual uint32_t StopRecording() { return 0; }
  // Once recording: the chunks of the navigation, the client state, the game
  // mode and the window manager, the chunk table and the packet part's start.
  virtual void WriteRecordingChunks() {}
  // The current directory joined with the replay file list's folder.
  virtual std::string ReplayFolder() { return {}; }
  // The playback's start time moves forward by ms (a pause is left out of
  // the replay's clock).
  virtual void MoveReplayStart(uint32_t ms) { (void)ms; }
  // Speeds playback up (+1) or down (-1); the new speed factor.
  virtual float ChangeReplaySpeed(int) { return 1.0f; }

  // --- values the client state keeps for a request
  virtual uint32_t LastRequestTime(int) { return 0; }
  virtual void SetLastRequestTime(int, uint32_t) {}
  virtual void SetLastRequestValue(int, int) {}

 private:
  std::string pendingPartyName_;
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
  GamePlay neutral;  // answers when the client gives no GamePlay
};

// Homunculus skills (8000-8060) and mercenary skills (8200-8241, 8400-8457).
inline bool IsHomunSkill(int id) { return id >= 8000 && id <= 8060; }
inline bool IsMercSkill(int id) { return (id >= 8200 && id <= 8241) || (id >= 8400 && id <= 8457); }
inline bool IsInRange990To993(int value) { return value >= 990 && value <= 993; }
inline bool IsInRange994To997(int value) { return value >= 994 && value <= 997; }
