/*
 * Runs the one-time-password exchange from the server's packets. The first value is kept and state
 * 24 requested. A refusal closes the connection and returns to state 3. A result either stores the
 * launcher token and moves on to the servers, opens the password window again, or ends the
 * attempt. Two packet layouts feed each shared function, and a flag tells it which one came.
 */
#include "mode/login/handlers/OtpHandlers.h"

#include <algorithm>
#include <string_view>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

using namespace loginhandlers;

namespace {

void OnOtpValue(PacketReader& in, OtpContext& c) {
  c.otp.value = in.U32();
  c.steps.RequestState(24);
}

void Refusal(OtpContext& c, int code, const std::string& text, bool withText) {
  std::string message;
  // Codes 1 to 6 select messages 3196 to 3201. Code 101 uses the server's text only when the
  // packet carries one, and otherwise falls to 3202 like an unknown code.
  if (code >= 1 && code <= 6) message = Msg(c.windows, 3195 + code);
  else if (code == 7) message = Msg(c.windows, 3214);
  else if (code == 9) message = Msg(c.windows, 3911);
  else if (withText && code == 101) message = Fill(Msg(c.windows, 449), text);
  else message = Msg(c.windows, 3202);
  c.connection.Disconnect();
  // The code follows the message, as in "(101)".
  Box(c.windows, message + "(" + std::to_string(code) + ")", 0);
  c.run.expectAccountId = false;
  c.steps.RequestState(3);
}

void OnRefusal(PacketReader& in, OtpContext& c) { Refusal(c, in.U8(), std::string(), false); }
void OnRefusalWithText(PacketReader& in, OtpContext& c) {
  const uint8_t code = in.U8();
  Refusal(c, code, in.FixedString(20), true);
}

void Result(OtpContext& c, uint32_t result, const std::string& text, std::span<const uint8_t> token, bool newer) {
  OtpProgress& otp = c.otp;
  otp.answerPending = true;
  if (result == 0) {
    // At most 500 bytes of the token are kept, and the rest is cut off.
    const size_t n = std::min<size_t>(token.size(), 500);
    c.run.launcherToken.Set(std::string_view(reinterpret_cast<const char*>(token.data()), n));
    c.connection.Disconnect();
    c.steps.ModeMessage(LoginModeMsg::ShowServers);
    return;
  }
  // Result 400 replaces the window with a new one and restarts the timeout from now. The
  // connection stays open for the next answer.
  if (result == 400) {
    c.windows.DeleteWindow(WindowId::LoginOtp);
    c.windows.MakeWindow(WindowId::LoginOtp);
    otp.windowOpen = true;
    c.steps.SetStateTime(platform::GetTickMs());
    return;
  }
  // Used for results without a message of their own. That includes 800 from the newer packet and
  // 900 from the older one.
  int message = 1816;
  if (result == 500) message = 1752;
  else if (result == 600) message = 7;
  else if (result == 700) message = 3252;
  else if (result == 800 && !newer) message = 3440;
  else if (result == 900 && newer) {
    c.steps.ShowSystemErrorBox(Msg(c.windows, 3462));
    OpenPage(c.services, c.settings.homePage);
    c.steps.ModeMessage(LoginModeMsg::Quit);
    return;
  }
  std::string shown = Msg(c.windows, message);
  // The older packet's 800 is shown bare in its own captioned box. Others get the result added: a
  // newer 600 with text "abc" shows message 7 followed by "(600) [abc]".
  if (!(result == 800 && !newer)) {
    shown += "(" + std::to_string(result) + ")";
    if (newer) shown += " [" + text + "]";
  }
  if (result == 800 && !newer)
    c.windows.ShowCaptionedBox(shown, 5, "메세지", 1);
  else
    Box(c.windows, shown, 5);
  // When the timeout has already been shown, this answer changes neither the window, the
  // connection nor the state.
  if (otp.timeoutShown) return;
  c.steps.SetStateTime(platform::GetTickMs());
  // Result 500 gives a new window on the same connection. The other results that reach this point
  // close both and return to state 3.
  if (result == 500) {
    c.windows.DeleteWindow(WindowId::LoginOtp);
    c.windows.MakeWindow(WindowId::LoginOtp);
  } else {
    c.windows.DeleteWindow(WindowId::LoginOtp);
    otp.answerPending = false;
    c.connection.Disconnect();
    c.steps.RequestState(3);
  }
}

void OnResultWithText(PacketReader& in, OtpContext& c) {
  const uint32_t result = in.U32();
  const std::string text = in.FixedString(20);
  // The token is whatever follows the result and the 20-byte text, so both must be read before
  // Rest is called.
  Result(c, result, text, in.Rest(), true);
}
void OnResult(PacketReader& in, OtpContext& c) {
  const uint32_t result = in.U32();
  Result(c, result, std::string(), in.Rest(), false);
}

}  // namespace

void OtpHandlers::Register(PacketRouter& router) {
  router.Group("one-time password", context_)
      .On<&OnOtpValue>(0x09A2)
      .On<&OnRefusal>(0x0ACA)
      .On<&OnRefusalWithText>(0x0ACD)
      .On<&OnResultWithText>(0x0AE3)
      .On<&OnResult>(0x0AD1);
}
