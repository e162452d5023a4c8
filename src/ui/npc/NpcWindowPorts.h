#pragma once
// What the NPC talk windows and the small system windows read and ask outside
// the window system: the game mode's NPC-talk flag, item and map names, the
// forbidden-word filter, the service type, the player's account and guild
// state and the battle-field icon option. The composition root hands one to
// the window classes when it registers them; tests hand in their own.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

namespace ui {

class NpcTalkServices : public WindowPort {
 public:
  // The say window is going: the game mode's NPC-talk flag is cleared.
  virtual void EndTalk() = 0;
  // The display name of an item id (an answer "^nItemID^<id>").
  virtual std::string ItemName(int32_t itemId) = 0;
  // The display name of a map's ".rsw" name (the warp destinations).
  virtual std::string MapDisplayName(const std::string& rswName) = 0;
  // Whether a text holds a forbidden word.
  virtual bool HasForbiddenWord(const std::string& text) = 0;
  virtual int ServiceType() = 0;
  // The player's account id (the bank button's packet) and whether the
  // player is in a guild (the guild button's window).
  virtual uint32_t AccountId() = 0;
  virtual bool InGuild() = 0;
  // The option "ShowBattleFieldIcon".
  virtual bool ShowBattleFieldIcon() = 0;
  // The battlefield button while the player waits in a battleground queue:
  // asks the server for the queue's state (true); false when not queued.
  virtual bool RequestQueueStateWhileQueued() = 0;

  // The time (TickMs) of the last accepted NPC button command: one stamp
  // shared by the say window's button and the menu's OK.
  uint32_t clickClock = 0;
};

}  // namespace ui
