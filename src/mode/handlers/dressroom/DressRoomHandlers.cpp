// The dress room group: the window the server opens.
#include "mode/handlers/dressroom/DressRoomHandlers.h"

#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

// 0x0A02: the dress room opens (its two bytes after the id are not read).
void OnDressRoomOpen(PacketReader& in, DressRoomContext& c) {
  if (in.Ok()) c.windows.MakeWindow(WindowId::SecondCostume);
}

}  // namespace

void RegisterDressRoom(MapGroupKit& kit) {
  auto& c = kit.store.Make(DressRoomContext{kit.ports.Get<WindowsPort>()});
  kit.router.Group("dress room", c).On<&OnDressRoomOpen>(0x0A02);
}
