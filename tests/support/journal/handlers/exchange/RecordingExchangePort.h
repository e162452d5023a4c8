/*
 * Stands in for the trade between two players. Requests, start, end and offers become lines, while
 * the partner's name, the last added count and the refusal setting are questions. No trade state
 * is kept, so nothing here checks that an offer comes after a start.
 */
#pragma once
// ExchangePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/exchange/ExchangePort.h"

class RecordingExchangePort : public ExchangePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool RefusingRequests() override { return Ask<bool>("refusing trades"); }
  void ShowRequest(std::string_view name, int32_t charId, int16_t level) override {
    // A request from char 7 at level 50 ends in "char=7 level=50", after the quoted name.
    RecordLine("exchange request", "trade request from " + journal::Quoted(name) + " char=" + std::to_string(charId) +
                                       " level=" + std::to_string(level));
  }
  // Falls back to an empty name, so a test without a partner needs no fact for it.
  std::string PartnerName() override { return AskOr<std::string>("", "trade partner"); }
  void StartExchange(int32_t charId, int16_t level) override {
    RecordLine("exchange start", "trade opened char=" + std::to_string(charId) + " level=" + std::to_string(level));
  }
  void EndExchange() override { RecordLine("exchange end", "trade ended"); }
  void ClearAddPending() override { Record("clear trade add pending"); }
  // Asked from the journal and not counted from OfferMyItem, so a test states the count itself.
  int32_t LastAddCount() override { return Ask<int32_t>("last trade add count"); }
  void OfferMyItem(int32_t index, int32_t count) override { Record("trade offer item", index, count); }
  void OfferMyMoney(int32_t amount) override { Record("trade offer money", amount); }
  void SetPartnerMoney(int32_t amount) override { Record("partner money", amount); }
  void AddPartnerItem(const ITEM_INSTANCE& item) override { Record("partner item", item); }
};
