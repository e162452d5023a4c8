/*
 * Declares the data source the roulette window draws from, and the function that registers the
 * window with it.
 */
#pragma once
// The roulette window the window manager opens, over the board of the
// client's roulette feature.
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/roulette/UIRoulletteWnd.h"

class ClientRoulette;
class WindowRegistry;
struct RunRecord;
struct WindowsRecord;
struct MapRecord;

class ClientRouletteWindows : public RouletteWindowData, public ClientWindowFamilyFacts {
 public:
  // The roulette may be null, and Board then returns null; the run record is held by reference and
  // must outlive this object.
  ClientRouletteWindows(ClientRoulette* roulette, RunRecord& run) : roulette_(roulette), run_(run) {}
  state::RouletteBoard* Board() override;
  int SpriteMode() override;
  int CursorAction() override;

 private:
  ClientRoulette* roulette_;
  RunRecord& run_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterRouletteWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                      MapRecord& map, WindowRegistry& registry);
