#pragma once
// The notices group of the map-server handlers: the user count, results
// shown as chat lines (whispers off, ignore lists, memos, ...), job changes,
// skill messages, MVP notices, message-table lines with values or texts, item
// name lists, gained amounts, time left, the hunting list, the statistics
// dump and the digit display.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ChatPort;
class GamePort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct NoticesContext {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  GamePort& game;
  ChatPort& chat;
};

void RegisterNotices(MapGroupKit& kit);
