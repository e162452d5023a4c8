#include "mode/handlers/battle/BattleHandlers.h"

#include <optional>
#include <string>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/battle/BattlePort.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/media/MediaPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = BattleContext;

constexpr uint16_t kPvpRank = 0x019A, kBattleScore = 0x02DE;
constexpr int kRankEffect = 159;
constexpr int kTopRank = 10;
constexpr int kMsgEnteredTopRanks = 582, kMsgLeftTopRanks = 583;
constexpr uint32_t kRankNoticeColour = 0x00FFFF;
constexpr char kRankChangeWave[] = "effect\\number_change.wav";
// The option bits of an actor that hides (hiding, cloaking, chasing walk).
constexpr uint32_t kHidingOptions = 0x2 | 0x4 | 0x40;
// Who may see an admin account's rank.
constexpr int kAdminViewAccess = 7;

// The player's own rank: the first-rank time, the notices of entering and
// leaving the top ranks and the sound of a change; the actor keeps both
// values. False when the world has no player actor.
bool TakeOwnRank(Ctx& c, uint32_t id, int32_t rank, int32_t second) {
  const std::optional<int32_t> stored = c.battle.PlayerRank();
  if (!stored) return false;
  if (rank == 1) {
    if (*stored != 1) c.battle.SetFirstRankTime(true);
  } else {
    c.battle.SetFirstRankTime(false);
  }
  if (*stored != rank) {
    const bool wasTop = *stored <= kTopRank, isTop = rank <= kTopRank;
    if (wasTop != isTop) {
      const std::string text =
          FormatMessage(c.texts.Msg(isTop ? kMsgEnteredTopRanks : kMsgLeftTopRanks), {c.session.CharName(), int64_t{rank}});
      ChatLine(c.windows, text, kRankNoticeColour);
    }
    c.media.PlayWave(kRankChangeWave);
  }
  c.actors.ActorValueMsg(id, ActorMsg::RankValues, second, rank);
  return true;
}

// 0x019A: u32 account id, i32 rank, i32 second value; only on a PvP map.
void OnPvpRank(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t rank = in.I32(), second = in.I32();
  if (!in.Ok()) return;
  if (!c.battle.OnBattleMap()) return;
  const bool own = id == c.session.AccountId();
  if (own) {
    if (!TakeOwnRank(c, id, rank, second)) return;
  } else {
    if (!c.actors.HasActor(id) || (c.actors.Option(id) & kHidingOptions) != 0) return;
  }
  if (c.chat.IsAdmin(id) && !c.companions.HasSpecialAccess(kAdminViewAccess)) return;
  // The player's actor took both values above.
  if (!own) c.actors.ActorValueMsg(id, ActorMsg::RankValues, second, rank);
  c.actors.ActorValueMsg(id, ActorMsg::EndEffect, kRankEffect);
  if (rank <= kTopRank) c.battle.ShowRankEffect(id, kRankEffect, rank);
}

// 0x02DE: i16 score of team A, i16 score of team B.
void OnBattleScore(PacketReader& in, Ctx& c) {
  const int16_t teamA = in.I16(), teamB = in.I16();
  if (!in.Ok()) return;
  c.battle.SetTeamScores(teamA, teamB);
}

}  // namespace

void RegisterBattle(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(BattleContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(),
                                         p.Get<ActorsPort>(), p.Get<MediaPort>(), p.Get<ChatPort>(),
                                         p.Get<CompanionsPort>(), p.Get<BattlePort>()});
  kit.router.Group("battle", c).On<&OnPvpRank>(kPvpRank).On<&OnBattleScore>(kBattleScore);
}
