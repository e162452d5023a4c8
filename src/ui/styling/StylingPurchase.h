#pragma once
// The styling shop's purchase request: one 16-bit field per styling
// category (hair dye, hair style, body palette, top, middle and bottom
// headgear, costume body), each the sequence number of the tried look in its
// category's goods, 0 for a category that is not bought.
#include <cstdint>
#include <span>
#include <vector>

namespace styling {

enum Category : int {
  kHeadPalette = 1,
  kHeadStyle = 2,
  kBodyPalette = 3,
  kTopHeadgear = 4,
  kMiddleHeadgear = 5,
  kBottomHeadgear = 6,
  kBodyStyle = 7,
};

inline constexpr size_t kPurchaseBytes = 16;

// A row of the change list: its category, the sequence number of the tried
// look and whether its box is checked.
struct PurchaseRow {
  int category = 0;
  int16_t sequence = 0;
  bool checked = false;
};

// The request of the checked rows; a removed hair dye (tried head palette 0)
// is bought as -1. Empty when no checked row names a category, and nothing
// is then sent.
std::vector<uint8_t> BuildPurchaseRequest(std::span<const PurchaseRow> rows, int32_t triedHeadPalette);

}  // namespace styling
