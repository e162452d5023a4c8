#pragma once
// The right-click menu on another player or on the player's companions: the
// lines of the menu in order, each a command number and its text, built from
// the facts about the target; the game mode shows them in window 18 and keeps
// the command numbers for the message handler.
#include <cstdint>
#include <string>
#include <vector>

#include "mode/game/GameModeInputPorts.h"

struct ActorMenuLine {
  int32_t command = 0;  // 0: a separator
  std::string text;
};

// The companion lines: 0 homunculus, 1 mercenary, 2 pet. texts(n) gives
// message n.
template <class Texts>
std::vector<ActorMenuLine> CompanionMenuLines(int which, Texts&& texts) {
  switch (which) {
    case 0: return {{37, texts(1112)}, {38, texts(1113)}, {39, texts(1114)}};
    case 1: return {{40, texts(1112)}, {41, texts(1114)}};
    default: return {{33, texts(596)}, {29, texts(592)}, {30, texts(593)}, {32, texts(595)}, {31, texts(594)}};
  }
}

// The lines of a player's menu. targetId and name are the target's;
// ownOption is the player's own option word; isCharacter: the target is a
// player character (its C-Code line ends the menu).
std::vector<ActorMenuLine> PlayerMenuLines(const MenuFacts& facts, uint32_t targetId, const std::string& name,
                                           uint32_t ownOption, bool isCharacter,
                                           const std::vector<std::string>& texts);

// Fills a menu text: the first "%s" becomes the name, the first "%d" the
// number; the text is never used as a format.
std::string FillMenuText(const std::string& text, const std::string& name, int64_t number = 0);

// The message numbers PlayerMenuLines reads, in the order of its texts
// vector.
inline constexpr int kPlayerMenuTexts[] = {458, 1360, 391, 392, 887, 382, 399, 403, 360, 358,
                                           2808, 3819, 3820, 1590, 389, 390, 713, 3493};
