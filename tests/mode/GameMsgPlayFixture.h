/*
 * Drives a CGameMode by message number and reads back what it did as ordered text lines. A test
 * sets the public fields of play and the journal's boxAnswer, calls EnterPlay to build and start
 * the mode, sends messages through Msg and collects the lines with Take or TakeText. Queries such
 * as PlayerSp read those fields at the time of the call, while actions such as StandPlayer add a
 * line to the same journal that serves as the mode's link, windows and texts. One list therefore
 * shows the order of effects across all of them.
 */
#pragma once
// A game mode whose link, windows and message table are one recording journal
// (packets as "send ..." lines, chat lines, boxes and windows in order), with
// a GamePlay fake whose facts the tests set and whose calls join the journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameModeFixture.h"
#include "journal/MapJournal.h"
#include "ui/info/InfoWindowPorts.h"
#include "fakes/mode/game/GameModeOpsFakes.h"

namespace modetest {

// The journal with a message box answer of the test's choosing.
class PlayJournal : public MapJournal {
 public:
  // The handler reads boxAnswer when it runs, so a test can change the answer between two
  // messages. It holds this object's address, so the journal has to stay where it was constructed.
  explicit PlayJournal(const PacketLengthTable& lengths) : MapJournal(lengths) {
    Answer("message box", [this](std::string_view) { return boxAnswer; });
  }
  int boxAnswer = 0;
};

// Tests compare whole journal lines, so adding, dropping or rewording a Note here changes what
// they expect. Some setters, SetInstantVar and SetLastRequestTime among them, only store their
// value and leave no line.
class FakePlay : public FakeGamePlay {
 public:
  explicit FakePlay(MapJournal& journal) : journal_(journal) {}
  void Note(const std::string& line) { journal_.Note(line); }

  std::string CharName() override { return "Hero"; }
  bool PlayerRiding() override { return riding; }
  bool PlayerSitting() override { return sitting; }
  int PlayerActorState() override { return actorState; }
  bool PlayerInState3() override { return state3; }
  int PlayerSp() override { return sp; }
  bool HasCart() override { return cart; }
  int32_t PlayerClanFlag() override { return clanFlag; }
  int ServiceType() override { return serviceType; }
  std::string ServerName() override { return "Iris"; }
  // Both the flag and the id must match: with admin set, 2000001 is accepted and 2000002 is still
  // refused.
  bool IsAdminAID(uint32_t id) override { return admin && id == 2000001; }
  bool IsYellowAID(uint32_t id) override { return yellow && id == 2000001; }
  // Numbers 3 and 7 have a flag each, so a test can grant one without the other; other numbers are
  // refused.
  bool HasSpecialAccess(int n) override { return (n == 3 && specialAccess) || (n == 7 && chatSaveAccess); }
  int MemorialDungeonState() override { return dungeonState; }
  bool CameraShakeOn() override { return shakeOn; }
  std::string CharsetTag() override { return charsetTag; }
  void StandPlayer() override { Note("player actor message 8"); }

  bool CanUseSkill(int id) override { return !delayed.count(id); }
  // A skill without an entry gives nullopt, which differs from an entry with level 0; the second
  // list below keeps the same distinction.
  std::optional<int> SkillInfoLevel(int id) override {
    auto it = infoLevels.find(id);
    return it == infoLevels.end() ? std::nullopt : std::optional<int>(it->second);
  }
  std::optional<int> SecondListSkillLevel(int id) override {
    auto it = secondLevels.find(id);
    return it == secondLevels.end() ? std::nullopt : std::optional<int>(it->second);
  }
  // Here a skill without an entry is simply level 0.
  int PlayerSkillLevel(int id) override {
    auto it = skillLevels.find(id);
    return it == skillLevels.end() ? 0 : it->second;
  }
  bool IsLevelUseSkill(int id) override { return levelUse.count(id) != 0; }
  bool IsPlayerTargetSkill(int id) override { return id == 28; }
  void SetPlayerTargetSkill(bool on) override { playerTargetSkill = on; }
  void RememberSkillTarget(int skill, uint32_t target) override {
    Note("skill " + std::to_string(skill) + " target " + std::to_string(target));
  }
  // Reading a variable that was never set creates it with the value 0.
  int64_t InstantVar(int n) override { return vars[n]; }
  void SetInstantVar(int n, int64_t v) override { vars[n] = v; }
  void CopySkillCounter() override { Note("skill counter copied"); }
  void ResetFirstSkillEntry() override { Note("first skill entry reset"); }
  std::string SkillName(int id) override { return "skill" + std::to_string(id); }

