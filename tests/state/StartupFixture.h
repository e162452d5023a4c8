#pragma once
// A game folder for the start-up tests: a fresh folder made current, a fake of
// the start-up services, and helpers that write data files and scripts into it.
#include <map>
#include <string>
#include <vector>

#include "StateFakes.h"
#include "TempDir.h"
#include "script/LuaBridge.h"
#include "script/ScriptHost.h"
#include "state/StartupServices.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/StartupServicesFakes.h"

namespace statetest {

class FakeStartup : public state::FakeStartupServices {
 public:
  void SetMapName(std::string_view file, std::string_view display, uint8_t) override {
    mapNames[std::string(file)] = std::string(display);
  }
  std::string GetMapDisplayName(std::string_view file) override {
    auto it = mapNames.find(std::string(file));
    return it == mapNames.end() ? "unknown" : it->second;
  }
  void ClearMapProperties() override { ++mapPropertyClears; }
  void SetSkinNameText(std::string_view name) override { skinText = std::string(name); }
  std::string GetCurSkinName() override { return skinName; }
  void LoadPartyBookingLists(script::CLuaBridge&) override { calls.push_back("party booking"); }
  void LoadWorldViewData(script::CLuaBridge&) override { calls.push_back("world view"); }
  void LoadNaviData(script::CLuaBridge&) override { calls.push_back("navi data"); }
  void SetEmblemVersion(int32_t guild, int32_t version) override { emblemVersions[guild] = version; }
  void SetLastChatText(std::string_view text) override { lastChatTexts.emplace_back(text); }
  std::string GetCurrentMapName() override { return currentMap; }
  int32_t GetScreenDistortionFrames() override { return distortionFrames; }
  int32_t GetScreenDistortionMode() override { return distortionMode; }
  uint64_t TotalPhysicalMemory() override { return memory; }
  int OsMajorVersion() override { return osMajor; }
  int OsMinorVersion() override { return osMinor; }

  std::map<std::string, std::string> mapNames;
  int mapPropertyClears = 0;
  std::string skinText;
  std::string skinName = "<Basic Skin>";
  std::vector<std::string> calls;
  std::map<int32_t, int32_t> emblemVersions;
  std::vector<std::string> lastChatTexts;
  std::string currentMap;
  int32_t distortionFrames = 0, distortionMode = 0;
  uint64_t memory = 512ull << 20;
  int osMajor = 6, osMinor = 2;
};

// StateTest in a fresh game folder with the fake start-up services.
class FolderTest : public StateTest {
 protected:
  FolderTest() : cwd_(dir_.Path()) {
    startupFake = &startup;
    cs->SetServices(Fakes());
  }

  // A file of the game folder ('\' or '/' separated).
  void Write(std::string name, std::string_view contents) {
    for (char& c : name)
      if (c == '\\') c = '/';
    dir_.WriteFile(name, contents);
  }
  // A data table "data/LuaFiles514/<name>.lua".
  void WriteScript(const std::string& name, std::string_view text) { Write("data/LuaFiles514/" + name + ".lua", text); }
  // An open bridge on the client state with the text run in it.
  script::CLuaBridge& Scripts(std::string_view text = {}) {
    if (!cs->m_luaBridge) {
      cs->m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &cs->Services().Scripts());
      cs->m_luaBridge->Open();
    }
    if (!text.empty()) {
      EXPECT_TRUE(cs->m_luaBridge->LoadBuffer(text.data(), text.size()));
    }
    return *cs->m_luaBridge;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& box : boxes.Boxes()) out.push_back(box.text);
    return out;
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_;
  FakeStartup startup;
};

}  // namespace statetest

namespace statetest {

// A language layer of another service, so that the message table is read from
// "msgStringTable.txt" of the game folder.
class TableService : public script::FakeLanguageServices {
 public:
  int ServiceType() override { return serviceType; }
  int serviceType = 1;
};

// Writes "msgStringTable.txt" (every number not given reads "NO MSG").
inline std::string MessageTable(const std::map<int, std::string>& texts) {
  std::string table;
  for (int i = 0; i < 4099; ++i) {
    auto it = texts.find(i);
    table += (it == texts.end() ? std::string("NO MSG") : it->second) + "#\n";
  }
  return table;
}

}  // namespace statetest
