/*
 * Ties window class names to the factories that build the status windows. Most factories share one
 * data object through a captured pointer, which must stay valid for as long as windows can be
 * made. The player's gauge takes its numbers from its window context instead.
 */
#include "ui/status/StatusWindows.h"

#include "state/ClientState.h"
#include "ui/manager/WindowParts.h"
#include "ui/status/UIBasicInfoWnd.h"
#include "ui/status/UIItemParamChangeDisplayWnd.h"
#include "ui/status/UIMenuIconWnd.h"
#include "ui/status/UIMiniMapWnd.h"
#include "ui/status/UIStatusGauges.h"
#include "ui/status/UIStatusWnd.h"

namespace {

// The player's gauge reads the client state's hit and spell points.
class PlayerGauge : public UIPlayerHpSpGage {
 public:
  void OnCreate(int width, int height) override {
    UIPlayerHpSpGage::OnCreate(width, height);
    // Turns a record member into a source that looks the value up at each call, so the gauge
    // follows the state without being told of changes. The source captures this and must not
    // outlive the gauge; without a context it gives 0.
    const auto field = [this](int32_t state::StatusRecord::*member) -> StatusValueSource {
      return [this, member]() -> int64_t {
        const ui::WindowContext* context = Context();
        return context ? context->state.Status().*member : 0;
      };
    };
    SetHpSource(field(&state::StatusRecord::hp), field(&state::StatusRecord::hpMax));
    SetSpSource(field(&state::StatusRecord::sp), field(&state::StatusRecord::spMax));
  }
};

}  // namespace

// The pointer is dereferenced only when a window is made, so a null one would pass unnoticed here.
void RegisterStatusWindowClasses(WindowRegistry& registry, ui::StatusWindowData* data) {
  registry.RegisterClass("UIStatusWnd", [data](int) -> UIWindow* { return new UIStatusWnd(*data); });
  registry.RegisterClass("UIItemParamChangeDisplayWnd",
                         [data](int) -> UIWindow* { return new UIItemParamChangeDisplayWnd(*data); });
  registry.RegisterClass("UIBasicInfoWnd", [data](int) -> UIWindow* { return new UIBasicInfoWnd(*data); });
  registry.RegisterClass("UIExpBar", [data](int) -> UIWindow* { return new UIExpBar(*data); });
  registry.RegisterClass("UIMenuIconWnd", [data](int) -> UIWindow* { return new UIMenuIconWnd(*data); });
  registry.RegisterClass("UIMiniMapWnd", [data](int) -> UIWindow* { return new UIMiniMapWnd(*data); });
  registry.RegisterClass("UIEditctrlWnd", [](int) -> UIWindow* { return new UIEditctrlWnd(); });
  // The derived gauge goes in under the base's name, so a gauge made by that name already has its
  // sources.
  registry.RegisterClass("UIPlayerHpSpGage", [](int) -> UIWindow* { return new PlayerGauge(); });
}
