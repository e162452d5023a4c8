#pragma once
// The two small windows that float over a character: the guild emblem window
// (on maps that show emblems) and the word display window. Each actor keeps
// at most one of each; characters hidden from sight (option bits 0x2, 0x4,
// 0x40) get none unless the player's own account is an administrator's, and
// administrators' characters never get one.
#include <cstdint>

// What the rules read of the actor asking.
struct EmblemActor {
  uint32_t gid = 0;
  uint32_t option = 0;  // the option word
  bool hasEmblemWnd = false;
  bool hasWordWnd = false;
};

class EmblemWindowSources {
 public:
  virtual ~EmblemWindowSources() = default;
  virtual uint32_t PlayerId() = 0;
  // The local administrator list (it only changes what is shown).
  virtual bool IsAdmin(uint32_t accountId) = 0;
  // The actor already carries an emblem window.
  virtual bool HasEmblemWnd(uint32_t gid) = 0;
  // Makes the window, sends it window message 34 with (gid, guild id) or
  // (gid), files it (the emblem window at the bottom of the z-order, the word
  // window on top) and hangs it on the actor; false when it could not be made.
  virtual bool MakeEmblemWnd(uint32_t gid, int32_t guildId) = 0;
  virtual bool MakeWordWnd(uint32_t gid) = 0;
};

// A character with one of the hiding bits, seen by a player who is not an administrator.
bool IsHiddenForWindows(uint32_t option, bool playerIsAdmin);

// Each gives whether a window was made. The emblem version is accepted and not used.
bool ShowEmblemWnd(const EmblemActor* actor, int32_t guildId, int32_t emblemVersion, EmblemWindowSources& sources);
bool ShowWordDisplayWnd(const EmblemActor* actor, EmblemWindowSources& sources);
