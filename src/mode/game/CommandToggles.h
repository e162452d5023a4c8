#pragma once
// The player's on/off switches that chat commands flip ("/bgm", "/snap",
// "/camera", ...), kept for the whole run, and the on/off list that the
// options script fills through "c_SetCmdOnOffList" and reads back through
// "c_GetCmdOnOffValue".
//
// Every switch has a slot of its own here; a switch whose real home is a
// field of a longer-lived object (the sound manager's music flag, the client
// state's option fields) is bound to that field by whoever owns both, so the
// command and the owner's readers see one variable. A bound byte field takes
// the low byte of what is set.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class CmdSwitch : int {
  kNone = -1,
  kBgm,             // background music (sound manager)
  kEffects,         // effects
  kFrameSkip,       // frame skip
  kSound,           // effect sounds (sound manager)
  kSkillSnap,       // skill snap
  kAttackSnap,      // attack snap
  kItemSnap,        // item snap
  kMiss,            // miss display
  kFixedCamera,     // fixed camera
  kFog,             // fog
  kEmblem,          // guild emblem display
  kChatAutoSave,    // chat auto-save
  kNoShift,         // heal attacks undead without Shift
  kAura,            // full aura
  kAuraOff,         // aura off
  kShowName,        // name display style (one byte)
  kNoCtrl,          // auto-attack without Ctrl
  kSkillFail,       // skill-failure messages
  kNoTalkMsg,       // hide chat lines
  kLightmap,        // lightmap
  kQuickSpell,      // right click uses the F9 skill
  kQuickSpell2,     // wheel uses the F7 and F8 skills
  kBattleMode,      // skill bars by keyboard (one byte)
  kNoTrade,         // refuse trade and friend requests
  kWindowSnap,      // window snapping
  kFixedLoading,    // fixed loading screen
  kNoTalkMsgWithGuild,  // hide chat lines including guild chat ("/notalkmsg2")
  kAutoMsg,         // automatic whisper reply
  kTraceAi,         // homunculus AI trace
  kHoAi,            // homunculus runs the user AI script
  kLogInOut,        // friends' log-in lines
  kShopping,        // single-click vending
  kMerAi,           // mercenary runs the user AI script
  kCopyName,        // copy names (admin accounts)
  kBattleChat,      // battleground chat
  kTingOnly,        // chat-room entry sound only (sound manager)
  kBattleFieldIcon, // battlefield icon display (one byte)
  kStateInfo,       // state-icon descriptions
  kMonsterHp,       // HP bar of attacked monsters
  kCashShop,        // cash-shop button
  kMileage,         // mileage window
  kRoulette,        // roulette button
  kQuake,           // screen shake
  kMinimap,         // minimap button
  kMinEffect,       // simplified effects
  kMable,           // soul-orb display
  kZoom,            // zoom out
  kFrame,           // emblem border
  kShowShop,        // vending signs shown
  kCount
};

// The switch behind an on/off command id of the options script, or kNone.
CmdSwitch CmdSwitchOfCommand(int32_t commandId);

// The chat-line parser as the switches use it (the client state's): the
// command id of a line and its three argument strings.
class ChatCommandParser {
 public:
  virtual ~ChatCommandParser() = default;
  virtual int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) = 0;
};

// One successful set through the options script.
struct CmdOnOffEntry {
  std::string text;
  int32_t id = 0;
  CmdSwitch variable = CmdSwitch::kNone;
};

class CommandToggles {
 public:
  static constexpr int kUnknownCommand = 3;

  CommandToggles();

  int32_t Get(CmdSwitch s) const;
  void Set(CmdSwitch s, int32_t value);
  // Flips 0 and 1 (any value but 0 becomes 0); the new value.
  int32_t Flip(CmdSwitch s);
  bool On(CmdSwitch s) const { return Get(s) != 0; }

  // Makes a field of another object the switch's variable. When the switch
  // was set before (the options script runs before the sound manager
  // exists), the field takes that value.
  void Bind(CmdSwitch s, int32_t* field);
  void BindByte(CmdSwitch s, uint8_t* field);

  // The command id of the word (3 for an unknown word, and for an empty text
  // without parsing) and the switch it sets (kNone when it sets none).
  struct Found {
    int32_t id = kUnknownCommand;
    CmdSwitch variable = CmdSwitch::kNone;
  };
  static Found FindCmdOnOffVariable(ChatCommandParser& parser, const std::string& text);
  // Sets the switch of a command word and appends it to the on/off list;
  // empty texts, unknown words and words without a switch do nothing.
  void SetCmdOnOffValue(ChatCommandParser& parser, const std::string& text, int32_t value);
  // The low byte of the word's switch, or -1 when it has none; for
  // "/mineffect" the player's own setting (the mirror below).
  int32_t GetCmdOnOffValue(ChatCommandParser& parser, const std::string& text) const;

  const std::vector<CmdOnOffEntry>& CmdOnOffList() const { return cmdOnOffList_; }
  // The simplified-effects mirror: takes every value set for "/mineffect".
  // It is the player's own setting of the option, which the map packets set
  // the option back to before a map forces it on.
  int32_t minEffectMirror = 0;
  // The chat auto-save file chosen when auto-save was switched on ("" none).
  std::string chatAutoSaveFile;

 private:
  struct Slot {
    int32_t* wide = nullptr;
    uint8_t* narrow = nullptr;
  };
  static constexpr size_t kSlots = static_cast<size_t>(CmdSwitch::kCount);
  static size_t Index(CmdSwitch s) { return static_cast<size_t>(s); }

  std::array<int32_t, kSlots> values_{};
  std::array<Slot, kSlots> bound_{};
  std::array<bool, kSlots> setBefore_{};
  std::vector<CmdOnOffEntry> cmdOnOffList_;
};
