/*
 * Lets the player see the guild notice in two edit fields and a master send a changed one.
 * OnCreate fills the fields from the guild record, and the send button's command reaches Send
 * through OnMessage. Send checks both texts with the manner filter and hands them to the game
 * mode; the record itself is not written here.
 */
#include "ui/guild/UIGuildNoticePage.h"

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

void UIGuildNoticePage::OnCreate(UIGuildWnd& frame) {
  const state::GuildRecord& guild = frame.Data().Guild();
  const int w = frame.GetWidth(), h = frame.GetHeight();
  // A record without a master's name makes the page ask the game mode for guild page 0.
  if (guild.masterName.empty()) frame.ModeMsg(static_cast<int>(GameModeMsg::GuildPage), 0);

  auto* subject = frame.NewChild<UIEditCtrlVarId>();
  subject->Create(w - 60, 16);
  subject->Move(50, 66);
  subject->maxLength = kSubjectChars;
  subject->SetBackColor(242, 242, 242);
  subject->SetId(kSubjectId);
  frame.AddChild(subject);
  if (UIWindowMgr* m = frame.Manager()) m->SetFocusEdit(subject);
  subject->SetText(guild.noticeSubject);
  subject_ = subject;

  body_ = frame.NewChild<UIEditCtrl3>();
  body_->Create(w - 10, 156);
  body_->Move(5, 104);
  body_->maxLength = kBodyChars;
  body_->SetBackColor(242, 242, 242);
  frame.AddChild(body_);
  body_->SetText(guild.noticeBody);

  // Only the master's button is where it can be seen.
  send_ = AddStemButton(frame, kSendId, "btn_send");
  if (guild.isMaster) send_->Move(w - 46, h - 24);
}

// Reads the length at each call, so a redraw shows the current count: twelve characters give
// "[12/119]". Before the body field exists the count is 0.
std::string UIGuildNoticePage::Counter() const {
  return "[" + std::to_string(body_ ? body_->GetTextLength() : 0) + "/" + std::to_string(kBodyChars) + "]";
}

void UIGuildNoticePage::OnDraw(UIGuildWnd& frame) {
  frame.DrawText(5, 67, std::string(frame.MsgText(515)) + ":", -1, 0, 12, 0, false, false);
  frame.DrawText(5, 86, frame.MsgText(516), -1, 0, 12, 0, false, false);
  frame.DrawTextRightAligned(frame.GetWidth() - 7, 266, Counter(), -1, 0, 12, 0, false);
}

void UIGuildNoticePage::Send(UIGuildWnd& frame) {
  // Copies of both texts, which also keep the pointers given to SendModeMsg valid during that
  // call.
  const std::string subject = subject_ ? subject_->GetText() : "";
  const std::string body = body_ ? body_->GetText() : "";
  const ui::WindowContext* context = frame.Context();
  UIWindowMgr* m = frame.Manager();
  // One bad word in either field stops the whole notice, and the typed texts stay for correction.
  // The filter is reached through the context; without a context the check is skipped, but then
  // nothing is sent below either.
  if (context && (context->state.m_mannerFilter.ContainsBadWord(subject) ||
                  context->state.m_mannerFilter.ContainsBadWord(body))) {
    if (m) m->ShowMessageBox(frame.MsgText(14), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  const state::GuildRecord& guild = frame.Data().Guild();
  // The filter runs for other members too, yet only a master's notice goes out.
  if (guild.isMaster && context)
    context->mode.SendModeMsg(GameModeMsg::SendGuildNotice, guild.guildId, reinterpret_cast<intptr_t>(subject.c_str()),
                              reinterpret_cast<intptr_t>(body.c_str()));
  frame.InvalidateAll();
}

std::optional<intptr_t> UIGuildNoticePage::OnMessage(UIGuildWnd& frame, UIWindow*, WindowMsg message, intptr_t a1,
                                                     intptr_t) {
  // Everything but the send button's command is left unanswered.
  if (message != WindowMsg::Command || a1 != kSendId) return std::nullopt;
  Send(frame);
  return 0;
}

// The page reads its data through the frame, so the argument is ignored.
std::unique_ptr<GuildTabPage> MakeNoticePage(GuildWindowData&) { return std::make_unique<UIGuildNoticePage>(); }

}  // namespace ui::guild
