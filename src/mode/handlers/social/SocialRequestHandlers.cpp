// The social-requests group: requests of other players that the player answers in a box.
#include "mode/handlers/social/SocialRequestHandlers.h"

#include <string>

#include "mode/handlers/social/SocialRequestPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = SocialRequestContext;

// 0x016A: u32 guild id, 24-byte guild name.
void OnGuildInvitation(PacketReader& in, Ctx& c) {
  const uint32_t guildId = in.U32();
  const std::string name(in.FixedText(24));
  if (in.Ok()) c.requests.ShowGuildInvitation(guildId, name);
}

// 0x0171: u32 requester's account id, 24-byte guild name.
void OnAllianceRequest(PacketReader& in, Ctx& c) {
  const uint32_t accountId = in.U32();
  const std::string name(in.FixedText(24));
  if (in.Ok()) c.requests.ShowAllianceRequest(accountId, name);
}

// 0x01E2 (proposal) and 0x01F6 (adoption): u32 first id, u32 second id, 24-byte name.
void OnPairRequest(PacketReader& in, Ctx& c) {
  const uint32_t firstId = in.U32();
  const uint32_t secondId = in.U32();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  if (in.Id() == 0x01E2)
    c.requests.ShowProposal(firstId, secondId, name);
  else
    c.requests.ShowAdoption(firstId, secondId, name);
}

// 0x0207: u32 first id, u32 second id, 24-byte name; refused at once while
// the player takes no requests.
void OnFriendRequest(PacketReader& in, Ctx& c) {
  const uint32_t firstId = in.U32();
  const uint32_t secondId = in.U32();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  if (c.requests.RefusingFriends())
    c.requests.AnswerFriend(firstId, secondId, 0);
  else
    c.requests.ShowFriendRequest(firstId, secondId, name);
}

// 0x0253: i8 place number.
void OnStarPlace(PacketReader& in, Ctx& c) {
  const int8_t place = in.I8();
  if (in.Ok()) c.requests.ShowStarPlace(place);
}

}  // namespace

void RegisterSocialRequests(MapGroupKit& kit) {
  auto& c = kit.store.Make(SocialRequestContext{kit.ports.Get<SocialRequestPort>()});
  kit.router.Group("social requests", c)
      .On<&OnGuildInvitation>(0x016A)
      .On<&OnAllianceRequest>(0x0171)
      .On<&OnPairRequest>(0x01E2, 0x01F6)
      .On<&OnFriendRequest>(0x0207)
      .On<&OnStarPlace>(0x0253);
}
