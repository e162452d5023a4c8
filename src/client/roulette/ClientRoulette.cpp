/*
 * Feeds roulette rounds, prizes and points into one board and tells the open roulette window when
 * its look or its start button changes. The board is updated whether or not the window is open, so
 * a window opened later still finds the current round. A round is opened, spun and collected in
 * turn, and collecting empties the board again.
 */
#include "client/roulette/ClientRoulette.h"

#include "client/map/ClientMap.h"
#include "platform/Clock.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/roulette/UIRoulletteWnd.h"

namespace {

// A round carrying this column has no result yet, so OpenRoulette places no box for it.
constexpr int kNoColumn = 255;
// The centre of a stage's rightmost cell, where a sweep starts.
constexpr int kSweepStartX = 461;

// Each stage starts one 36-pixel cell further right and 40 pixels higher: stage 2, column 3 gives
// x 353 and y 261. The sweep start 461 is the x where stage and column add up to 8.
int CellX(int stage, int column) { return (stage + column) * 36 + 173; }
int CellY(int stage) { return 341 - 40 * stage; }

}  // namespace

// Centres a 640 by 480 area: a 1024 by 768 screen gives offsets 192 and 144.
int ClientRoulette::OffsetX() const { return a_.windows.ScreenWidth() / 2 - 320; }
int ClientRoulette::OffsetY() const { return a_.windows.ScreenHeight() / 2 - 240; }
bool ClientRoulette::Screen800x600() const {
  return a_.windows.ScreenWidth() == 800 && a_.windows.ScreenHeight() == 600;
}

void ClientRoulette::OpenRoulette(const RouletteRound& round) {
  board_.SetStage(round.stage);
  board_.SetBonusItem(round.bonusItemId);
  board_.points = round.points;
  board_.SetResult(round.column, round.column != kNoColumn, false);
  if (round.column != kNoColumn)
    board_.PlaceBox(CellX(round.stage, round.column), CellY(round.stage), OffsetX(), OffsetY(), Screen800x600());
}

void ClientRoulette::AddRoulettePrizes(const std::vector<RoulettePrizeCell>& cells) {
  for (const RoulettePrizeCell& cell : cells) board_.AddPrize(cell.stage, cell.column, cell.itemId, cell.count);
  // The bonus item and a result already shown are set again with their own values, after the new
  // cells are in.
  board_.SetBonusItem(board_.BonusItemId());
  if (board_.ResultShown()) board_.SetResult(board_.WonColumn(), true, false);
}

void ClientRoulette::SpinRoulette(const RouletteRound& round, bool blank) {
  board_.SetStage(round.stage);
  board_.SetBonusItem(round.bonusItemId);
  board_.points = round.points;
  // The won column is stored now but not marked as shown, since the sweep has yet to run.
  board_.SetResult(round.column, false, blank);
  board_.StartSpin(kSweepStartX, CellY(round.stage), OffsetX(), OffsetY(), Screen800x600(),
                   a_.windows.Context().clock.TickMs());
  if (auto* window = dynamic_cast<UIRoulletteWnd*>(a_.windows.GetWindow(WindowId::Roulette))) {
    window->SetStartAllowed(false);
    a_.windows.RefreshRouletteWnd();
  }
}

void ClientRoulette::AllowRouletteStart() {
  if (auto* window = dynamic_cast<UIRoulletteWnd*>(a_.windows.GetWindow(WindowId::Roulette)))
    window->SetStartAllowed(true);
}

void ClientRoulette::CollectRoulettePrize(int64_t bonusItemId) {
  board_.SetBonusItem(bonusItemId);
  board_.SetResult(0, false, false);
  board_.Reset();
  a_.windows.RefreshRouletteWnd();
}

void ClientRoulette::SetRoulettePoints(int which, uint32_t value) {
  board_.points[static_cast<size_t>(which)] = value;
  a_.windows.RefreshRouletteWnd();
}

void RegisterRoulette(ClientMapHandlers& map) { map.Add<ClientRoulette, RoulettePort>(); }
