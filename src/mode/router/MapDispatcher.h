#pragma once
// The map-server packet dispatcher and the handlers built so far: map entry,
// server time and server changes, map moves and actors leaving sight,
// disconnect reasons, whispers, broadcasts and every kind of chat line and
// server notice. Each handler reads its packet through one bounded packet
// reader: a field past the framed length reads as 0 (and the id is logged
// once), lists are clamped to what the packet holds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/MapHandlerPorts.h"
#include "mode/router/MapPacketRoutes.h"

class PacketReader;
struct ActorSighting;

// The job line a job belongs to (its first class); other ids come back unchanged.
int GetJobBaseClass(int job);
// Lines of at most width bytes; a double-byte (CP949) character is never cut.
std::vector<std::string> SplitTextIntoLines(std::string_view text, size_t width);
// The packed cell of the actor packets (3 bytes): x, y and direction.
void UnpackCell(const uint8_t* bytes, int& x, int& y, int& direction);

// One status change as the status packets carry it.
struct StatusChange {
  uint32_t id = 0;
  bool on = false;
  int32_t status = 0;
  int32_t remaining = 0;  // ms; kStatusNoEnd: the status has no end
  int32_t value1 = 0, value2 = 0, value3 = 0;
  uint8_t variant = 0;  // 1 for the packets without an on/off field
  int32_t total = 0;
};

class MapPacketDispatcher : public MapPacketHandlers {
 public:
  explicit MapPacketDispatcher(const MapHandlerContext& context);
  std::vector<std::string> StandIns() const override { return {}; }
  bool Handle(const uint8_t* packet, size_t length) override;
  void BeforePackets() override;
  // The hourly play-time notice: once for each whole hour since the login.
  void ShowPlayTime(uint32_t now);

  // Whether a routed id has a handler here yet (the others are logged once).
  bool HasHandler(uint16_t id) const;
  // The camera-information switch (0x0A78 action 1 flips it).
  bool CameraInfoOn() const { return cameraInfo_; }
  const std::vector<uint32_t>& VisibleUnits() const { return visibleUnits_; }
  std::pair<int, int> TargetMode() const { return targetMode_; }

  // Handlers that other handlers (and later windows) call with values.
  void ShowWhisper(uint32_t number, std::string_view name, std::string_view text, bool notice);
  void OnOpenUIWindow(int kind);
  // Spreads a character name the server sent to every place that waits for it.
  void UpdateCharacterName(uint32_t charId, std::string_view name);
  // Hands a status change to its actor, keeps the player's icons and
  // countdowns and writes the chat line of the player's and party members'.
  void ApplyStatusChange(const StatusChange& change);
  // The player's body state and health bits as status changes.
  void ApplyStateFlags(int32_t bodyState, int32_t healthBits);
  // A ground unit of kind 294: a copy of the player for the player's own,
  // else an ordinary ground unit.
  void PlaceUnit294(uint32_t unitId, uint32_t creator, int16_t x, int16_t y);
  // An effect on an actor, with a coloured number for some ids.
  void ShowEffectNotice(uint32_t id, uint32_t effect, int64_t amount);
  // The copies of the player's look the kind-294 units made (oldest first).
  const std::vector<uint32_t>& CloneIds() const { return cloneIds_; }
  const std::string& PartnerName() const { return partnerName_; }
  struct QuestMark {
    int16_t x = 0, y = 0;
    uint16_t kind = 0, colour = 0;
  };
  const std::map<uint32_t, QuestMark>& QuestMarks() const { return questMarks_; }

  using Handler = void (MapPacketDispatcher::*)(PacketReader& in);

 private:
  // The handler of a routed id; null when none is built yet.
  static Handler HandlerFor(uint16_t id);

  // Chat lines and texts.
  void Line(std::string_view text, uint32_t colour, int kind = 0, std::string_view extra = {});
  void BothLists(std::string_view text, uint32_t colour, int kind = 0);
  std::string Msg(int number);
  void LogOnce(std::set<uint16_t>& seen, uint16_t id, const std::string& text);
  void SendBare(uint16_t id);
  void Balloon(BalloonSlot slot, std::string_view text, uint32_t colour, int fontSize = 0);
  void AutoReply(std::string_view name, std::string_view text);
  bool ChangeToMap(std::string_view name);

