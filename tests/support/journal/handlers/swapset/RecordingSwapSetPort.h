/*
 * Journals changes to the swap sets and answers item lookups from the facts. The class keeps no
 * set of its own, so putting or removing an item does not by itself change what FindSwapItem
 * returns. Put and remove lines show chosen fields of the item rather than its whole text.
 */
#pragma once
// SwapSetPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/swapset/SwapSetPort.h"

class RecordingSwapSetPort : public SwapSetPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  ITEM_INSTANCE FindSwapItem(int32_t index, int32_t location) override {
    return Ask<ITEM_INSTANCE>("swap item", index, location);
  }
  // Asks the swap item question with location 0, so one fact for index 5 and location 0 answers
  // both InventoryItem(5) and FindSwapItem(5, 0).
  ITEM_INSTANCE InventoryItem(int32_t index) override { return FindSwapItem(index, 0); }
  int32_t LookSprite(int32_t itemId) override { return Ask<int32_t>("look sprite", itemId); }
  // The location shown is the item's wearState and the sprite is its lookId. A line checks those
  // fields, not the rest of the item.
  void PutSwapItem(const ITEM_INSTANCE& item, bool special) override {
    Record("swap set put", journal::Field("special", special), journal::Field("index", item.index),
           journal::Field("location", item.wearState), journal::Field("sprite", item.lookId));
  }
  void RemoveSwapItem(const ITEM_INSTANCE& item, bool special) override {
    Record("swap set remove", journal::Field("special", special), journal::Field("index", item.index),
           journal::Field("location", item.wearState));
  }
  void ClearSwapSets() override { Record("swap sets cleared"); }
  // The fallback name is built from the index, so unnamed items remain distinguishable: index 5
  // reads "item 5".
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    return AskOr<std::string>("item " + std::to_string(item.index), "swap item name", item.index);
  }
  std::optional<uint32_t> RepeatedActionTarget() override { return Ask<std::optional<uint32_t>>("repeated action"); }
  void Act(int kind, uint32_t target) override { Record("act", journal::Field("kind", kind), target); }
};