  // An id the test did not set up gets default facts, so code that looks up an unknown actor still
  // receives a value.
  PlayActorFacts Actor(uint32_t id) override {
    auto it = actors.find(id);
    return it == actors.end() ? PlayActorFacts{} : it->second;
  }
  // A caster handle is the actor's id in this fake, so one entry in actors serves both lookups.
  PlayActorFacts Caster(intptr_t caster) override { return Actor(static_cast<uint32_t>(caster)); }
  void Shout(intptr_t caster, std::string_view text) override {
    Note("shout " + std::to_string(caster) + " " + std::string(text));
  }
  std::string ActorName(uint32_t id) override { return "Name" + std::to_string(id); }
  // std::to_string prints a float with six decimals, so a factor of 2 is noted as "speed factor
  // 2.000000".
  void ApplyReplaySpeed(float f) override { Note("speed factor " + std::to_string(f)); }

  uint32_t PetId() override { return petId; }
  int PetIntimacy() override { return intimacy; }
  int PetFoodId() override { return 537; }
  uint32_t HomunId() override { return 7001; }
  uint32_t MercId() override { return 7002; }
  // Only the pet's food, the 537 of PetFoodId, has a count; setting foodCount to 0 makes the food
  // run out.
  int InventoryCount(int id) override { return id == 537 ? foodCount : 0; }
  std::string ItemName(int id) override { return "item" + std::to_string(id); }
  void HomunStandby() override { Note("homunculus standby"); }
  void MercStandby() override { Note("mercenary standby"); }
  uint32_t ProposerId(int n) override { return n == 0 ? 111 : 222; }

  bool MapForbidsParty() override { return noParty; }
  std::vector<MemberInfo> PartyMembers() override { return party; }
  bool IsPartyLeader() override { return leader; }
  // Returns a copy of the first match, or MemberInfo::Empty() when the party has no such account.
  MemberInfo FindPartyMember(uint32_t id) override {
    for (const MemberInfo& m : party)
      if (m.accountId == id) return m;
    return MemberInfo::Empty();
  }
  MemberInfo FindPartyMemberByName(std::string_view name) override {
    for (const MemberInfo& m : party)
      if (m.charName == name) return m;
    return MemberInfo::Empty();
  }
  void ClearPendingInvitation() override { Note("invitation cleared"); }
  void StopRecruiting() override { Note("recruiting stopped"); }
  GuildFacts Guild() override { return guild; }
  // Moving the list into the result empties the member, so a second call returns nothing until the
  // test fills it again. The titles below work alike.
  std::vector<GuildPositionChange> TakePendingPositions() override { return std::move(positions); }
  std::vector<GuildTitleChange> TakePendingTitles() override { return std::move(titles); }
  bool IsGuildMemberAccount(uint32_t id) override { return id == guildMemberAccount; }

  bool PartyWindowOpen() override { return partyWindow; }
  bool MailComposeOpen() override { return mailCompose; }
  // The question is noted whatever the answer, so a refused action still leaves its confirm line.
  bool Confirm(std::string_view text) override {
    Note("confirm " + std::string(text));
    return confirms;
  }
  void RequestFriend(std::string_view name) override { Note("friend request " + std::string(name)); }
  void SaveWhisperWndText(std::string_view name) override { Note("whisper saved " + std::string(name)); }
  void OpenWhisperWindow(std::string_view name, std::string_view relation, std::string_view code) override {
    Note("whisper window " + std::string(name) + " [" + std::string(relation) + "] [" + std::string(code) + "]");
  }
  void OpenCountWindow(int command, std::string_view text) override {
    Note("count window " + std::to_string(command) + " " + std::string(text));
  }
  bool CopyToClipboard(std::string_view text) override {
    Note("clipboard " + std::string(text));
    return true;
  }
  std::string CCodeText(uint32_t n) override { return "CC" + std::to_string(n); }
  void SetChatInput(std::string_view text) override { Note("chat input " + std::string(text)); }
  void RefreshCommandList() override { Note("command list refreshed"); }
  void UpdateIllustration() override { Note("illustration updated"); }
  void ToLogin(int state) override { Note("to login " + std::to_string(state)); }
  void ClearLoginValue() override { Note("login value 0"); }
  void ToggleMusic() override { Note("music toggled"); }
  void PlayMapMusic(std::string_view map) override { Note("music of " + std::string(map)); }

