#pragma once
// What the three mail windows share: their art folder, the texts of a mail
// as a window shows them, the requests they send, and their window messages.
#include <cstdint>
#include <string>
#include <vector>

#include "state/mail/MailBoxes.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIScrollBar.h"

class UIBitmapButton;
class UIWindow;

// The mail body's bar: 5-pixel arrows at both ends of a white track and a
// light thumb, drawn only while there is something to scroll.
class UIQydexScrollBar : public UIScrollBar {
 public:
  UIQydexScrollBar() { arrowSize = 5; }
  void OnDraw() override;
};

// The mail body's editor (written in the compose window, read in the
// contents window), its bar 5 pixels from its right edge.
class UIQydexEditCtrl3 : public UIEditCtrl3 {
 protected:
  UIScrollBar* MakeScrollBar(int width, int height) override;
  int ScrollBarInset() const override { return 5; }
};

namespace mail_ui {

// The art folder of the mail windows.
std::string Art(const std::string& name);

constexpr int kCloseId = 196;
constexpr uint32_t kLineColour = 0x64FFFF;

// A picture button of the mail art: the stem's "_out", "_over" and "_press"
// looks, placed at (x, y).
UIBitmapButton* StemButton(UIWindow& window, int id, const std::string& stem, int x, int y);

// Whether a mail comes from the game rather than a player: a notice or a
// returned mail, one that cannot be answered, or a system sender. Only such
// mails have their message tags read; a player's are shown as written.
bool FromTheGame(int kind, const state::MailInfo& mail);
// A mail's texts as shown: the title without its no-reply tag, the tags read
// for mails from the game.
struct ShownMail {
  std::string sender, title;
  bool noReply = false;
};
ShownMail Shown(const UIWindow& window, int kind, const state::MailInfo& mail);
// The body as shown.
std::string ShownBody(const UIWindow& window, int kind, const state::MailInfo& mail);

// The requests of the windows, through the window's connection: taking a
// mail's items or zeny, returning a mail (the low 32 bits of its id), opening
// or refreshing the mailboxes with the three boxes' last ids, and a receiver
// name check.
void SendTakeItems(UIWindow& window, int64_t mailId, int kind);
void SendTakeZeny(UIWindow& window, int64_t mailId, int kind);
void SendReturn(UIWindow& window, int64_t mailId);
void SendOpenBoxes(UIWindow& window, const state::MailBoxes& boxes);
void SendRefreshBoxes(UIWindow& window, const state::MailBoxes& boxes);
void SendNameCheck(UIWindow& window, const std::string& name, bool known);
// A chat line in the mail windows' colour.
void Line(UIWindow& window, int message);

}  // namespace mail_ui
