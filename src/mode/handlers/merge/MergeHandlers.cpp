// The merge group: the offer of stacks to join and the server's answer.
#include "mode/handlers/merge/MergeHandlers.h"

#include <vector>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/merge/MergePort.h"
#include "requests/merge/MergeRequests.h"
#include "requests/services/ServiceRequests.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = MergeContext;

constexpr uint32_t kDoneColour = 0x64FFFF, kRefusedColour = 0x0000FF;

// 0x096D: the inventory indexes (i16 each) to the end. None: the offer is
// declined at once and nothing opens.
void OnMergeOffer(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  std::vector<int16_t> indexes;
  while (in.Has(2)) indexes.push_back(in.I16());
  if (indexes.empty()) return SendRequest(c.link, requests::RequestMergeCancel());
  if (c.windows.MakeWindow(WindowId::MergeItem)) c.merge.OfferMerge(indexes);
}

// 0x096F: u16 inventory index, u16 new count, u8 result (0 done, 1 more than
// one kind, 2 above 30000). The window closes in every case.
void OnMergeResult(PacketReader& in, Ctx& c) {
  const int index = in.U16();
  const int count = in.U16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 0) {
    ChatLine(c.windows, c.texts.Msg(2171), kDoneColour);
    if (c.windows.HasWindow(WindowId::MergeItem)) c.merge.ApplyMerge(index, count);
  } else if (result == 1 || result == 2) {
    ChatLine(c.windows, c.texts.Msg(result == 1 ? 2172 : 2173), kRefusedColour);
  }
  c.windows.DeleteWindow(WindowId::MergeItem);
}

}  // namespace

void RegisterMerge(MapGroupKit& kit) {
  auto& c = kit.store.Make(MergeContext{kit.ports.Get<MergePort>(), kit.ports.Get<WindowsPort>(),
                                        kit.ports.Get<TextsPort>(), kit.link});
  kit.router.Group("merge", c).On<&OnMergeOffer>(0x096D).On<&OnMergeResult>(0x096F);
}
