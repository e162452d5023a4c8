// The composed client's start-up chain, run as the program's start runs it:
// every manager's step is backed by an object of the client (nothing stands
// in), each succeeds once and fails when asked again, and the loads read the
// features' tables at start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "shell/Managers.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/signboards/SignBoardWnds.h"

namespace {

// One text board on "field": the query function and the table as the data
// folder writes them (entry 1 holds the defaults).
constexpr const char* kBoardQuery = R"(
function GetSignBoardListTable(i)
  local e = SignBoardList[i]
  if e == nil then return "", 0, 0, 0, 1 end
  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]
end
function GetTableSizeForC(name) return #_G[name] end
)";
constexpr const char* kBoards = R"(
SignBoardList = {
  { "", 0, 0, 3, 1, "signboard\\icon_info.bmp", "", "255,255,255" },
  { "field", 9, 14, 3, 3, "signboard\\icon_tool.bmp", "Tool dealer", "255,128,0" },
}
)";

// The chain as the start-up runs it, each step's answer written down.
class RecordedChain : public ManagerChain {
 public:
  explicit RecordedChain(ManagerChain& chain) : chain_(chain) {}
  CTimeScheduler* Scheduler() override { return chain_.Scheduler(); }
  bool CreateManager(Manager manager) override {
    const bool made = chain_.CreateManager(manager);
    created.emplace_back(manager, made);
    return made;
  }
  void DestroyManager(Manager manager) override { chain_.DestroyManager(manager); }
  bool RunManagerLoad(ManagerLoad load) override {
    const bool loaded = chain_.RunManagerLoad(load);
    loads.emplace_back(load, loaded);
    return loaded;
  }
  void DeleteMapInfoMgr() override { chain_.DeleteMapInfoMgr(); }
  void InitTrigTables() override { chain_.InitTrigTables(); }

  std::vector<std::pair<Manager, bool>> created;
  std::vector<std::pair<ManagerLoad, bool>> loads;

 private:
  ManagerChain& chain_;
};

class ClientManagerChainTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    dir_.WriteFile("data/LuaFiles514/Lua Files/SignBoardList_F.lua", kBoardQuery);
    dir_.WriteFile("data/LuaFiles514/Lua Files/SignBoardList.lua", kBoards);
    // The client state's start, before the chain.
    client.State().LoadLuaDataFiles();
    ASSERT_NE(client.State().m_luaBridge, nullptr);
  }
  void TearDown() override {
    if (!mode_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    if (auto* game = dynamic_cast<CGameMode*>(mode_.get())) game->OnExit();
  }
  // A game mode made running and entered on a map, as the mode runner does.
  CGameMode* Enter(const char* map) {
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    auto* game = dynamic_cast<CGameMode*>(mode_.get());
    if (!game) return nullptr;
    shell.modes.currentMode = game;
    shell.modes.modeType = 1;
    game->OnInit(map);
    return game;
  }
  std::unique_ptr<CMode> mode_;
};

TEST_F(ClientManagerChainTest, EveryStepIsTheClientsOwnMadeOnceAndTheLoadsReadAtStart) {
  roottest::ClientNullRenderer null(client, 640, 480);
  RecordedChain chain(client.Managers());
  const ManagerCreationResult result = CreateManagers(chain, client.GetShell().errorBoxes);
  ASSERT_TRUE(result.ok) << result.text;

  // Every manager but the skill actions (which the chain only deletes) is
  // asked, and each one's first step succeeds.
  EXPECT_EQ(chain.created.size(), static_cast<size_t>(Manager::Count) - 1);
  for (const auto& [manager, made] : chain.created) EXPECT_TRUE(made) << ManagerName(manager);
  // Asked again, a step fails: its object exists. The effect-string table and
  // the item-name table are made on first use, and their getters answer the
  // one table each time.
  for (const auto& [manager, made] : chain.created) {
    if (manager == Manager::EZ2STREffectMgr || manager == Manager::ItemDBToIDMgr) continue;
    EXPECT_FALSE(client.Managers().CreateManager(manager)) << ManagerName(manager) << " made twice";
  }
  EXPECT_EQ(chain.loads.size(), 15u);

  // The sign-board load read the table at start: boards taken out of the
  // scripts since still stand on the map.
  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk("SignBoardList = {}", "emptied", &error)) << error;
  ASSERT_NE(Enter("field.rsw"), nullptr);
  int boards = 0;
  for (UIWindow* window : client.WindowManager().Windows())
    if (dynamic_cast<CSignBoardWnd*>(window)) ++boards;
  EXPECT_EQ(boards, 1);
}

}  // namespace
