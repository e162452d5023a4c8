#pragma once
// The notice that an achievement was completed: one caption balloon as wide
// as the screen, 50 pixels high, 50 pixels below its top edge, reused for
// every completion. It leaves the screen kShowMs after it was last shown so
// that its dark backing does not stay over the game.
#include <cstdint>
#include <string>

#include "ui/overlay/UIBalloons.h"

class UIAchNoticeBalloon : public UIAchBalloonText {
 public:
  static constexpr int kHeight = 50;
  static constexpr int kTop = 50;
  static constexpr int kLineBytes = 72;
  static constexpr int kFontSize = 20;
  static constexpr uint32_t kShowMs = 5000;

  // The text broken into lines of at most 72 bytes, in letters of size 20,
  // white on black, shown from `now` on.
  void ShowNotice(const std::string& text, uint32_t now);
  // Hides the notice once kShowMs have passed since it was shown.
  void Expire(uint32_t now);
  void OnProcess() override;

 private:
  uint32_t shownAt_ = 0;
};
