#pragma once
// The sign boards in the running client: the table is read once from the
// client state's script (which ran the sign-board files at start-up) and the
// current map's boards are placed into the world at every map entry and
// same-map move. The floating windows of the bitmap and board kinds are not built
// here yet: their stand-in makes none and says so once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/signboards/SignBoardObjects.h"

class ClientObjects;
class CWorld;

namespace script {
class CLuaBridge;
}

class ClientSignBoards {
 public:
  ClientSignBoards(std::function<script::CLuaBridge*()> scripts, std::unique_ptr<signboards::BoardWindows> windows)
      : scripts_(std::move(scripts)), windows_(std::move(windows)) {}

  // The boards of the map into the world (the table read on the first call).
  void Place(const std::string& mapName, CWorld& world);
  const std::vector<signboards::SignBoardInfo>& Entries() const { return entries_; }

 private:
  std::function<script::CLuaBridge*()> scripts_;
  std::unique_ptr<signboards::BoardWindows> windows_;
  std::vector<signboards::SignBoardInfo> entries_;
  bool loaded_ = false;
};

// Until the floating windows are wired: no window is made; the first board
// that asks for one says so on standard error.
class StandInBoardWindows : public signboards::BoardWindows {
 public:
  int32_t Attach(int32_t kind) override;
  bool Size(int32_t, int32_t&, int32_t&) const override { return false; }
  void Move(int32_t, int32_t, int32_t) override {}
  void SetImage(int32_t, const std::string&) override {}
  void SetBoardText(int32_t, const std::string&, const std::string&) override {}

 private:
  bool said_ = false;
};

// Hooks the placement to the game mode's map entry (after its weather step).
void RegisterSignBoards(ClientObjects& root);
