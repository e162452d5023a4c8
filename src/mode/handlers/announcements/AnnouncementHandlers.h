#pragma once
// The announcements group of the map-server handlers: rare items obtained,
// a party member's loot, the experience and drop rates, experience gained or
// lost, a message filled with a server text, and notices by number.
#include "mode/handlers/common/MapGroupKit.h"

class AnnouncePort;
class ItemsPort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct AnnouncementContext {
  AnnouncePort& announce;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  ItemsPort& items;
};

void RegisterAnnouncements(MapGroupKit& kit);
