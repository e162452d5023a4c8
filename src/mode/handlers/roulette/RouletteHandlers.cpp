// The roulette group: the board, the rounds and the points the map server
// sends while the roulette window is in use.
#include "mode/handlers/roulette/RouletteHandlers.h"

#include <iterator>
#include <vector>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/roulette/RoulettePort.h"
#include "requests/services/ServiceRequests.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = RouletteContext;

constexpr uint32_t kRefusalColour = 0x6464FF, kSpinRefusalColour = 0x64FFFF;
constexpr int kBoardCells = 42;
constexpr size_t kCellBytes = 12;

void Line(Ctx& c, int message, uint32_t colour) { ChatLine(c.windows, c.texts.Msg(message), colour); }

void MakeRouletteWindow(Ctx& c) {
  if (!c.windows.HasWindow(WindowId::Roulette)) c.windows.MakeWindow(WindowId::Roulette);
}

// The bonus item id: 0xFFFFFFFF is -1, no bonus item.
int64_t BonusId(uint32_t raw) { return static_cast<int32_t>(raw); }

void ReadPoints(PacketReader& in, RouletteRound& round) {
  for (uint32_t& p : round.points) p = in.U32();
}

// 0x0A1A: u8 result, u32 (not used), u8 stage, u8 column, u32 bonus item,
// 3 x u32 points. The prize list is asked for while none is held.
void OnRouletteOpen(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  in.Skip(4);
  RouletteRound round;
  round.stage = in.U8();
  round.column = in.U8();
  round.bonusItemId = BonusId(in.U32());
  ReadPoints(in, round);
  if (!in.Ok()) return;
  if (result == 1) return Line(c, 2632, kRefusalColour);
  if (result != 0) return;
  c.roulette.OpenRoulette(round);
  if (c.roulette.RoulettePrizesHeld())
    MakeRouletteWindow(c);
  else
    SendRequest(c.link, requests::RequestRoulettePrizes());
}

// 0x0A1C: 42 cells of 12 bytes from offset 8: u16 stage, u16 column, u32
// item id, u16 count, 2 bytes not used. A shorter list gives the whole cells
// it holds.
void OnRouletteBoard(PacketReader& in, Ctx& c) {
  if (!in.Skip(4)) return;
  std::vector<RoulettePrizeCell> cells;
  for (int i = 0; i < kBoardCells && in.Has(kCellBytes); ++i) {
    RoulettePrizeCell cell;
    cell.stage = in.U16();
    cell.column = in.U16();
    cell.itemId = in.U32();
    cell.count = in.U16();
    in.Skip(2);
    cells.push_back(cell);
  }
  c.roulette.AddRoulettePrizes(cells);
  MakeRouletteWindow(c);
}

// 0x0A1E: u8 result.
void OnRouletteClose(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 1) return Line(c, 2633, kRefusalColour);
  if (result != 0) return;
  c.roulette.ResetRoulette();
  if (c.windows.HasWindow(WindowId::Roulette)) c.windows.DeleteWindow(WindowId::Roulette);
}

// 0x0A20: u8 result, u16 stage, u16 column, u32 bonus item, 3 x u32 points.
void OnRouletteSpin(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  RouletteRound round;
  round.stage = in.U16();
  round.column = in.U16();
  round.bonusItemId = BonusId(in.U32());
  ReadPoints(in, round);
  if (!in.Ok()) return;
  if (result == 0 || result == 3) return c.roulette.SpinRoulette(round, result == 3);
  static constexpr struct {
    uint8_t result;
    int message;
  } kRefusals[] = {{1, 2634}, {2, 2635}, {4, 2693}, {5, 2700}};
  for (const auto& r : kRefusals)
    if (r.result == result) {
      Line(c, r.message, kSpinRefusalColour);
      if (c.windows.HasWindow(WindowId::Roulette)) c.roulette.AllowRouletteStart();
    }
}

// 0x0A22: u8 result, u32 bonus item.
void OnRoulettePrize(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const uint32_t bonus = in.U32();
  if (!in.Ok()) return;
  static constexpr int kRefusals[] = {2636, 2637, 2638};
  if (result == 0) return c.roulette.CollectRoulettePrize(BonusId(bonus));
  if (result <= std::size(kRefusals)) Line(c, kRefusals[result - 1], kRefusalColour);
}

// 0x0A33: u8 balance (0 to 2), u32 points.
void OnRoulettePoints(PacketReader& in, Ctx& c) {
  const uint8_t which = in.U8();
  const uint32_t value = in.U32();
  if (!in.Ok() || which > 2) return;
  c.roulette.SetRoulettePoints(which, value);
}

}  // namespace

void RegisterRoulette(MapGroupKit& kit) {
  auto& c = kit.store.Make(RouletteContext{kit.ports.Get<RoulettePort>(), kit.ports.Get<WindowsPort>(),
                                           kit.ports.Get<TextsPort>(), kit.link});
  kit.router.Group("roulette", c)
      .On<&OnRouletteOpen>(0x0A1A)
      .On<&OnRouletteBoard>(0x0A1C)
      .On<&OnRouletteClose>(0x0A1E)
      .On<&OnRouletteSpin>(0x0A20)
      .On<&OnRoulettePrize>(0x0A22)
      .On<&OnRoulettePoints>(0x0A33);
}
