#include "client/ports/ResourceUiResources.h"

#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "script/MsgStringTable.h"

std::string ResourceUiResources::GetUIPath(const std::string& name) { return ::GetUIPath(name, game_, language_); }

bool ResourceUiResources::GetBitmapSize(const std::string& name, int* width, int* height) {
  const CBitmapRes* bitmap = resources_.GetAs<CBitmapRes>(name.c_str());
  if (!bitmap) return false;
  *width = bitmap->GetWidth();
  *height = bitmap->GetHeight();
  return true;
}

bool ResourceUiResources::Exists(const std::string& name) { return resources_.IsExistStr(name); }

const CBitmapRes* ResourceUiResources::GetBitmap(const std::string& name) {
  return resources_.GetAs<CBitmapRes>(name.c_str());
}

const CActRes* ResourceUiResources::GetAction(const std::string& name) {
  return resources_.GetAs<CActRes>(name.c_str());
}

const CSprRes* ResourceUiResources::GetSprite(const std::string& name) {
  return resources_.GetAs<CSprRes>(name.c_str());
}

const CPaletteRes* ResourceUiResources::GetPalette(const std::string& name) {
  return resources_.GetAs<CPaletteRes>(name.c_str());
}
