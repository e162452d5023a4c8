#pragma once
// The texts of the replay windows: played and total time, speed, recording
// time, the header labels, and the checks of a typed file name.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/info/InfoWindowPorts.h"

class MsgStringTable;

namespace replay_texts {

// Message 1955 filled with the played time (ms) and the packed total time.
std::string PlayTimeText(const char* format, uint32_t playedMs, uint32_t totalTime);
// The message of the speed index 1 ... 7 (1963 for any other).
int SpeedMessage(int index);
// "%03d:%02d:%02d" of a recording's elapsed milliseconds.
std::string RecordingTimeText(uint32_t elapsedMs);
// The recording mark shown at a moment: 1 ... 4, changing every 250 ms.
int RecordingMark(uint32_t nowMs);
// The server names of the recorded type minus 10000; null outside 0 ... 5.
const char* ServerName(int32_t type);
// CReplayMgr::MatchesServerType.
bool MatchesServerType(int clientType, int32_t recordedType);
// The five label texts of a header (message texts as formats); false when
// the header's server type is unknown.
bool HeaderLabels(const ui::ReplayHeader& header, const MsgStringTable& texts, std::string labels[5]);

// The check of a typed replay file name: 0 and the safe name when it may be
// used, else the message box to show (1972 empty, 2812 an item link).
int CheckFileName(std::string_view typed, std::string* safeName);

// The option bytes after a box changed (box 0 "Basicinfo" ... 9 "ALL"),
// as the chained check boxes leave them.
void ApplyOption(uint8_t bytes[10], int box, int state);

}  // namespace replay_texts
