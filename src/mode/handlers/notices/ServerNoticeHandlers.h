#pragma once
// The server notices group of the map-server handlers: divorce and PvP
// record lines, the boss tracker, minimap marks, the ranking display, the
// automatic-spell choice, action notices, stats with bonuses, ground-unit
// texts, cell types, whisper-refusal results, skill-effect notices, the
// star gladiators' designations, the premium-service notice, the billing
// information, pet evolution results, the cash shop's purchase results and
// the party-recruitment agency's results.
#include "mode/handlers/common/MapGroupKit.h"

class EffectsPort;
class ItemsPort;
class MediaPort;
class ServerNoticePort;
class SessionPort;
class TextsPort;
class WindowsPort;

struct ServerNoticeContext {
  ServerNoticePort& notices;
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  ItemsPort& items;
  EffectsPort& effects;
  MediaPort& media;
};

void RegisterServerNotices(MapGroupKit& kit);
