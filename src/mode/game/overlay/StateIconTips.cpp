/*
 * Finds the state icon under the mouse and fills a balloon with the state's description, and
 * formats remaining times and quest lines. Update hides the balloon, hit-tests the icons and lets
 * ShowBalloon fill or reuse it. The state described last is kept in lastState, which decides
 * between refilling the text and refreshing its time line.
 */
#include "mode/game/overlay/StateIconTips.h"

#include "mode/handlers/common/MapText.h"

namespace {

constexpr int kIconSlots = 400;
// Must equal the line SetBlank leaves, since ShowBalloon compares with it to tell whether anything
// was written.
const std::string kBlank = " ";

// A description line that shows the time holds one "%s" for it; the line
// comes from data, so it is filled as text and never run as a format.
std::string WithTime(const std::string& line, const std::string& time) {
  return FormatMessage(line, {std::string_view(time)});
}

// Red goes in the lowest byte: (255, 128, 0) becomes 0x0080FF.
uint32_t Colour(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
         static_cast<uint32_t>(b & 0xFF) << 16;
}

}  // namespace

StateIconHit HitTestStateIcon(int x, int y, int count, int width, int height, bool rowLayout) {
  StateIconHit hit;
  int index = -1, left = 0, top = 0;
  if (rowLayout) {
    const int step = width > 1400 ? 34 : 29;
    const int k = width > 1400 ? 2 : 1;
    const int right = width - 150;
    const int perRow = (width - step - 390) / step;
    // A screen too narrow for one icon a row has no icons to hit.
    if (perRow <= 0) return hit;
    // The k pixels cut off at the left keep col below perRow; otherwise the edge would count as
    // the next row's first icon.
    if (x > right || x < right - perRow * step + k || y < 16 || y > (count / perRow + 1) * step + 16) return hit;
    const int col = (right - x) / step, row = (y - 16) / step;
    // Width 1024 gives step 29, right 874 and 20 icons a row. The mouse at (840, 50) is in column
    // 1, row 1: index 21, left 816, top 45.
    index = row * perRow + col;
    top = row * step + 16;
    left = right - (col + 1) * step;
  } else {
    const int right = width - 16;
    const int perCol = (height - 268) / 35;
    if (perCol <= 0) return hit;
    // The lower limit ends 3 pixels short of the last cell, which keeps row below perCol. With
    // height 768, perCol is 14 and y = 655 still gives row 13.
    if (x > right || x < right - (count / perCol + 1) * 35 || y < 168 || y > perCol * 35 + 165) return hit;
    const int col = (right - x) / 35, row = (y - 168) / 35;
    index = col * perCol + row;
    top = row * 35 + 168;
    left = right - (col + 1) * 35;
  }
  // Rejects the unfilled cells of the last row or column.
  if (index < 0 || index >= count) return hit;
  return {index, left, top};
}

bool IsStateActive(const StatusIconList& list, int state) {
  if (state == 40 || state == 42) return false;
  for (const StatusIcon& icon : list.Icons())
    if (icon.status == state) return true;
  return false;
}

std::string StateRemainingTimeText(const StatusIconList& list, int state, int* foundState, uint32_t now,
                                   StateIconSources& sources) {
  const StatusIcon* found = nullptr;
  for (const StatusIcon& icon : list.Icons()) {
    if (icon.status == state || (icon.status == 42 && state == 12)) {
      found = &icon;
      break;
    }
  }
  // Written before the early return, so the caller learns the entry's state even when the text is
  // empty.
  if (foundState) *foundState = found ? found->status : state;
  if (!found || found->endless || found->endTime == 0 || found->endTime == 999999) return {};
  // Stays 0 once the end has passed, which leaves the text empty. Outside a replay, end 15200 and
  // now 12900 give (2300 + 900) / 1000 = 3.
  uint32_t seconds = 0;
  if (sources.ReplayPlaying()) {
    const uint32_t clock = sources.ReplayClock();
    const int32_t left = static_cast<int32_t>(found->endTime - clock);
    seconds = left > 999 ? static_cast<uint32_t>(left) / 1000 : 0;
  } else if (!ClockAtOrAfter(now, found->endTime)) {
    // Whole seconds of the end less whole seconds of now, on the wrapping clock.
    seconds = (found->endTime - now + now % 1000) / 1000;
  }
  // 3723 seconds split into 1, 2 and 3; units that are zero are left out.
  const uint32_t hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string text;
  if (hours) text += std::to_string(hours) + " " + sources.Msg(1697);
  if (minutes) text += " " + std::to_string(minutes) + " " + sources.Msg(1807);
  if (secs) text += " " + std::to_string(secs) + " " + sources.Msg(1808);
  return text;
}

