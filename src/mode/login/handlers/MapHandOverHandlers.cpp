/*
 * Carries the player from the character server to a map server and into the game mode. A zone list
 * leads to state 30, or back to state 7 when no zone is open. A hand-over stores the character,
 * map and server address, closes the connection and requests state 12. The map server's acceptance
 * then uses that stored map name to enter the map. The paired packet ids share one function each,
 * with a flag for the extra fields.
 */
#include "mode/login/handlers/MapHandOverHandlers.h"

#include <cstdio>
#include <ctime>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"

using namespace loginhandlers;

namespace {

// The zones the player may enter (state 0); none: back to the list.
void OnZoneList(PacketReader& in, MapHandOverContext& c) {
  const size_t length = in.DeclaredLength();
  if (length < 4) return;
  // Four header bytes come before entries of 20 bytes, a 4-byte state and a 16-byte name. A length
  // of 64 leaves 60, which is three zones.
  const size_t body = length - 4;
  if (body % 20 != 0) {
    Box(c.windows, FillNumbers("mismatch MapState size(size = %d)", {20}), 0);
    c.steps.RequestState(7);
    return;
  }
  c.zones.clear();
  for (size_t i = 0; i < body / 20; ++i) {
    const uint32_t state = in.U32();
    std::string name = in.FixedString(16);
    // The number kept is the zone's place in the packet, not in the filtered list: states 0, 1, 0
    // keep zones 0 and 2.
    if (state == 0) c.zones.emplace_back(static_cast<uint32_t>(i), std::move(name));
  }
  if (c.zones.empty()) {
    Box(c.windows, Msg(c.windows, 1811), 0);
    c.steps.RequestState(7);
  } else {
    c.steps.RequestState(30);
  }
}

// The character's map and the map server to enter it on.
void HandOver(PacketReader& in, MapHandOverContext& c, bool withHost) {
  CClientState& s = c.state;
  const uint32_t charId = in.U32();
  const std::string mapFile = in.FixedString(16);
  const uint8_t* ip = in.Take(4);
  const uint16_t port = in.U16();
  const std::string host = withHost ? in.FixedString(128) : std::string();
  // All fields are read before anything is stored, so a short packet changes nothing. The address
  // bytes behind ip may be used only after this test.
  if (!in.Ok()) return;
  // Stored before the mode message goes out, so that code reacting to it finds the new character
  // id.
  s.Character().charId = charId;
  c.steps.ModeMessage(LoginModeMsg::SelectCharacter);
  if (c.windows.HasWindow(WindowId::NewSelectCharacter)) c.windows.DeleteWindow(WindowId::NewSelectCharacter);
  // The map file name without its extension (a name shorter than one is kept whole).
  s.SetMapName(mapFile.size() >= 4 ? std::string_view(mapFile).substr(0, mapFile.size() - 4) : mapFile);
  char dotted[16];
  std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
  LoginRunState& run = c.run;
  // Starting from an empty address keeps nothing of an earlier map server. Without a host in the
  // packet, the host is set to an empty text.
  run.mapServer = ServerAddress{};
  run.mapServer.SetAddress(dotted);
  run.mapServer.port = port;
  run.mapServer.SetHost(host.substr(0, 128));
  c.connection.Disconnect();
  c.steps.RequestState(12);
}

void OnHandOver(PacketReader& in, MapHandOverContext& c) { HandOver(in, c, false); }
void OnHandOverWithHost(PacketReader& in, MapHandOverContext& c) { HandOver(in, c, true); }

// The record uses the server name, address and map left by the earlier steps. The ping samples are
// cleared afterwards.
void WritePingLog(MapHandOverContext& c) {
  CClientState& s = c.state;
  c.services.AppendPingLog(PingLogRecord(c.run.serverName, std::string(c.run.mapServer.address),
                                         std::string(s.Map().name.View()), UnixNow()));
  s.Connection().pingSamples.clear();
}

// The map server took the character: its time and the start cell, then the game mode.
void MapAccepted(PacketReader& in, MapHandOverContext& c, bool newer) {
  CClientState& s = c.state;
  const uint32_t serverTime = in.U32();
  const uint8_t b6 = in.U8(), b7 = in.U8(), b8 = in.U8();
  in.Skip(2);
  const uint8_t extra = newer ? in.U8() : 0;
  // A packet that ends early leaves the client state as it was, since the writes start below.
  if (!in.Ok()) return;
  s.Connection().serverTimeBase = serverTime;
  if (newer) s.SetInstantVar(11, 1);
  // Three bytes pack a 10-bit x, a 10-bit y and a 4-bit direction. Bytes 37, 140 and 132 give x =
  // 37 * 4 + 2 = 150, y = 12 * 16 + 8 = 200 and direction 4.
  s.Map().startX = b6 * 4 + (b7 >> 6);
  s.Map().startY = (b7 & 0x3F) * 16 + (b8 >> 4);
  s.Map().startDir = b8 & 0x0F;
  if (newer) s.Login().area.acceptByte = extra;
  c.run.firstMapEntry = true;
  c.steps.EnterMap(std::string(s.Map().name.View()) + ".rsw");
  c.steps.ShowWaiting(121);
  c.connection.SetHoldSend(false);
  if (newer) s.SetInstantVar(17, 0);
  if (c.services.PingLogOn()) WritePingLog(c);
  if (newer) {
    s.Login().area.shownValue = 0;
    // The account's own names on this server, every record's (empty ones too).
    s.m_nameList.clear();
    // The names must be copied before the next loop zeroes the records. One entry for each record
    // keeps the indexes of both lists matching.
    for (const CharRecord& r : c.characters.records) s.m_nameList.push_back(charrec::Text(r, charrec::kName, 24));
    for (CharRecord& r : c.characters.records) r.fill(0);
  }
}

void OnMapAccepted(PacketReader& in, MapHandOverContext& c) { MapAccepted(in, c, false); }
void OnMapAcceptedNewer(PacketReader& in, MapHandOverContext& c) { MapAccepted(in, c, true); }

}  // namespace

void MapHandOverHandlers::Register(PacketRouter& router) {
  router.Group("map hand-over", context_)
      .On<&OnZoneList>(0x0840)
      .On<&OnHandOver>(0x0071)
      .On<&OnHandOverWithHost>(0x0AC5)
      .On<&OnMapAccepted>(0x0073)
      .On<&OnMapAcceptedNewer>(0x02EB);
}

std::string PingLogRecord(const std::string& server, const std::string& ip, const std::string& map, int64_t now) {
  std::time_t t = static_cast<std::time_t>(now);
  // Stays empty when the local time cannot be had, so the record is then written with a blank
  // time. Otherwise the text brings its own line break, ahead of the two added at the end.
  char when[64] = {};
  std::tm local{};
  if (localtime_r(&t, &local)) std::strftime(when, sizeof when, "%a %b %e %H:%M:%S %Y\n", &local);
  return "\nserver:" + server + "\nip:" + ip + "\nmap:" + map + ".gat\ntime:" + when + "\n\n";
}
