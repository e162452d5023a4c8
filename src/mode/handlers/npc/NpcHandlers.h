#pragma once
// The NPC group of the map-server handlers: the NPC text-input window and
// NPC speech (a chat line and a speech balloon).
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class ChatPort;
class WindowsPort;

struct NpcContext {
  WindowsPort& windows;
  ActorsPort& actors;
  ChatPort& chat;
};

void RegisterNpc(MapGroupKit& kit);
