// The macro-check group: the check window's picture, rounds and result, the
// captcha preview and registration, and the reporter's candidates.
#include "mode/handlers/macro/MacroCheckHandlers.h"

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/macro/MacroCheckPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/game/GameModePorts.h"
#include "requests/macro/MacroRequests.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = MacroCheckContext;
using Key = MacroCheckPort::Key;

constexpr uint16_t kRegisterResult = 0x0A53, kRegisterDone = 0x0A55, kPreview = 0x0A6A, kCheckStart = 0x0A58,
                   kCheckPiece = 0x0A59, kPreviewPiece = 0x0A6B, kCheckRound = 0x0A5B, kCheckResult = 0x0A5D,
                   kCandidates = 0x0A6D;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kMsgRegistered = 2880, kMsgUploadFailed = 2881, kMsgAnswerFailed = 2882, kMsgTimeOut = 2869,
              kMsgWrongAnswer = 2870, kMsgRight = 2871;

Key ReadKey(PacketReader& in) {
  Key key{};
  for (uint8_t& b : key) b = in.U8();
  return key;
}

// 0x0A53: key, i32 result.
void OnRegisterResult(PacketReader& in, Ctx& c) {
  const Key key = ReadKey(in);
  const int32_t result = in.I32();
  if (!in.Ok()) return;
  if (result == 0) {
    if (c.windows.HasWindow(WindowId::CaptchaRegister))
      c.macro.UploadCaptcha(key);
    else
      ChatLine(c.windows, c.texts.Msg(kMsgUploadFailed), kRed);
  } else if (result == 1) {
    ChatLine(c.windows, c.texts.Msg(kMsgAnswerFailed), kRed);
  }
}

// 0x0A55: the registration is done.
void OnRegisterDone(PacketReader& in, Ctx& c) {
  if (!in.Ok() || !c.windows.HasWindow(WindowId::CaptchaRegister)) return;
  c.macro.CaptchaRegistered();
  c.windows.MessageBox(c.texts.Msg(kMsgRegistered));
}

// 0x0A6A: i32 result, u16 size, key.
void OnPreview(PacketReader& in, Ctx& c) {
  const int32_t result = in.I32();
  const uint16_t size = in.U16();
  const Key key = ReadKey(in);
  if (!in.Ok()) return;
  if (result == 0)
    c.macro.BeginPreviewPicture(key, size);
  else if (result == 1)
    ChatLine(c.windows, "wrong captcha ID.", kRed);
}

// 0x0A58: u16 size, key.
void OnCheckStart(PacketReader& in, Ctx& c) {
  const uint16_t size = in.U16();
  const Key key = ReadKey(in);
  if (in.Ok()) c.macro.BeginCheckPicture(key, size);
}

// 0x0A59 and 0x0A6B: key at 4, the piece from 8 to the end.
void OnCheckPiece(PacketReader& in, Ctx& c) {
  const Key key = ReadKey(in);
  if (!in.Ok() || !c.windows.HasWindow(WindowId::MacroDetector)) return;
  if (c.macro.AddCheckPiece(key, in.Rest())) SendRequest(c.link, requests::RequestMacroPictureReceived());
}

void OnPreviewPiece(PacketReader& in, Ctx& c) {
  const Key key = ReadKey(in);
  if (in.Ok() && c.windows.HasWindow(WindowId::CaptchaPreview)) c.macro.AddPreviewPiece(key, in.Rest());
}

// 0x0A5B: u8 chances, u32 time limit.
void OnCheckRound(PacketReader& in, Ctx& c) {
  const uint8_t chances = in.U8();
  const uint32_t limit = in.U32();
  if (!in.Ok() || !c.windows.HasWindow(WindowId::MacroDetector)) return;
  c.macro.StartCheckRound(chances, limit);
}

// 0x0A5D: i32 result.
void OnCheckResult(PacketReader& in, Ctx& c) {
  const int32_t result = in.I32();
  if (!in.Ok()) return;
  if (result == 0 || result == 1) {
    // The box that says why waits for the player's OK with the link still
    // open (its frames take no packets); the link goes once it is answered,
    // and the client ends after that.
    c.windows.MessageBox(c.texts.Msg(result == 0 ? kMsgTimeOut : kMsgWrongAnswer));
    c.link.Disconnect();
    c.game.ModeMsg(GameModeMsg::Quit);
  } else if (result == 2) {
    c.windows.DeleteWindow(WindowId::MacroDetector);
    c.windows.MessageBox(c.texts.Msg(kMsgRight));
  }
}

// 0x0A6D: i32 actor ids from 4 to the end (whole ones).
void OnCandidates(PacketReader& in, Ctx& c) {
  if (!c.windows.HasWindow(WindowId::MacroReporter)) return;
  while (in.Has(4)) c.macro.AddReportCandidate(in.I32());
}

}  // namespace

void RegisterMacroChecks(MapGroupKit& kit) {
  auto& c = kit.store.Make(MacroCheckContext{kit.ports.Get<MacroCheckPort>(), kit.ports.Get<WindowsPort>(),
                                             kit.ports.Get<TextsPort>(), kit.ports.Get<GamePort>(), kit.link});
  kit.router.Group("macro checks", c)
      .On<&OnRegisterResult>(kRegisterResult)
      .On<&OnRegisterDone>(kRegisterDone)
      .On<&OnPreview>(kPreview)
      .On<&OnCheckStart>(kCheckStart)
      .On<&OnCheckPiece>(kCheckPiece)
      .On<&OnPreviewPiece>(kPreviewPiece)
      .On<&OnCheckRound>(kCheckRound)
      .On<&OnCheckResult>(kCheckResult)
      .On<&OnCandidates>(kCandidates);
}
