// The map-server dispatcher (routing by id, bare answers, the unknown-id
// reset) and the handlers of map entry, server time, server changes, map
// moves, actors leaving sight, disconnect reasons and the few other packets
// that carry values rather than text.
#include "mode/router/MapDispatcher.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/handlers/chat/MapText.h"
#include "network/PacketReader.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "state/queries/IdPredicates.h"

namespace {

constexpr uint16_t kFirstRoutedId = 0x0073;
constexpr uint16_t kLastRoutedId = 0x0BBE;
constexpr size_t kRouteCount = kLastRoutedId - kFirstRoutedId + 1;

using Handler = MapPacketDispatcher::Handler;

// Job lines: the first id of each row is the line's value.
const std::vector<std::vector<int>>& JobLines() {
  static const std::vector<std::vector<int>> lines = {
      {0, 4001, 4023}, {1, 4002, 4024}, {2, 4003, 4025}, {3, 4004, 4026}, {4, 4005, 4027},
      {5, 4006, 4028}, {6, 4007, 4029},
      {7, 4008, 4030, 4054, 4060, 4096, 4252}, {8, 4009, 4031, 4057, 4063, 4099, 4256},
      {9, 4010, 4032, 4055, 4061, 4097, 4255}, {10, 4011, 4033, 4058, 4064, 4100, 4253},
      {11, 4012, 4034, 4056, 4062, 4098, 4257}, {12, 4013, 4035, 4059, 4065, 4101, 4254},
      {14, 4015, 4037, 4066, 4073, 4102, 4258}, {15, 4016, 4038, 4070, 4077, 4106, 4262},
      {16, 4017, 4039, 4067, 4074, 4103, 4261}, {17, 4018, 4040, 4072, 4079, 4108, 4260},
      {18, 4019, 4041, 4071, 4078, 4107, 4259}, {19, 4020, 4042, 4068, 4075, 4104, 4263},
      {20, 4021, 4043, 4069, 4076, 4105, 4264}, {23, 4045, 4190, 4191, 4307},
      {24, 4215, 4228, 4229, 4306}, {25, 4211, 4212, 4222, 4223, 4224, 4304, 4305},
      {4046, 4225}, {4047, 4226, 4239, 4241, 4302}, {4049, 4227, 4240, 4242, 4303},
      {4218, 4220, 4308},
  };
  return lines;
}

std::string Hex4(uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", id);
  return text;
}

}  // namespace

int GetJobBaseClass(int job) {
  for (const std::vector<int>& line : JobLines())
    for (int id : line)
      if (id == job) return line.front();
  return job;
}

