/*
 * Decides whether a character may get its emblem or word window and leaves the making to the
 * sources.
 */
#include "mode/game/overlay/EmblemWindows.h"

bool IsHiddenForWindows(uint32_t option, bool playerIsAdmin) {
  // Option 0x41 keeps bit 0x40 and counts as hidden; 0x9 keeps none.
  return !playerIsAdmin && (option & (0x4u | 0x2u | 0x40u)) != 0;
}

namespace {

bool Refused(const EmblemActor& actor, EmblemWindowSources& sources) {
  return sources.IsAdmin(actor.gid) || IsHiddenForWindows(actor.option, sources.IsAdmin(sources.PlayerId()));
}

}  // namespace

bool ShowEmblemWnd(const EmblemActor* actor, int32_t guildId, int32_t, EmblemWindowSources& sources) {
  // The null test stays first, since later ones read the actor.
  if (!actor || guildId == 0 || actor->hasEmblemWnd || Refused(*actor, sources)) return false;
  return sources.MakeEmblemWnd(actor->gid, guildId);
}

bool ShowWordDisplayWnd(const EmblemActor* actor, EmblemWindowSources& sources) {
  if (!actor || actor->hasWordWnd || Refused(*actor, sources)) return false;
  return sources.MakeWordWnd(actor->gid);
}
