#pragma once
// What several map-server handler groups share: chat lines and balloons,
// requests to the server, the job lines, the packed cell, the test of the
// cells a packet gives and the spreading of a character name.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mode/handlers/common/WindowsPort.h"

class HandlerLog;
class MapServerLink;
class NamesPort;
class GuildPort;
class SessionPort;
class TextsPort;

// The job line a job belongs to (its first class); other ids come back unchanged.
int GetJobBaseClass(int job);
// The packed cell of the actor packets (3 bytes): x, y and direction.
void UnpackCell(const uint8_t* bytes, int& x, int& y, int& direction);
// Whether every cell a packet gives lies on the map loaded now (0 <= x <
// width, 0 <= y < height of its cell grid). A cell off the map refuses the
// packet (or that record of a list): false, said once per packet id. Without
// a map, or with a grid of no size, every cell is taken.
bool CellsOnMap(SessionPort& session, HandlerLog& log, uint16_t packetId,
                std::initializer_list<std::pair<int, int>> cells);

// A line in the chat window's main list.
inline void ChatLine(WindowsPort& windows, std::string_view text, uint32_t colour, int kind = 0,
                     std::string_view extra = {}) {
  windows.ChatLine(text, colour, kind, extra);
}
// A line in both chat lists.
inline void ChatBothLists(WindowsPort& windows, std::string_view text, uint32_t colour, int kind = 0) {
  windows.ChatLine(text, colour, kind);
  windows.SecondChatLine(text, colour, kind);
}
// A text in an announcement balloon (in lines of at most 72 bytes), the
// colour its text colour.
inline void ShowBalloonText(WindowsPort& windows, BalloonSlot slot, std::string_view text, uint32_t colour,
                            std::optional<int> fontSize = std::nullopt, bool stacked = true) {
  BalloonFill fill;
  fill.text = text;
  fill.colour = colour;
  fill.fontSize = fontSize;
  fill.stacked = stacked;
  windows.ShowBalloon(slot, fill);
}
// Sends a request (an empty one sends nothing).
void SendRequest(MapServerLink& link, const std::vector<uint8_t>& packet);

// Spreads a character name the server sent to every place that waits for it:
// the name dictionary, a guild log-in notice, the guild record (the
// placeholder is message 581), the chat window that asked, the friend list.
void UpdateCharacterName(NamesPort& names, GuildPort& guild, TextsPort& texts, uint32_t charId,
                         std::string_view name);