std::string QuestConditionText(const std::string& name, const std::string& madeText, int current, int required,
                               const std::string& doneWord) {
  const std::string line = name.empty() ? madeText : name;
  // Only equality shows the done word: 5 of 3 still reads as a count.
  if (current == required) return line + " [ " + doneWord + " ]";
  return line + " [ " + std::to_string(current) + " / " + std::to_string(required) + " ]";
}

void StateIconTips::Update(int mouseX, int mouseY, const StatusIconList& list, int width, int height, uint32_t now,
                           StateIconSources& sources) {
  if (TipBalloon* balloon = sources.StateBalloon(false)) balloon->Show(false);
  if (list.Icons().empty()) return;
  const StateIconHit hit = HitTestStateIcon(mouseX, mouseY, static_cast<int>(list.Icons().size()), width, height,
                                            sources.RowLayout());
  // Missing every icon resets lastState, so coming back to the same icon fills the balloon anew.
  lastState = hit.index < 0 ? -1 : ShowBalloon(hit.index, hit.left, hit.top, list, now, sources);
}

int StateIconTips::ShowBalloon(int index, int iconLeft, int iconTop, const StatusIconList& list, uint32_t now,
                               StateIconSources& sources) {
  if (index < 0 || index >= kIconSlots) return -1;
  const int state = sources.IconOrder(index);
  if (state == -1) {
    if (TipBalloon* balloon = sources.StateBalloon(false)) balloon->SetBlank();
    return -1;
  }
  bool limited = false;
  int timeLine = -1;
  // A failed call may have touched the outputs, so both are reset to mean no limit.
  if (!sources.TimeLimitInfo(state, limited, timeLine)) limited = false, timeLine = -1;
  std::string timeText;
  if (limited) timeText = StateRemainingTimeText(list, state, nullptr, now, sources);

  int result = state;
  TipBalloon* balloon = sources.StateBalloon(false);
  // An unchanged state keeps its text and is only shown again. States 373 and 695 are refilled
  // each time because their lines carry values that can change.
  if (state == lastState && balloon && state != 373 && state != 695) {
    if (!balloon->Line(0).empty()) balloon->Show(true);
    result = lastState;
  } else {
    balloon = sources.StateBalloon(true);
    if (!balloon) return -1;
    balloon->SetBlank();
    auto put = [&](const std::string& text, uint32_t colour, bool first) {
      // The first text replaces the blank line, and later ones are appended.
      if (first || balloon->Line(0) == kBlank)
        balloon->SetColorText(text, colour);
      else
        balloon->AddColorLine(text, colour);
    };
    if (state == 695) {
      std::string name;
      int count = 0;
      if (sources.Ammunition(name, count)) put(name + " : " + std::to_string(count), 0xFABEBE, true);
    } else {
      for (int i = 1;; ++i) {
        std::string text;
        int r = 0, g = 0, b = 0;
        if (!sources.Descript(state, i, text, r, g, b) || text.empty()) break;
        if (i == timeLine) text = WithTime(text, timeText);
        put(text, Colour(r, g, b), i == 1);
      }
      uint32_t setAt = 0;
      const int32_t value = state == 373 ? sources.TimedIconValue(setAt) : 0;
      if (value != 0) {
        // The unsigned difference holds across a clock wrap; the value shows up to 10000 ms after
        // it was set and is dropped after that.
        if (now - setAt < 10001)
          put(FormatMessage(sources.Msg(3026), {static_cast<int64_t>(value)}), 0, false);
        else
          sources.ResetTimedIconValue();
      }
    }
    if (balloon->Line(0) != kBlank) {
      balloon->Show(true);
      // The balloon's right edge meets the icon's left edge: 816 less a width of 200 gives 616.
      balloon->Move(iconLeft - balloon->Width(), iconTop);
    }
  }
  if (limited && !timeText.empty() && timeLine != -1 && balloon) {
    std::string text;
    int r = 0, g = 0, b = 0;
    // Reads the line again because the balloon's copy already has its placeholder filled.
    // Description lines count from 1 and balloon lines from 0, hence the minus one.
    if (sources.Descript(state, timeLine, text, r, g, b)) balloon->SetLine(WithTime(text, timeText), timeLine - 1);
  }
  return result;
}

void StateIconTips::ShowQuestBalloon(const std::vector<std::string>& lines, int width, int height, uint32_t now,
                                     StateIconSources& sources) {
  questBalloonStart = now - 15000;
  TipBalloon* balloon = sources.QuestBalloon(true);
  if (!balloon) return;
  balloon->Clear();
  for (const std::string& line : lines) balloon->AddLine(line);
  balloon->Move((width - 640) / 2 - balloon->Width() / 2 + 320, (height - 480) / 2 + 100);
  balloon->SetColours(0xFFFF, 0);
}
