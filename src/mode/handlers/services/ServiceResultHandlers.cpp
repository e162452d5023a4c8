// The service-result group: chat lines, boxes and window messages for the
// answers of the item and shop services, and the refine announcement.
#include "mode/handlers/services/ServiceResultHandlers.h"

#include <iterator>
#include <optional>
#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/services/ServiceResultsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "requests/services/ServiceRequests.h"
#include "requests/styling/StylingRequests.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"

namespace {

using Ctx = ServiceResultsContext;

constexpr uint16_t kRefineBroadcast = 0x0ADA, kStylingResult = 0x0A47, kExpansionCheck = 0x0B15,
                   kExpansionResult = 0x0B17, kAirshipResult = 0x0A4A;
constexpr int kStylingWindow = 281;
constexpr uint32_t kRed = 0x0000FF, kAnnounce = 0x62B0FF, kExpanded = 0xFFFF00;
constexpr int kAnswerYes = 182, kAnswerNo = 183;
// Notices of the airship results 1 to 5.
constexpr int kAirshipNotices[] = {2825, 3333, 3332, 3331, 3352};
constexpr int kPassBought = 3606, kPassInUse = 3607, kPassTip = 3612;
constexpr size_t kNameBytes = 24;

void Line(Ctx& c, int message, uint32_t colour) { ChatLine(c.windows, c.texts.Msg(message), colour); }

// 0x0ADA: 24-byte name, i32 item id, u8 refine level, u8 kind.
void OnRefineBroadcast(PacketReader& in, Ctx& c) {
  // All fields are read first and checked once with Ok(), so a packet cut short ends the handler
  // before any text is built.
  const std::string name(in.FixedText(kNameBytes));
  const uint32_t item = in.U32();
  const uint8_t level = in.U8(), kind = in.U8();
  if (!in.Ok()) return;
  const std::string itemName = c.texts.ItemName(item, true);
  // Kind 1 picks message 3271 and every other kind 3272. The view passed for the item name points
  // into the local itemName, which has to stay alive until the text is formatted.
  const std::string text =
      FormatMessage(c.texts.Msg(kind == 1 ? 3271 : 3272), {name, int64_t{level}, std::string_view(itemName)});
  // Only this balloon is placed (centred, at 51): a lower one stays where it is.
  ShowBalloonText(c.windows, BalloonSlot::Upper, text, kAnnounce, std::nullopt, false);
  ChatLine(c.windows, text, kAnnounce);
}

// 0x0A47: u8 result.
void OnStylingResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  // Only result 0 sends the close request and removes the window. Results 1 and 2 share one
  // message and leave the window open; other values do nothing.
  if (result == 0) {
    SendRequest(c.link, requests::RequestStylingShopClose());
    c.windows.MessageBox(c.texts.Msg(2836));
    c.windows.DeleteWindow(kStylingWindow);
  } else if (result == 1 || result == 2) {
    c.windows.MessageBox(c.texts.Msg(1575));
  }
}

// Results 1-4 of the inventory expansion.
bool ExpansionRefusal(Ctx& c, int result) {
  // Results 1 to 4 map to messages 3562 to 3565, so result 2 shows 3563. The neighbours 3561 and
  // 3566 are the question and the success line, which the range test keeps out. True tells the
  // caller that the answer is already dealt with.
  if (result < 1 || result > 4) return false;
  Line(c, 3561 + result, kRed);
  return true;
}

// 0x0B15: u8 result, i32 item id.
void OnExpansionCheck(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const uint32_t item = in.U32();
  // The order matters: a short packet must not print a refusal, and a refusal must not lead to the
  // question. The last test drops results above 4.
  if (!in.Ok() || ExpansionRefusal(c, result) || result != 0) return;
  const int64_t extra = c.services.ExtraInventorySize();
  const std::string itemName = c.texts.ItemName(item, true);
  const std::string text =
      FormatMessage(c.texts.Msg(3561), {std::string_view(itemName), extra + 100, extra + 110});
  // Any answer other than 182 counts as a rejection, so the game mode is told one way or the
  // other.
  const bool yes = c.services.AskYesNo(text) == kAnswerYes;
  c.game.ModeMsg(yes ? GameModeMsg::ConfirmInventoryExpansion : GameModeMsg::RejectInventoryExpansion);
}

// 0x0B17: u8 result.
void OnExpansionResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok() || ExpansionRefusal(c, result)) return;
  if (result == 0) Line(c, 3566, kExpanded);
}

// 0x0A4A: i32 result (read unsigned); only while the airship window is open.
void OnAirshipResult(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32();
  if (!in.Ok() || !c.windows.HasWindow(WindowId::PrivateAirplane)) return;
  if (result == 0) {
    c.services.EndModalBox(kAnswerNo);
  } else if (result <= std::size(kAirshipNotices)) {
    c.services.AirshipNotice(c.texts.Msg(kAirshipNotices[result - 1]));
  } else if (result == 6) {
    c.services.AirshipNotice(c.texts.Msg(kPassBought));
    Line(c, kPassBought, kRed);
    c.services.AirshipPassTip(c.texts.Msg(kPassTip));
  } else if (result == 7) {
    Line(c, kPassInUse, kRed);
  }
}

}  // namespace

void RegisterServiceResults(MapGroupKit& kit) {
  // The handlers work through this stored record, which holds references, so the ports and the
  // link must outlive it.
  auto& c = kit.store.Make(ServiceResultsContext{kit.ports.Get<ServiceResultsPort>(), kit.ports.Get<WindowsPort>(),
                                                 kit.ports.Get<TextsPort>(), kit.ports.Get<GamePort>(), kit.link});
  kit.router.Group("service results", c)
      .On<&OnRefineBroadcast>(kRefineBroadcast)
      .On<&OnStylingResult>(kStylingResult)
      .On<&OnExpansionCheck>(kExpansionCheck)
      .On<&OnExpansionResult>(kExpansionResult)
      .On<&OnAirshipResult>(kAirshipResult);
}
