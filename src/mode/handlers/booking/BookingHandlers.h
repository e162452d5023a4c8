#pragma once
// The party booking group of the map-server handlers: the answers to the
// registration (0x0803), the search (0x0805) and the cancellation (0x0807),
// and the board's changes (0x0809 new, 0x080A jobs changed, 0x080B removed).
#include "mode/handlers/common/MapGroupKit.h"

class BookingPort;
class TextsPort;
class WindowsPort;

struct BookingContext {
  BookingPort& booking;
  WindowsPort& windows;
  TextsPort& texts;
};

void RegisterBooking(MapGroupKit& kit);
