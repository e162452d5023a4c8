#pragma once
// The chat-room group of the map-server handlers: the make result (0x00D6),
// a room's sign and settings (0x00D7, 0x00DF), its end (0x00D8), the member
// list on entering (0x00DB), a refused entry (0x00DA), members joining and
// leaving (0x00DC, 0x00DD) and a role change (0x00E1).
#include "mode/handlers/common/MapGroupKit.h"

class ChatRoomPort;
class WindowsPort;
class TextsPort;
namespace state {
struct ChatRoomRecord;
}

struct ChatRoomContext {
  ChatRoomPort& rooms;
  WindowsPort& windows;
  TextsPort& texts;
  state::ChatRoomRecord& record;
};

void RegisterChatRooms(MapGroupKit& kit);
