#pragma once
// The first windows of the login road: the account login (window 3), the
// list of servers, accounts or zones (window 2) and the one-time password
// (window 180), with the edit field of the login window (bold, aligned text).
// The values they remember (the account name, the save option, the chosen
// rows) go through the settings store under the program's key; the password
// is never stored.
#include <cstdint>
#include <string>

#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDef2Wnd;
class UIServerListBox;
class UIStaticText;
class WindowRegistry;

namespace platform {
class SettingsStore;
}

class UILoginWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Login;
  static constexpr int kMinAccount = 4, kMinPassword = 6, kMaxLength = 24;
  explicit UILoginWnd(ui::LoginRoadFacts* facts = nullptr) : facts_(facts) {}

  void StoreLayout() override { WriteRegistry(); }
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override { (void)x, (void)y; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void ReadRegistry();
  void WriteRegistry();

  UIEditCtrl_Custom* AccountField() const { return account_; }
  UIEditCtrl_Custom* PasswordField() const { return password_; }
  int32_t SaveFlag() const { return saveFlag_; }
  bool AccountPlaceholder() const { return accountPlaceholder_; }

 private:
  void Login();
  platform::SettingsStore* Store() const;

  UIEditCtrl_Custom* account_ = nullptr;
  UIEditCtrl_Custom* password_ = nullptr;
  UIWindow* background_ = nullptr;
  bool accountPlaceholder_ = false;
  bool passwordPlaceholder_ = false;
  int32_t saveFlag_ = 0;
  UIComboBoxDef2Wnd* kind_ = nullptr;
  UICheckBox* check_ = nullptr;
  const char* accountClass_ = "G000";
  ui::LoginRoadFacts* facts_ = nullptr;
};

class UISelectServerWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SelectServer;
  explicit UISelectServerWnd(ui::LoginRoadFacts* facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void ReadSelectedRow(const std::string& valueName);
  void WriteSelectedRow(const std::string& valueName);

  UIServerListBox* List() const { return list_; }
  UIBitmapButton* ExitButton() const { return exit_; }

 private:
  ui::LoginRoadFacts* facts_;
  UIServerListBox* list_ = nullptr;
  UIBitmapButton* exit_ = nullptr;
  std::string valueName_;
  int32_t row_ = 0;
  int32_t answer_ = 0;
};

class UILoginOTPWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::LoginOtp;
  explicit UILoginOTPWnd(ui::LoginRoadFacts* facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Field() const { return field_; }
  UIStaticText* Countdown() const { return countdown_; }
  // "MM : SS" of the seconds left of the minute (below 0 shows 0).
  static std::string CountdownText(uint32_t now, uint32_t start);

 private:
  ui::LoginRoadFacts* facts_;
  UIEditCtrl* field_ = nullptr;
  UIStaticText* countdown_ = nullptr;
};

// The factory rows of windows 2, 3, 180, 277 and 278 (character selection and creation) over the facts.
void RegisterLoginWindows(WindowRegistry& registry, ui::LoginRoadFacts* facts);
