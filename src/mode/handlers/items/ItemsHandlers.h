#pragma once
// The items group of the map-server handlers: the inventory, equipment, cart
// and storage lists of every record version (the old per-container lists, the
// named storage lists and the container protocol 0x0B08 to 0x0B0B), the
// answers to item use, equip and unequip, removals, expiry, item-add results,
// card insertion and identification, the cart and storage notices and the
// viewed equipment of another character, damaged-equipment notices and the
// settings the server confirms (equipment shown, calls, pet and homunculus feeding).
#include "mode/handlers/common/MapGroupKit.h"

class ExchangePort;
class ItemsPort;
class WindowsPort;
class TextsPort;
class GamePort;
class SessionPort;

struct ItemsContext {
  ItemsPort& items;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
  SessionPort& session;
  ExchangePort& exchange;
};

void RegisterItems(MapGroupKit& kit);
