#pragma once
// The graphic settings window in the running client. The command switches
// and volumes are the client state's options and the sound manager's; the
// render settings (back end, display, mode, full screen, quality, trilinear)
// are kept in the program's registry, read at the next start; there is one
// back end, OpenGL, whose displays and modes come from the platform's video
// system. The texture options reload the texture cache; only a change of the
// trilinear filter resets the device.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/settings/SettingsWindowPorts.h"

class CommandToggles;
class WindowRegistry;
enum class CmdSwitch : int;
struct ModesRecord;
struct RunRecord;
struct ServicesRecord;

class ClientGraphicSettings : public ClientWindowFamilyFacts, public ui::GraphicSettingsFacts {
 public:
  ClientGraphicSettings(RunRecord& run, ServicesRecord& services, ModesRecord& modes)
      : run_(run), services_(services), modes_(modes) {}

  int32_t Option(const std::string& name) override;
  void SetOption(const std::string& name, int32_t value) override;
  int32_t DefaultOption(const std::string& name, int32_t fallback) override;
  void ApplyFog(bool on) override;
  void RefreshJobEffects() override;
  void MusicSwitched() override;
  int32_t MusicVolume() override;
  void SetMusicVolume(int32_t volume) override;
  int32_t EffectVolume() override;
  void SetEffectVolume(int32_t volume) override;
  std::vector<std::string> BackEnds() override { return {"OpenGL"}; }
  // The one back end (OpenGL) is the one in force.
  int32_t AppliedBackEnd() override { return 0; }
  std::vector<std::string> Displays(int32_t backEnd) override;
  int32_t AppliedDisplay() override;
  std::vector<ui::DisplayMode> Modes(int32_t backEnd, int32_t display) override;
  std::vector<std::string> Skins() override;
  int32_t CurrentSkin() override;
  std::string CurrentSkinName() override;
  void SelectSkin(int32_t index) override;
  // The sprite loader's halving flags and the texture cache's divisor (the
  // display options record's derived values).
  void SetSpriteQuality(bool halveWidth, bool halveHeight) override;
  void SetTextureDivisor(int32_t divisor) override;
  int32_t TextureDivisor() override;
  void ReloadTextures() override;
  void ResetDevice() override;
  // The new display settings need a restart: the start page opens at exit,
  // the connection closes and the running mode quits.
  void QuitForRestart() override;

  // The registry key of the chosen display (the one render setting the
  // options file has no key for).
  static std::string RenderKey();
  // Whether a name is one of the render settings kept in the registry.
  static bool IsRenderSetting(const std::string& name);

 private:
  static CmdSwitch CommandSwitch(const std::string& name);
  CommandToggles* Toggles();
  int32_t* StateOption(const std::string& name);
  // The display options of the options file ("WIDTH", "SPRITEMODE" ...), null for another name.
  int32_t* DisplayOption(const std::string& name);
  RunRecord& run_;
  ServicesRecord& services_;
  ModesRecord& modes_;  // the chat commands' switches
  std::map<std::string, int32_t> session_;  // switches the client state keeps no field for
 public:
  // The "/effect" box starts or ends the Christmas maps' snow at once, the
  // "/lightmap" box switches the map ambient's shading, and the zoom-out box
  // sets the camera's largest outdoor distance.
  void MapSnowEffect(bool on) override;
  void SetShading(bool on) override;
  void SetZoomOutDistance(float distance) override;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterSettingsWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      ModesRecord& modes, WindowRegistry& registry);
