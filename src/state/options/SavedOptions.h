#pragma once
// The options the options file ("SaveData\OptionInfo.lua") keeps for the
// client state: the whisper windows, the skill window, the mouse, the item
// windows, the effect and damage options, and the camera's view angles and
// distances with their limits.
#include <cstdint>

#include "state/options/CameraMemory.h"

namespace state {

// Options and values of the item windows.
struct ItemWindowOptions {
  uint8_t lockItemDrop = 0;     // "bLockItemDropFromItemWnd"
  uint8_t noPriceWarning = 0;   // "bWarningPriceCheck", kept negated
  uint8_t noSellSound = 0;      // "bSoundEffectInItemSellWnd", kept negated
  int32_t value = 0;
  int32_t values[5] = {};
};

struct SavedOptions {
  int32_t isShowWhisperWnd = 0;          // "AutoOpen1to1Window"
  int32_t isPlayWhisperOpenSound = 0;    // "PlaySound_Open1to1Window"
  int32_t isShowWhisperWnd_Friend = 0;   // "AutoOpen1to1Window_Friend"
  int32_t isSimpleSkillWnd = 0;          // "Simplicity_SkillList"
  int32_t bShowSkillDescript = 0;        // "Show_SkillDescript"
  int32_t graphicOption = 0;             // low byte: "MouseExclusive"
  int32_t bShowBattleFieldIcon = 0;      // "ShowBattleFieldIcon"
  uint8_t bLockMouse = 0;                // "LockMouse"
  int32_t channelCopId = 0;              // "ChannelCopID"
  uint8_t guildMemberListSort = 0;       // "bGuildMemberListSort"
  uint8_t blockPrivateTab = 0;           // "bBlockPrivateTab"
  uint8_t itemDefaultSort = 0;           // "bItemDefaultSort"
  uint8_t itemAscendingOrder = 0;        // "bItemAscendingOrder"
  uint8_t itemDescendingOrder = 0;       // "bItemDescendingOrder"
  uint8_t showMenuIcon = 0;              // "bShowMenuIcon"
  uint8_t showVideo = 1;                 // "bShowVideo"
  // Two options named by message texts 3513 and 3526, "bExtendDamage", "bShowMapName".
  int32_t effectOptions[4] = {0, 0, 1, 1};
  int32_t damageSkin = 0;                // "DamageSkin"
  int32_t damageDir = 0;                 // "DamageDir"
  ItemWindowOptions itemWindowOptions;
  // "ChangeChatMode": whether the chat mode may be switched (0 or 1).
  uint8_t bCanSetChatMode = 0;
  // "NewUI_Dakk": the new-interface switch.
  int32_t newUiDakk = 0;
  // The volumes as loaded, written back when no sound manager runs.
  int32_t loadedBgmVolume = 100;
  int32_t loadedEffectVolume = 100;

  // The camera's remembered views and limits, which the game modes use.
  CameraMemory camera;
};

}  // namespace state
