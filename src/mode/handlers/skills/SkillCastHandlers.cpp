#include "mode/handlers/skills/SkillCastHandlers.h"

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/skills/SkillCastPort.h"
#include "network/PacketReader.h"

namespace {

struct SkillCastContext {
  SkillCastPort& casts;
  SessionPort& session;
  HandlerLog& log;
};

// The fields the three versions share; the later ones add the silent byte
// and then the extra value.
void OnSkillCast(PacketReader& in, SkillCastContext& c) {
  const uint16_t id = in.Id();
  SkillCast cast;
  cast.sourceId = in.U32();
  cast.targetId = in.U32();
  cast.x = in.U16();
  cast.y = in.U16();
  cast.skillId = in.U16();
  cast.property = in.U32();
  cast.castTime = in.U32();
  if (id != 0x013E) cast.silent = in.U8();
  if (id == 0x0B1A) cast.extra = in.U32();
  if (!in.Ok()) return;
  // The cast's cell is read with or without a target (some casts launch
  // their ground effect there): off the map the cast is refused.
  if (!CellsOnMap(c.session, c.log, id, {{cast.x, cast.y}})) return;
  c.casts.StartSkillCast(cast);
}

}  // namespace

void RegisterSkillCasts(MapGroupKit& kit) {
  auto& c = kit.store.Make(SkillCastContext{kit.ports.Get<SkillCastPort>(), kit.ports.Get<SessionPort>(), kit.log});
  kit.router.Group("skill casts", c)
      .On<&OnSkillCast>(0x013E, 0x07FB, 0x0B1A);
}
