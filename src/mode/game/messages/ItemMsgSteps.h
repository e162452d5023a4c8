#pragma once
// What the item, equipment, swap-set and exchange messages share: the gate
// that keeps wear and drop requests apart, and the refusal lines in red.
#include <cstdint>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/WindowsPort.h"

namespace itemmsg {

// A wear request holds the next wear or drop back this long.
constexpr uint32_t kRequestGateMs = 2000;
constexpr uint32_t kRefusalColour = 0xFF;

// The gap has passed since the time (0: never stamped).
inline bool Passed(uint32_t now, uint32_t since, uint32_t gap) { return now - since >= gap || since == 0; }

// A line of the message table in red in the chat window.
inline void Refuse(CGameMode& mode, int text) { mode.ChatLine(mode.MsgText(text), kRefusalColour); }

// The chat window raised, then the refusal.
inline void RaiseChatAndRefuse(CGameMode& mode, WindowsPort* ui, int text) {
  if (ui) ui->RaiseChat();
  Refuse(mode, text);
}

}  // namespace itemmsg
