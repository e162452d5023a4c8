#pragma once
// The vending group of the map-server handlers: the player's own vending shop
// (the grant 0x012D, the open result 0x0A28, its goods 0x0136 / 0x0B40, sales
// 0x0137 / 0x09E5), the own buying store (the grant 0x0810, failures 0x0812,
// its wanted goods 0x0813, the result 0x081A, purchases 0x081B / 0x09E6),
// another player's shop as a customer sees it (0x0133 / 0x0800 / 0x0A8D /
// 0x0B3D / 0x0B62, 0x0135, 0x0818, 0x0824, 0x081C), and the shops placed on
// a chosen cell.
#include "mode/handlers/common/MapGroupKit.h"

class VendingPort;
class WindowsPort;
class TextsPort;
class GamePort;

struct VendingContext {
  VendingPort& vending;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
};

void RegisterVending(MapGroupKit& kit);
