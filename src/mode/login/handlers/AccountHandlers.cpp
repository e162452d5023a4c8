/*
 * Turns the account server's answers into the next step of the login. Register binds each packet
 * id to a small handler that reads its own layout and then mostly ends in one of two shared paths.
 * LoginAnswer stores the session values and the server list, closes the connection and requests
 * state 6. Refusal picks a text for the code, shows it, and either returns to state 3 or leaves
 * the program. The context's references carry the results to the rest of the login mode, and the
 * wrong-password count links one answer to the next.
 */
#include "mode/login/handlers/AccountHandlers.h"

#include <algorithm>
#include <cstring>

#include "mode/login/handlers/LoginHandlerKit.h"
#include "requests/login/LoginRequests.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "state/ClientState.h"

using namespace loginhandlers;

namespace {

// The login answer: the ids, the account, the sex and the last login, then
// (with records) the server records from start on.
void LoginAnswer(PacketReader& in, AccountContext& c, size_t start, bool records) {
  CClientState& s = c.state;
  c.run.loginId1 = in.U32();
  s.Character().accountId = in.U32();
  c.run.loginId2 = in.U32();
  const uint32_t gameValue = in.U32();
  std::string lastLogin = in.FixedString(26);
  uint8_t sex = in.U8();
  if (!in.Ok()) {
    // Shorter than its fixed part: nothing is stored.
    return;
  }
  c.run.loginTime = platform::GetTickMs();
  s.Login().area.acceptedAt = c.run.loginTime;
  s.Login().area.acceptedText = Msg(c.windows, 940);
  // The automatic whisper reply starts from the same text on every login.
  s.Chat().autoMessage = s.Login().area.acceptedText;
  s.Login().area.gameValue = gameValue;
  s.Login().area.lastLogin = std::move(lastLogin);
  // Values from 10 up carry the sex with 10 added: 11 is stored as 1, 10 as 0.
  if (sex >= 10) sex = static_cast<uint8_t>(sex - 10);
  s.SetSex(sex);
  c.steps.SyncDisplayOption();
  // Without records the server list keeps what an earlier answer put there.
  if (records) {
    const std::span<const uint8_t> packet = PacketBytes(in);
    const size_t length = packet.size();
    // The comparison with start keeps the unsigned subtraction from wrapping on a short packet.
    // With start 47, a packet of 400 bytes has 353 left, which gives 2 records; the 33 bytes over
    // are ignored.
    const size_t count = length > start ? std::min((length - start) / kServerRecordSize, kMaxServers) : 0;
    for (size_t i = 0; i < count; ++i)
      std::memcpy(c.servers.records[i].data(), packet.data() + start + i * kServerRecordSize, kServerRecordSize);
    c.servers.count = static_cast<int>(count);
  }
  c.connection.Disconnect();
  // An accepted login ends the row of wrong passwords that Refusal counts.
  c.refusals.wrongPasswords = 0;
  c.steps.RequestState(6);
}

// The fixed fields take 43 bytes (four 4-byte values, 26 of text, 1 for the sex), so after a
// 4-byte header the records begin at 47.
void OnLoginAnswer(PacketReader& in, AccountContext& c) { LoginAnswer(in, c, 47, true); }
void OnLoginAnswerWithoutServers(PacketReader& in, AccountContext& c) { LoginAnswer(in, c, 47, false); }

void OnLoginAnswerWithToken(PacketReader& in, AccountContext& c) {
  // 64 is the 47 bytes of the plain answer plus 16 of token and 1 more. A shorter packet skips the
  // token and goes straight to LoginAnswer, where a start of 64 then yields no records.
  if (in.DeclaredLength() >= 64) {
    // The web-service token and the byte after it, for the web services.
    in.Seek(47);
    const uint8_t* token = in.Take(16);
    const uint8_t byte = in.U8();
    // One check covers both reads, so the token pointer is used only when all 17 bytes were there.
    if (in.Ok()) {
      std::memcpy(c.state.Login().area.webToken.data(), token, 16);
      c.state.Login().area.webTokenByte = byte;
      c.state.Login().area.hasWebToken = true;
    }
    // Back to the end of the header, because LoginAnswer reads the ids from there.
    in.Seek(in.Header().headerSize);
  }
  LoginAnswer(in, c, 64, true);
}

// Looks the code up in the table first, then in the branches for codes that need a filled-in text,
// a question or a web page. A branch that shows its own box leaves message empty, so the common
// box at the end stays away.
void Refusal(AccountContext& c, uint32_t code, const std::string& text) {
  if (code != 18) c.connection.Disconnect();
  const LoginSettings& settings = c.settings;
  const int lang = settings.languageType;
  auto msg = [&](int number) { return Msg(c.windows, number); };
  std::string message;
  bool quit = false;
  static const std::pair<uint32_t, int> kPlain[] = {
      {0, 6}, {2, 8}, {4, 266}, {5062, 266}, {7, 439}, {8, 681}, {18, 1381}, {19, 1751}, {20, 1752},
      {21, 1786}, {5018, 1786}, {28, 2731}, {29, 2732}, {33, 2682}, {102, 811}, {103, 859}, {104, 860},
      {105, 1372}, {106, 1293}, {108, 1393}, {109, 1394}, {112, 2410}, {242, 3439}, {243, 3687},
      {5011, 1839}, {5013, 1789}, {5054, 1789}, {5015, 1840}, {5017, 1841}, {5050, 1830}, {5051, 5},
      {5063, 1793}, {5064, 1794}, {5300, 3534}, {5301, 3539}};
  bool found = false;
  for (auto [known, number] : kPlain)
    if (known == code) {
      message = msg(number);
      found = true;
    }
  if (!found) {
    if (code == 1) {
      message = msg(267);
      // The count rises only for language type 0, since the left test is evaluated first. Nothing
      // here resets it, so wrong passwords after the third take this branch too until a login is
      // accepted.
      if (lang == 0 && ++c.refusals.wrongPasswords >= 3) {
        message.clear();
        if (Box(c.windows,
                "비밀번호를 3회 잘못입력하였습니다. 비밀번호를 확인해주세요.              클라이언트 실행을 종료합니다.",
                0) == 179) {
          OpenPage(c.services, settings.partnerPortal ? settings.partnerHomePage : settings.homePage);
          c.steps.Quit();
        }
      }
    } else if (code == 5) {
      message = msg(310);
      quit = true;
    } else if (code == 6) {
      message = Fill(msg(449), text);
    } else if (code >= 9 && code <= 15) {
      // Seven codes map to consecutive message numbers: 9 gives 703, 15 gives 709.
      message = msg(703 + static_cast<int>(code) - 9);
    } else if (code == 16) {
      if (lang == 0 && Box(c.windows, "비밀 번호 변경 후, 다시 접속 해주시기 바랍니다.", 0) == 179) {
        OpenPage(c.services, settings.passwordChangePage);
        c.steps.Quit();
      }
    } else if (code == 17) {
      if (Box(c.windows, Fill(msg(1380), text), 2) == 182) c.steps.Quit();
    } else if ((code >= 22 && code <= 27) || code == 30) {
      message = msg(3440);
    } else if (code == 36) {
      const int32_t secs = c.refusals.seconds;
      // Whole hours, then the remaining minutes rounded up: 3661 seconds give 1 and 2, as (61 +
      // 59) / 60 is 2.
      message = FillNumbers(msg(3453), {secs / 3600, (secs % 3600 + 59) / 60});
    } else if (code == 99) {
      message = msg(368);
      quit = true;
    } else if (code == 100 || code == 101) {
      message = Fill(msg(code == 100 ? 809 : 810), text);
    } else if (code == 110) {
      if (Box(c.windows, msg(2345), 0) == 179) {
        OpenPage(c.services, msg(2346));
        c.steps.Quit();
      }
    } else if (code == 5012) {
      message = Fill(msg(823), text);
    } else if (code == 5014 || code == 5016 || code == 5019 || code == 5021 || code == 5052 || code == 5053 ||
               (code >= 5055 && code <= 5061)) {
      message = msg(1838);
    } else {
      // An unknown code is shown in parentheses after the general text, so a player can report it.
      message = msg(9) + "(" + std::to_string(code) + ")";
    }
  }
  if (!message.empty()) Box(c.windows, message, 0);
  // Returning here keeps codes 5 and 99 from also requesting state 3 below.
  if (quit) {
    c.steps.ModeMessage(LoginModeMsg::Quit);
    return;
  }
  // State 3 is requested only if the login window has been shown in this run; otherwise the
  // refusal ends the program.
  if (c.run.loginWindowShown) {
    c.steps.RequestState(3);
  } else {
    c.steps.Quit();
  }
}

void OnRefusal(PacketReader& in, AccountContext& c) {
  // The code is read in a statement of its own because C++ does not fix the order in which call
  // arguments are evaluated, and both reads advance the reader.
  const uint8_t code = in.U8();
  Refusal(c, code, in.FixedString(19));
}
void OnRefusalWide(PacketReader& in, AccountContext& c) {
  const uint32_t code = in.U32();
  Refusal(c, code, in.FixedString(19));
}
void OnRefusalWithText(PacketReader& in, AccountContext& c) {
  const uint32_t code = in.U32();
  Refusal(c, code, in.FixedString(20));
}
void OnTimedRefusal(PacketReader& in, AccountContext& c) {
  const uint8_t code = in.U8();
  // Stored before the call, as Refusal takes the seconds for code 36 from here and not from a
  // parameter.
  c.refusals.seconds = in.I32();
  Refusal(c, code, std::string());
}

// Asked before the login goes on: yes answers 0x01BF, anything else leaves.
void OnLoginQuestion(PacketReader&, AccountContext& c) {
  if (Box(c.windows, Msg(c.windows, 691), 2) == 182) {
    Send(c.connection, requests::RequestLoginQuestionAccepted());
  } else {
    c.connection.Disconnect();
    // With the connection closed, the account id that would precede the packets is no longer
    // awaited.
    c.run.expectAccountId = false;
    c.steps.RequestState(3);
  }
}

// Everything after the header is the key, whatever its length.
void OnDigestKey(PacketReader& in, AccountContext& c) { c.steps.SendDigestAnswer(in.Rest()); }

}  // namespace

void AccountHandlers::Register(PacketRouter& router) {
  router.Group("account", context_)
      .On<&OnLoginAnswer>(0x0AC9)
      .On<&OnLoginAnswerWithToken>(0x0AC4)
      .On<&OnLoginAnswerWithoutServers>(0x0B07)
      .On<&OnRefusal>(0x006A)
      .On<&OnRefusalWide>(0x083E)
      .On<&OnRefusalWithText>(0x0B02)
      .On<&OnTimedRefusal>(0x09A5)
      .On<&OnLoginQuestion>(0x01BE)
      .On<&OnDigestKey>(0x01DC);
}
