#pragma once
// One mail (window 265): its sender, title, body, attached zeny and up to
// five attached items, with buttons to take the items and the zeny, answer
// the mail, return it to its sender and delete it. It shows the mailboxes'
// open mail; the contents packet opens it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/mail/MailWindowPorts.h"

class UIBasicButton;
class UIButton;
class UIBitmapButton;
class UIEditCtrl3;

class UIQydexContentsWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 265;
  static constexpr int kReceiveItemsId = 184, kReceiveZenyId = 185, kDeleteId = 206, kReplyId = 300,
                       kReturnId = 305, kBodyId = 499;
  static constexpr size_t kItemSlots = 5;

  explicit UIQydexContentsWnd(MailWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // The attached item under a window point (-1: none).
  int ItemIndexAt(int x, int y) const;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const std::string& TitleText() const { return title_; }
  int64_t Zeny() const { return zeny_; }
  UIButton* Control(int id) const;
  UIEditCtrl3* Body() const { return body_; }

 private:
  const state::MailInfo* Mail();
  void Build(const state::MailInfo& mail, int kind);
  UIBasicButton* Basic(int id, int message, int width, int x, int y);
  UIBitmapButton* Receive(int id, int y);
  void Close();
  void Delete();

  MailWindowData& data_;
  std::string sender_, title_;
  bool noReply_ = false;
  int64_t zeny_ = 0;
  std::vector<ITEM_INSTANCE> items_;
  UIEditCtrl3* body_ = nullptr;
  std::vector<UIButton*> buttons_;
};
