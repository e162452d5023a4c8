#pragma once
// The player's options: those the options file keeps, those that chat
// commands and the settings windows switch, the snap and display switches,
// and the emotion hot-key texts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/options/SavedOptions.h"

// Options switched by chat commands and the settings windows.
struct GameOptions {
  int32_t FOG = 0;
  int32_t m_isNoCtrl = 0;
  int32_t isEffectOn = 0;
  int32_t m_bMakeMissEffect = 0;
  int32_t m_bAutoOpenDetailWindowIfLowMemory = 0;
};

// The effect options that chat commands switch: the minimal-effects option
// (0 or 1; "/mineffect" sets it; it is also map flag 1, which the map packets
// set back to the player's own setting and force on for some maps) and the
// camera shake ("/quake"; on until switched off).
struct EffectOptions {
  int32_t minEffectOption = 0;
  int32_t cameraShake = 1;
  // "/mable": the circling sprite creatures are drawn.
  int32_t mableShown = 1;
};

namespace state {

struct OptionsRecord {
  // The options the options file keeps.
  SavedOptions saved;
  GameOptions game;
  EffectOptions effects;
  // Snapping the cursor to items and monsters.
  int32_t isItemSnap = 0;
  // The server-kept mail reception setting (its graphic option 1): mail from
  // every player is accepted. The game settings window's mail box shows it.
  bool mailFromAll = false;
  int32_t monsterSnapOn_Skill = 0;
  int32_t monsterSnapOn_NoSkill = 0;
  int32_t monsterSnapActive = 0;
  uint8_t hideOtherPlayers = 0;
  int32_t spriteEffectToggle = 1;
  // The emotion hot-key texts (Alt + 1 ... Alt + 0) in the first list.
  std::array<std::vector<std::string>, 2> emotionHotkeys;
};

}  // namespace state
