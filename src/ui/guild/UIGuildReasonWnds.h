#pragma once
// The two reason dialogs of the guild: leaving the guild (75) and expelling
// a member (76). Each asks for a reason on one edit line; OK hands it to the
// game mode, which sends the request, and the dialog closes.
#include <cstdint>
#include <string>

#include "ui/guild/GuildExtraPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIEditCtrl;
class UIStaticText;
class WindowRegistry;

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GuildLeaveReasonDesc;
  static constexpr int kOk = 179, kCancel = 180;
  static constexpr uint32_t kReasonChars = 39;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 6 with OK: the reason goes to the game mode and the dialog closes; 6 with
  // Cancel: it closes.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* ReasonEdit() const { return reasonEdit_; }
  UIStaticText* Prompt() const { return promptText_; }

 protected:
  virtual int Id() const { return kWindowId; }
  virtual int PromptMsg() const { return 523; }
  virtual void Confirm(const std::string& reason);
  std::string Reason() const;

 private:
  UIEditCtrl* reasonEdit_ = nullptr;
  UIStaticText* promptText_ = nullptr;
};

class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
 public:
  static constexpr int kWindowId = WindowId::GuildBanReasonDesc;
  explicit UIGuildBanReasonDescWnd(ui::GuildExtraData* data) : data_(data) {}

  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 protected:
  int Id() const override { return kWindowId; }
  int PromptMsg() const override { return 524; }
  void Confirm(const std::string& reason) override;

 private:
  ui::GuildExtraData* data_;
  ui::GuildExpelTarget target_;
};

void RegisterGuildReasonWindows(WindowRegistry& registry, ui::GuildExtraData* data);
