#pragma once
// The game mode's screen furniture in one place: the minimap marks, the play
// overlays, the name balloons, the state-icon tips (CGameMode holds one
// GameOverlays), and the one port through which they reach the rest of the
// client (GameModeContext::overlays; null: nothing is drawn or shown).
#include <cstdint>
#include <string>

#include "mode/game/overlay/EmblemWindows.h"
#include "mode/game/overlay/Minimap.h"
#include "mode/game/overlay/NameBalloons.h"
#include "mode/game/overlay/PlayOverlays.h"
#include "mode/game/overlay/PlayOverlaysPorts.h"
#include "mode/game/overlay/StateIconTips.h"

struct GameOverlays {
  MinimapMarks minimap;
  PlayOverlays overlays;
  NameBalloons balloons;
  StateIconTips stateTips;
  // The waiting skill's balloons are up.
  bool skillBalloonsUp = false;
};

// The name a waiting skill shows: the special requests by their own names,
// the others by the skill table's name.
std::string WaitingSkillName(int32_t skillId, const std::string& tableName);

class GameOverlayPorts {
 public:
  virtual ~GameOverlayPorts() = default;
  virtual OverlayCanvas& Canvas() = 0;
  virtual OverlayWindows& Windows() = 0;
  virtual OverlayFacts& Facts() = 0;
  virtual NameBalloonSources& Balloons() = 0;
  virtual StateIconSources& StateIcons() = 0;
  virtual EmblemWindowSources& Emblems() = 0;
  // The client state's timer record and the player's ranking values.
  virtual OverlayTimer& Timer() = 0;
  virtual void Ranking(int32_t& points, int32_t& position, uint32_t& firstRankTime) = 0;
  // The player's active states (the map handlers' status icons).
  virtual const StatusIconList& ActiveStates() = 0;
  // The two translucent balloons of a waiting skill (0 its name, 1 the
  // target prompt), made when asked with make; and their removal.
  virtual TipBalloon* SkillBalloon(int which, bool make) = 0;
  virtual void RemoveSkillBalloons() = 0;
};
