/*
 * Maps command ids to on/off switches and reads, sets and flips those switches, either in a slot
 * of this object or in a field bound from elsewhere. Text from the options script goes through the
 * parser to an id, from the id to a switch, and then through the same Get and Set as direct calls.
 * A value set before a field is bound is remembered and handed to the field on binding.
 */
#include "mode/game/CommandToggles.h"

namespace {

// These switches hold one byte even while unbound, so setting 256 leaves 0 and the switch counts
// as off.
bool IsByteSwitch(CmdSwitch s) {
  return s == CmdSwitch::kShowName || s == CmdSwitch::kBattleFieldIcon || s == CmdSwitch::kBattleMode ||
         s == CmdSwitch::kShowShop;
}

}  // namespace

CmdSwitch CmdSwitchOfCommand(int32_t id) {
  switch (id) {
    case 7: return CmdSwitch::kBgm;
    case 8: return CmdSwitch::kEffects;
    case 11: return CmdSwitch::kSound;
    case 45: return CmdSwitch::kSkillSnap;
    case 46: return CmdSwitch::kAttackSnap;
    case 47: return CmdSwitch::kItemSnap;
    case 53: return CmdSwitch::kMiss;
    case 54: return CmdSwitch::kFixedCamera;
    case 60: return CmdSwitch::kFog;
    case 103: return CmdSwitch::kNoShift;
    case 104: return CmdSwitch::kAura;
    case 105: return CmdSwitch::kAuraOff;
    case 106: return CmdSwitch::kShowName;
    case 107: return CmdSwitch::kNoCtrl;
    case 111: return CmdSwitch::kSkillFail;
    case 112: return CmdSwitch::kNoTalkMsg;
    case 117: return CmdSwitch::kLightmap;
    case 118: return CmdSwitch::kQuickSpell;
    case 119: return CmdSwitch::kQuickSpell2;
    case 134: return CmdSwitch::kNoTrade;
    case 139: return CmdSwitch::kWindowSnap;
    case 146:
      return CmdSwitch::kNoTalkMsgWithGuild;
    case 162: return CmdSwitch::kHoAi;
    case 163: return CmdSwitch::kLogInOut;
    case 165: return CmdSwitch::kShopping;
    case 172: return CmdSwitch::kMerAi;
    case 195: return CmdSwitch::kBattleFieldIcon;
    case 199: return CmdSwitch::kStateInfo;
    case 211: return CmdSwitch::kMonsterHp;
    case 216: return CmdSwitch::kCashShop;
    case 217: return CmdSwitch::kMileage;
    case 218: return CmdSwitch::kRoulette;
    case 219: return CmdSwitch::kQuake;
    case 221: return CmdSwitch::kMinimap;
    case 227: return CmdSwitch::kMinEffect;
    case 238: return CmdSwitch::kMable;
    case 239: return CmdSwitch::kZoom;
    default: return CmdSwitch::kNone;
  }
}

// The roulette button shows until "/roulette" hides it; every other switch
// starts off.
CommandToggles::CommandToggles() { values_[Index(CmdSwitch::kRoulette)] = 1; }

// A bound field wins over values_, so a change its owner makes directly is seen here although
// values_ still holds the older number.
int32_t CommandToggles::Get(CmdSwitch s) const {
  if (s == CmdSwitch::kNone || s == CmdSwitch::kCount) return 0;
  const Slot& slot = bound_[Index(s)];
  if (slot.wide) return *slot.wide;
  if (slot.narrow) return *slot.narrow;
  return values_[Index(s)];
}

void CommandToggles::Set(CmdSwitch s, int32_t value) {
  if (s == CmdSwitch::kNone || s == CmdSwitch::kCount) return;
  const size_t i = Index(s);
  if (IsByteSwitch(s)) value &= 0xFF;
  // The minimal-effects option is read as "equals 1" in some places and as
  // "not 0" in others: it is kept as 0 or 1 so that both agree.
  if (s == CmdSwitch::kMinEffect) value = value != 0 ? 1 : 0;
  // Stored even when a field is bound, because Bind and BindByte take the value from here for a
  // field that comes later.
  values_[i] = value;
  setBefore_[i] = true;
  if (bound_[i].wide) *bound_[i].wide = value;
  if (bound_[i].narrow) *bound_[i].narrow = static_cast<uint8_t>(value);
}

int32_t CommandToggles::Flip(CmdSwitch s) {
  Set(s, Get(s) == 0 ? 1 : 0);
  return Get(s);
}

void CommandToggles::Bind(CmdSwitch s, int32_t* field) {
  if (s == CmdSwitch::kNone || s == CmdSwitch::kCount) return;
  const size_t i = Index(s);
  // The whole slot is replaced, so a switch has one field at a time, wide or narrow. Null unbinds
  // it, and Get falls back to values_.
  bound_[i] = Slot{field, nullptr};
  // Without an earlier Set the field keeps the value its owner gave it.
  if (field && setBefore_[i]) *field = values_[i];
}

void CommandToggles::BindByte(CmdSwitch s, uint8_t* field) {
  if (s == CmdSwitch::kNone || s == CmdSwitch::kCount) return;
  const size_t i = Index(s);
  bound_[i] = Slot{nullptr, field};
  if (field && setBefore_[i]) *field = static_cast<uint8_t>(values_[i]);
}

CommandToggles::Found CommandToggles::FindCmdOnOffVariable(ChatCommandParser& parser, const std::string& text) {
  Found found;
  if (text.empty()) return found;
  std::string args[3];
  // Preset so that a parser that leaves the code alone yields an unknown command. The parsed
  // arguments are not used here.
  int32_t code = kUnknownCommand;
  parser.ParseChatCommand(text.c_str(), &code, args);
  found.id = code;
  found.variable = CmdSwitchOfCommand(code);
  return found;
}

void CommandToggles::SetCmdOnOffValue(ChatCommandParser& parser, const std::string& text, int32_t value) {
  if (text.empty()) return;
  const Found found = FindCmdOnOffVariable(parser, text);
  if (found.id == kUnknownCommand || found.variable == CmdSwitch::kNone) return;
  // Only this path writes the mirror. A direct Set of the switch leaves it alone, which keeps the
  // player's choice apart from a forced value.
  if (found.id == 227) minEffectMirror = value != 0 ? 1 : 0;
  Set(found.variable, value);
  // Setting the same word twice adds two entries; the list is a log of the sets, not a set of
  // words.
  cmdOnOffList_.push_back(CmdOnOffEntry{text, found.id, found.variable});
}

int32_t CommandToggles::GetCmdOnOffValue(ChatCommandParser& parser, const std::string& text) const {
  const Found found = FindCmdOnOffVariable(parser, text);
  if (found.id == kUnknownCommand || found.variable == CmdSwitch::kNone) return -1;
  // The scripts (the options file) keep the player's own minimal-effects
  // setting, not the 1 that the map the player stands on forces.
  if (found.id == 227) return minEffectMirror & 0xFF;
  // The mask keeps values within 0 to 255, so a switch holding -1 reads as 255 and cannot be
  // mistaken for the -1 of a word without a switch.
  return Get(found.variable) & 0xFF;
}
