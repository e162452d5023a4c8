#pragma once
// The NPC group of the map-server handlers: the NPC's script dialog (text,
// next, close, menu, number and text prompts; the edition's dialog lines and
// menu), its cut-in picture, NPC speech
// (a chat line and a speech balloon) and the NPC shops (the buy-or-sell
// choice, the goods, the deal result and the shop that sells for other
// items); the barter markets' lists have a group of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class ChatPort;
class NpcPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct NpcContext {
  WindowsPort& windows;
  ActorsPort& actors;
  ChatPort& chat;
  NpcPort& npc;
  SessionPort& session;
  TextsPort& texts;
};

// The longest NPC text a say window takes (the charset prefix included) and
// the longest menu text; longer ones are cut there, never inside a character.
constexpr size_t kNpcSayTextLimit = 2049;
constexpr size_t kNpcMenuTextLimit = 2046;

// The text of a packet's tail as a C string would read it (up to the first
// 0 byte), cut at limit bytes on a whole double-byte character.
std::string NpcPacketText(std::string_view bytes, size_t limit);

// Whether an item of the id is offered by an item choice of the kind (1: ids
// 994-997, 2: ids 990-993, any other kind: every item).
bool ItemChoiceKeeps(int32_t kind, int32_t itemId);

void RegisterNpc(MapGroupKit& kit);