std::vector<std::string> SplitTextIntoLines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  if (width < 2) width = 2;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size()) {
      const size_t step = static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < text.size() ? 2 : 1;
      if (end + step - at > width) break;
      end += step;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

void UnpackCell(const uint8_t* b, int& x, int& y, int& direction) {
  x = (b[0] << 2) | (b[1] >> 6);
  y = ((b[1] & 0x3F) << 4) | (b[2] >> 4);
  direction = b[2] & 0x0F;
}

namespace {

struct Route {
  uint16_t id;
  Handler handler;
};

}  // namespace

// The handlers built so far, by id.
MapPacketDispatcher::Handler MapPacketDispatcher::HandlerFor(uint16_t id) {
  if (id < kFirstRoutedId || id > kLastRoutedId) return nullptr;
  static const std::array<Handler, kRouteCount> table = [] {
    using D = MapPacketDispatcher;
    const Route routes[] = {
        {0x0073, &D::OnMapAccepted_0073}, {0x02EB, &D::OnMapAccepted},
        {0x0092, &D::OnMapServerChange}, {0x0AC7, &D::OnMapServerChange},
        {0x0093, &D::OnInputUnlock}, {0x007F, &D::OnServerTick},
        {0x00B3, &D::OnRestartAnswer}, {0x018B, &D::OnQuitAnswer},
        {0x0A78, &D::OnCameraInfo}, {0x0081, &D::OnDisconnectReason},
        {0x099B, &D::OnMapProperties}, {0x0A38, &D::OnOpenUIWindowPacket},
        {0x01C7, &D::OnNoPacketEncryption},
        {0x0091, &D::OnMapMove}, {0x0080, &D::OnActorVanish},
        {0x09DF, &D::OnWhisperResult}, {0x00BE, &D::OnStatusRaiseCost},
        {0x018C, &D::OnMonsterInfo}, {0x018D, &D::OnMakeTargetList},
        {0x02B7, &D::OnQuestActive}, {0x083D, &D::OnSearchStorePosition},
        {0x08AE, &D::OnReplayEvent},
        {0x0097, &D::OnWhisper}, {0x09DE, &D::OnWhisper},
        {0x009A, &D::OnBroadcast}, {0x01C3, &D::OnColorBroadcast},
        {0x081F, &D::OnColoredChatLine}, {0x07FD, &D::OnItemObtainedBroadcast},
        {0x008E, &D::OnOwnChat}, {0x017F, &D::OnGuildChat},
        {0x0B55, &D::OnServerLine}, {0x0ADB, &D::OnServerColorLine},
        {0x02DC, &D::OnBattleChat}, {0x00C2, &D::OnUserCount},
        {0x00CD, &D::OnResult_00CD}, {0x00D2, &D::OnIgnoreAllResult},
        {0x00D4, &D::OnIgnoreList}, {0x07DD, &D::OnJobChangeNotice},
        {0x07E6, &D::OnSkillMessage}, {0x010A, &D::OnMvpItem},
        {0x010B, &D::OnMvpExp}, {0x010D, &D::OnMvpNoItem},
        {0x0101, &D::OnPartyExpSetting}, {0x0216, &D::OnResult_0216},
        {0x011E, &D::OnMemoResult}, {0x0189, &D::OnResult_0189},
        {0x008D, &D::OnActorChat}, {0x0109, &D::OnPartyChat},
        {0x0291, &D::OnMessageId}, {0x09CD, &D::OnMessageId},
        {0x07E2, &D::OnMessageValue}, {0x02C2, &D::OnMessageTexts},
        {0x08B1, &D::OnItemNameList}, {0x07F6, &D::OnAmountGained},
        {0x01C2, &D::OnTimeLeft}, {0x027A, &D::OnHuntingList},
        {0x02D5, &D::OnForcedDisconnect},
        {0x0086, &D::OnActorWalk}, {0x0087, &D::OnPlayerWalk},
        {0x08CD, &D::OnActorStop}, {0x008A, &D::OnActorAction},
        {0x02E1, &D::OnActorAction_02E1}, {0x08C8, &D::OnActorAction_08C8},
        {0x008B, &D::OnActorAction_008B}, {0x009C, &D::OnActorTurn},
        {0x01FF, &D::OnActorPlace}, {0x00C0, &D::OnEmotion},
        {0x0095, &D::OnActorName}, {0x0119, &D::OnActorBodyState},
        {0x0229, &D::OnActorBodyState}, {0x028A, &D::OnEffectState},
        {0x010C, &D::OnMvpMark}, {0x0131, &D::OnVendingSign},
        {0x0132, &D::OnVendingSignClose}, {0x02EF, &D::OnActorFont},
        {0x02F0, &D::OnProgressBar}, {0x09D1, &D::OnActorProgressBar},
        {0x02F2, &D::OnProgressBarEnd}, {0x0148, &D::OnResurrection},
        {0x0120, &D::OnGroundUnitRemove}, {0x00A1, &D::OnGroundItemRemove},
        {0x0A8A, &D::OnActorRemove}, {0x0B30, &D::OnObjectsRemove},
        {0x0A89, &D::OnPlayerFigure}, {0x0B05, &D::OnPlayerFigure},
        {0x043F, &D::OnStatusChange}, {0x08FF, &D::OnStatusChange},
        {0x0983, &D::OnStatusChange}, {0x0984, &D::OnStatusChange},
        {0x0A3B, &D::OnStatusList}, {0x0196, &D::OnStatusIcon},
        {0x009D, &D::OnGroundItem}, {0x009E, &D::OnGroundItem},
        {0x084B, &D::OnGroundItem}, {0x0ADD, &D::OnGroundItem},
        {0x011F, &D::OnGroundUnit}, {0x01C9, &D::OnGroundUnit},
        {0x08C7, &D::OnGroundUnit}, {0x099F, &D::OnGroundUnit},
        {0x09CA, &D::OnGroundUnit},
        {0x01B4, &D::OnActorGuildEmblem}, {0x01B9, &D::OnCastCancelled},
        {0x01CF, &D::OnDevotionLinks}, {0x01D2, &D::OnActorDelay},
        {0x0814, &D::OnActorTalkBalloon}, {0x0816, &D::OnActorTalkBalloonClosed},
        {0x081D, &D::OnCompanionInfo}, {0x081E, &D::OnCompanionValue},
        {0x08B3, &D::OnActorSpeech}, {0x01D0, &D::OnActorOrbCount},
        {0x01E1, &D::OnActorCoinCount}, {0x0440, &D::OnActorShieldCount},
        {0x01F3, &D::OnActorEffect}, {0x019B, &D::OnActorEffectByKind},
        {0x0B68, &D::OnActorCounterEffect}, {0x08CF, &D::OnActorAuraEffect},
        {0x08D2, &D::OnActorMessage144}, {0x013D, &D::OnRecovery},
        {0x0A27, &D::OnRecovery}, {0x0AB8, &D::OnPlayerMessage149},
        {0x01A0, &D::OnWindowResult}, {0x08B6, &D::OnWindowResult},
        {0x019E, &D::OnChooseTarget}, {0x01E4, &D::OnChooseTarget},
        {0x01F8, &D::OnChooseTarget}, {0x08B4, &D::OnChooseTarget},
        {0x0088, &D::OnActorStopAt}, {0x00C3, &D::OnSpriteChange_00C3},
        {0x01D7, &D::OnSpriteChange}, {0x01B0, &D::OnClassChange},
        {0x01AB, &D::OnActorParamChange}, {0x01AC, &D::OnTrapReveal},
        {0x01B1, &D::OnDigitDisplay}, {0x01D4, &D::OnNpcInputText},
        {0x02C1, &D::OnNpcChat}, {0x0446, &D::OnNpcQuestMark},
        {0x0977, &D::OnMonsterHp}, {0x0A36, &D::OnMonsterHpStep},
        {0x0B6B, &D::OnSummonGauge}, {0x0B6C, &D::OnSummonGaugeValue},
        {0x0BAA, &D::OnCharacterHpSp}, {0x0BAB, &D::OnCharacterHpSp},
        {0x01D1, &D::OnActorPairLock}, {0x0B0D, &D::OnRemoveActorEffect},
        {0x01EA, &D::OnActorEffect347}, {0x0B47, &D::OnActorGuildEmblemVersion},
        {0x0A41, &D::OnSkillWarningArea}, {0x01E6, &D::OnPartnerName},
        {0x0110, &D::OnSkillFailed}, {0x0214, &D::OnStatDump},
        {0x0B69, &D::OnEffectNotice}, {0x0284, &D::OnEffectNotice},
    };
    std::array<Handler, kRouteCount> t{};
    for (const Route& r : routes) t[r.id - kFirstRoutedId] = r.handler;
    for (uint16_t id : SightingPacketIds()) t[id - kFirstRoutedId] = &D::OnActorSighting;
    return t;
  }();
  return table[id - kFirstRoutedId];
}


MapPacketDispatcher::MapPacketDispatcher(const MapHandlerContext& context) : ctx_(context) {}

bool MapPacketDispatcher::HasHandler(uint16_t id) const { return HandlerFor(id) != nullptr; }

bool MapPacketDispatcher::Handle(const uint8_t* packet, size_t length) {
  if (length < 2) return false;
  const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
  switch (ClassifyMapPacket(id)) {
    case MapRoute::Reset:
      ctx_.log.Line("map server: packet " + Hex4(id) + " is not known; the queued bytes are dropped");
      return false;
    case MapRoute::Ignored:
      return true;
    case MapRoute::Answered:
      SendBare(BareAnswerId(id));
      return true;
    case MapRoute::Routed:
      break;
  }
  const Handler handler = HandlerFor(id);
  if (!handler) {
    LogOnce(notBuiltLogged_, id, "map server: no handler for packet " + Hex4(id) + " is built yet; it is dropped");
    return true;
  }
  packet_ = std::span<const uint8_t>(packet, length);
  PacketReader in(packet_, ctx_.link.Lengths());
  if (in.Ok()) (this->*handler)(in);
  if (!in.Ok())
    LogOnce(overreadLogged_, id,
            "map server: packet " + Hex4(id) + " is shorter than its fields (" + std::to_string(length) + " bytes)");
  packet_ = {};
  return true;
}

void MapPacketDispatcher::BeforePackets() { ShowPlayTime(platform::GetTickMs()); }

void MapPacketDispatcher::ShowPlayTime(uint32_t now) {
  const uint32_t login = ctx_.session.LoginTime();
  if (!login) return;
  const uint32_t hours = (now - login) / 3600000u;
  if (hours == 0 || hours == shownHours_) return;
  std::vector<std::string> lines =
      SplitTextIntoLines(FormatMessage("%d 시간이 경과했습니다.", {int64_t{hours}}), 72);
  lines.emplace_back("과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.");
  ctx_.windows.ShowBalloon(BalloonSlot::Upper, lines, 0x62B0FF);
  shownHours_ = hours;
}

// --- helpers ---

void MapPacketDispatcher::LogOnce(std::set<uint16_t>& seen, uint16_t id, const std::string& text) {
  if (seen.insert(id).second) ctx_.log.Line(text);
}

void MapPacketDispatcher::SendBare(uint16_t id) {
  uint8_t bytes[2] = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
  ctx_.link.Send(bytes, sizeof bytes);
}

std::string MapPacketDispatcher::Msg(int number) { return ctx_.texts.Msg(number); }

void MapPacketDispatcher::Line(std::string_view text, uint32_t colour, int kind, std::string_view extra) {
  ctx_.windows.Chat(1, text, colour, kind, extra);
}

void MapPacketDispatcher::BothLists(std::string_view text, uint32_t colour, int kind) {
  ctx_.windows.Chat(1, text, colour, kind);
  ctx_.windows.Chat(19, text, colour, kind);
}

void MapPacketDispatcher::Balloon(BalloonSlot slot, std::string_view text, uint32_t colour, int fontSize) {
  ctx_.windows.ShowBalloon(slot, SplitTextIntoLines(text, 72), colour, fontSize);
}

// A map the server names becomes "<name>.rsw", a file path: only a plain name does.
bool MapPacketDispatcher::ChangeToMap(std::string_view name) {
  if (!IsSafeServerName(name, 32)) {
    ctx_.log.Line("map server: refused the map name \"" + std::string(name) + "\"");
    return false;
  }
  ctx_.game.ChangeMode(1, std::string(name) + ".rsw");
  return true;
}

// --- map entry, server time and connection ---

void MapPacketDispatcher::OnMapAccepted_0073(PacketReader& in) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> cell = in.Bytes(3);
  if (!in.Ok()) return;
  int x, y, dir;
  UnpackCell(cell.data(), x, y, dir);
  ctx_.session.SetServerTimeBase(tick);
  ctx_.session.SetStartPos(x, y, dir);
  ChangeToMap(ctx_.session.MapName());
  ctx_.link.SetHoldSend(false);
}

