#pragma once
// The service-result group of the map-server handlers: the refine
// announcement (0x0ADA) and the answers of the styling shop (0x0A47), the
// attendance check (0x0AF0), the item merge (0x096F) and the inventory
// expansion (0x0B15, 0x0B17), and the private airship result (0x0A4A).
#include "mode/handlers/common/MapGroupKit.h"

class GamePort;
class ServiceResultsPort;
class TextsPort;
class WindowsPort;

struct ServiceResultsContext {
  ServiceResultsPort& services;
  WindowsPort& windows;
  TextsPort& texts;
  GamePort& game;
  MapServerLink& link;
};

void RegisterServiceResults(MapGroupKit& kit);
