#pragma once
// The rename window (128) of the character selection: it takes the chosen
// character's record, checks the typed name against every refusal rule and,
// after a yes, asks the server for the rename (0x08FC).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIBitmapEditCtrl;
class WindowRegistry;

namespace ui {

// What the rename window reads and writes of the login road.
class RenameFacts : public WindowPort {
 public:
  // Whether a name holds none of the manner filter's forbidden words.
  virtual bool IsCleanName(const std::string& name) = 0;
  // The rename that was asked for (the login mode shows its result).
  virtual void SetPendingRename(uint32_t characterId, const std::string& name) = 0;
  // The client's service type (on type 1 a name must be plain ASCII).
  virtual int ServiceType() = 0;
};

}  // namespace ui

class UIChangeNameWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ChangeName;
  static constexpr int kOk = 179, kCancel = 180, kLimit = 24;

  explicit UIChangeNameWnd(ui::RenameFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Whether the name's width under code page 949 (2 per double-byte
  // character, 1 per single-byte one) is below the limit.
  static bool IsNameShortEnough(std::string_view name, int limit);
  // The refusal message of a name (0: acceptable; -1: dropped without a word).
  int Refusal(const std::string& name) const;
  UIBitmapEditCtrl* Edit() const { return edit_; }

 private:
  void Rename();
  ui::RenameFacts* facts_;
  UIBitmapEditCtrl* edit_ = nullptr;
  std::array<uint8_t, 175> record_{};
  bool hasRecord_ = false;
};

void RegisterChangeNameWindow(WindowRegistry& registry, ui::RenameFacts* facts);