void MapPacketDispatcher::OnMapAccepted(PacketReader& in) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> cell = in.Bytes(3);
  in.Skip(2);
  const uint8_t font = in.U8();
  if (!in.Ok()) return;
  int x, y, dir;
  UnpackCell(cell.data(), x, y, dir);
  ctx_.game.ReplayHandOver();
  ctx_.session.SetServerTimeBase(tick);
  ctx_.session.SetStartPos(x, y, dir);
  ctx_.session.SetBalloonFont(font);
  ChangeToMap(ctx_.session.MapName());
  ctx_.session.SetInstantVar(17, 0);
  ctx_.link.SetHoldSend(false);
}

void MapPacketDispatcher::OnMapServerChange(PacketReader& in) {
  MapServerChange change;
  change.mapName = std::string(in.FixedText(16));
  change.value1 = in.I16();
  change.value2 = in.I16();
  change.address = in.U32();
  // The port is the unsigned 16-bit field: ports above 32767 stay positive.
  change.port = in.U16();
  if (in.Id() == 0x0AC7) change.host = std::string(in.FixedText(128));
  if (!in.Ok()) return;
  const uint32_t a = change.address;
  char where[64];
  std::snprintf(where, sizeof where, "%u.%u.%u.%u:%d", a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24 & 0xFF,
                change.port);
  if (!IsSafeServerName(change.mapName, 32) || change.mapName.size() < 5) {
    ctx_.log.Line("map server: refused a move to " + std::string(where) + " with the map name \"" + change.mapName +
                  "\"");
    return;
  }
  ctx_.log.Line("map server: the server moves the client to " + std::string(where) +
                (change.host.empty() ? "" : " (" + change.host + ")") + ", map " + change.mapName);
  ctx_.game.ConnectMapServer(change);
}

