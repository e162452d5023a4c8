#pragma once
// The exchange group of the map-server handlers: a trade with another player
// from the request to its end (requests 0x00E5 / 0x01F4, replies 0x00E7 /
// 0x01F5, the own add result 0x00EA, the partner's items 0x080F, 0x0A09,
// 0x0A96 and 0x0B42, locks 0x00EC, cancel 0x00EE, conclusion 0x00F0 and the
// offer reset 0x00F1).
#include "mode/handlers/common/MapGroupKit.h"

class ExchangePort;
class WindowsPort;
class TextsPort;
class GamePort;

struct ExchangeContext {
  ExchangePort& exchange;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
};

void RegisterExchange(MapGroupKit& kit);
