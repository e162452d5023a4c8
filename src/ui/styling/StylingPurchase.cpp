/*
 * Packs the checked rows into seven 16-bit fields, one per category, and hands them to the request
 * builder.
 */
#include "ui/styling/StylingPurchase.h"

#include <array>

#include "requests/styling/StylingRequests.h"

namespace styling {

std::vector<uint8_t> BuildPurchaseRequest(std::span<const PurchaseRow> rows, int32_t triedHeadPalette) {
  std::array<int16_t, 7> fields{};
  bool content = false;
  for (const PurchaseRow& row : rows) {
    if (!row.checked || row.category < kHeadPalette || row.category > kBodyStyle) continue;
    int16_t value = row.sequence;
    if (row.category == kHeadPalette && triedHeadPalette == 0) value = -1;
    fields[static_cast<size_t>(row.category - 1)] = value;
    // Kept apart from the values, so a checked row with sequence 0 still makes a request.
    content = true;
  }
  if (!content) return {};
  return requests::RequestStylingPurchase(fields);
}

}  // namespace styling
