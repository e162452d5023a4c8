#pragma once
// The bank window (id 275): the bank balance and the money on hand, an
// amount field with step buttons, and the deposit and withdrawal requests.
#include <cstdint>
#include <string>

#include "ui/info/InfoWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIEditCtrl;
class WindowRegistry;

class UIBank_NewWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Bank;
  explicit UIBank_NewWnd(ui::BankAccount& account) : account_(account) {}

  bool WantsRefresh() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Reads and empties the field: its value plus the step (clamped).
  int64_t AddToAmount(int32_t step);
  // Reads and empties the field and checks the request; 0 after a refusal,
  // which the operation reports itself.
  int64_t GetRequestedAmount(bool deposit);

  UIEditCtrl* AmountField() const { return amount_; }
  const std::string& Notice() const { return notice_; }

 private:
  std::string TakeField();
  void Request(bool deposit);
  void Refuse(int chatMessage, int notice);

  ui::BankAccount& account_;
  UIEditCtrl* amount_ = nullptr;
  std::string notice_;
};

void RegisterBankWindow(WindowRegistry& registry, ui::BankAccount* account);
