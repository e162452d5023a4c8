/*
 * Holds the table of the client's resource types and registers it with a manager. Each row ties an
 * extension and its folder to a function that makes the prototype, so no prototype exists until
 * RegisterResourceTypes runs, and each manager gets its own set. The same extension and folder
 * pairs can be read without a manager through ResourceTypes.
 */
#include "resource/ResourceTypes.h"

#include <iterator>
#include <memory>

#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/BitmapRes.h"
#include "resource/EmblemRes.h"
#include "resource/GifRes.h"
#include "resource/GndRes.h"
#include "resource/GrannyModelRes.h"
#include "resource/ImfRes.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"
#include "resource/RmaRes.h"
#include "resource/RsxModelRes.h"
#include "resource/SprRes.h"
#include "resource/StrEffectRes.h"
#include "resource/WaveRes.h"
#include "resource/WorldRes.h"

namespace {

struct TypeRow {
  ResourceTypeInfo info;
  std::unique_ptr<CRes> (*makePrototype)();
};

template <class T>
std::unique_ptr<CRes> Make() {
  return std::make_unique<T>();
}

// In the order of their type indexes: the manager numbers the types as they
// are registered, and walks its caches (purges, the name dump) by that number.
const TypeRow kTypes[] = {
    {{"act", "sprite\\"}, Make<CActRes>},
    {{"rma", "model\\"}, Make<CRmaRes>},
    {{"gat", ""}, Make<C3dAttr>},
    {{"tga", "texture\\"}, Make<CBitmapRes>},
    {{"jpg", "texture\\"}, Make<CBitmapRes>},
    {{"png", "texture\\"}, Make<CBitmapRes>},
    {{"bmp", "texture\\"}, Make<CBitmapRes>},
    {{"gif", "texture\\"}, Make<CGifRes>},
    {{"ebm", "..\\_tmpEmblem\\"}, Make<CEmblemRes>},
    {{"str", "texture\\effect\\"}, Make<CEZeffectRes>},
    {{"gnd", ""}, Make<CGndRes>},
    {{"imf", "imf\\"}, Make<CImfRes>},
    {{"rsx", "model\\"}, Make<C3dAnimModelRes>},
    {{"gr2", "model\\3dmob\\"}, Make<C3dGrannyModelRes>},
    {{"rsm", "model\\"}, Make<C3dModelResV1>},
    {{"rsm2", "model\\"}, Make<C3dModelResV2>},
    {{"pal", "palette\\"}, Make<CPaletteRes>},
    {{"spr", "sprite\\"}, Make<CSprRes>},
    {{"wav", "wav\\"}, Make<CWave>},
    {{"rsw", ""}, Make<C3dWorldRes>},
};

// Copies the infos into one contiguous array, since a span cannot step over the function pointers
// in kTypes. A new row needs its own entry here, at the same position.
const ResourceTypeInfo kInfos[] = {
    kTypes[0].info,  kTypes[1].info,  kTypes[2].info,  kTypes[3].info,  kTypes[4].info,
    kTypes[5].info,  kTypes[6].info,  kTypes[7].info,  kTypes[8].info,  kTypes[9].info,
    kTypes[10].info, kTypes[11].info, kTypes[12].info, kTypes[13].info, kTypes[14].info,
    kTypes[15].info, kTypes[16].info, kTypes[17].info, kTypes[18].info, kTypes[19].info,
};
// Catches a differing number of entries only; a repeated or swapped index still compiles.
static_assert(std::size(kInfos) == std::size(kTypes));

}  // namespace

std::span<const ResourceTypeInfo> ResourceTypes() { return kInfos; }

// Extensions the manager already has keep their type, so a second call adds nothing. Indexes equal
// the row positions (act 0, rma 1) only when the manager had no types before.
void RegisterResourceTypes(CResMgr& manager) {
  for (const TypeRow& row : kTypes) {
    if (manager.FindType(row.info.extension) >= 0) continue;
    manager.RegisterType(row.info.extension, row.info.folder, row.makePrototype());
  }
}
