/*
 * Turns replay numbers and headers into label strings, and holds the rules for typed file names
 * and for the ten option bytes. The functions keep no state between calls: their input comes as
 * arguments, and the replay windows put the returned strings into labels or look up the returned
 * numbers as messages.
 */
#include "ui/replay/ReplayWindowTexts.h"

#include <cstdio>

#include "platform/SafeFileName.h"
#include "script/MsgStringTable.h"
#include "script/SafeFormat.h"

namespace replay_texts {

// Each unit drops what the larger one already counted: 3725000 ms gives 1, 2 and 5. The total
// arrives packed, so its low 16 bits and its two upper bytes are passed on separately.
std::string PlayTimeText(const char* format, uint32_t playedMs, uint32_t totalTime) {
  const uint32_t hours = playedMs / 3600000u;
  const uint32_t minutes = playedMs / 60000u - 60u * hours;
  const uint32_t seconds = playedMs / 1000u - 60u * (playedMs / 60000u);
  return FormatDataText(format, "dddddd", int(hours), int(minutes), int(seconds), int(totalTime & 0xFFFF),
                        int((totalTime >> 16) & 0xFF), int((totalTime >> 24) & 0xFF));
}

int SpeedMessage(int index) { return index >= 1 && index <= 7 ? 1955 + index : 1963; }

std::string RecordingTimeText(uint32_t elapsedMs) {
  const uint32_t hours = elapsedMs / 3600000u;
  const uint32_t minutes = elapsedMs / 60000u - 60u * hours;
  const uint32_t seconds = elapsedMs / 1000u - 60u * (elapsedMs / 60000u);
  char text[32];
  std::snprintf(text, sizeof text, "%03u:%02u:%02u", hours, minutes, seconds);
  return text;
}

// 0 to 249 ms into a second gives 1, and 750 to 999 gives 4.
int RecordingMark(uint32_t nowMs) { return int((nowMs % 1000u) / 250u) + 1; }

const char* ServerName(int32_t type) {
  static const char* const kNames[] = {"Primary", "Vykmor", "Local", "InstantEvent", "PVP", "PK"};
  return type >= 0 && type <= 5 ? kNames[type] : nullptr;
}

bool MatchesServerType(int clientType, int32_t recordedType) {
  // Client type 2 accepts four recorded types; another type t accepts just 10000 + t. The
  // subtraction runs in 64 bits so that it cannot overflow.
  if (clientType == 2)
    return recordedType == 10000 || recordedType == 10001 || recordedType == 10002 || recordedType == 10013;
  return int64_t(clientType) == int64_t(recordedType) - 10000;
}

bool HeaderLabels(const ui::ReplayHeader& header, const MsgStringTable& texts, std::string labels[5]) {
  const char* server = ServerName(header.serverType - 10000);
  if (!server) return false;
  const auto byte = [](uint32_t word, int shift) { return int(int8_t((word >> shift) & 0xFF)); };
  labels[0] = FormatDataText(texts.Text(1964), "s", server);
  labels[1] = FormatDataText(texts.Text(1965), "s", header.character.substr(0, 63).c_str());
  labels[2] = FormatDataText(texts.Text(1966), "s", header.map.c_str());
  labels[3] = FormatDataText(texts.Text(1967), "dddddd", int(int16_t(header.date & 0xFFFF)), byte(header.date, 16),
                             byte(header.date, 24), byte(header.time, 8), byte(header.time, 16), byte(header.time, 24));
  labels[4] = FormatDataText(texts.Text(1968), "ddd", int(header.totalTime & 0xFFFF),
                             int((header.totalTime >> 16) & 0xFF), int((header.totalTime >> 24) & 0xFF));
  return true;
}

int CheckFileName(std::string_view typed, std::string* safeName) {
  if (typed.empty()) return 1972;
  if (typed.find("<ITEML>") != std::string_view::npos || typed.find("</ITEML>") != std::string_view::npos)
    return 2812;
  std::string name = platform::MakeSafeFileName(typed);
  // A text that leaves no name (only dots, separators, blanks) is an empty name.
  if (name.empty()) return 1972;
  // The output is written only on success, so a refused name leaves the caller's string as it was.
  if (safeName) *safeName = std::move(name);
  return 0;
}

// Checking box 9 sets every byte, but clearing it leaves the others. Clearing box 0 clears
// everything, and checking any of 1 to 8 switches box 0 on. With all set, clearing box 3 also
// clears box 9; setting it again does not bring box 9 back.
void ApplyOption(uint8_t bytes[10], int box, int state) {
  const uint8_t s = state ? 1 : 0;
  if (box == 9) {
    if (s) for (int i = 0; i < 9; ++i) bytes[i] = 1;
    bytes[9] = s;
  } else if (box == 0) {
    if (!s) for (int i = 1; i < 10; ++i) bytes[i] = 0;
    bytes[0] = s;
  } else if (box > 0 && box < 9) {
    if (s && !bytes[0]) bytes[0] = 1;
    if (!s && bytes[9]) bytes[9] = 0;
    bytes[box] = s;
  }
}

}  // namespace replay_texts
