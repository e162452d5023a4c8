// The enchant group: the enchant window's opening and the server's answer.
#include "mode/handlers/enchant/EnchantHandlers.h"

#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/enchant/EnchantPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = EnchantContext;

constexpr uint8_t kEnchantKind = 10;

// The player carries 70 % of the maximum weight or more (exactly 70 % is too
// heavy). No maximum counts as too heavy.
bool TooHeavyToOpen(int32_t weight, int32_t maxWeight) {
  if (maxWeight <= 0) return true;
  return int64_t{weight} * 10 >= int64_t{maxWeight} * 7;
}

// 0x0B9A: u8 kind of window (10 = enchant), u32 enchant id low, u32 high.
void OnEnchantOpen(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  const uint32_t low = in.U32();
  const uint32_t high = in.U32();
  if (!in.Ok() || kind != kEnchantKind) return;
  if (TooHeavyToOpen(c.enchant.Weight(), c.enchant.MaxWeight())) {
    if (c.windows.HasWindow(WindowId::Enchant)) c.windows.DeleteWindow(WindowId::Enchant);
    return;
  }
  if (c.windows.MakeWindow(WindowId::Enchant)) c.enchant.OpenEnchant(low, high);
}

// 0x0B9F: u32 result (a message number), u32 the enchant put in the slot.
void OnEnchantResult(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32();
  const uint32_t value = in.U32();
  if (!in.Ok() || !c.windows.HasWindow(WindowId::Enchant)) return;
  c.enchant.EnchantResult(result, value);
}

}  // namespace

void RegisterEnchant(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(EnchantContext{p.Get<EnchantPort>(), p.Get<WindowsPort>()});
  kit.router.Group("enchant", c).On<&OnEnchantOpen>(0x0B9A).On<&OnEnchantResult>(0x0B9F);
}
