#pragma once
// A guild emblem over a character: a 24 x 24 window (28 x 28 with the emblem
// frame) that follows its actor's screen point every frame and draws the
// guild's emblem where the map allows emblems.
#include <cstdint>

#include "ui/core/UIWindow.h"

class CBitmapRes;

namespace ui {

// The guild emblems as the windows show them.
class GuildEmblems : public WindowPort {
 public:
  // The emblem image of a guild (kept by the resources; null when the guild
  // has none) and whether it animates.
  virtual const CBitmapRes* Emblem(int32_t guildId, bool* animated) = 0;
  // Whether the map shows emblems (world property 9 set and 19 not set).
  virtual bool MapShowsEmblems() = 0;
  // The emblem-frame switch (a slash command toggles it).
  virtual bool FrameSwitch() = 0;
};

}  // namespace ui

class UIEmblemWnd : public UIWindow {
 public:
  static constexpr int kSide = 24, kFramedSide = 28;
  explicit UIEmblemWnd(ui::GuildEmblems* emblems) : emblems_(emblems) {}
  void OnCreate(int, int) override {}
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  uint32_t ActorId() const { return actorId_; }
  int32_t GuildId() const { return guildId_; }

 private:
  ui::GuildEmblems* emblems_;
  int32_t lastX_ = 0, lastY_ = 0;
  uint32_t actorId_ = 0;
  int32_t guildId_ = 0;
};
