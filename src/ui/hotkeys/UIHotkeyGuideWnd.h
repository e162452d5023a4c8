#pragma once
// The hot-key guide (303): a keyboard picture with every key labelled, and
// 18 game actions with the key and modifier bound to each when the window was
// built. Holding an action's button down draws its keys pressed on the
// picture; a button opens the hot-key settings window.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/hotkeys/HotKeyWindowPorts.h"
#include "ui/manager/WindowId.h"

class UIBasicButton;

class UIHotkeyGuideWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::HotkeyGuide;
  static constexpr int kWidth = 934;
  static constexpr int kHeight = 498;
  static constexpr int kNoAction = 4099;
  static constexpr int kSettingsId = 337;

  // One rectangle of a key on the picture; alignment 0 left, 2 right, 6 centred.
  struct KeyCap {
    bool present = false;
    int32_t x = 0, y = 0;
    uint8_t alignment = 6;
    uint8_t width = 36;
    uint8_t offset = 0;
    uint8_t height = 36;
  };
  struct KeyCapEntry {
    std::string label;
    KeyCap a, b;
  };
  struct Action {
    int32_t messageId = 0;
    int32_t key = 0;
    int32_t modifier = 0;
  };

  explicit UIHotkeyGuideWnd(ui::HotKeyWindowServices& services) : services_(services) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The text shown beside an action: "Non" when unbound, else the key's label
  // after "<modifier label> + " when a modifier is bound.
  std::string BindingText(const Action& action) const;
  // The art pieces a highlighted cap is drawn from, with their places.
  struct Piece {
    std::string name;
    int x, y;
  };
  static std::vector<Piece> HighlightPieces(const KeyCap& cap);
  // Where a cap's label of that width is drawn.
  static void LabelPlace(const KeyCap& cap, int textWidth, int* x, int* y);

  const std::map<int32_t, KeyCapEntry>& KeyCaps() const { return caps_; }
  const std::vector<Action>& Actions() const { return actions_; }
  const std::vector<UIBasicButton*>& ActionButtons() const { return buttons_; }
  const std::vector<int32_t>& Highlights() const { return highlights_; }
  int32_t PressedAction() const { return pressed_; }

 private:
  void BuildKeyCaps();
  std::string LabelOf(int32_t key) const;

  ui::HotKeyWindowServices& services_;
  std::map<int32_t, KeyCapEntry> caps_;
  std::vector<Action> actions_;
  std::vector<UIBasicButton*> buttons_;
  int32_t pressed_ = kNoAction;
  std::vector<int32_t> highlights_;
};
