#include "mode/game/messages/options/OptionMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/config/ConfigRequests.h"

namespace {

// The setting of the equipment shown to others.
constexpr uint32_t kEquipmentOpen = 0;

struct OptionContext {
  CGameMode& mode;
};

// a1 1 shows the equipment, 0 hides it.
intptr_t OnSetEquipmentOpen(const GameMsg& m, OptionContext& c) {
  c.mode.SendPacket(requests::RequestConfig(kEquipmentOpen, gamemsg::U32(m.a1)));
  return 0;
}

}  // namespace

void RegisterOptionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(OptionContext{kit.mode});
  kit.router.Group("options", c).On<&OnSetEquipmentOpen>(GameModeMsg::SetEquipmentOpen);
}
