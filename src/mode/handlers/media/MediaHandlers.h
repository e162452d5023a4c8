#pragma once
// The media group of the map-server handlers: sounds an NPC plays once,
// repeats or stops (0x01D3), the music it switches to (0x07FE) and the book
// it opens (0x0294). Server-sent names become file paths only when they are
// plain names.
#include "mode/handlers/common/MapGroupKit.h"

class MediaPort;
class WindowsPort;

struct MediaContext {
  MediaPort& media;
  WindowsPort& windows;
  HandlerLog& log;
};

void RegisterMedia(MapGroupKit& kit);
