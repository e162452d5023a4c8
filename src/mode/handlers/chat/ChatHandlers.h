#pragma once
// The chat group of the map-server handlers: whispers and their results,
// broadcasts and the announcement balloons, coloured lines, item broadcasts,
// the player's own, guild, battle, party and nearby chat and server lines.
#include <cstdint>
#include <string_view>

#include "mode/handlers/common/MapGroupKit.h"

class ActorsPort;
class ChatPort;
class GamePort;
class GuildPort;
class SessionPort;
class TextsPort;
class WhisperPort;
class WindowsPort;

struct ChatContext {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  GamePort& game;
  ActorsPort& actors;
  ChatPort& chat;
  WhisperPort& whisper;
  GuildPort& guild;
};

void RegisterChat(MapGroupKit& kit);
// A whisper received (also what later windows show again).
void ShowWhisper(ChatContext& c, uint32_t number, std::string_view name, std::string_view text, bool notice);
