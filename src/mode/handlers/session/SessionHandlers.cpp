#include "mode/handlers/session/SessionHandlers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "requests/bank/BankRequests.h"
#include "requests/services/ServiceRequests.h"
#include "requests/session/SessionRequests.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = SessionContext;

// A map the server names becomes "<name>.rsw", a file path: only a plain name does.

bool ChangeToMap(Ctx& c, std::string_view name) {
  if (!IsSafeServerName(name, 32)) {
    c.log.Line("map server: refused the map name \"" + std::string(name) + "\"");
    return false;
  }
  c.game.ChangeMode(1, std::string(name) + ".rsw");
  return true;
}

void OnMapAccepted_0073(PacketReader& in, Ctx& c) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> cell = in.Bytes(3);
  if (!in.Ok()) return;
  int x, y, dir;
  UnpackCell(cell.data(), x, y, dir);
  c.session.SetServerTimeBase(tick);
  c.session.SetStartPos(x, y, dir);
  ChangeToMap(c, c.session.MapName());
  c.link.SetHoldSend(false);
}

void OnMapAccepted(PacketReader& in, Ctx& c) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> cell = in.Bytes(3);
  in.Skip(2);
  const uint8_t font = in.U8();
  if (!in.Ok()) return;
  int x, y, dir;
  UnpackCell(cell.data(), x, y, dir);
  c.game.ReplayHandOver();
  c.session.SetServerTimeBase(tick);
  c.session.SetStartPos(x, y, dir);
  c.session.SetBalloonFont(font);
  ChangeToMap(c, c.session.MapName());
  c.session.SetInstantVar(17, 0);
  c.link.SetHoldSend(false);
}

// Reads the server-change fields shared by 0x0092, 0x0AC7 and 0x0A4C.
MapServerChange ReadServerChange(PacketReader& in) {
  MapServerChange change;
  change.mapName = std::string(in.FixedText(16));
  change.value1 = in.I16();
  change.value2 = in.I16();
  change.address = in.U32();
  // The port is the unsigned 16-bit field: ports above 32767 stay positive.
  change.port = in.U16();
  return change;
}

// A move to another map server goes ahead only with a plain map file name;
// either way the log names the address.
bool AcceptServerChange(Ctx& c, const MapServerChange& change) {
  const uint32_t a = change.address;
  char where[64];
  std::snprintf(where, sizeof where, "%u.%u.%u.%u:%d", a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, a >> 24 & 0xFF,
                change.port);
  if (!IsSafeServerName(change.mapName, 32) || change.mapName.size() < 5) {
    c.log.Line("map server: refused a move to " + std::string(where) + " with the map name \"" + change.mapName +
                  "\"");
    return false;
  }
  c.log.Line("map server: the server moves the client to " + std::string(where) +
                (change.host.empty() ? "" : " (" + change.host + ")") + ", map " + change.mapName);
  return true;
}

void OnMapServerChange(PacketReader& in, Ctx& c) {
  MapServerChange change = ReadServerChange(in);
  if (in.Id() == 0x0AC7) change.host = std::string(in.FixedText(128));
  if (!in.Ok() || !AcceptServerChange(c, change)) return;
  c.game.ConnectMapServer(change);
}

// 0x0A4C: a server change by an airship; the next map entry shows the
// airplane loading picture.
void OnServerMoveByName(PacketReader& in, Ctx& c) {
  const MapServerChange change = ReadServerChange(in);
  if (!in.Ok() || !AcceptServerChange(c, change)) return;
  c.session.SetAirplaneLoading();
  c.game.ConnectMapServer(change);
}

void OnInputUnlock(PacketReader&, Ctx& c) { c.game.SetInputLock(false); }

void OnServerTick(PacketReader& in, Ctx& c) {
  const uint32_t tick = in.U32();
  if (!in.Ok()) return;
  if (c.game.ServerTimeAnswers() == 0)
    c.session.SetServerTimeBase(tick);
  else
    c.session.SyncServerTime(tick);
  c.game.CountServerTimeAnswer();
  c.session.AddPingSample(static_cast<int32_t>(platform::GetTickMs() - c.game.TimeRequestSent()));
}

void OnRestartAnswer(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
  c.game.ResetGuideAndClan();
  if (kind != 1) return;
  c.link.Disconnect();
  c.session.SetLoginStartState(5);
  c.game.ChangeMode(0, "login.rsw");
}

void OnQuitAnswer(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  if (result == 0) {
    c.link.Disconnect();
    c.game.ModeMsg(GameModeMsg::Quit);
  } else if (result == 1) {
    ChatLine(c.windows, c.texts.Msg(502), 0x0000FF, 0);
  }
}

// The distances a camera destination from the server is bounded to, and the
// steepest latitude it takes: a camera looking straight down or up has no
// view (its direction is its up), and its eye, held above the ground, fell
// onto the point it looks at.
constexpr float kCameraRange[2] = {1.0f, 10000.0f};
constexpr float kSteepestCameraLatitude = 89.0f;

