#pragma once
// The cash-shop group of the map-server handlers: the shop opened with its
// balances (0x0845, 0x0A2B, 0x0B6E with a tab), balances updated (0x08D3),
// the goods of a tab (0x08CA) and the limited-sale list (0x0B4D).
#include "mode/handlers/common/MapGroupKit.h"

class CashShopPort;
class GamePort;
class WindowsPort;

struct CashShopContext {
  CashShopPort& shop;
  WindowsPort& windows;
  GamePort& game;
  MapServerLink& link;
};

void RegisterCashShop(MapGroupKit& kit);
