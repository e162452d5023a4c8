#pragma once
// The shops group of the map-server handlers: where a store search found a
// shop.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class ShopPort;

struct ShopsContext {
  ShopPort& shops;
};

void RegisterShops(MapGroupKit& kit);
