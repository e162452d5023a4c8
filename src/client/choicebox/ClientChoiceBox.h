#pragma once
// The choice boxes in the running client: the package tables, read from the
// script by the start-up chain's load step, or the first time an item is used
// without it (one box on a failure, then empty tables), handed to the game
// mode's item use; and the choice window (357).
#include <memory>

#include "client/windows/ClientWindowFamilies.h"
#include "state/choicebox/SelectPackageTables.h"

class CFileMgr;
class CClientState;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct ModesRecord;

class ClientChoiceBox : public ClientWindowFamilyFacts {
 public:
  ClientChoiceBox(CFileMgr& files, CClientState& state) : files_(files), state_(state) {}
  // The box of an item id (packed for the window message), 0 when none.
  intptr_t Find(int32_t itemId);
  // The tables, read once on the first call.
  const state::SelectPackageTables& Tables();

 private:
  void Load();
  CFileMgr& files_;
  CClientState& state_;
  state::SelectPackageTables tables_;
  bool loaded_ = false;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterChoiceBoxWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       ModesRecord& modes, WindowRegistry& registry);
