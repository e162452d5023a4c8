// The item-reform group: the reform window's opening and the answer.
#include "mode/handlers/reform/ReformHandlers.h"

#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/reform/ReformPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ReformContext;

constexpr int kMadeEffect = 1608, kShortText = 3848;

// 0x0B8F: u32 item id of the reform item. An item without reforms closes the
// window made for it at once.
void OnReformOpen(PacketReader& in, Ctx& c) {
  const uint32_t item = in.U32();
  if (!in.Ok()) return;
  if (!c.windows.MakeWindow(WindowId::ItemReform)) return;
  if (!c.reform.IsReformItem(item)) {
    c.windows.DeleteWindow(WindowId::ItemReform);
    return;
  }
  c.reform.FillReform(item);
}

// 0x0B92: u16 inventory index of the item made, u8 result (0 made, 3 the
// materials fall short).
void OnReformAnswer(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 0) {
    c.windows.DeleteWindow(WindowId::ItemReform);
    c.effects.LaunchActorEffect(c.session.AccountId(), kMadeEffect);
    c.reform.ShowMadeItem(index);
  } else if (result == 3 && c.windows.HasWindow(WindowId::ItemReform)) {
    c.reform.ShowReformNotice(c.texts.Msg(kShortText));
  }
}

}  // namespace

void RegisterReform(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ReformContext{p.Get<ReformPort>(), p.Get<EffectsPort>(), p.Get<SessionPort>(),
                                         p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("reform", c).On<&OnReformOpen>(0x0B8F).On<&OnReformAnswer>(0x0B92);
}