void MapPacketDispatcher::OnInputUnlock(PacketReader&) { ctx_.game.SetInputLock(false); }

void MapPacketDispatcher::OnServerTick(PacketReader& in) {
  const uint32_t tick = in.U32();
  if (!in.Ok()) return;
  if (ctx_.game.ServerTimeAnswers() == 0)
    ctx_.session.SetServerTimeBase(tick);
  else
    ctx_.session.SyncServerTime(tick);
  ctx_.game.CountServerTimeAnswer();
  ctx_.session.AddPingSample(static_cast<int32_t>(platform::GetTickMs() - ctx_.game.TimeRequestSent()));
}

void MapPacketDispatcher::OnRestartAnswer(PacketReader& in) {
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
  ctx_.game.ResetGuideAndClan();
  if (kind != 1) return;
  ctx_.link.Disconnect();
  ctx_.session.SetLoginStartState(5);
  ctx_.game.ChangeMode(0, "login.rsw");
}

void MapPacketDispatcher::OnQuitAnswer(PacketReader& in) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  if (result == 0) {
    ctx_.link.Disconnect();
    ctx_.game.ModeMsg(2);
  } else if (result == 1) {
    Line(Msg(502), 0x0000FF, 0);
  }
}

void MapPacketDispatcher::OnCameraInfo(PacketReader& in) {
  const uint8_t action = in.U8();
  const float range = in.F32(), rotation = in.F32(), latitude = in.F32();
  if (!in.Ok()) return;
  if (action != 1) {
    ctx_.game.SetCameraDestination(range, rotation, latitude);
    return;
  }
  if (!ctx_.windows.HasWindow(289)) ctx_.windows.MakeWindow(289);
  cameraInfo_ = !cameraInfo_;
  ctx_.windows.Chat(3);
  Line(cameraInfo_ ? "Camera Info On" : "Camera Info Off", 0x64FFFF);
  ctx_.windows.ShowWindow(289, cameraInfo_);
}

