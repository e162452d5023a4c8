/*
 * Turns five character-server packets into message boxes, state requests and values in the client
 * state. The two refusal handlers show their message and then request the next login state. The
 * block list and the two limits only write to the login area of the client state and leave the
 * mode where it is.
 */
#include "mode/login/handlers/CharacterServerHandlers.h"

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "state/ClientState.h"

using namespace loginhandlers;

namespace {

// The entry refused: back to the server list (118, 119) or the login window.
void OnRefusal(PacketReader& in, CharacterServerContext& c) {
  const int code = in.U8();
  c.connection.Disconnect();
  int message = 9;
  if (code == 1) message = 208;
  else if (code == 111) message = 1865;
  else if (code == 118) message = 3818;
  else if (code == 119) message = 2929;
  // Only code 1 lets its text join a box that is already open. A code outside the four above keeps
  // message 9.
  Box(c.windows, Msg(c.windows, message), 0, code == 1);
  if (code == 118 || code == 119) {
    c.steps.RequestState(6);
  } else {
    c.run.expectAccountId = false;
    c.steps.RequestState(3);
  }
}

// Refused while connected: the list again while the socket is open, else the login window.
void OnConnectionRefusal(PacketReader& in, CharacterServerContext& c) {
  const uint8_t code = in.U8();
  // Codes 0 to 4 select messages 1350 to 1354. A code above 5 shows no box, but the state request
  // below still follows.
  if (code <= 4) Box(c.windows, Msg(c.windows, 1350 + code), 0);
  else if (code == 5) Box(c.windows, Msg(c.windows, 1364), 0);
  c.steps.RequestState(c.connection.IsOpen() ? 7 : 3);
}

// The block list: {character id, 20-byte date text} entries.
void OnBlockList(PacketReader& in, CharacterServerContext& c) {
  const size_t length = in.DeclaredLength();
  auto& blocked = c.state.Login().area.blocked;
  blocked.clear();
  in.Seek(4);
  // The length test comes first because an unsigned length below 4 would wrap in the subtraction.
  // A length of 52 gives (52 - 4) / 24 = 2 entries, and a trailing partial entry is left out.
  for (size_t i = 0; length >= 4 && i < (length - 4) / 24 && i < kMaxCharacters; ++i) {
    state::BlockedCharacter entry;
    entry.characterId = in.U32();
    entry.date = in.FixedString(20);
    blocked.push_back(std::move(entry));
  }
}

void OnCharacterLimit(PacketReader& in, CharacterServerContext& c) {
  const int32_t value = in.I32();
  // A short packet, a zero or a negative value leaves the earlier limit standing.
  if (in.Ok() && value > 0) c.state.Login().area.characterLimit = value;
}

void OnSecondLimit(PacketReader& in, CharacterServerContext& c) {
  const int16_t value = in.I16();
  if (in.Ok() && value <= 100) c.state.Login().area.secondLimit = value;
}

}  // namespace

void CharacterServerHandlers::Register(PacketRouter& router) {
  router.Group("character server", context_)
      .On<&OnRefusal>(0x006C)
      .On<&OnConnectionRefusal>(0x02CA)
      .On<&OnBlockList>(0x020D)
      .On<&OnCharacterLimit>(0x0ADE)
      .On<&OnSecondLimit>(0x0B18);
}