void OnCameraInfo(PacketReader& in, Ctx& c) {
  const uint8_t action = in.U8();
  const float range = in.F32(), rotation = in.F32(), latitude = in.F32();
  if (!in.Ok()) return;
  if (action != 1) {
    // The camera takes what a camera can be: finite values, a distance of
    // at least one unit, a latitude short of straight down or up.
    if (!std::isfinite(range) || !std::isfinite(rotation) || !std::isfinite(latitude)) {
      c.log.Once("camera", 0x0A78, "map server: a camera destination that is not a number is not taken");
      return;
    }
    c.game.SetCameraDestination(std::clamp(range, kCameraRange[0], kCameraRange[1]), std::fmod(rotation, 360.0f),
                                std::clamp(latitude, -kSteepestCameraLatitude, kSteepestCameraLatitude));
    return;
  }
  if (!c.windows.HasWindow(WindowId::ViewCameraInfo)) c.windows.MakeWindow(WindowId::ViewCameraInfo);
  c.state.cameraInfo = !c.state.cameraInfo;
  c.session.SetCameraInfo(c.state.cameraInfo);
  c.windows.RaiseChat();
  ChatLine(c.windows, c.state.cameraInfo ? "Camera Info On" : "Camera Info Off", 0x64FFFF);
  c.windows.ShowWindow(WindowId::ViewCameraInfo, c.state.cameraInfo);
}

void OnDisconnectReason(PacketReader& in, Ctx& c) {
  const uint8_t code = in.U8();
  if (!in.Ok()) return;
  c.link.Disconnect();
  static constexpr int kReasons[][2] = {{0, 3},    {1, 4},    {2, 5},     {3, 241},   {4, 264},   {5, 305},
                                        {9, 529},  {10, 530}, {110, 1589}, {113, 2021}, {115, 2347}};
  int message = 3;
  for (const auto& r : kReasons)
    if (r[0] == code) message = r[1];
  std::string text;
  if (code == 15) {
    text = c.session.LanguageType() == 4 ? c.texts.Msg(579) + "(15)" : c.texts.Msg(1816);
  } else {
    text = c.texts.Msg(message) + "(" + std::to_string(code) + ")";
  }
  c.windows.MessageBox(text);
  c.game.ModeMsg(GameModeMsg::Quit);
}

void OnMapProperties(PacketReader& in, Ctx& c) {
  const int16_t key = in.I16();
  const uint32_t bits = in.U32();
  if (!in.Ok()) return;
  static constexpr int kProperties[11] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
  for (int bit = 0; bit < 11; ++bit) c.session.SetMapProperty(key, kProperties[bit], (bits >> bit) & 1);
  c.session.SetMapKey(key);
  c.session.SetMapFlag(1, c.session.MapProperty(key, 15) ? 1 : c.session.MapFlag1Default());
  for (int flag = 2; flag <= 4; ++flag) c.session.SetMapFlag(flag, c.session.MapProperty(key, 14 + flag) ? 1 : 0);
  if (c.session.MapProperty(key, 9)) c.session.SetWorldFlag(9);
  if (c.session.MapProperty(key, 19)) c.session.SetWorldFlag(19);
  const int job = c.session.DisplayJob();
  if (!c.session.MapProperty(key, 41)) {
    const int base = GetJobBaseClass(job);
    if (base == 4047 || base == 4226) ChatLine(c.windows, c.texts.Msg(2381), 0xFFFF64);
    if (job == 4239 || job == 4241) ChatLine(c.windows, c.texts.Msg(2381), 0xFFFF64);
    if (job == 4302) ChatLine(c.windows, c.texts.Msg(2381), 0xFFFF64);
  }
  if (c.session.MapProperty(key, 20)) ChatLine(c.windows, c.texts.Msg(1772), 0xFFFF64);
  SendRequest(c.link, requests::RequestMapPropertiesTaken());
}

void OnOpenUIWindowPacket(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  if (in.Ok()) OnOpenUIWindow(c, kind);
}

void OnNoPacketEncryption(PacketReader&, Ctx& c) { c.windows.ErrorBox("No Packet Encryption !!!"); }

// A name too short to carry an extension, or not a plain file name, moves nowhere.
bool AcceptMapMove(Ctx& c, std::string_view field) {
  if (field.size() >= 5 && IsSafeServerName(field, 16)) return true;
  c.log.Line("map server: refused the map move to \"" + std::string(field) + "\"");
  return false;
}

// The map move of 0x0091 and 0x0A4B: field is the map file name with its
// extension, already accepted. An airship's move to another map loads it
// over the airplane picture (on the same map nothing loads). A move on the
// same map to a cell off it is refused before anything changes.
void MoveToMap(Ctx& c, uint16_t packetId, std::string_view field, int x, int y, bool airship) {
  const std::string name(field.substr(0, field.size() - 4));
  if (name == c.session.MapName() && !CellsOnMap(c.session, c.log, packetId, {{x, y}})) return;
  c.session.SetArrivalCell(x, y);
  c.game.ReplayHandOver();
  if (name != c.session.MapName()) {
    if (airship) c.session.SetAirplaneLoading();
    c.session.SetMapName(name);
    ChangeToMap(c, name);
    c.windows.ShowWaitWindow(c.texts.Msg(121), 180);
    c.session.ResetStoreSearch();
  } else {
    if (c.actors.PlayerInState3()) c.game.ModeMsg(GameModeMsg::PlayMapMusic, 0, name);
    c.game.ResetWorldForTeleport();
    c.game.ClearMapState();
    c.game.FadeOut();
  }
  c.status.RemoveFirstStatusIcon(4, 200, 201);
  c.session.ReturnMailAttachments();
}

