// The names group: character names and actor name cards.
#include "mode/handlers/names/NameHandlers.h"

#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = NamesContext;

constexpr int kNameNotFoundMsg = 581;

// 0x0194: u32 character number, 24-byte name.
void OnCharacterName(PacketReader& in, Ctx& c) {
  const uint32_t charId = in.U32();
  const std::string name(in.FixedText(24));
  if (in.Ok()) UpdateCharacterName(c.names, c.guild, c.texts, charId, name);
}

// 0x0AF7: u16 result (3 found, 4 not found), u32 character number, 24-byte name.
void OnCharacterNameResult(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  const uint32_t charId = in.U32();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  if (result == 3)
    UpdateCharacterName(c.names, c.guild, c.texts, charId, name);
  else if (result == 4)
    UpdateCharacterName(c.names, c.guild, c.texts, charId, c.texts.Msg(kNameNotFoundMsg));
}

// 0x0195: u32 account id, then name, party, guild and position (24 bytes each);
// the card's title goes.
void OnActorNameCard(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  NameCardTexts card;
  for (int i = 0; i < 4; ++i) card.texts[size_t(i)] = std::string(in.FixedText(24));
  if (in.Ok()) c.names.SetNameCard(id, card);
}

// 0x0ADF: u32 account id, u32 group number, 24-byte name, 24-byte title (the
// line above the name); the card's party, guild, position and fifth text go. The player's pet takes the
// name.
void OnActorTitleCard(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  NameCardTexts card;
  card.group = in.I32();
  card.texts[0] = std::string(in.FixedText(24));
  card.texts[5] = std::string(in.FixedText(24));
  if (!in.Ok()) return;
  c.names.SetNameCard(id, card);
  c.names.NamePlayersPet(id, card.texts[0]);
}

// 0x0AFD: u32 actor id, the clan name to the packet's end (no 0 byte needed).
void OnActorClanName(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  c.names.SetClanName(id, in.FixedString(in.Remaining()));
}

// 0x0A30: u32 account id, then name, party, guild and position (24 bytes
// each), i32 title number; the title's text, from its number, is the card's
// line above the name, the number its group number, and the fifth text goes.
// Only the player's own card sets the player's title.
void OnNameCardInfo(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  NameCardTexts card;
  for (int i = 0; i < 4; ++i) card.texts[size_t(i)] = std::string(in.FixedText(24));
  card.group = in.I32();
  if (!in.Ok()) return;
  if (id == c.session.AccountId()) c.names.SetCurrentTitle(card.group);
  card.texts[5] = c.names.TitleText(card.group);
  c.names.SetNameCard(id, card);
}

}  // namespace

void RegisterNameAnswers(MapGroupKit& kit) {
  auto& c = kit.store.Make(NamesContext{kit.ports.Get<NamesPort>(), kit.ports.Get<GuildPort>(), kit.ports.Get<TextsPort>(),
                                        kit.ports.Get<SessionPort>()});
  kit.router.Group("names", c)
      .On<&OnCharacterName>(0x0194)
      .On<&OnCharacterNameResult>(0x0AF7)
      .On<&OnActorNameCard>(0x0195)
      .On<&OnActorTitleCard>(0x0ADF)
      .On<&OnActorClanName>(0x0AFD)
      .On<&OnNameCardInfo>(0x0A30);
}
