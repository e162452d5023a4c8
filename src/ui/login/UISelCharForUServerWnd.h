#pragma once
// The character choice for the unified server (window 127): every character
// of the received list stands as a figure in two rows with a check box above
// it; at most nine are ticked, and OK (after a warning that the others are
// deleted) sends the chosen ids (0x028C). A balloon over a figure shows the
// character's details.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/login/LoginRoadPorts.h"
#include "ui/manager/WindowId.h"

class UICheckBox;
class UICharInfoBalloonText;
class WindowRegistry;

namespace ui {

// The number of characters of the last character list.
class CharacterChoiceFacts : public WindowPort {
 public:
  virtual int CharacterCount() = 0;
};

}  // namespace ui

class UISelCharForUServerWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SelectCharacterForServer;
  static constexpr int kOk = 179, kCheckBox = 208, kMaxCharacters = 18, kMaxTicked = 9;

  UISelCharForUServerWnd(ui::CharacterChoiceFacts* choice, ui::LoginRoadFacts* road) : choice_(choice), road_(road) {}
  ~UISelCharForUServerWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The window's size for a list of that many characters.
  static int WidthFor(int count) { return count > 12 ? 783 : 540; }
  void ShowCharInfoBalloon(int x, int y, int32_t colour);

  // ---- read by tests and scenes ----
  int Count() const { return count_; }
  int PerRow() const { return perRow_; }
  int Ticked() const { return ticked_; }
  UICheckBox* Box(int slot) const { return slot >= 0 && slot < count_ ? boxes_[size_t(slot)] : nullptr; }
  const UICharInfoBalloonText* Balloon() const { return balloon_; }
  const std::vector<std::string>& BalloonLines() const { return lines_; }

 private:
  // The login mode's record of a slot (null: none).
  uint8_t* RecordOf(int slot) const;
  int32_t AccountSex() const;
  void Confirm();

  ui::CharacterChoiceFacts* choice_;
  ui::LoginRoadFacts* road_;
  int count_ = 0;
  int perRow_ = 6;
  int ticked_ = 0;
  uint32_t start_ = 0;
  std::array<UICheckBox*, kMaxCharacters> boxes_{};
  std::array<bool, kMaxCharacters> hidden_{};
  std::array<bool, kMaxCharacters> tickedSlots_{};
  UICharInfoBalloonText* balloon_ = nullptr;
  std::vector<std::string> lines_;
};

void RegisterCharacterChoiceWindow(WindowRegistry& registry, ui::CharacterChoiceFacts* choice,
                                   ui::LoginRoadFacts* road);
