/*
 * Turns two packets that carry a map type into session flags. Both handlers put map flag 1 back to
 * its default, apply what the type asks for, and let map property 15 set the flag last, so nothing
 * from an earlier notice lingers in it. The second packet also replaces the map key, which that
 * last lookup uses.
 */
#include "mode/handlers/session/MapTypeHandlers.h"

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"

namespace {

struct MapTypeContext {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
};
using Ctx = MapTypeContext;

constexpr uint32_t kBattleNoticeColour = 0x9B9BFF;

// Map flag 1 back to its stored default before a notice sets it.
void ResetMapFlag1(SessionPort& s) { s.SetMapFlag(1, s.MapFlag1Default()); }

// A map with property 15 always has map flag 1.
void ApplyProperty15Flag(SessionPort& s) {
  // Looks up the current map key, so a new key must be stored before this runs.
  if (s.MapProperty(s.MapKey(), 15)) s.SetMapFlag(1, 1);
}

// 0x0199: the map's type as a notice.
void OnMapTypeNotice(PacketReader& in, Ctx& c) {
  const uint16_t type = in.U16();
  if (!in.Ok()) return;
  SessionPort& s = c.session;
  ResetMapFlag1(s);
  switch (type) {
    case 1:
    case 5: s.SetBattleFlag(0); break;
    case 2: s.SetBattleFlag(1); break;
    case 3:
      s.SetWorldFlag(9);
      s.SetMapFlag(1, 1);
      break;
    case 4: ChatLine(c.windows, c.texts.Msg(855), kBattleNoticeColour); break;
    default: break;
  }
  ApplyProperty15Flag(s);
  // Comes after the property 15 lookup, which needs the properties still in place.
  if (s.ServiceType() != 0) s.ClearMapProperties();
}

// 0x01D6: the map's type, which is also the current map key.
void OnMapTypeKey(PacketReader& in, Ctx& c) {
  const int16_t type = in.I16();
  if (!in.Ok()) return;
  SessionPort& s = c.session;
  ResetMapFlag1(s);
  s.SetMapKey(type);
  if (type != 0 && type != 1) s.ShowOtherPlayers();
  if (type == 5 || type == 6) {
    s.SetBattleFlag(0);
    s.SetBattleInput();
  } else if (type != 11 && type != 12) {
    if (s.MapProperty(type, 9) || type == 8 || type == 18) {
      s.SetWorldFlag(9);
      s.SetMapFlag(1, 1);
    } else if (type == 19) {
      s.SetWorldFlag(19);
      s.SetBattleFlag(0);
    }
  }
  ApplyProperty15Flag(s);
  s.RestoreStatusEffects();
}

}  // namespace

void RegisterMapTypes(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(MapTypeContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>()});
  kit.router.Group("map types", c).On<&OnMapTypeNotice>(0x0199).On<&OnMapTypeKey>(0x01D6);
}
