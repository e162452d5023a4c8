#pragma once
// The guild window's notice tab (window 65): the guild notice's subject and
// body in two edit fields; the guild master sends a new notice with the send
// button once it holds no forbidden word. The shown notice changes only when
// the server's notice arrives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/guild/UIGuildWnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIEditCtrl3;

namespace ui::guild {

class UIGuildNoticePage : public GuildTabPage {
 public:
  static constexpr int kTab = 5;
  static constexpr int kSubjectId = 276, kSendId = 272;
  static constexpr uint32_t kSubjectChars = 60, kBodyChars = 119;

  int TabIndex() const override { return kTab; }
  void OnCreate(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  UIEditCtrl* Subject() const { return subject_; }
  UIEditCtrl3* Body() const { return body_; }
  UIBitmapButton* SendButton() const { return send_; }
  // "[n/119]" for the body's length now.
  std::string Counter() const;

 private:
  void Send(UIGuildWnd& frame);

  UIEditCtrl* subject_ = nullptr;
  UIEditCtrl3* body_ = nullptr;
  UIBitmapButton* send_ = nullptr;
};

std::unique_ptr<GuildTabPage> MakeNoticePage(GuildWindowData& data);

}  // namespace ui::guild
