// The styling shop's purchase request and the swap panel's rules: the
// request's bytes (taken from Python struct.pack('<H7h', ...)), unchecked
// and unknown rows, the removed dye; the panel's slot under a point and the
// drop rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/styling/StylingPurchase.h"
#include "ui/swapset/SwapPanelRules.h"

namespace {

// Two digits make one byte, so "fc0a" becomes FC 0A. An odd last digit is left out, and empty text
// gives an empty vector, which the cases below use for a request that is not built at all.
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

using styling::PurchaseRow;

}  // namespace

// A field's place comes from the row's category, not from the row's place in the vector: the
// costume body stands last at the end of the packet, and 258 (0x0102) goes out low byte first as
// 02 01.
TEST(StylingPurchase, TheRequestCarriesTheCheckedRowsInTheirCategoryFields) {
  const struct {
    const char* what;
    std::vector<PurchaseRow> rows;
    // The palette handed over beside the rows. With 0 the checked dye row of goods 4 is sent as
    // -1; with 6 the row's own 5 is sent.
    int32_t headPalette;
    const char* bytes;
  } cases[] = {
      // struct.pack('<H7h', 0x0AFC, -1, 3, 0, 258, 0, 0, 1): the dye removed.
      {"dye removed, style, top headgear, costume body",
       {{styling::kHeadPalette, 4, true}, {styling::kHeadStyle, 3, true}, {styling::kTopHeadgear, 258, true},
        {styling::kBodyStyle, 1, true}},
       0, "fc0affff030000000201000000000100"},
      // struct.pack('<H7h', 0x0AFC, 5, 0, 7, 0, 0, -2, 0): unchecked and
      // unknown rows leave their fields 0.
      {"unchecked and unknown rows",
       {{styling::kHeadPalette, 5, true}, {styling::kHeadStyle, 9, false}, {styling::kBodyPalette, 7, true},
        {styling::kBottomHeadgear, -2, true}, {8, 3, true}, {0, 3, true}},
       6, "fc0a05000000070000000000feff0000"},
      {"nothing checked", {{styling::kHeadStyle, 9, false}}, 0, ""},
      {"no rows", {}, 0, ""},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> packet = styling::BuildPurchaseRequest(c.rows, c.headPalette);
    EXPECT_EQ(packet, Hex(c.bytes)) << c.what;
    // Cases with nothing to buy expect no bytes, so the fixed size holds just for a request that
    // was built.
    if (!packet.empty()) {
      EXPECT_EQ(packet.size(), styling::kPurchaseBytes);
    }
  }
}

// The points sit on the edges of rows 26 pixels high that start at y 22: y 47 still hits slot 8, y
// 48 begins slot 0, y 151 is the last line of slot 3 and 152 is outside.
TEST(SwapPanelRules, APointHitsTheSlotOfItsRowAndColumn) {
  const struct {
    int x, y, slot;
  } cases[] = {
      {140, 40, swapset::kAmmoSlot}, {140, 60, swapset::kNoSlot}, {113, 28, swapset::kAmmoSlot},
      {112, 40, swapset::kNoSlot},   {140, 53, swapset::kNoSlot}, {6, 22, 8},
      {5, 22, swapset::kNoSlot},     {105, 47, 8},                {170, 22, 9},
      {273, 30, 9},                  {274, 30, swapset::kNoSlot}, {6, 48, 0},
      {50, 151, 3},                  {50, 152, swapset::kNoSlot}, {50, 21, swapset::kNoSlot},
      {200, 74, 5},                  {200, 150, 7},               {120, 100, swapset::kNoSlot},
  };
  for (const auto& c : cases) EXPECT_EQ(swapset::SlotAt(c.x, c.y, 280, 179), c.slot) << c.x << "," << c.y;
  // A panel shorter than the rows cuts them off.
  EXPECT_EQ(swapset::SlotAt(50, 120, 280, 110), swapset::kNoSlot);
}

// The same worn state leads to different answers by source and type: refused from the inventory,
// added for shadow gear from the equipment, swapped for worn armour. Being unidentified stops the
// armour but not the arrow.
TEST(SwapPanelRules, ADropAddsToTheSetSwapsOneItemOrAsksNothing) {
  const auto item = [](int32_t type, int32_t location, uint8_t identified, int32_t worn) {
    ITEM_INSTANCE r;
    r.index = 30, r.type = type, r.location = location, r.identified = identified, r.wearState = worn;
    return r;
  };
  using R = swapset::DropRequest;
  const struct {
    const char* what;
    int source;
    ITEM_INSTANCE record;
    R::Kind kind;
  } cases[] = {
      {"an identified armour from the inventory", swapset::kFromInventory, item(4, 16, 1, 0), R::kAddToSet},
      {"an unidentified armour", swapset::kFromInventory, item(4, 16, 0, 0), R::kNothing},
      {"an item without a wear location", swapset::kFromInventory, item(4, 0, 1, 0), R::kNothing},
      {"an item worn already", swapset::kFromInventory, item(4, 16, 1, 16), R::kNothing},
      {"an arrow (type 10) unidentified", swapset::kFromInventory, item(10, 0x8000, 0, 0), R::kAddToSet},
      {"a shadow gear (type 19) worn", swapset::kFromEquipment, item(19, 0x10000, 1, 0x10000), R::kAddToSet},
      {"a worn armour", swapset::kFromEquipment, item(4, 16, 1, 16), R::kSwapOne},
      {"a worn costume", swapset::kFromCostume, item(5, 1024, 1, 1024), R::kSwapOne},
      {"from a storage", 3, item(4, 16, 1, 0), R::kNothing},
      {"an empty record", swapset::kFromInventory, ITEM_INSTANCE(), R::kNothing},
  };
  for (const auto& c : cases) {
    const R request = swapset::DropFor(c.source, c.record, 30);
    EXPECT_EQ(request.kind, c.kind) << c.what;
    // The location is compared for an addition to the set alone; the other kinds make no statement
    // about it here.
    if (request.kind == R::kAddToSet) {
      EXPECT_EQ(request.location, c.record.location) << c.what;
    }
  }
}
