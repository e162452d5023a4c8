#pragma once
// The links group of the map-server handlers: windows that a link kind names
// (0x0AE2, and the chat and NPC texts' links through OpenLinkWindow), the
// dynamic NPC result line (0x0A17), clearing the NPC dialog (0x08D6), the
// mileage panel (0x0A15), the account-limited tool (0x0B49, 0x0B52) and the
// automatic-spell choice list (0x0AFB).
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class MapServerLink;
class SessionPort;
class TextsPort;
class WindowsPort;

struct LinksContext {
  MapServerLink& link;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
};

// The link kinds and the windows they open.
namespace link_kind {
constexpr uint8_t kTipBox = 5, kQuest = 6, kAttendance = 7, kGradeEnchant = 8;
}

// Opens the window of a link kind with its value (kinds 0-4 are the windows
// the server opens by kind); unknown kinds and windows that cannot be made do
// nothing.
void OpenLinkWindow(LinksContext& c, uint8_t kind, int32_t value);

void RegisterLinks(MapGroupKit& kit);
