#pragma once
// The mail group of the map-server handlers: the mail lists (0x09F0, 0x0AC2,
// 0x0A7D), an opened mail (0x0B63), the answers to sending, attaching,
// taking, deleting and returning (0x09ED, 0x0A05, 0x0B3F, 0x0A07, 0x09F2,
// 0x09F4, 0x09F6, 0x0B99), the mail being unavailable (0x0AC3), the compose
// window opened (0x0A12) and a receiver checked (0x0A51).
#include "mode/handlers/common/MapGroupKit.h"

class GamePort;
class MailPort;
class TextsPort;
class WindowsPort;

struct MailContext {
  MailPort& mail;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
};

void RegisterMail(MapGroupKit& kit);
