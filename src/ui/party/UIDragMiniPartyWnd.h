#pragma once
// The ghost of a party row dragged out of the messenger: a half-transparent
// copy of the row that follows the mouse until the button is released, where
// the messenger docks a mini party window for the member.
#include <cstdint>

#include "state/MemberInfo.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/UIMiniParty.h"

class UIPcGage;

namespace ui {
class MessengerFacts;
}

class UIDragMiniPartyWnd : public UIFrameWnd, public MiniPartyParts {
 public:
  UIDragMiniPartyWnd(ui::MessengerFacts& facts, const MemberInfo& member, int row, int sizeMode);

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // Hands the release point (on the screen) and the row to the messenger.
  void OnLBtnUp(int x, int y) override;

  void MoveGauge(int x, int y);
  void SetHp(int32_t value, int32_t maximum);
  void SetSp(int32_t value, int32_t maximum);
  void RemoveGauge();
  void SetGrabPoint(int x, int y) { grabX_ = x, grabY_ = y; }

  // MiniPartyParts: the manager keeps the ghost at the mouse point minus the
  // grab point while it holds a member.
  uint32_t MemberKey() const override { return member_.accountId; }
  bool InDrag() const override { return member_.present != 0; }
  int32_t GrabX() const override { return grabX_; }
  int32_t GrabY() const override { return grabY_; }

  const MemberInfo& Member() const { return member_; }
  const UIPcGage* Gauge() const { return gauge_; }

 private:
  ui::MessengerFacts& facts_;
  MemberInfo member_;
  int row_ = -1;
  int sizeMode_ = 0;
  int grabX_ = 0, grabY_ = 0;
  UIPcGage* gauge_ = nullptr;
};
