#pragma once
// The shortcut bar's slots kept per server and character under the program's
// settings key: for each of the 36 slots its text (a 32-byte string value)
// and its skill use level, and the chosen use levels of level-selectable
// skills under "\SkillUseLevelInfo".
#include <cstdint>
#include <functional>
#include <string>

class CClientState;
namespace platform {
class SettingsStore;
}

// Where a character's slots are kept: who plays where.
struct ShortcutOwner {
  std::string serverName;  // the selected server's name
  int32_t languageType = 0;
  int32_t charSlot = 0;    // the selected character's slot number
};

// "<program key>\ShortcutItem\<server part>": the test servers whose names
// hold "비크모르" share one set.
std::string ShortcutKeyPath(const std::string& programKey, const std::string& serverName);
// The value names of a slot: "SITEM%d%d%d" and "S_SKILL_USE_LEVEL%d%d%d".
std::string ShortcutTextName(int slot, const ShortcutOwner& owner);
std::string ShortcutLevelName(int slot, const ShortcutOwner& owner);

// Reads the 36 slots into the client state's shortcut names and levels (the
// levels are the state's Skills().shortcutSlotKeys). A missing key changes nothing.
// A stored value that is not what it claims (a text of more than 32 bytes or
// without its end, a level that is not 4 bytes) refuses the whole set: the
// slots keep what they had and the message says why. Empty on success.
std::string ReadShortCutList(platform::SettingsStore& store, const std::string& programKey,
                             const ShortcutOwner& owner, CClientState& state);
// Writes the 36 slots (texts cut to 31 bytes); false when the key cannot be made.
bool WriteShortCutList(platform::SettingsStore& store, const std::string& programKey, const ShortcutOwner& owner,
                       const CClientState& state);

// The skill side of the use levels.
struct SkillUseLevelSink {
  // The skill's id name ("" when the id has none).
  std::function<std::string(int skillId)> idName;
  std::function<bool(int skillId)> isLevelSelectable;
  // Stores the level of a player (1-6500), homunculus (8000-8060) or mercenary (8200-8457) skill.
  std::function<void(int skillId, int32_t level)> setLevel;
};
// Reads "\SkillUseLevelInfo"; nothing when the key is missing.
void ReadSkillUseLevels(platform::SettingsStore& store, const std::string& programKey, int32_t charSlot,
                        const SkillUseLevelSink& sink);