void MapPacketDispatcher::OnDisconnectReason(PacketReader& in) {
  const uint8_t code = in.U8();
  if (!in.Ok()) return;
  ctx_.link.Disconnect();
  static constexpr int kReasons[][2] = {{0, 3},    {1, 4},    {2, 5},     {3, 241},   {4, 264},   {5, 305},
                                        {9, 529},  {10, 530}, {110, 1589}, {113, 2021}, {115, 2347}};
  int message = 3;
  for (const auto& r : kReasons)
    if (r[0] == code) message = r[1];
  std::string text;
  if (code == 15) {
    text = ctx_.session.LanguageType() == 4 ? Msg(579) + "(15)" : Msg(1816);
  } else {
    text = Msg(message) + "(" + std::to_string(code) + ")";
  }
  ctx_.windows.MessageBox(text);
  ctx_.game.ModeMsg(2);
}

void MapPacketDispatcher::OnMapProperties(PacketReader& in) {
  const int16_t key = in.I16();
  const uint32_t bits = in.U32();
  if (!in.Ok()) return;
  static constexpr int kProperties[11] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
  for (int bit = 0; bit < 11; ++bit) ctx_.session.SetMapProperty(key, kProperties[bit], (bits >> bit) & 1);
  ctx_.session.SetMapKey(key);
  MapSession& s = ctx_.session;
  s.SetMapFlag(1, s.MapProperty(key, 15) ? 1 : s.MapFlag1Default());
  for (int flag = 2; flag <= 4; ++flag) s.SetMapFlag(flag, s.MapProperty(key, 14 + flag) ? 1 : 0);
  if (s.MapProperty(key, 9)) ctx_.world.SetWorldFlag(9);
  if (s.MapProperty(key, 19)) ctx_.world.SetWorldFlag(19);
  const int job = s.DisplayJob();
  if (!s.MapProperty(key, 41)) {
    const int base = GetJobBaseClass(job);
    if (base == 4047 || base == 4226) Line(Msg(2381), 0xFFFF64);
    if (job == 4239 || job == 4241) Line(Msg(2381), 0xFFFF64);
    if (job == 4302) Line(Msg(2381), 0xFFFF64);
  }
  if (s.MapProperty(key, 20)) Line(Msg(1772), 0xFFFF64);
  SendBare(0x0447);
}

