
#include "mode/game/GameMode.h"
#include "mode/game/messages/ItemMsgSteps.h"
#include "mode/game/messages/exchange/ExchangeMessages.h"
#include "requests/exchange/ExchangeRequests.h"
#include "replay/ReplayRecords.h"
#include "shell/ReplayState.h"
#include <string>
#include <vector>

namespace {

using itemmsg::RaiseChatAndRefuse;

// An exchange takes this many items at most.
constexpr int kOfferLimit = 10;

struct ExchangeMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
};

// The NPC talk ends and the shop lists go before a trade is asked or answered.
void LeaveNpc(ExchangeMsgContext& c) {
  c.mode.SendMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
  c.facts.ClearNpcShopLists();
}

// a1 the actor asked: only a named one, never while the NPC's sell-or-buy
// choice stands on service type 6.
intptr_t OnRequestTrade(const GameMsg& m, ExchangeMsgContext& c) {
  CGameMode& mode = c.mode;
  if (mode.IsItemWorkWndOpen()) return 0;
  if (c.facts.ServiceType() == 6 && c.facts.WindowOpen(RequestWindow::kSellOrBuyChoice)) {
    RaiseChatAndRefuse(mode, c.ui, 72);
    return 0;
  }
  LeaveNpc(c);
  const std::string name = c.facts.ActorName(static_cast<uint32_t>(m.a1));
  if (!name.empty()) {
    mode.tradeTargetName = name;
    mode.SendPacket(requests::RequestTrade(static_cast<uint32_t>(m.a1)));
  }
  return 0;
}

// a1 the answer.
intptr_t OnAnswerTrade(const GameMsg& m, ExchangeMsgContext& c) {
  LeaveNpc(c);
  c.mode.SendPacket(requests::RequestAnswerTrade(static_cast<uint8_t>(m.a1)));
  return 0;
}

// A recording replay keeps the count offered so that its playback shows the
// same count.
void RecordOfferedCount(PlayerRequestFacts& facts, intptr_t count) {
  facts.RecordPacket(replay::OfferedCountEvent(static_cast<uint32_t>(count)));
}

// a1 inventory index (0: zeny), a2 count: one offer waits for its answer.
intptr_t OnAddExchangeItem(const GameMsg& m, ExchangeMsgContext& c) {
  CGameMode& mode = c.mode;
  if (c.facts.InExchangeOffer(static_cast<int32_t>(m.a1))) return RaiseChatAndRefuse(mode, c.ui, 51), 0;
  if (c.facts.ExchangeOfferCount() >= kOfferLimit && m.a1 != 0) return RaiseChatAndRefuse(mode, c.ui, 297), 0;
  if (mode.exchangeAddPending) return 0;
  mode.exchangeAddPending = 1;
  mode.exchangeAddCount = static_cast<int32_t>(m.a2);
  mode.SendPacket(requests::RequestAddExchangeItem(static_cast<uint16_t>(m.a1), static_cast<uint32_t>(m.a2)));
  if (c.facts.ReplayState() == replay::kRecording) RecordOfferedCount(c.facts, m.a2);
  return 0;
}

intptr_t OnLockExchange(const GameMsg&, ExchangeMsgContext& c) {
  c.mode.SendPacket(requests::RequestLockExchange());
  return 0;
}

intptr_t OnCancelExchange(const GameMsg&, ExchangeMsgContext& c) {
  c.mode.SendPacket(requests::RequestCancelExchange());
  return 0;
}

intptr_t OnConfirmExchange(const GameMsg&, ExchangeMsgContext& c) {
  c.mode.SendPacket(requests::RequestConfirmExchange());
  return 0;
}

}  // namespace

void RegisterExchangeMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ExchangeMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui});
  kit.router.Group("exchange", c)
      .On<&OnRequestTrade>(GameModeMsg::RequestTrade)
      .On<&OnAnswerTrade>(GameModeMsg::AnswerTrade)
      .On<&OnAddExchangeItem>(GameModeMsg::AddExchangeItem)
      .On<&OnLockExchange>(GameModeMsg::LockExchange)
      .On<&OnCancelExchange>(GameModeMsg::CancelExchange)
      .On<&OnConfirmExchange>(GameModeMsg::ConfirmExchange);
}
