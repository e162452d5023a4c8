/*
 * Loads the choice-package tables from a Lua script on first use and answers which box belongs to
 * an item. Find goes through Tables, which runs Load once; registration hands Find to the game
 * requests so that item use can ask for it.
 */
#include "client/choicebox/ClientChoiceBox.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/game/ClientGameRequests.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/choicebox/CChoicePackageItemBoxWnd.h"

namespace {

constexpr const char* kScript = "Lua Files\\selectpackage\\selectpackageitem";
constexpr int kMsgLoadFailed = 3973, kMsgNotice = 1694;

}  // namespace

void ClientChoiceBox::Load() {
  // Set before the work starts, so a failed load is not tried again and its message box appears
  // once.
  loaded_ = true;
  script::CLuaBridge lua(&files_);
  lua.Open();
  if (!lua.LoadFile(kScript, true, false)) {
    const char* text = state_.MsgStrings().Text(kMsgLoadFailed);
    const char* caption = state_.MsgStrings().Text(kMsgNotice);
    platform::ShowMessageBox(text ? text : "", caption ? caption : "");
    return;
  }
  std::vector<std::string> errors;
  // Each reported error gets its own box, and the tables keep whatever was read.
  tables_.Read(lua, &errors);
  for (const std::string& error : errors) platform::ShowMessageBox(error, "Error");
}

const state::SelectPackageTables& ClientChoiceBox::Tables() {
  if (!loaded_) Load();
  return tables_;
}

intptr_t ClientChoiceBox::Find(int32_t itemId) { return state::PackBox(Tables().FindBox(itemId)); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterChoiceBoxWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       ModesRecord& modes, WindowRegistry& registry) {
  auto facts =
      std::make_unique<BoundFamilyFacts<ClientChoiceBox>>(run.later_.choiceBoxes, run.fileMgr_, *services.state_);
  ClientChoiceBox* boxes = facts.get();
  // The callback holds a raw pointer, so the returned facts must outlive the game requests' use of
  // it.
  if (modes.gameRequests_)
    modes.gameRequests_->SetChoicePackages([boxes](int32_t itemId) { return boxes->Find(itemId); });
  RegisterChoiceBoxWindow(registry);
  return facts;
}
