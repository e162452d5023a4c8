#pragma once
// Small replay files made by the recorder for the tests, and the struct
// reader's lines.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "network/PacketLengthTable.h"
#include "platform/Clock.h"
#include "replay/ReplayMgr.h"

namespace replaytest {

inline std::vector<uint8_t> Packet0080(uint32_t id, uint8_t value) {
  return {0x80, 0x00, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), value};
}

// Records a file at path: chunks 3 and 24 and three 0x0080 packets at 0, 400
// and 1500 ms of the fake clock. The clock ends 2000 ms after the start.
inline void RecordSample(const PacketLengthTable& lengths, platform::FakeClock& clock, const std::string& path,
                         std::vector<uint8_t> chunk24 = {1, 2, 3, 4, 5, 6, 7}) {
  replay::ReplayMgr mgr(lengths);
  replay::RecordingStart start;
  start.dateWord = replay::MakeDateWord(2026, 12, 16);
  start.timeWord = replay::MakeTimeWord(17, 5, 30);
  start.name = "Ayla";
  start.mapName = "prontera";
  start.cellX = 150;
  start.cellY = 180;
  start.direction = 4;
  start.serverType = 2;
  start.sex = 1;
  mgr.ResetInfo();
  mgr.SetInfo(start);
  if (!mgr.OpenForWriting(path)) return;
  mgr.SetState(replay::kRecording);
  if (!chunk24.empty()) mgr.WriteChunk(replay::kChunkNavigation, chunk24);
  mgr.WriteChunk(replay::kChunkCharacter, {0xE8, 0x03, 0, 0, 0, 0, 0xE9, 0x03, 0, 0, 0, 0});
  mgr.WriteInfo(11);
  mgr.BeginPacketChunk();
  mgr.StartClock();
  mgr.RecordPacket(Packet0080(7, 1), replay::kTimeNow);
  clock.Advance(400);
  mgr.RecordPacket(Packet0080(8, 2), replay::kTimeNow);
  clock.Advance(1100);
  mgr.RecordPacket(Packet0080(9, 3), replay::kTimeNow);
  clock.Advance(500);
  mgr.SetState(replay::kIdle);
  mgr.StopClock();
  mgr.CloseFile();
}

}  // namespace replaytest
