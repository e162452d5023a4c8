#pragma once
// The shops group of the map-server handlers: the store search (opened by the
// server, its result pages and its refusals) and where a store search found a
// shop, and the guild storage's log.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ShopPort;
class TextsPort;
class WindowsPort;

struct ShopsContext {
  ShopPort& shops;
  WindowsPort& windows;
  TextsPort& texts;
};

// One line of the guild storage's log.
constexpr size_t kGuildStorageLogEntry = 93;
// The same in the graded form of 0x0B3E (refine and grade at its end).
constexpr size_t kGuildStorageLogEntryGraded = 91;

// The width of one store-search offer: the older entry (141 bytes, refine
// before the cards) and the newer (142, refine and grade at the end).
constexpr size_t kStoreSearchEntry = 141;
constexpr size_t kStoreSearchEntryGraded = 142;

void RegisterShops(MapGroupKit& kit);