  int ReplayState() override { return replayState; }
  // Later ReplayState calls see the new value. A test that assigns replayState directly gets the
  // same state without a journal line.
  void SetReplayState(int s) override {
    replayState = s;
    Note("replay state " + std::to_string(s));
  }
  void RecordMessageEvent(int m, intptr_t a, intptr_t b, intptr_t c) override {
    Note("record message " + std::to_string(m) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
         std::to_string(c));
  }
  void RecordChatRoomEvent(const ui::ChatRoomInfo& room) override { Note("record chat room " + room.title); }
  int StartRecording() override { return startResult; }
  uint32_t StopRecording() override {
    Note("recording closed");
    return 1234;
  }
  void WriteRecordingChunks() override { Note("chunks written"); }
  std::string ReplayFolder() override { return "/game/Replay/"; }
  void MoveReplayStart(uint32_t ms) override { Note("replay start +" + std::to_string(ms)); }
  // Only the sign of the step counts: 1 and 5 both give 2.0, while 0 and negative steps give 0.5.
  float ChangeReplaySpeed(int step) override { return step > 0 ? 2.0f : 0.5f; }
  // The request number is ignored, so all requests share one time: setting it for one is seen by
  // every other.
  uint32_t LastRequestTime(int) override { return lastRequestTime; }
  void SetLastRequestTime(int, uint32_t t) override { lastRequestTime = t; }
  void SetLastRequestValue(int n, int v) override {
    Note("request value " + std::to_string(n) + " " + std::to_string(v));
  }
  int AmmunitionIndex() override { return ammunition; }
  // The item at the ammunition index is the one item present; a test changes ammunition to move
  // both answers together.
  bool HasInventoryItem(int index) override { return index == ammunition; }

  // The defaults describe a living setup with a cart, 100 SP and one pet food, so a test names
  // only the facts it departs from.
  bool riding = false, sitting = false, state3 = false, cart = true, shakeOn = true;
  int actorState = 0, sp = 100, serviceType = 0, dungeonState = 0, intimacy = 500, foodCount = 1;
  int32_t clanFlag = 0;
  bool admin = false, yellow = false, specialAccess = false, chatSaveAccess = false;
  std::string charsetTag;
  std::set<int> delayed, levelUse;
  std::map<int, int> infoLevels, secondLevels, skillLevels;
  std::map<int, int64_t> vars;
  bool playerTargetSkill = false;
  std::map<uint32_t, PlayActorFacts> actors;
  uint32_t petId = 0;
  bool noParty = false, leader = false, partyWindow = false, mailCompose = false, confirms = true;
  std::vector<MemberInfo> party;
  GuildFacts guild;
  std::vector<GuildPositionChange> positions;
  std::vector<GuildTitleChange> titles;
  uint32_t guildMemberAccount = 0;
  int replayState = 1;
  int startResult = 1;
  uint32_t lastRequestTime = 0;
  int ammunition = 0;

 private:
  // Not owned; the journal has to outlive this fake.
  MapJournal& journal_;
};

class PlayMsgTest : public GameModeTest {
 protected:
  // The mode reaches the play facts while it leaves: it goes before them.
  ~PlayMsgTest() override { mode.reset(); }
  // Must run before Msg, which uses the mode built here. Facts that matter during start-up have to
  // be set before this call, the others can change at any time after it.
  CGameMode& EnterPlay() {
    GameModeContext context = Context();
    GameModeContext wired = Wired({context.world, journal, session, windows, packets, &scheduler, &journal.Port<WindowsPort>(), &journal.Port<TextsPort>()});
    // Set before the mode is constructed, so the constructor and OnInit already find the play
    // facts.
    wired.play = &play;
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, wired, camera);
    mode->OnInit("field.rsw");
    // Drops the lines of construction and start-up, so the first Take holds only what the test's
    // own messages caused.
    journal.lines.clear();
    return *mode;
  }
  // The journal since the last call, and empties it.
  std::vector<std::string> Take() {
    std::vector<std::string> lines = std::move(journal.lines);
    // Leaves the journal empty without relying on the state a move leaves behind.
    journal.lines.clear();
    return lines;
  }
  // Ends each line with a newline, the last one too: lines "a" and "b" become "a\nb\n", and an
  // empty journal gives an empty string. It empties the journal just as Take does.
  std::string TakeText() {
    std::string text;
    for (const std::string& line : Take()) text += line + "\n";
    return text;
  }
  // Returns the mode's own result, so a test can check the answer as well as the journal.
  intptr_t Msg(int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) {
    return mode->SendMsg(message, a1, a2, a3, a4);
  }
  // Carries only the address, so the object has to live until the message has been handled.
  static intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

  // The order of these three matters: the journal is built from lengths and play from the journal,
  // and they are destroyed in reverse.
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  PlayJournal journal{lengths};
  FakePlay play{journal};
};

}  // namespace modetest
