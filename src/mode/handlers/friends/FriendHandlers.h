#pragma once
// The friends group of the map-server handlers: the whole list (0x0201), a
// friend's name and on-line state (0x0206), the answer to a friend request
// (0x0209) and a friend removed (0x020A).
#include "mode/handlers/common/MapGroupKit.h"

class FriendPort;
class GuildPort;
class NamesPort;
class TextsPort;

struct FriendContext {
  FriendPort& friends;
  NamesPort& names;  // with guild and texts: where a name new to the dictionary goes
  GuildPort& guild;
  TextsPort& texts;
};

void RegisterFriends(MapGroupKit& kit);
