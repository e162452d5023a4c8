// The clan group: the player's clan record, its counts and its chat.
#include "mode/handlers/clan/ClanHandlers.h"

#include <string>

#include "mode/handlers/clan/ClanPort.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = ClanContext;

constexpr size_t kNameBytes = 24, kMapBytes = 16;
// The longest clan chat text shown.
constexpr size_t kChatBytes = 219;
constexpr uint32_t kChatColour = 0xB4B4FF;
constexpr int kChatKind = 20;

// 0x098A: i32 clan id, clan name (24), master name (24), map name (16), u8
// ally count, u8 hostile count, then that many 24-byte names (the allies
// first). Only whole names the packet holds are read. Each text keeps room
// for its terminating NUL: a field with none gives one character less.
std::string Terminated(PacketReader& in, size_t width) {
  std::string text = in.FixedString(width);
  if (text.size() >= width) text.resize(width - 1);
  return text;
}

void OnClanInfo(PacketReader& in, Ctx& c) {
  ClanInfoEntry clan;
  clan.clanId = in.I32();
  clan.name = Terminated(in, kNameBytes);
  clan.masterName = Terminated(in, kNameBytes);
  clan.mapName = Terminated(in, kMapBytes);
  const size_t allies = in.U8();
  const size_t hostiles = in.U8();
  if (!in.Ok()) return;
  for (size_t i = 0; i < allies + hostiles && in.Remaining() >= kNameBytes; ++i)
    (i < allies ? clan.allies : clan.hostiles).push_back(Terminated(in, kNameBytes));
  c.clan.StoreClan(clan);
}

// 0x0988: u16 first count, u16 second count.
void OnMemberCounts(PacketReader& in, Ctx& c) {
  const uint16_t first = in.U16();
  const uint16_t second = in.U16();
  if (in.Ok()) c.clan.SetMemberCounts(first, second);
}

void OnClanLeft(PacketReader&, Ctx& c) { c.clan.LeaveClan(); }

// 0x098E: a 24-byte field (not read), then the text to the end; a text
// longer than 220 bytes is dropped.
void OnClanChat(PacketReader& in, Ctx& c) {
  if (!in.Skip(kNameBytes) || in.Remaining() > kChatBytes + 1) return;
  std::string text = in.FixedString(in.Remaining());
  if (text.size() > kChatBytes) text.resize(kChatBytes);
  c.texts.FilterBadWords(text);
  if (!c.chat.ChatHidden(1)) c.windows.ChatLine(text, kChatColour, kChatKind);
}

}  // namespace

void RegisterClan(MapGroupKit& kit) {
  auto& c = kit.store.Make(ClanContext{kit.ports.Get<ClanPort>(), kit.ports.Get<ChatPort>(), kit.ports.Get<TextsPort>(),
                                         kit.ports.Get<WindowsPort>()});
  kit.router.Group("clan", c)
      .On<&OnClanInfo>(0x098A)
      .On<&OnMemberCounts>(0x0988)
      .On<&OnClanLeft>(0x0989)
      .On<&OnClanChat>(0x098E);
}
