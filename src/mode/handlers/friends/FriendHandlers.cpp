// The friends group: the friend list and its changes.
#include "mode/handlers/friends/FriendHandlers.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/friends/FriendPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = FriendContext;

constexpr size_t kEntrySize = 32, kNameSize = 24;

// 0x0201: whole entries of u32 account id, u32 character id, 24-byte name;
// a trailing part is ignored. A name the dictionary does not know yet goes
// everywhere a character's name is awaited; every friend starts off-line.
void OnFriendList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.friends.ClearFriends();
  while (in.Remaining() >= kEntrySize) {
    const uint32_t accountId = in.U32();
    const uint32_t charId = in.U32();
    const std::string name(in.FixedText(kNameSize));
    if (!name.empty() && !c.friends.KnowsName(charId)) UpdateCharacterName(c.names, c.guild, c.texts, charId, name);
    c.friends.AddFriend(accountId, charId, name, true);
  }
  c.friends.RefreshFriendWindow();
}

// 0x0206: u32 account id, u32 character id, u8 state, the name to the end.
void OnFriendState(PacketReader& in, Ctx& c) {
  const uint32_t accountId = in.U32();
  const uint32_t charId = in.U32();
  const uint8_t state = in.U8();
  if (!in.Ok()) return;
  const std::string name(in.FixedText(std::min(in.Remaining(), kNameSize)));
  c.friends.SetFriendName(charId, name);
  if (c.friends.SetFriendState(accountId, charId, state)) c.friends.RefreshFriendWindow();
}

// The line of each answer to a friend request: message, whether it takes the
// name, colour (message 0: no line).
struct AnswerLine {
  int message;
  bool named;
  uint32_t colour;
};
constexpr AnswerLine kAnswers[] = {{821, true, 0xFFFF00}, {822, true, 0x0000FF}, {819, false, 0x0000FF},
                                   {820, true, 0x0000FF}, {2737, false, 0x0000FF}, {0, false, 0},
                                   {3448, false, 0x0000FF}, {3449, false, 0x0000FF}, {3450, false, 0x0000FF}};

// 0x0209: i16 result, u32 account id, u32 character id, 24-byte name; result
// 0 adds the friend, who has just answered and so is on-line.
void OnFriendAddResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  const uint32_t accountId = in.U32();
  const uint32_t charId = in.U32();
  const std::string name(in.FixedText(kNameSize));
  if (!in.Ok()) return;
  const AnswerLine line = result >= 0 && size_t(result) < std::size(kAnswers) ? kAnswers[result] : AnswerLine{};
  c.friends.FriendAnswerLine(line.message, line.named ? name : std::string(), line.colour);
  if (result != 0) return;
  c.friends.AddFriend(accountId, charId, name, false);
  c.friends.RefreshFriendWindow();
}

// 0x020A: u32 account id, u32 character id.
void OnFriendRemoved(PacketReader& in, Ctx& c) {
  in.U32();
  const uint32_t charId = in.U32();
  if (in.Ok() && c.friends.RemoveFriend(charId)) c.friends.RefreshFriendWindow();
}

}  // namespace

void RegisterFriends(MapGroupKit& kit) {
  auto& c = kit.store.Make(FriendContext{kit.ports.Get<FriendPort>(), kit.ports.Get<NamesPort>(),
                                         kit.ports.Get<GuildPort>(), kit.ports.Get<TextsPort>()});
  kit.router.Group("friends", c)
      .On<&OnFriendList>(0x0201)
      .On<&OnFriendState>(0x0206)
      .On<&OnFriendAddResult>(0x0209)
      .On<&OnFriendRemoved>(0x020A);
}