void MapPacketDispatcher::OnOpenUIWindowPacket(PacketReader& in) {
  const uint8_t kind = in.U8();
  if (in.Ok()) OnOpenUIWindow(kind);
}

void MapPacketDispatcher::OnOpenUIWindow(int kind) {
  switch (kind) {
    case 0:
      if (!ctx_.windows.HasWindow(251)) {
        std::vector<uint8_t> bytes;
        platform::ByteWriter out(bytes);
        out.U16(0x09AB);
        out.U32(ctx_.session.AccountId());
        ctx_.link.Send(bytes.data(), bytes.size());
      }
      break;
    case 1:
      if (!ctx_.windows.HasWindow(281)) ctx_.windows.MakeWindow(281);
      break;
    case 2: ctx_.windows.MakeWindow(284); break;
    case 3: ctx_.windows.MakeWindow(286); break;
    default: break;
  }
}

void MapPacketDispatcher::OnNoPacketEncryption(PacketReader&) { ctx_.windows.ErrorBox("No Packet Encryption !!!"); }

// --- map move and actor vanish ---

void MapPacketDispatcher::OnMapMove(PacketReader& in) {
  const std::string_view field = in.FixedText(16);
  const int16_t x = in.I16(), y = in.I16();
  if (!in.Ok()) return;
  // A name too short to carry an extension, or not a plain file name, moves nowhere.
  if (field.size() < 5 || !IsSafeServerName(field, 16)) {
    ctx_.log.Line("map server: refused the map move to \"" + std::string(field) + "\"");
    return;
  }
  ctx_.session.SetArrivalCell(x, y);
  const std::string name(field.substr(0, field.size() - 4));
  ctx_.game.ReplayHandOver();
  if (name != ctx_.session.MapName()) {
    ctx_.session.SetMapName(name);
    ChangeToMap(name);
    ctx_.windows.ShowWaitWindow(Msg(121), 180);
    ctx_.session.ResetStoreSearch();
  } else {
    if (ctx_.world.PlayerInState3()) ctx_.game.ModeMsg(307, 0, name);
    ctx_.game.ResetWorldForTeleport();
    ctx_.game.ClearMapState();
    ctx_.game.FadeOut();
  }
  ctx_.game.RemoveFirstStatusIcon(4, 200, 201);
  ctx_.session.ReturnMailAttachments();
}

