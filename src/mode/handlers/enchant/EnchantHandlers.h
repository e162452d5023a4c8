#pragma once
// The enchant group of the map-server handlers: the enchant window opened
// (0x0B9A) and the answer to an enchant request (0x0B9F).
#include "mode/handlers/common/MapGroupKit.h"

class EnchantPort;
class WindowsPort;

struct EnchantContext {
  EnchantPort& enchant;
  WindowsPort& windows;
};

void RegisterEnchant(MapGroupKit& kit);
