// The tirnavel executable: wires the subsystems into the shell's services and
// hands the command line to the shell's entry.
//
// The shell reaches every subsystem above it through ShellServices (and the
// render system through RenderSeam); the calls whose subsystems exist are wired
// here, the others stay stand-ins that succeed until their subsystems land.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/CursorDraw.h"
#include "3dlib/DisplaySettings.h"
#include "math/Math3d.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/TextureCache.h"
#include "network/Connection.h"
#include "network/PacketKeyStream.h"
#include "script/ChampionMonster.h"
#include "script/ItemDBToIDMgr.h"
#include "script/PlayerNameDictionary.h"
#include "script/TextTable.h"
#include "script/TownInfo.h"
#include "script/ScriptHost.h"
#include "shell/ClientInfo.h"
#include "shell/Entry.h"
#include "shell/Language.h"
#include "shell/RenderSeam.h"
#include "shell/SoundMgr.h"
#include "shell/Services.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"

namespace {

class ClientServices : public DefaultShellServices {
 public:
  // --- scripting and data tables ---
  std::vector<std::string> LoadTextTable(const std::string& name) override {
    CCommonObject table;
    std::vector<char*> fields;
    std::vector<std::string> out;
    if (!table.LoadTextTable(fields, name, 0)) return out;
    for (char* f : fields) out.emplace_back(f ? f : "");
    return out;
  }

  // --- network ---
  bool InitWinsock() override { return ::InitWinsock(); }
  void DisconnectConnection() override { CTovConnection::GetInstance()->Disconnect(); }
  void ShutdownWinsock() override { ::ShutdownWinsock(); }

  // --- client state ---
  void SetInstantVar(int number, int64_t value) override { GetClientState().SetInstantVar(number, value); }
  void InitClientState() override { GetClientState().Init(); }
  void ResetRunState() override { GetClientState().ResetPlayState(); }
  void SaveOptions() override { GetClientState().SaveOptions(); }
  int GetOptionValue(const std::string& name, int defaultValue) override {
    return GetClientState().GetOptionValue(name, defaultValue);
  }
  WindowSettings GetWindowSettings() override {
    const DisplaySettings& display = GetDisplaySettings();
    WindowSettings settings;
    settings.fullScreen = display.fullScreen != 0;
    if (display.width > 0 && display.height > 0) {  // the options are read
      settings.width = display.width;
      settings.height = display.height;
    }
    settings.savedWidth = display.oldWidth;
    settings.savedHeight = display.oldHeight;
    settings.confineCursor = (GetClientState().m_graphicOption & 0xFF) != 0;  // "MouseExclusive"
    return settings;
  }

  // --- sound ---
  bool CreateSoundMgr() override { return CSoundMgr::CreateInstance(); }
  void DestroySoundMgr() override { CSoundMgr::DestroyInstance(); }
  void FadeInBgm() override {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeInBgm();
  }
  void FadeOutBgm() override {
    if (CSoundMgr* sound = CSoundMgr::GetInstance()) sound->FadeOutBgm();
  }

  // --- 3D math ---
  void InitTrigTables() override { ::InitTrigTables(); }

  // --- managers ---
  bool CreateManager(Manager manager) override {
    switch (manager) {
      case Manager::ReassemblyPacketMgr: return CReassemblyPacketMgr::CreateInstance();
      case Manager::TownInfoMgr: return CTownInfoMgr::CreateInstance();
      case Manager::ClanInfoMgr: return CClanInfoMgr::CreateInstance();
      case Manager::ChampionMonsterMgr: return CChampionMonsterMgr::CreateInstance();
      case Manager::PlayerNameDictionary: return CPlayerNameDictionary::CreateInstance();
      case Manager::ItemDBToIDMgr: return CItemDBToIDMgr::GetInstance() != nullptr;
      default: return DefaultShellServices::CreateManager(manager);
    }
  }
  void DestroyManager(Manager manager) override {
    switch (manager) {
      case Manager::ReassemblyPacketMgr: CReassemblyPacketMgr::DestroyInstance(); break;
      case Manager::TownInfoMgr: CTownInfoMgr::DestroyInstance(); break;
      case Manager::ClanInfoMgr: CClanInfoMgr::DestroyInstance(); break;
      case Manager::ChampionMonsterMgr: CChampionMonsterMgr::DestroyInstance(); break;
      case Manager::PlayerNameDictionary: CPlayerNameDictionary::DestroyInstance(); break;
      case Manager::ItemDBToIDMgr: CItemDBToIDMgr::DestroyInstance(); break;
      default: DefaultShellServices::DestroyManager(manager); break;
    }
  }
  bool RunManagerLoad(ManagerLoad load) override {
    switch (load) {
      case ManagerLoad::TownInfoInit: {
        CTownInfoMgr* mgr = CTownInfoMgr::GetInstance();
        return mgr && mgr->Init();
      }
      case ManagerLoad::ChampionMonsterInit: {
        CChampionMonsterMgr* mgr = CChampionMonsterMgr::GetInstance();
        return mgr && mgr->Init();
      }
      case ManagerLoad::ItemDBToIDLoad: return CItemDBToIDMgr::GetInstance()->Load();
      default: return DefaultShellServices::RunManagerLoad(load);
    }
  }
};

// The script layer's view of the shell's language settings.
class ShellLanguageServices : public script::LanguageServices {
 public:
  int ServiceType() override { return GetLanguageType(); }
  bool HasLanguageObject() override { return GetLanguage() != nullptr; }
  std::string LocalizedPath(std::string_view name) override {
    CLanguage* language = GetLanguage();
    return language ? language->GetLocalizedPath(name) : std::string(name);
  }
  bool CharsetMarkOn() override { return g_clientInfo.multiCharset; }
  std::string CharsetTag(int selector) override {
    CLanguage* language = GetLanguage();
    return language ? language->GetCharsetTag(selector) : std::string();
  }
  bool UsesUaeFolder() override {
    CLanguage* language = GetLanguage();
    return language && language->languageFolder == "uae\\";
  }
};

}  // namespace

int main(int argc, char** argv) {
  static ClientServices services;
  SetServices(&services);
  static ShellLanguageServices language;
  script::SetLanguageServices(&language);
  static RenderSystemSeam renderSystem;
  // TIRNAVEL_RENDER=none: the null back end, which draws nothing and makes no GL
  // context (headless runs and checks of the program's logic).
  if (const char* render = std::getenv("TIRNAVEL_RENDER"); render && std::string_view(render) == "none") {
    renderSystem.ChooseNullBackEnd();
  }
  SetRenderSeam(&renderSystem);
  // Renderers, textures, the resources' texture sink and the drawing contexts'
  // bridge; the texture cache is emptied before the device goes.
  InstallRenderLayer();
  renderSystem.SetReleaseAllTexturesHook([] { GetTextureCache().Clear(); });
  SetScreenshotSources({[] { return GetClientState().m_accountId; }, {}});
  SetRendererQueries({[] { return IsPlayerInState3(); }, {}, [] { return IsWorldProperty19Set() != 0; }, {}});
  int code = TirnavelMain(argc, argv);
  DestroyClientState();
  return code;
}
