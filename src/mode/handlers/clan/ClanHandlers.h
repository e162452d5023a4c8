#pragma once
// The clan group of the map-server handlers: the clan's information
// (0x098A), its member counts (0x0988), leaving it (0x0989) and its chat
// (0x098E).
#include "mode/handlers/common/MapGroupKit.h"

class ChatPort;
class ClanPort;
class TextsPort;
class WindowsPort;

struct ClanContext {
  ClanPort& clan;
  ChatPort& chat;
  TextsPort& texts;
  WindowsPort& windows;
};

void RegisterClan(MapGroupKit& kit);
