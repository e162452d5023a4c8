// The tirnavel executable: wires the subsystems into the shell's services and
// hands the command line to the shell's entry.
//
// The shell reaches every subsystem above it through ShellServices (and the
// render system through RenderSeam); the calls whose subsystems exist are wired
// here, the others stay stand-ins that succeed until their subsystems land.
#include <cstdlib>
#include <string_view>

#include "3dlib/CursorDraw.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/TextureCache.h"
#include "ClientServices.h"
#include "shell/Entry.h"
#include "shell/RenderSeam.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"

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
