#pragma once
// What the guild's castle, skill and notice pages, the guild helper windows
// and the clan window reach outside the window system beyond the guild
// window's own port: the clan record, the guild tips, the castle scripts,
// the siege-map flag, the guild's skills and the running game mode's skill
// drag and use, and the expulsion request. The guild record itself they read through the window
// context's client state. The composition root hands one to the window
// classes; tests and the scene tool their own.
#include <cstdint>
#include <string>
#include <vector>

#include "state/skills/SkillListRecord.h"
#include "ui/core/WindowContext.h"
#include "ui/guild/GuildWindowPorts.h"

class CClanInfoMgr;

namespace ui {

class GuildExtraData : public WindowPort {
 public:
  // The player's clan record (null: none kept).
  virtual CClanInfoMgr* Clan() = 0;
  // The guild tips, each a list of lines.
  virtual std::vector<std::vector<std::string>> GuildTips() = 0;
  // The script's name of a castle ("" when it has none) and the zeny a move
  // there costs (during a siege when `siege`).
  virtual std::string CastleName(int32_t castleId) = 0;
  virtual int32_t CastleMoveCost(int32_t castleId, bool siege) = 0;
  // The world's siege-map flag.
  virtual bool OnSiegeMap() = 0;
  // The guild's skills in the client state's order, and their display names.
  virtual std::vector<state::SkillEntry> GuildSkills() = 0;
  virtual std::string SkillName(const state::SkillEntry& skill) = 0;
  // The level the player uses a skill at (0 when the client state has none).
  virtual int32_t SkillUseLevel(int32_t skillId) = 0;
  // The skill sticks to the mouse (to be dropped on a shortcut bar).
  virtual void BeginDragSkill(const state::SkillEntry& skill, int32_t level) = 0;
  virtual void UseSkill(const state::SkillEntry& skill, int32_t level) = 0;
  // Asks the game mode to expel the member with the reason (it sends the
  // request for a player with the right to expel).
  virtual void ExpelMember(const GuildExpelTarget& target, const std::string& reason) = 0;
};

}  // namespace ui
