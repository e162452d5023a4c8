/*
 * Turns job ids into their line's first id, unpacks cells, sends built requests, passes a received
 * name on and checks cells against the map. The functions do not call one another; they work
 * through the ports and links handed in, and the only data kept here is a constant job table.
 */
#include "mode/handlers/common/HandlerHelpers.h"

#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/handlers/guild/GuildPort.h"
#include "mode/handlers/session/SessionPort.h"

namespace {

// Job lines: the first id of each row is the line's value.
const std::vector<std::vector<int>>& JobLines() {
  // Built on the first call and kept. No row may be empty, because the lookup returns the front of
  // the row it matches: 4054 gives 7.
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

}  // namespace

int GetJobBaseClass(int job) {
  for (const std::vector<int>& line : JobLines())
    for (int id : line)
      if (id == job) return line.front();
  return job;
}

void UnpackCell(const uint8_t* b, int& x, int& y, int& direction) {
  // Ten bits of x, ten of y and four of direction, high bits first, so x and y reach at most 1023.
  // Bytes 19 0C 84 (hex) give x 100, y 200, direction 4. The caller must supply three readable
  // bytes.
  x = (b[0] << 2) | (b[1] >> 6);
  y = ((b[1] & 0x3F) << 4) | (b[2] >> 4);
  direction = b[2] & 0x0F;
}

void SendRequest(MapServerLink& link, const std::vector<uint8_t>& packet) {
  if (!packet.empty()) link.Send(packet.data(), packet.size());
}

void UpdateCharacterName(NamesPort& names, GuildPort& guild, TextsPort& texts, uint32_t charId,
                         std::string_view name) {
  names.SetPlayerName(charId, name);
  guild.ShowPendingOnlineNotice(charId, name);
  guild.SetGuildMemberName(charId, name, texts.Msg(581));
  names.DeliverRequestedName(charId, name);
  names.SetFriendName(charId, name);
}

bool CellsOnMap(SessionPort& session, HandlerLog& log, uint16_t packetId,
                std::initializer_list<std::pair<int, int>> cells) {
  const auto [width, height] = session.MapCells();
  // Without this early return a grid of no size would refuse every cell below.
  if (width <= 0 || height <= 0) return true;
  for (const auto& [x, y] : cells) {
    // The upper bounds are exclusive: on a map 200 wide, x 199 passes and x 200 is refused.
    if (x >= 0 && y >= 0 && x < width && y < height) continue;
    log.Once("off map", packetId,
             "map server: a cell outside the map is refused (packet " + PacketIdText(packetId) + ")");
    // The first bad cell decides; later ones are not looked at.
    return false;
  }
  return true;
}
