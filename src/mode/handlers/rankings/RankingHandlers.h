#pragma once
// The ranking and bank group of the map-server handlers: the top ten of a
// ranking kind with the player's own points, the player's points gained in a
// ranking, and the bank's answers (balance, deposit, withdrawal).
#include "mode/handlers/common/MapGroupKit.h"

class BankPort;
class TextsPort;
class WindowsPort;

struct RankingContext {
  BankPort& bank;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterRankings(MapGroupKit& kit);
