/*
 * Shared base of the static model loaders: a derived loader fills a node, adds its textures,
 * appends it to the list and finally links parents by name. The model owns its nodes, and each
 * node holds one use of every texture it obtained until it is destroyed.
 */
#include "resource/ModelRes.h"

#include <cstring>

#include "platform/ByteReader.h"
#include "resource/ModelFileReader.h"
#include "shell/ErrorBox.h"

C3dVolumeBox C3dVolumeBox::Read(platform::ByteReader& in) {
  C3dVolumeBox box;
  // Braced initialisers are evaluated left to right, so the reads follow file order. Nine floats,
  // 192 bytes and the flag make up 232 bytes.
  box.size = {in.F32(), in.F32(), in.F32()};
  box.position = {in.F32(), in.F32(), in.F32()};
  box.rotation = {in.F32(), in.F32(), in.F32()};
  in.Read(box.derived.data(), kDerivedSize);
  box.flag = in.I32();
  return box;
}

C3dNodeRes::~C3dNodeRes() {
  ModelTextureCache* cache = ModelTexturesOf(model_);
  for (ModelTexture* texture : textures) {
    if (!texture) continue;
    // Gives back the use taken in AddNodeTexture before the cache is told to release the texture.
    texture->DropUse();
    if (cache) cache->Release(texture);
  }
  textures.clear();
  children.clear();
}

// Node destructors look up the texture cache through the model, so the nodes are destroyed here
// while the model's members still exist.
C3dModelRes::~C3dModelRes() { C3dModelRes::Reset(); }

void C3dModelRes::Reset() {
  nodes.clear();
  rootNames.clear();
  meshesByName.clear();
  volumeBoxes.clear();
  videoTextureNames.clear();
}

C3dNodeRes* C3dModelRes::FindNode(std::string_view name) const {
  for (const auto& node : nodes) {
    if (node->name == name) return node.get();
  }
  return nullptr;
}

void C3dModelRes::ForEachRootName(const std::function<void(const std::string&)>& callback) const {
  for (const std::string& name : rootNames) callback(name);
}

void C3dModelRes::RegisterVideoTextures(const ModelVideoClipHook& clips, float x, float y, float z) const {
  if (!clips) return;
  for (const std::string& name : videoTextureNames) clips(name, x, y, z);
}

void C3dModelRes::AddNodeTexture(C3dNodeRes& node, std::string_view name) {
  ModelTextureCache* cache = ModelTexturesOf(node.GetModel());
  ModelTexture* texture = cache ? cache->GetTexture(name, 0, 0, 1, 0) : nullptr;
  if (texture) texture->AddUse();
  node.textures.push_back(texture);
}

void C3dModelRes::AddNode(std::unique_ptr<C3dNodeRes> node) {
  // The name is read before the node is moved away. With duplicate names the last mesh wins here,
  // while FindNode returns the first node.
  meshesByName[node->name] = node->mesh.get();
  nodes.push_back(std::move(node));
}

void C3dModelRes::LinkParents() {
  for (const auto& node : nodes) {
    if (node->parentName.empty()) continue;
    C3dNodeRes* parent = FindNode(node->parentName);
    // An unmatched parent name leaves the node without a parent and is not an error.
    if (!parent) continue;
    node->parent = parent;
    parent->children.push_back(node.get());
  }
}

void C3dModelRes::ReportDamaged(const char* fullName, const char* what) const {
  std::string text = "Damaged model file (";
  text += what;
  text += ") : ";
  text += fullName ? fullName : "";
  ErrorBoxes().Show(text.c_str());
}
