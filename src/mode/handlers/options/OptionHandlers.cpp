// The options group: server-kept options with their chat lines, the
// map-loaded acknowledgement and numbered notices.
#include "mode/handlers/options/OptionHandlers.h"

#include <string>

#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/options/OptionsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = OptionsContext;

constexpr uint16_t kConfigTwo = 0x0A95, kConfigThree = 0x0AA8, kConfigFour = 0x0ADC, kGraphicResult = 0x0B94,
                   kGraphicList = 0x0B95, kMapLoadedAck = 0x0B1B, kNoticeByValue = 0x0A57, kNameNotice = 0x0B96,
                   kEquipNotice = 0x0BAE;
constexpr uint32_t kOptionColour = 0x64FFFF, kRed = 0x0000FF;
constexpr int kEquipNoticeValue = 570;

void OptionLine(Ctx& c, int message) { ChatLine(c.windows, c.texts.Msg(message), kOptionColour); }

// The line of an on/off option: message first + value (any value: the
// message table answers every number).
void SwitchLine(Ctx& c, int first, uint8_t value) { OptionLine(c, first + value); }

// The two configuration kinds every version carries (bytes at 2 and 3).
void ConfigKinds(Ctx& c, uint8_t a, uint8_t b) {
  c.options.SetConfigOption(0, a);
  SwitchLine(c, 1358, a);
  c.windows.SendWindowMsg(WindowId::Equipment, WindowMsg::Refresh);
  c.options.SetConfigOption(1, b);
  SwitchLine(c, 2978, b);
}

// The pet's automatic feeding (byte at 4): message 2579 on, 2580 off.
void PetFeeding(Ctx& c, uint8_t value) {
  c.options.SetPetAutoFeed(value == 1);
  SwitchLine(c, 2579, value ^ 1);
}

void OnConfigOptions2(PacketReader& in, Ctx& c) {
  const uint8_t a = in.U8(), b = in.U8();
  if (in.Ok()) ConfigKinds(c, a, b);
}

void OnConfigOptions3(PacketReader& in, Ctx& c) {
  const uint8_t a = in.U8(), b = in.U8(), pet = in.U8();
  if (!in.Ok()) return;
  ConfigKinds(c, a, b);
  PetFeeding(c, pet);
}

void OnConfigOptions4(PacketReader& in, Ctx& c) {
  const uint8_t a = in.U8(), b = in.U8(), pet = in.U8(), homun = in.U8();
  if (!in.Ok()) return;
  ConfigKinds(c, a, b);
  PetFeeding(c, pet);
  c.options.SetHomunCheck(homun == 1);
  OptionLine(c, homun == 1 ? 3282 : 3283);
}

// 0x0B94: i32 shown, i32 changed, i32 value; only a change (1) counts.
void OnGraphicOptionResult(PacketReader& in, Ctx& c) {
  const int32_t shown = in.I32(), changed = in.I32(), value = in.I32();
  if (!in.Ok() || changed != 1) return;
  if (shown == 1) OptionLine(c, 3861);
  c.options.SetGraphicOption(value != 0);
  if (c.windows.HasWindow(WindowId::GraphicSetting)) {
    c.windows.SendWindowMsg(WindowId::GraphicSetting, WindowMsg::Command, 208, value);
    c.windows.SendWindowMsg(WindowId::GraphicSetting, WindowMsg::Rebuild);
  }
  OptionLine(c, value != 0 ? 3863 : 3862);
}

// 0x0B95: whole entries of i32 type and i32 value; the last of type 1 counts.
void OnGraphicOptionList(PacketReader& in, Ctx& c) {
  while (in.Remaining() >= 8) {
    const int32_t type = in.I32(), value = in.I32();
    if (type == 1) c.options.SetGraphicOption(value != 0);
  }
}

// 0x0B1B: what was held back for the map's acceptance is dropped, unsent.
void OnMapLoadedAck(PacketReader&, Ctx& c) {
  c.options.MapLoadedAck();
  c.link.ClearHeldSends();
}

// 0x0A57: i32 n; 0 to 2 give messages 2877 to 2879.
void OnNoticeByValue(PacketReader& in, Ctx& c) {
  const int32_t n = in.I32();
  if (in.Ok() && n >= 0 && n <= 2) ChatLine(c.windows, c.texts.Msg(2877 + n), kRed);
}

// 0x0B96: a 24-byte name in message 3864.
void OnNameNotice(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(24));
  if (in.Ok()) ChatLine(c.windows, FormatMessage(c.texts.Msg(3864), {name}), kOptionColour);
}

// 0x0BAE: u8 r; 1 and 2 are a notice and one more refresh of the equipment window.
void OnEquipWindowNotice(PacketReader& in, Ctx& c) {
  const uint8_t r = in.U8();
  if (!in.Ok()) return;
  if (r == 1 || r == 2) {
    ChatLine(c.windows, c.texts.Msg(3956), kRed);
    c.windows.SendWindowMsg(WindowId::Equipment, WindowMsg::UpdateButton, kEquipNoticeValue);
  }
  c.windows.SendWindowMsg(WindowId::Equipment, WindowMsg::UpdateButton, kEquipNoticeValue);
}

}  // namespace

void RegisterOptions(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(OptionsContext{p.Get<OptionsPort>(), kit.link, p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("options", c)
      .On<&OnConfigOptions2>(kConfigTwo)
      .On<&OnConfigOptions3>(kConfigThree)
      .On<&OnConfigOptions4>(kConfigFour)
      .On<&OnGraphicOptionResult>(kGraphicResult)
      .On<&OnGraphicOptionList>(kGraphicList)
      .On<&OnMapLoadedAck>(kMapLoadedAck)
      .On<&OnNoticeByValue>(kNoticeByValue)
      .On<&OnNameNotice>(kNameNotice)
      .On<&OnEquipWindowNotice>(kEquipNotice);
}
