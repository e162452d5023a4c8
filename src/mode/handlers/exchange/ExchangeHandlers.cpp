// The exchange group: a trade with another player, from the request to its end.
#include "mode/handlers/exchange/ExchangeHandlers.h"

#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/exchange/ExchangePort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/session/GamePort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ExchangeContext;

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;

// The chat window comes up, then the line.
void Notice(Ctx& c, const std::string& text, uint32_t colour = kRed) {
  c.windows.RaiseChat();
  ChatLine(c.windows, text, colour);
}
void Notice(Ctx& c, int msg, uint32_t colour = kRed) { Notice(c, c.texts.Msg(msg), colour); }

// 0x00E5 (name) and 0x01F4 (name, character number, level).
void OnExchangeRequest(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(24));
  int32_t charId = 0;
  int16_t level = 0;
  if (in.Id() == 0x01F4) {
    charId = static_cast<int32_t>(in.U32());
    level = in.I16();
  }
  if (!in.Ok()) return;
  if (c.exchange.RefusingRequests()) {
    // Answered at once with a refusal (0x00E6 with 4); no box, the partner stays.
    c.game.ModeMsg(GameModeMsg::AnswerTrade, 4);
    return;
  }
  c.exchange.ShowRequest(name, charId, level);
}

// 0x00E7 (result) and 0x01F5 (result, the partner's character number and level).
void OnExchangeReply(PacketReader& in, Ctx& c) {
  const bool withPartner = in.Id() == 0x01F5;
  const uint8_t result = in.U8();
  int32_t charId = 0;
  int16_t level = 0;
  if (withPartner) {
    charId = static_cast<int32_t>(in.U32());
    level = in.I16();
  }
  if (!in.Ok()) return;
  switch (result) {
    case 0: return Notice(c, 70);
    case 1: return Notice(c, 71);
    case 2: return Notice(c, 72);
    case 4: return Notice(c, 69);
    case 3:
      c.game.ModeMsg(GameModeMsg::EndNpcTalk);
      c.exchange.StartExchange(charId, level);
      return;
    case 5:
      if (withPartner) Notice(c, FormatMessage(c.texts.Msg(1708), {std::string_view(c.exchange.PartnerName())}));
      return;
    default: return;
  }
}

// 0x00EA: the server's answer to the player's own add (an item, or money at index 0).
void OnExchangeAddResult(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.exchange.ClearAddPending();
  switch (result) {
    case 0: {
      const int32_t count = c.exchange.LastAddCount();
      if (index != 0)
        c.exchange.OfferMyItem(index, count);
      else
        c.exchange.OfferMyMoney(count);
      return;
    }
    case 1: return Notice(c, 73);
    case 3: return Notice(c, 1938);
    case 4: return Notice(c, 1939);
    default: return;
  }
}

// 0x080F, 0x0A09 (+ random options), 0x0A96 (+ location and sprite) and
// 0x0B42 (refine moved to the end, + grade): what the partner puts in.
void OnPartnerItem(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  ITEM_INSTANCE item;
  const uint32_t itemId = in.U32();
  item.type = in.U8();
  const int32_t amount = in.I32();
  item.identified = in.U8();
  item.damaged = in.U8();
  if (id != 0x0B42) item.refine = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  if (id != 0x080F) ReadRandomOptions(in, item);
  if (id == 0x0A96 || id == 0x0B42) {
    item.location = in.I32();
    item.lookId = in.U16();
  }
  if (id == 0x0B42) {
    item.refine = in.U8();
    item.grade = in.U8();
  }
  if (!in.Ok()) return;
  // A negative amount asks the server to cancel the trade; the amount still shows.
  if (amount < 0) c.game.ModeMsg(GameModeMsg::CancelExchange);
  if (itemId == 0) {
    c.exchange.SetPartnerMoney(amount);
    return;
  }
  // A negative stack still shows while the cancel is on its way; a count of 0
  // would only fill a slot that stays free.
  if (amount == 0) return;
  item.SetItemId(static_cast<int32_t>(itemId));
  item.index = -1;
  item.count = amount;
  c.exchange.AddPartnerItem(item);
}

// 0x00EC: side 0 the player's offer is locked, 1 the partner's.
void OnExchangeLock(PacketReader& in, Ctx& c) {
  const uint8_t side = in.U8();
  if (!in.Ok() || side > 1 || !c.windows.HasWindow(WindowId::Exchange)) return;
  c.windows.SendWindowMsg(WindowId::Exchange, side == 0 ? WindowMsg::OwnSideLocked : WindowMsg::PartnerSideLocked);
}

// 0x00EE: the trade was cancelled.
void OnExchangeCancelled(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.exchange.ClearAddPending();
  c.game.ModeMsg(GameModeMsg::ClearHeldObject);
  c.windows.DeleteWindow(WindowId::Exchange);
  c.windows.DeleteWindow(WindowId::ExchangeAccept);
  c.exchange.EndExchange();
  Notice(c, 74);
}

// 0x00F0: the trade is concluded (0) or failed (1).
void OnExchangeDone(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.game.ModeMsg(GameModeMsg::ClearHeldObject);
  c.windows.DeleteWindow(WindowId::Exchange);
  c.windows.RaiseChat();
  if (result == 0) {
    ChatLine(c.windows, c.texts.Msg(75), kCyan);
  } else if (result == 1) {
    c.exchange.EndExchange();
    ChatLine(c.windows, c.texts.Msg(76), kRed);
  }
}

// 0x00F1: the offers start over.
void OnExchangeOfferReset(PacketReader& in, Ctx& c) {
  if (in.Ok()) c.exchange.EndExchange();
}

}  // namespace

void RegisterExchange(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(
      ExchangeContext{p.Get<ExchangePort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<GamePort>()});
  kit.router.Group("exchange", c)
      .On<&OnExchangeRequest>(0x00E5, 0x01F4)
      .On<&OnExchangeReply>(0x00E7, 0x01F5)
      .On<&OnExchangeAddResult>(0x00EA)
      .On<&OnPartnerItem>(0x080F, 0x0A09, 0x0A96, 0x0B42)
      .On<&OnExchangeLock>(0x00EC)
      .On<&OnExchangeCancelled>(0x00EE)
      .On<&OnExchangeDone>(0x00F0)
      .On<&OnExchangeOfferReset>(0x00F1);
}