void MapPacketDispatcher::OnActorVanish(PacketReader& in) {
  const uint32_t id = in.U32();
  const uint8_t type = in.U8();
  if (!in.Ok()) return;
  MapWorld& world = ctx_.world;
  MapWindows& windows = ctx_.windows;
  ctx_.session.ForgetActor(id);
  auto removeFromWorld = [&] {
    if (world.RemoveActor(id)) ctx_.game.ModeMsg(13, id);
  };
  auto tellPartyWindow = [&] {
    if (windows.HasWindow(34)) windows.WindowMsg(34, 6, 34, id);
  };
  switch (type) {
    case 0:
      if (world.HasActor(id)) {
        world.ActorMsg(id, 99);
        ctx_.game.ModeMsg(13, id);
      }
      removeFromWorld();
      tellPartyWindow();
      windows.UpdateMiniPartyWnd(id);
      return;
    case 1: {
      if (world.HasActor(id)) {
        if (world.PendingTarget() == id) world.ClearPendingTarget();
        world.ActorMsg(id, 28);
        const int job = world.DisplayJob(id);
        if (IsMonsterJobId(job) || world.KindByte(id) == 9 || IsHomunOrMercJob(job) || job == 565)
          ctx_.game.ModeMsg(13, id);
        for (int w : {44, 178})
          if (windows.HasWindow(w)) windows.WindowMsg(w, 6, 180);
      }
      if (id != ctx_.session.AccountId()) return;
      const uint32_t self = ctx_.session.AccountId();
      world.ActorMsg(self, 13);
      world.ActorMsg(self, 28);
      ctx_.game.SetInputLock(true);
      ctx_.game.SetDead(true);
      for (int w : {48, 16, 17, 25, 22, 23, 24, 351}) windows.DeleteWindow(w);
      for (int w : {41, 174})
        if (windows.HasWindow(w)) windows.WindowMsg(w, 6, 180);
      for (int w : {45, 176})
        if (windows.HasWindow(w)) windows.WindowMsg(w, 6, 196);
      for (int w : {44, 178})
        if (windows.HasWindow(w)) windows.WindowMsg(w, 6, 180);
      int talk = -1, reaction = -1;
      if (ctx_.game.PetDeathReaction(talk, reaction)) {
        ctx_.game.ModeMsg(148, talk);
        ctx_.game.ModeMsg(148, reaction);
      }
      if (ctx_.session.LanguageType() == 4) {
        windows.MessageBox(Msg(695));
      } else if (!windows.DeleteWindow(155)) {
        windows.MakeWindow(155);
      }
      ctx_.session.RefreshPartyWindow();
      if (windows.HasWindow(0)) windows.WindowMsg(0, 60);
      return;
    }
    case 2:
      if (world.HasActor(id)) ctx_.game.LaunchEffectAt(id, 314, 600);
      if (windows.HasWindow(43) && ctx_.game.BrowsingShopOf(id)) {
        ctx_.game.ModeMsg(245);
        ctx_.session.ClearOtherShop();
      }
      removeFromWorld();
      return;
    case 3:
      if (world.HasActor(id) && !(world.Option(id) & 0x40)) ctx_.game.LaunchEffectAt(id, 304, 300);
      removeFromWorld();
      tellPartyWindow();
      return;
    default:
      removeFromWorld();
      return;
  }
}

// --- whisper result, status cost and others ---

