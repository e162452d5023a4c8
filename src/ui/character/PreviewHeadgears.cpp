/*
 * Keeps the three headgear places of a preview consistent when an item is tried on. Each place
 * holds a view, which is what gets drawn, and a mask telling which places its item covers. An item
 * over several places stores its view in one of them and its mask in all of them, so a later
 * try-on can find and clear it. SyncHeadgearMasks supplies the masks for views taken from worn
 * gear.
 */
#include "ui/character/PreviewHeadgears.h"

namespace ui {

namespace {

// Each place is one bit and the combinations are sums, such as 257 = 256 + 1, so masking with a
// single place tells whether an item covers it.
constexpr int32_t kLower = 1, kUpper = 256, kMiddle = 512;
constexpr int32_t kUpperLower = 257, kMiddleLower = 513, kUpperMiddle = 768, kAll = 769;

// The normal location of a costume location (the same for a normal one).
int32_t NormalLocation(int32_t location) {
  // Costume bits map one by one: 5120 = 4096 + 1024 becomes 257 = 1 + 256.
  switch (location) {
    case 4096: return kLower;
    case 1024: return kUpper;
    case 2048: return kMiddle;
    case 5120: return kUpperLower;
    case 6144: return kMiddleLower;
    case 3072: return kUpperMiddle;
    case 7168: return kAll;
    case 8192: return 4;
    default: return location;
  }
}

}  // namespace

PreviewTry TryOnHeadgear(PreviewHeadgears& p, int32_t location, int32_t view) {
  const int32_t normal = NormalLocation(location);
  auto clearLower = [&] { p.lowerView = p.lowerMask = 0; };
  auto clearUpper = [&] { p.upperView = p.upperMask = 0; };
  auto clearMiddle = [&] { p.middleView = p.middleMask = 0; };
  switch (normal) {
    case kLower:
      p.lowerView = view;
      p.lowerMask = kLower;
      // With an upper-lower item on, upperMask is 257 and 257 & 1 clears it; a plain upper item
      // (256) stays.
      if (p.upperMask & kLower) clearUpper();
      if (p.middleMask & kLower) clearMiddle();
      return PreviewTry::kHeadgear;
    case kUpper:
      p.upperView = view;
      p.upperMask = kUpper;
      if (p.lowerMask & kUpper) clearLower();
      if (p.middleMask & kUpper) clearMiddle();
      return PreviewTry::kHeadgear;
    case kMiddle:
      p.middleView = view;
      p.middleMask = kMiddle;
      if (p.lowerMask & kMiddle) clearLower();
      if (p.upperMask & kMiddle) clearUpper();
      return PreviewTry::kHeadgear;
    case kUpperLower:
      p.upperView = view;
      p.lowerView = 0;
      p.upperMask = p.lowerMask = kUpperLower;
      // Only an item covering the middle alone may stay; 513, 768 and 769 overlap the new one.
      if (p.middleMask != kMiddle) clearMiddle();
      return PreviewTry::kHeadgear;
    case kMiddleLower:
      p.middleView = view;
      p.lowerView = 0;
      p.middleMask = p.lowerMask = kMiddleLower;
      if (p.upperMask != kUpper) clearUpper();
      return PreviewTry::kHeadgear;
    case kUpperMiddle:
      p.upperView = view;
      p.middleView = 0;
      p.upperMask = p.middleMask = kUpperMiddle;
      if (p.lowerMask != kLower) clearLower();
      return PreviewTry::kHeadgear;
    case kAll:
      p.lowerView = view;
      p.upperView = p.middleView = 0;
      p.lowerMask = p.upperMask = p.middleMask = kAll;
      return PreviewTry::kHeadgear;
    case 4: return PreviewTry::kRobe;
    default: return PreviewTry::kNothing;
  }
}

void SyncHeadgearMasks(PreviewHeadgears& p, std::span<const WornHeadgear> worn) {
  for (const WornHeadgear& w : worn) {
    const int32_t normal = w.costume ? NormalLocation(w.location) : w.location;
    // The zero test keeps a record without a view from matching an empty place.
    if (w.slot == 0 && p.lowerView != 0 && w.view == p.lowerView) {
      if (normal == kAll)
        p.lowerMask = p.upperMask = p.middleMask = kAll;
      else
        p.lowerMask = kLower;
    } else if (w.slot == 8 && p.upperView != 0 && w.view == p.upperView) {
      switch (normal) {
        case kUpper: p.upperMask = kUpper; break;
        case kUpperLower: p.upperMask = p.lowerMask = kUpperLower; break;
        case kUpperMiddle: p.upperMask = p.middleMask = kUpperMiddle; break;
        case kAll: p.lowerMask = p.upperMask = p.middleMask = kAll; break;
        default: break;
      }
    } else if (w.slot == 9 && p.middleView != 0 && w.view == p.middleView) {
      switch (normal) {
        case kMiddle: p.middleMask = kMiddle; break;
        case kMiddleLower: p.middleMask = p.lowerMask = kMiddleLower; break;
        default: break;
      }
    }
  }
}

}  // namespace ui
