#pragma once
// A trade with another player as the map-server handlers reach it: the
// request box, the partner, the two offers of the client state, the player's
// money, and the game mode's pending add (the last 0x00E8 the player sent).
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/handlers/items/ItemsPort.h"
#include "script/ItemInstance.h"

class ExchangePort {
 public:
  virtual ~ExchangePort() = default;

  // The player refuses trade requests (the chat command's switch).
  virtual bool RefusingRequests() = 0;
  // Another player asks for a trade: the request box (32) shows the question
  // and the name becomes the partner's.
  virtual void ShowRequest(std::string_view name, int32_t charId, int16_t level) = 0;
  // The partner's name as the game keeps it (from either side's request).
  virtual std::string PartnerName() = 0;
  // The partner accepted: the trade runs, both offers are empty and the trade
  // window (31) opens anew for the partner (character number and level 0 when
  // the answer gave none).
  virtual void StartExchange(int32_t charId, int16_t level) = 0;
  // The trade is over: the running flag and the player's own offer are cleared.
  virtual void EndExchange() = 0;

  // The game mode's pending add: cleared by every answer; the count it asked for.
  virtual void ClearAddPending() = 0;
  virtual int32_t LastAddCount() = 0;
  // The server took the player's add: that count of the inventory entry goes
  // into the own offer (out of the inventory); money moves from the purse.
  virtual void OfferMyItem(int32_t index, int32_t count) = 0;
  virtual void OfferMyMoney(int32_t amount) = 0;

  // What the partner puts in.
  virtual void SetPartnerMoney(int32_t amount) = 0;
  virtual void AddPartnerItem(const ITEM_INSTANCE& item) = 0;
};