void MapPacketDispatcher::OnWhisperResult(PacketReader& in) {
  const uint8_t result = in.U8();
  const uint32_t number = in.U32();
  if (!in.Ok()) return;
  const std::string target = ctx_.game.LastWhisperTarget();
  const std::string text = ctx_.game.LastWhisperText();
  MapSession& s = ctx_.session;
  auto silently = [&] {
    if (s.SilentWhispers() <= 0) return false;
    s.SetSilentWhispers(s.SilentWhispers() - 1);
    return true;
  };
  switch (result) {
    case 0: {
      const std::string mine = s.CharName() + " : " + text;
      if (ctx_.windows.DeliverWhisper(target, mine, 0x007800, number)) return;
      const std::string code = s.CCode(number);
      const std::string line = ctx_.windows.IsFriend(target) || s.IsGuildMemberName(target)
                                   ? "[ To " + target + " (" + code + ") ] : " + text
                                   : "( To " + target + " (" + code + ") : " + text;
      if (!silently()) {
        ctx_.windows.Chat(3);
        Line(line, 0x00FFFF, 2, target);
      }
      if (s.ChatLogOn()) ctx_.game.AppendChatLog(line);
      return;
    }
    case 1: {
      const std::string line = "(" + target + ")" + Msg(148);
      if (!silently()) Line(line, 0x00FFFF, 2);
      return;
    }
    case 2: Line("(" + target + ")" + Msg(149), 0x00FFFF, 2); return;
    case 3: Line("(" + target + ")" + Msg(150), 0x00FFFF, 2); return;
    default: {
      const std::string line = "(" + target + ")" + Msg(148);
      Line(line, 0x00FFFF, 2);
      if (s.ChatLogOn()) ctx_.game.AppendChatLog(line);
      return;
    }
  }
}

void MapPacketDispatcher::OnStatusRaiseCost(PacketReader& in) {
  const uint16_t kind = in.U16();
  const uint8_t cost = in.U8();
  if (!in.Ok()) return;
  if (kind >= 32 && kind <= 37) {
    ctx_.session.SetRaiseCost(kind - 32, cost);
    ctx_.session.RefreshWindows();
  } else if (kind >= 247 && kind <= 252) {
    ctx_.session.SetRaiseCost(6 + kind - 247, cost);
    ctx_.session.RefreshWindows();
  }
  if (ctx_.windows.HasWindow(11)) ctx_.windows.WindowMsg(11, 35);
}

void MapPacketDispatcher::OnMonsterInfo(PacketReader& in) {
  const uint16_t monster = in.U16();
  if (!in.Ok()) return;
  if (monster == 1285 || monster == 1286 || monster == 1287 || monster == 1829 || monster == 1830) return;
  if (ctx_.windows.MakeWindow(77))
    ctx_.windows.WindowMsg(77, 79, reinterpret_cast<intptr_t>(packet_.data()), static_cast<intptr_t>(packet_.size()));
}

void MapPacketDispatcher::OnMakeTargetList(PacketReader& in) {
  // Whole entries only: a list shorter than one entry is empty.
  const size_t count = in.Remaining() / 16;
  if (count == 0) {
    ctx_.windows.MessageBox(Msg(424));
    return;
  }
  ctx_.windows.DeleteWindow(79);
  if (!ctx_.windows.MakeWindow(79)) return;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t item = in.U32();
    in.Skip(12);
    ctx_.windows.WindowMsg(79, 31, item);
  }
}

void MapPacketDispatcher::OnQuestActive(PacketReader& in) {
  const uint32_t quest = in.U32();
  const uint8_t active = in.U8();
  if (in.Ok()) ctx_.session.SetQuestActive(quest, active);
}

void MapPacketDispatcher::OnSearchStorePosition(PacketReader& in) {
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok()) ctx_.session.SetSearchedShop(x, y);
}

void MapPacketDispatcher::UpdateCharacterName(uint32_t charId, std::string_view name) {
  ctx_.session.SetPlayerName(charId, name);
  ctx_.game.ShowPendingOnlineNotice(charId, name);
  ctx_.session.SetGuildMemberName(charId, name, Msg(581));
  ctx_.session.DeliverRequestedName(charId, name);
  ctx_.session.SetFriendName(charId, name);
}

void MapPacketDispatcher::OnReplayEvent(PacketReader& in) {
  // Client events come only from a replay being played: the game mode's own
  // are done again on the game mode, the window events on the windows.
  in.Seek(0);
  if (!ctx_.game.PlayReplayEvent(in.Rest())) ctx_.windows.PlayWindowEvent(in.Rest());
}