  // Map entry, server time and connection (0x0073 ... 0x0A78, 0x0081 ... 0x0A38).
  void OnMapAccepted_0073(PacketReader& in);
  void OnMapAccepted(PacketReader& in);
  void OnMapServerChange(PacketReader& in);
  void OnInputUnlock(PacketReader& in);
  void OnServerTick(PacketReader& in);
  void OnRestartAnswer(PacketReader& in);
  void OnQuitAnswer(PacketReader& in);
  void OnCameraInfo(PacketReader& in);
  void OnDisconnectReason(PacketReader& in);
  void OnMapProperties(PacketReader& in);
  void OnOpenUIWindowPacket(PacketReader& in);
  void OnNoPacketEncryption(PacketReader& in);
  // Map move and actor vanish.
  void OnMapMove(PacketReader& in);
  void OnActorVanish(PacketReader& in);
  // Actors in sight, their walks, actions and updates, removals.
  void OnActorSighting(PacketReader& in);
  void ShowSighting(const ActorSighting& s);
  void OnActorWalk(PacketReader& in);
  void OnPlayerWalk(PacketReader& in);
  void OnActorStop(PacketReader& in);
  void ActorAction(uint32_t source, uint32_t target, uint32_t tick, int32_t sourceDelay, int32_t targetDelay,
                   int32_t damage, int16_t count, uint8_t type, int32_t damage2, uint8_t flag);
  void OnActorAction(PacketReader& in);
  void OnActorAction_02E1(PacketReader& in);
  void OnActorAction_08C8(PacketReader& in);
  void OnActorAction_008B(PacketReader& in);
  void OnActorTurn(PacketReader& in);
  void OnActorPlace(PacketReader& in);
  void OnEmotion(PacketReader& in);
  void OnActorName(PacketReader& in);
  void OnActorBodyState(PacketReader& in);
  void OnEffectState(PacketReader& in);
  void OnMvpMark(PacketReader& in);
  void OnVendingSign(PacketReader& in);
  void OnVendingSignClose(PacketReader& in);
  void OnActorFont(PacketReader& in);
  void OnProgressBar(PacketReader& in);
  void OnActorProgressBar(PacketReader& in);
  void OnProgressBarEnd(PacketReader& in);
  void OnResurrection(PacketReader& in);
  void OnGroundUnitRemove(PacketReader& in);
  void OnGroundItemRemove(PacketReader& in);
  void OnActorRemove(PacketReader& in);
  void OnObjectsRemove(PacketReader& in);
  void OnPlayerFigure(PacketReader& in);
  void OnStatusChange(PacketReader& in);
  void OnGroundItem(PacketReader& in);
  void OnGroundUnit(PacketReader& in);
  bool Hidden(uint32_t id);
  void OnActorGuildEmblem(PacketReader& in);
  void OnCastCancelled(PacketReader& in);
  void OnDevotionLinks(PacketReader& in);
  void OnActorDelay(PacketReader& in);
  void OnActorTalkBalloon(PacketReader& in);
  void OnActorTalkBalloonClosed(PacketReader& in);
  void OnCompanionInfo(PacketReader& in);
  void OnCompanionValue(PacketReader& in);
  void OnActorSpeech(PacketReader& in);
  void OnActorOrbCount(PacketReader& in);
  void OnActorCoinCount(PacketReader& in);
  void OnActorShieldCount(PacketReader& in);
  void OnActorEffect(PacketReader& in);
  void OnActorEffectByKind(PacketReader& in);
  void OnActorCounterEffect(PacketReader& in);
  void OnActorAuraEffect(PacketReader& in);
  void OnActorMessage144(PacketReader& in);
  void OnRecovery(PacketReader& in);
  void OnPlayerMessage149(PacketReader& in);
  void OnWindowResult(PacketReader& in);
  void OnChooseTarget(PacketReader& in);
  void OnStatusList(PacketReader& in);
  void OnStatusIcon(PacketReader& in);
  // Whisper result, status cost and others.
  void OnWhisperResult(PacketReader& in);
  void OnStatusRaiseCost(PacketReader& in);
  void OnMonsterInfo(PacketReader& in);
  void OnMakeTargetList(PacketReader& in);
  void OnQuestActive(PacketReader& in);
  void OnSearchStorePosition(PacketReader& in);
  void OnReplayEvent(PacketReader& in);
  // Whispers, broadcasts and coloured lines.
  void OnWhisper(PacketReader& in);
  void OnBroadcast(PacketReader& in);
  void OnColorBroadcast(PacketReader& in);
  void OnColoredChatLine(PacketReader& in);
  void OnItemObtainedBroadcast(PacketReader& in);
  // Chat lines and notices.
  void OnOwnChat(PacketReader& in);
  void OnGuildChat(PacketReader& in);
  void OnServerLine(PacketReader& in);
  void OnServerColorLine(PacketReader& in);
  void OnBattleChat(PacketReader& in);
  void OnUserCount(PacketReader& in);
  void OnResult_00CD(PacketReader& in);
  void OnIgnoreAllResult(PacketReader& in);
  void OnIgnoreList(PacketReader& in);
  void OnJobChangeNotice(PacketReader& in);
  void OnSkillMessage(PacketReader& in);
  void OnMvpItem(PacketReader& in);
  void OnMvpExp(PacketReader& in);
  void OnMvpNoItem(PacketReader& in);
  void OnPartyExpSetting(PacketReader& in);
  void OnResult_0216(PacketReader& in);
  void OnMemoResult(PacketReader& in);
  void OnResult_0189(PacketReader& in);
  // Actor chat and party chat.
  void OnActorChat(PacketReader& in);
  void OnPartyChat(PacketReader& in);
  // Message and notice packets.
  void OnMessageId(PacketReader& in);
  void OnMessageValue(PacketReader& in);
  void OnMessageTexts(PacketReader& in);
  void OnItemNameList(PacketReader& in);
  void OnAmountGained(PacketReader& in);
  void OnTimeLeft(PacketReader& in);
  void OnHuntingList(PacketReader& in);
  void OnForcedDisconnect(PacketReader& in);
  // Actor updates: stops, looks, class, manner, traps, the digit display,
  // NPC text input, NPC speech and quest marks.
  void OnActorStopAt(PacketReader& in);
  void OnSpriteChange_00C3(PacketReader& in);
  void OnSpriteChange(PacketReader& in);
  void ApplySpriteChange2(uint32_t id, int type, uint32_t value, uint32_t value2);
  void OnClassChange(PacketReader& in);
  void OnActorParamChange(PacketReader& in);
  void OnTrapReveal(PacketReader& in);
  void OnDigitDisplay(PacketReader& in);
  void OnNpcInputText(PacketReader& in);
  void OnNpcChat(PacketReader& in);
  void OnNpcQuestMark(PacketReader& in);
  // Actor notifications: gauges, the pair lock, effects, guilds, warning
  // areas and the partner's name.
  void OnMonsterHp(PacketReader& in);
  void OnMonsterHpStep(PacketReader& in);
  void OnSummonGauge(PacketReader& in);
  void OnSummonGaugeValue(PacketReader& in);
  void OnCharacterHpSp(PacketReader& in);
  void OnActorPairLock(PacketReader& in);
  void OnRemoveActorEffect(PacketReader& in);
  void OnActorEffect347(PacketReader& in);
  void OnActorGuildEmblemVersion(PacketReader& in);
  void OnSkillWarningArea(PacketReader& in);
  void OnPartnerName(PacketReader& in);
  // Skill failures, the statistics dump and effect notices.
  void OnSkillFailed(PacketReader& in);
  void OnStatDump(PacketReader& in);
  void OnEffectNotice(PacketReader& in);

  MapHandlerContext ctx_;
  std::span<const uint8_t> packet_;  // the packet being handled
  bool cameraInfo_ = false;
  uint32_t shownHours_ = 0;
  std::set<uint16_t> notBuiltLogged_;
  std::set<uint16_t> overreadLogged_;
  std::set<uint16_t> standInLogged_;
  // Ground units that came into view visible (the oldest first).
  static constexpr size_t kMaxVisibleUnits = 4096;
  std::vector<uint32_t> visibleUnits_;
  // The companion of the gauge packets and its four gauge values.
  std::optional<uint32_t> companionId_;
  int32_t companionGauge_[4] = {};
  // The counters of the counter-effect packet, by actor.
  std::map<uint32_t, int32_t> counters_;
  // The skill and level a click on an actor uses in the target mode.
  std::pair<int, int> targetMode_{0, 0};
  static constexpr size_t kMaxClones = 4096;
  std::vector<uint32_t> cloneIds_;
  std::string partnerName_;
  static constexpr size_t kMaxQuestMarks = 4096;
  std::map<uint32_t, QuestMark> questMarks_;
};