void OnMapMove(PacketReader& in, Ctx& c) {
  const std::string_view field = in.FixedText(16);
  const int16_t x = in.I16(), y = in.I16();
  if (!in.Ok() || !AcceptMapMove(c, field)) return;
  MoveToMap(c, in.Id(), field, x, y, false);
}

// 0x0A4B: a map move by an airship. Its name is cut to 15 characters; the
// cell is read as the older move's signed fields.
void OnMapMoveByName(PacketReader& in, Ctx& c) {
  const std::string_view field = in.FixedText(16).substr(0, 15);
  const int16_t x = in.I16(), y = in.I16();
  if (!in.Ok() || !AcceptMapMove(c, field)) return;
  MoveToMap(c, in.Id(), field, x, y, true);
}

void OnReplayEvent(PacketReader& in, Ctx& c) {
  // Client events come only from a replay being played: the game mode's own
  // are done again on the game mode, the window events on the windows. One a
  // server sends would press the player's windows for it: it is dropped.
  if (!c.session.ReplayPlaying()) return;
  in.Seek(0);
  if (!c.game.PlayReplayEvent(in.Rest())) c.windows.PlayWindowEvent(in.Rest());
}

void OnForcedDisconnect(PacketReader&, Ctx& c) {
  if (!c.windows.HasWindow(WindowId::MemorialDungeon)) return;
  c.windows.DeleteWindow(WindowId::MemorialDungeon);
  c.link.Disconnect();
  if (c.windows.MessageBox(c.texts.Msg(1349)) != 264) c.game.ModeMsg(GameModeMsg::BackToLogin);
}

}  // namespace

void ShowPlayTime(SessionContext& c, uint32_t now) {
  // A replay being played shows no play-time notice of its own.
  if (c.session.ReplayPlaying()) return;
  const uint32_t login = c.session.LoginTime();
  if (!login) return;
  const uint32_t hours = (now - login) / 3600000u;
  if (hours == 0 || hours == c.state.shownHours) return;
  BalloonFill fill;
  fill.text = FormatMessage("%d 시간이 경과했습니다.", {int64_t{hours}});
  fill.moreLines = {"과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다."};
  fill.colour = 0x62B0FF;
  c.windows.ShowBalloon(BalloonSlot::Upper, fill);
  c.state.shownHours = hours;
}

void OnOpenUIWindow(SessionContext& c, int kind) {
  OpenUiWindowByKind(c.windows, c.link, c.session.AccountId(), kind);
}

void OpenUiWindowByKind(WindowsPort& windows, MapServerLink& link, uint32_t accountId, int kind) {
  switch (kind) {
    case 0:
      if (!windows.HasWindow(251)) {
        SendRequest(link, requests::RequestOpenBank(accountId));
      }
      break;
    case 1:
      if (!windows.HasWindow(WindowId::StylingShop)) windows.MakeWindow(WindowId::StylingShop);
      break;
    case 2: windows.MakeWindow(WindowId::CaptchaRegister); break;
    case 3: windows.MakeWindow(WindowId::MacroReporter); break;
    default: break;
  }
}

void RegisterSession(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(SessionContext{kit.link, kit.log, p.Get<WindowsPort>(), p.Get<TextsPort>(),
                                          p.Get<SessionPort>(), p.Get<GamePort>(), p.Get<ActorsPort>(),
                                          p.Get<StatusPort>(), {}});
  kit.router.Group("session", c)
      .On<&OnMapAccepted_0073>(0x0073)
      .On<&OnMapAccepted>(0x02EB)
      .On<&OnMapServerChange>(0x0092, 0x0AC7)
      .On<&OnInputUnlock>(0x0093)
      .On<&OnServerTick>(0x007F)
      .On<&OnRestartAnswer>(0x00B3)
      .On<&OnQuitAnswer>(0x018B)
      .On<&OnCameraInfo>(0x0A78)
      .On<&OnDisconnectReason>(0x0081)
      .On<&OnMapProperties>(0x099B)
      .On<&OnOpenUIWindowPacket>(0x0A38)
      .On<&OnNoPacketEncryption>(0x01C7)
      .On<&OnMapMove>(0x0091)
      .On<&OnMapMoveByName>(0x0A4B)
      .On<&OnServerMoveByName>(0x0A4C)
      .On<&OnReplayEvent>(0x08AE)
      .On<&OnForcedDisconnect>(0x02D5);
  kit.beforePackets.push_back([&c] { ShowPlayTime(c, platform::GetTickMs()); });
}
