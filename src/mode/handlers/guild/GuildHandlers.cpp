#include "mode/handlers/guild/GuildHandlers.h"

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = GuildContext;

void OnActorGuildEmblemVersion(PacketReader& in, Ctx& c) {
  const int32_t guild = in.I32(), version = in.I32();
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  if (c.actors.FactsOf(id).exists) c.actors.SetActorGuild(id, guild, version);
  if (guild != 0) c.guild.SetEmblemVersion(guild, version);
}

void OnActorGuildEmblem(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), guild = in.U32();
  const int16_t emblem = in.I16();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.SetActorGuild(id, static_cast<int32_t>(guild), emblem);
}

}  // namespace

void RegisterGuild(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(GuildContext{p.Get<ActorsPort>(), p.Get<GuildPort>()});
  kit.router.Group("guild", c)
      .On<&OnActorGuildEmblem>(0x01B4)
      .On<&OnActorGuildEmblemVersion>(0x0B47);
}
