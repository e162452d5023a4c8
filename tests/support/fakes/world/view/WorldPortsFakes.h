#pragma once
// The neutral answers of the ports of world/view/WorldPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include <system_error>

#include "platform/text/CodePage.h"
#include "shell/ErrorBox.h"
#include "world/view/GameObject.h"
#include "world/view/WorldPorts.h"

class FakeWorldServices : public WorldServices {
 public:
  void ProcessEffects() override {}
  void AttachScene(CWorld* world, CView* view) override { (void)world, (void)view; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override { (void)world, (void)clips; }
  bool StartThread(std::thread& thread, std::function<void()> body) override {
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
};

// A world made without the client's services (the world tests, the tools):
// error boxes are the shell's plain boxes and the loader thread a
// std::thread; no effects, sound sources, route marks, video or loading
// screen.
class FakeBareWorldServices : public FakeWorldServices {
 public:
  void ShowError(const char* text) override {
    ErrorBoxRoute::Or(nullptr).Show(text, platform::kMbOk, platform::kCodePageKorean);
  }
  void DrawLoadingScreen(int) override {}
  void PumpWindowMessages() override {}
  bool IsEffectTypeRegistered(int) override { return false; }
  bool LaunchEffect(int, const C3dVector&) override { return false; }
  void LoadMapEffectScript(const std::string&) override {}
  void RemoveAllEffects() override {}
  void RenderEffects() override {}
  std::unique_ptr<CGameObject> MakeEffectMaker(const RSW_EFFECT&, const ObjectContext&) override { return nullptr; }
  std::unique_ptr<CGameObject> MakeSoundMaker(const RSW_SOUND&, const ObjectContext&) override { return nullptr; }
  int SoundMode() override { return 0; }
  void DrawRouteMarkers(const C3dMatrix&) override {}
  VideoClipServices* VideoServices() override { return nullptr; }
};
