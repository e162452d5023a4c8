#pragma once
// The balloons of the player's state icons: the icon under the mouse (row or
// column layout by the screen size), the state's description line by line
// from the scripts with a remaining-time line that counts down while the
// mouse rests, and the quest-progress texts and quest balloon the quest
// packet handlers show.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mode/game/overlay/StatusIcons.h"

// A translucent text balloon the game mode keeps (made on first use).
class TipBalloon {
 public:
  virtual ~TipBalloon() = default;
  // Empties it to one blank line, or to no line at all.
  virtual void SetBlank() = 0;
  virtual void Clear() = 0;
  virtual void SetColorText(const std::string& text, uint32_t colour) = 0;
  virtual void AddColorLine(const std::string& text, uint32_t colour) = 0;
  virtual void AddLine(const std::string& text) = 0;
  // Replaces line n (from 0).
  virtual void SetLine(const std::string& text, int n) = 0;
  // Line n, empty past the last.
  virtual std::string Line(int n) const = 0;
  virtual void Show(bool shown) = 0;
  virtual void Move(int x, int y) = 0;
  virtual int Width() const = 0;
  virtual void SetColours(uint32_t text, uint32_t second) = 0;
};

// What the tips read of the scripts, the client state and the windows.
class StateIconSources {
 public:
  virtual ~StateIconSources() = default;
  // "GetTimeLimitInfo" (d>dd): whether the state has a limit and the number
  // of the description line that shows the time (-1: none). False: the call failed.
  virtual bool TimeLimitInfo(int state, bool& limited, int& timeLine) = 0;
  // "GetStateIconDescript" (dd>sddd): line i of a state and its colour.
  virtual bool Descript(int state, int line, std::string& text, int& r, int& g, int& b) = 0;
  // The state of an icon position (-1: empty).
  virtual int IconOrder(int index) = 0;
  // 1: the row layout of the interface.
  virtual bool RowLayout() = 0;
  virtual std::string Msg(int number) = 0;
  // The equipped ammunition: display name and count (false: none).
  virtual bool Ammunition(std::string& name, int& count) = 0;
  // The value the status packets keep for state 373 (0: none) and when they
  // set it (system ms); the balloon drops a stale one to 0.
  virtual int32_t TimedIconValue(uint32_t& setAt) = 0;
  virtual void ResetTimedIconValue() = 0;
  // The state balloon and the quest balloon; made when asked with make.
  virtual TipBalloon* StateBalloon(bool make) = 0;
  virtual TipBalloon* QuestBalloon(bool make) = 0;
  virtual bool ReplayPlaying() = 0;
  virtual uint32_t ReplayClock() = 0;
};

// The icon under the mouse: index -1 for none.
struct StateIconHit {
  int index = -1;
  int left = -100, top = -100;
};
StateIconHit HitTestStateIcon(int x, int y, int count, int width, int height, bool rowLayout);

// The list holds the state (never for 40 and 42).
bool IsStateActive(const StatusIconList& list, int state);

// The remaining time of an active state ("1 hours 2 minutes 3 seconds" in the
// message table's words); empty for an endless or missing state. foundState
// gets the entry's own state (42 answers for 12).
std::string StateRemainingTimeText(const StatusIconList& list, int state, int* foundState, uint32_t now,
                                   StateIconSources& sources);

// One condition line of a quest, as the quest balloon shows an objective the
// kill counts changed: its name (or the made text when the name is empty) and
// "[ done word ]" once current equals required, else "[ current / required ]".
std::string QuestConditionText(const std::string& name, const std::string& madeText, int current, int required,
                               const std::string& doneWord);

// The tooltip of the state icons and the quest balloon.
class StateIconTips {
 public:
  // Every mouse step of the input: hides the balloon, then shows it over the
  // icon under the mouse.
  void Update(int mouseX, int mouseY, const StatusIconList& list, int width, int height, uint32_t now,
              StateIconSources& sources);
  // Fills and places the balloon of icon index; the state described or -1.
  int ShowBalloon(int index, int iconLeft, int iconTop, const StatusIconList& list, uint32_t now,
                  StateIconSources& sources);
  void ShowQuestBalloon(const std::vector<std::string>& lines, int width, int height, uint32_t now,
                        StateIconSources& sources);

  int32_t lastState = -1;
  uint32_t questBalloonStart = 0;
};
