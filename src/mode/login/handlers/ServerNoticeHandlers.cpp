/*
 * Shows what the server sends unasked and, where the login cannot go on, leads the login mode back
 * or out. A close code picks its text from a table and then leads to state 3 or to quitting. The
 * server's own text and being turned away both clear expectAccountId and go to state 3. The other
 * handlers show a box and leave the state as it is, though the play-time notice also sets the
 * state time and the shutdown notice hands its time to the services.
 */
#include "mode/login/handlers/ServerNoticeHandlers.h"

#include <ctime>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"

using namespace loginhandlers;

namespace {

// Disconnects before any box is shown, then chooses the text by code. Code 6 asks a question
// first: the answer 182 quits and may open a page, while another answer leaves text empty, so no
// second box appears and the step at the end still runs.
void OnClosedByServer(PacketReader& in, ServerNoticeContext& c) {
  const int code = in.U8();
  c.connection.Disconnect();
  static const std::pair<int, int> kCodes[] = {
      {0, 3}, {1, 4}, {2, 5}, {3, 241}, {4, 264}, {5, 305}, {7, 439}, {8, 440}, {9, 529}, {10, 530},
      {11, 575}, {12, 576}, {13, 577}, {14, 578}, {16, 606}, {17, 607}, {18, 678}, {100, 1123}, {101, 1178},
      {102, 1179}, {103, 1309}, {104, 1310}, {105, 1311}, {108, 1582}, {109, 1583}, {110, 1589}, {113, 2021},
      {114, 2344}, {116, 3635}};
  const LoginSettings& settings = c.settings;
  std::string text;
  if (code == 6) {
    if (Box(c.windows, Msg(c.windows, 438), 2) == 182) {
      c.steps.Quit();
      // The langtype's sign-up page.
      const int lang = settings.languageType;
      // Language type 2 quits without opening a page; types not named here get the page of message
      // 528.
      if (lang == 0) OpenPage(c.services, settings.partnerPortal ? Msg(c.windows, 1308) : Msg(c.windows, 528));
      else if (lang == 1) OpenPage(c.services, settings.signUpPageLang1);
      else if (lang == 3) OpenPage(c.services, settings.signUpPageLang3);
      else if (lang != 2) OpenPage(c.services, Msg(c.windows, 528));
      return;
    }
  } else if (code == 107 && settings.languageType == 0) {
    // Only language type 0 has this text for code 107. For the others the code is not in the table
    // and falls back to message 3.
    text = FillNumbers(Msg(c.windows, 1429), {9});
  } else {
    // Message 3 is the default for codes the table lacks. Code 5 finds message 305 and is shown
    // with "(5)" behind it; code 12 finds 576.
    text = Msg(c.windows, 3);
    for (auto [known, number] : kCodes)
      if (known == code) text = Msg(c.windows, number);
  }
  if (!text.empty()) Box(c.windows, text + "(" + std::to_string(code) + ")", 0);
  // The login window serves as the way back only if it has been shown in this run; otherwise the
  // mode quits.
  if (c.run.loginWindowShown) {
    c.steps.RequestState(3);
  } else {
    c.steps.ModeMessage(LoginModeMsg::Quit);
  }
}

void OnNoPacketEncryption(PacketReader&, ServerNoticeContext& c) { c.steps.ShowSystemErrorBox("No Packet Encryption !!!"); }

// The server's own text; back to the login window.
void OnServerText(PacketReader& in, ServerNoticeContext& c) {
  const auto rest = in.Rest();
  std::string text(reinterpret_cast<const char*>(rest.data()), rest.size());
  // The bytes need not end in 0, so the string is built by size first and cut at the first 0 byte
  // after. Without such a byte find gives npos and the whole text stays.
  text = text.substr(0, text.find('\0'));
  Box(c.windows, text, 0);
  c.run.expectAccountId = false;
  c.steps.RequestState(3);
}

void OnNoticeBox(PacketReader&, ServerNoticeContext& c) { Box(c.windows, Msg(c.windows, 1020), 0); }

void OnTurnedAway(PacketReader&, ServerNoticeContext& c) {
  Box(c.windows, Msg(c.windows, 9), 0);
  c.connection.Disconnect();
  c.run.expectAccountId = false;
  c.steps.RequestState(3);
}

// The first number counts minutes and the second seconds: 1500 minutes become 1 day, 1 hour and 0
// minutes, and 125 seconds become 2 minutes and 5 seconds.
void OnPlayTimeNotice(PacketReader& in, ServerNoticeContext& c) {
  const int32_t m = in.I32();
  const int32_t sec = in.I32();
  auto msg = [&](int number) { return Msg(c.windows, number); };
  std::string text;
  const uint32_t M = static_cast<uint32_t>(m), S = static_cast<uint32_t>(sec);
  // The negative pairs are codes, not times, and must be tested before the branches that divide.
  // As an unsigned number -1 would be 4294967295 minutes, shown as 2982616 days.
  if (m == -2 && sec == -2) text = msg(680);
  else if (m == -3 && sec == -3) text = msg(1052);
  else if (m == -1 && sec == -1) text = msg(725);
  else if (m == 0)
    text = msg(541) + "\n" + (sec > 0 ? FillNumbers(msg(679), {sec / 60, sec % 60}) : std::string());
  else if (S != 0)
    text = FillNumbers(msg(726), {M / 1440, M / 60 % 24, M % 60, S / 60, S % 60});
  else
    text = msg(533) + "\n" + FillNumbers(msg(677), {M / 1440, M / 60 % 24, M % 60});
  // The state time is put 90000 past the current tick before the box is shown.
  c.steps.SetStateTime(platform::GetTickMs() + 90000);
  Box(c.windows, text, 0);
}

void OnShutdownNotice(PacketReader& in, ServerNoticeContext& c) {
  const uint32_t when = in.U32();
  const int32_t value = in.I32();
  std::time_t t = when;
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are shown as 2024 and 1. The time is
  // the local one of this machine.
  Box(c.windows,
      FillNumbers(Msg(c.windows, 2348), {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec}),
      0);
  // The shutdown is scheduled only if the reader is still Ok after both fields, so values from a
  // packet cut short are not passed on.
  if (in.Ok()) c.services.SchedulePartialShutdown(value, static_cast<int32_t>(when));
}

}  // namespace

void ServerNoticeHandlers::Register(PacketRouter& router) {
  router.Group("server notices", context_)
      .On<&OnClosedByServer>(0x0081)
      .On<&OnNoPacketEncryption>(0x01C7)
      .On<&OnServerText>(0x01F1)
      .On<&OnNoticeBox>(0x023D)
      .On<&OnTurnedAway>(0x0074)
      .On<&OnPlayTimeNotice>(0x01B5)
      .On<&OnShutdownNotice>(0x0986);
}
