#pragma once
// The windows' art through the resource manager.
#include <string>

#include "script/ScriptHost.h"
#include "ui/core/WindowContext.h"

class CResMgr;

// The UI art of the windows: art paths through the skin lookup, bitmap sizes
// and resource names through the resource manager.
class ResourceUiResources : public ui::UiResources {
 public:
  ResourceUiResources(CResMgr& resources, script::GameServices& game, script::LanguageServices& language)
      : resources_(resources), game_(game), language_(language) {}
  std::string GetUIPath(const std::string& name) override;
  bool GetBitmapSize(const std::string& name, int* width, int* height) override;
  bool Exists(const std::string& name) override;
  const CBitmapRes* GetBitmap(const std::string& name) override;
  const CActRes* GetAction(const std::string& name) override;
  const CSprRes* GetSprite(const std::string& name) override;
  const CPaletteRes* GetPalette(const std::string& name) override;

 private:
  CResMgr& resources_;
  script::GameServices& game_;
  script::LanguageServices& language_;
};
