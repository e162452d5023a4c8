/*
 * Builds drawable model objects from loaded resources, then animates, lights and draws them as
 * trees of nodes. BuildModel places an object, and its Create builds the nodes, sets the first
 * pose and measures the bounds; lighting is baked once after that. Each frame UpdateAnimation
 * renews the nodes' local matrices, and Render multiplies them down the tree and hands triangles
 * to the renderer. The two generations share C3dNode and C3dActor but differ in time units,
 * matrices and winding. The dirty flag makes baking and drawing rebuild the object's matrix first.
 */
#include "world/view/Model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "math/MeshNormals.h"
#include "platform/Clock.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/ground/Ground.h"
#include "world/view/MapLight.h"
#include "world/view/WorldPorts.h"

namespace {

float Rad(float degrees) { return degrees / 180.0f * 3.141592f; }

// The fraction is dropped before the clamp: 254.9 gives 254, 300 gives 255 and -3 gives 0.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255)); }

// The top byte of argb is ignored and alpha takes its place: 0xFF804020 at 0.5 for each channel
// with alpha 255 gives 0xFF402010.
uint32_t Scaled(uint32_t argb, float r, float g, float b, uint8_t alpha) {
  return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(Byte(static_cast<float>(argb >> 16 & 0xFF) * r)) << 16 |
         static_cast<uint32_t>(Byte(static_cast<float>(argb >> 8 & 0xFF) * g)) << 8 |
         Byte(static_cast<float>(argb & 0xFF) * b);
}

// The transform a is applied before b, so a node's matrix is its local one times its parent's.
C3dMatrix Product(const C3dMatrix& a, const C3dMatrix& b) {
  C3dMatrix out;
  out.MakeProduct(a, b);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Nodes

void C3dNode::CopyCommon(const C3dNodeRes& res) {
  name = res.name;
  // The mesh is borrowed from the resource, which must therefore outlive the node.
  mesh = res.mesh.get();
  textures = res.textures;
  alpha = static_cast<float>(res.alpha) / 255.0f;
  // Both arrays get one entry per face, because BakeLighting and Render index them by face number
  // without a check.
  const size_t faces = mesh ? mesh->faces.size() : 0;
  faceLights.assign(faces, FaceLight{});
  intensities.assign(faces, std::array<uint8_t, 9>{});
  // The draw buffers are made when the node is first drawn: most of a map's
  // models are never in view, and their buffers would only be memory touched.
  projected_.clear();
  // An empty output_ no longer matches the face count, which is what makes Render allocate both
  // buffers.
  output_.clear();
}

// Searches depth first with the node itself before its children, so of several nodes with one name
// the first in that order is found.
C3dNode* C3dNode::FindByName(const std::string& wanted) {
  if (name == wanted) return this;
  for (auto& child : children) {
    if (C3dNode* found = child->FindByName(wanted)) return found;
  }
  return nullptr;
}

// Widens a range the caller has started, normally an inverted one (low 100000, high -100000), so
// the first vertex sets both ends. Nodes without a mesh still pass their matrix on to the
// children. The result is in the space of parentMatrix; UpdateBounds passes identity to get model
// space.
void C3dNode::ExpandBounds(C3dVector& low, C3dVector& high, const C3dMatrix& parentMatrix) const {
  const C3dMatrix c = Product(local, parentMatrix);
  if (mesh) {
    for (const C3dVector& v : mesh->vertices) {
      const C3dVector p = c.TransformPoint(v);
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
  }
  for (const auto& child : children) child->ExpandBounds(low, high, c);
}

// Stores a colour, texture coordinates and ground-tinted intensities for each face corner, using
// the pose the nodes have at the time. Later animation moves the vertices but leaves these colours
// alone, so Animate must have run before.
void C3dNode::BakeLighting(const C3dMatrix& parentMatrix, const MapLight& light, int shadeType,
                           const C3dGround15* ground) {
  const C3dMatrix c = Product(local, parentMatrix);
  if (mesh) {
    const uint32_t alphaByte = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24;
    const size_t vertexCount = mesh->vertices.size(), texCount = mesh->texVertices.size();
    // The ground's colour under each vertex, looked up once for all the
    // face corners that share it.
    std::vector<std::array<uint8_t, 3>> underVertex;
    if (ground) {
      underVertex.resize(vertexCount);
      for (size_t vi = 0; vi < vertexCount; ++vi) {
        const C3dVector p = c.TransformPoint(mesh->vertices[vi]);
        ground->GetColorAt(p.x, p.z, underVertex[vi].data());
      }
    }
    for (size_t i = 0; i < mesh->faces.size(); ++i) {
      const C3dFace& face = mesh->faces[i];
      FaceLight& out = faceLights[i];
      for (int k = 0; k < 3; ++k) {
        uint32_t rgb = 0x00FFFFFFu;
        if (shadeType == 1 || shadeType == 2) {
          const std::vector<C3dVector>& normals = shadeType == 1 ? mesh->faceNormals : mesh->cornerNormals;
          // Type 1 has one normal per face and type 2 one per corner: face 4, corner 2 reads entry
          // 14.
          const size_t at = shadeType == 1 ? i : 3 * i + static_cast<size_t>(k);
          // Normalizing after the transform takes out the object's scale, which would otherwise
          // brighten or dim the light.
          const C3dVector n = at < normals.size() ? c.TransformDir(normals[at]).Normalized() : C3dVector{};
          const float d = std::max(0.0f, n.Dot(light.direction));
          // With diffuse 1, d 0.5 and ambient 0.3 the sum is 0.8, stored as 204, or as 102 where
          // the texture vertex has a colour and the scale is 128. The cap at 1 keeps a channel
          // from spilling into the next one when they are packed.
          const float r = std::min(1.0f, light.diffuse.x * d + light.ambient.x);
          const float g = std::min(1.0f, light.diffuse.y * d + light.ambient.y);
          const float b = std::min(1.0f, light.diffuse.z * d + light.ambient.z);
          const uint16_t tv = face.texVertIdx[k];
          const float scale = tv < texCount && mesh->texVertices[tv].color != 0 ? 128.0f : 255.0f;
          rgb = static_cast<uint32_t>(static_cast<int>(r * scale)) << 16 |
                static_cast<uint32_t>(static_cast<int>(g * scale)) << 8 | static_cast<uint32_t>(static_cast<int>(b * scale));
        }
        out.color[k] = alphaByte | rgb;
        if (texCount == 0) {
          out.u[k] = out.v[k] = 1.0f;
        } else {
          const uint16_t tv = face.texVertIdx[k];
          out.u[k] = tv < texCount ? mesh->texVertices[tv].u : 0.0f;
          out.v[k] = tv < texCount ? mesh->texVertices[tv].v : 0.0f;
        }
        // The ground under the vertex tints the intensities used without lightmaps.
        static constexpr std::array<uint8_t, 3> kWhite = {255, 255, 255};
        const uint16_t vi = face.vertIdx[k];
        const std::array<uint8_t, 3>& under = ground && vi < vertexCount ? underVertex[vi] : kWhite;
        const int channels[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                 static_cast<int>(rgb & 0xFF)};
        // The two colours are added, not multiplied: 102 over a ground channel of 100 gives 202.
        // Without ground the white 255 brings every intensity to 255.
        for (int ch = 0; ch < 3; ++ch)
          intensities[i][3 * k + ch] = static_cast<uint8_t>(std::min(255, channels[ch] + under[ch]));
      }
    }
  }
  for (auto& child : children) child->BakeLighting(c, light, shadeType, ground);
}

// Projects the mesh's vertices once, then copies the corners of the kept faces into output_ and
// adds one primitive for each run of faces with the same texture index. The children follow with
// this node's matrix as their parent.
void C3dNode::Render(const C3dMatrix& parentMatrix, bool mirrored, bool clip, uint8_t drawByte,
                     const ModelDrawContext& draw) {
  const C3dMatrix c = Product(local, parentMatrix);
  CRenderer* renderer = draw.renderer ? draw.renderer->Renderer() : nullptr;
  if (renderer && mesh && !mesh->faces.empty()) {
    // The primitives point into output_, so it is sized for every face in advance and does not
    // grow while runs are being added.
    if (output_.size() != mesh->faces.size() * 3) {
      projected_.assign(mesh->vertices.size(), TLVertex{});
      TLVertex blank;
      blank.specular = 0xFF000000u;
      output_.assign(mesh->faces.size() * 3, blank);
    }
    const size_t vertexCount = std::min(mesh->vertices.size(), projected_.size());
    for (size_t i = 0; i < vertexCount; ++i) renderer->ProjectVertex(mesh->vertices[i], c, &projected_[i]);
    const float width = static_cast<float>(renderer->Width()), height = static_cast<float>(renderer->Height());
    static const float kOne[3] = {1.0f, 1.0f, 1.0f};
    // Without a light the levels and the ambient colour are all 1, which leaves the baked colours
    // unchanged.
    const float* levels = draw.light ? draw.light->levels : kOne;
    const bool darkness = draw.light && draw.light->playerDarkness;
    const bool lightmapOff = draw.light && draw.light->lightmapOff;
    const C3dVector ambient = draw.light ? draw.light->ambientColor : C3dVector{1, 1, 1};
    const uint8_t objectAlpha = owner ? owner->alpha : 255;
    const size_t faceCount = std::min(mesh->faces.size(), output_.size() / 3);
    size_t used = 0;
    size_t face = 0;
    // Only neighbouring faces are joined: the indices 0, 0, 1, 0 make three runs. used counts the
    // vertices written and face the faces looked at, so dropped faces leave no gap in the buffer.
    while (face < faceCount) {
      const uint16_t texIndex = mesh->faces[face].texIndex;
      const size_t runStart = used;
      bool animated = false;
      CTexture* texture = nullptr;
      // An index past the list wraps round: 5 with three textures takes entry 2.
      if (!textures.empty() && draw.renderer) texture = draw.renderer->ModelTextureOf(textures[texIndex % textures.size()]);
      // The stored UVs cover the part of the texture the image fills; a UV
      // animation moves them within it.
      float fu = 1.0f, fv = 1.0f;
      if (texture && texture->textureWidth && texture->textureHeight) {
        // An image 100 wide in a texture 128 wide gives 0.78125, so a stored u of 1 lands on the
        // image's right edge. The test above keeps out a division by zero.
        fu = static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth);
        fv = static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight);
      }
      for (; face < faceCount && mesh->faces[face].texIndex == texIndex; ++face) {
        const C3dFace& f = mesh->faces[face];
        // A face naming a vertex past the mesh is left out.
        if (f.vertIdx[0] >= vertexCount || f.vertIdx[1] >= vertexCount || f.vertIdx[2] >= vertexCount) continue;
        const TLVertex& a = projected_[f.vertIdx[0]];
        const TLVertex& b = projected_[f.vertIdx[1]];
        const TLVertex& d = projected_[f.vertIdx[2]];
        // Drops a face lying wholly beyond one screen edge, or with any vertex of negative rhw.
        // Faces that cross an edge are kept whole.
        if (clip) {
          const float minX = std::min({a.x, b.x, d.x}), maxX = std::max({a.x, b.x, d.x});
          const float minY = std::min({a.y, b.y, d.y}), maxY = std::max({a.y, b.y, d.y});
          if (minX >= width || maxX < 0 || minY >= height || maxY < 0 || a.rhw < 0 || b.rhw < 0 || d.rhw < 0) continue;
        }
        const bool facing = FacesViewer(a, b, d);
        // An odd number of negative scales reverses the winding on screen, so a mirrored model
        // keeps the faces whose test is false. Two-sided faces are kept either way.
        if (facing == mirrored && !IsTwoSided(f.twoSided)) continue;
        const FaceLight& light = faceLights[face];
        TLVertex* out = &output_[used];
        const TLVertex* in[3] = {&a, &b, &d};
        for (int k = 0; k < 3; ++k) {
          out[k] = *in[k];
          out[k].specular = 0xFF000000u;
          out[k].u = light.u[k] * fu;
          out[k].v = light.v[k] * fv;
          // Looked up by the face's own index, not the wrapped one used for the texture. One
          // animated corner marks the whole run, which holds because a run shares its index.
          const auto uvIt = uvTransforms.find(texIndex);
          if (uvIt != uvTransforms.end()) {
            TexAnimTrack::ApplyToTexCoord(uvIt->second.data(), out[k].u, out[k].v);
            animated = true;
          }
          // Darkness comes before lightmapOff and uses the ambient colour instead of the levels.
          // Only the lightmapOff case reads the ground-tinted intensities; the other two scale the
          // baked colour.
          if (darkness) {
            out[k].diffuse = Scaled(light.color[k], ambient.x, ambient.y, ambient.z, objectAlpha);
          } else if (lightmapOff) {
            const auto& in9 = intensities[face];
            out[k].diffuse = static_cast<uint32_t>(objectAlpha) << 24 |
                             static_cast<uint32_t>(Byte(static_cast<float>(in9[3 * k]) * levels[0])) << 16 |
                             static_cast<uint32_t>(Byte(static_cast<float>(in9[3 * k + 1]) * levels[1])) << 8 |
                             Byte(static_cast<float>(in9[3 * k + 2]) * levels[2]);
          } else {
            out[k].diffuse = Scaled(light.color[k], levels[0], levels[1], levels[2], objectAlpha);
          }
        }
        used += 3;
      }
      // A run whose faces were all dropped adds no primitive.
      if (used == runStart) continue;
      RenderPrim* prim = renderer->NewPrim();
      prim->vertices = &output_[runStart];
      prim->vertexCount = static_cast<int32_t>(used - runStart);
      prim->texture = texture;
      prim->primitiveType = kPrimTriangleList;
      prim->solidFlag = drawByte;
      // A see-through model and a texture with an alpha channel blend.
      int32_t flags = (objectAlpha < 255 || (texture && texture->kind == kTexKind4444)) ? 1 : 0;
      if (animated) flags |= 0x20;
      renderer->AddPrim(prim, flags);
    }
  }
  for (auto& child : children) child->Render(c, mirrored, clip, drawByte, draw);
}

void C3dNodeV1::Build(const C3dNodeRes& generic) {
  CopyCommon(generic);
  const auto* res = dynamic_cast<const C3dNodeResV1*>(&generic);
  // A resource of the other generation leaves the node with the common data only, without tracks
  // or children.
  if (!res) return;
  scaleTrack.Clear();
  // The scale of this generation does not change over time, so a single key at 0 holds it.
  scaleTrack.AddScaleKey(0, res->scale.x, res->scale.y, res->scale.z, 1, 0, 0, 0);
  rotTrack.Assign(res->rotTrack);
  // The fixed rotation, and the fixed position below, serve only when the resource has no keys of
  // that kind.
  if (rotTrack.Empty()) {
    rotTrack.AddRotKeyFromAxisAngle(0, res->rotationAxis.x, res->rotationAxis.y, res->rotationAxis.z,
                                    res->rotationAngle);
  }
  posTrack.Assign(res->posTrack);
  if (posTrack.Empty()) posTrack.AddPosKey(0, res->position.x, res->position.y, res->position.z);
  for (const C3dNodeRes* childRes : res->children) {
    auto child = std::make_unique<C3dNodeV1>(owner, this);
    child->Build(*childRes);
    children.push_back(std::move(child));
  }
}

// Time is cut to a whole number before the tracks are read. The order scale, rotation, translation
// keeps the node's offset from being scaled or turned by its own keys.
void C3dNodeV1::Animate(double time) {
  const int t = static_cast<int>(time);
  C3dMatrix s, r, p;
  scaleTrack.GetScaleV1(t, s);
  rotTrack.GetRotationV1(t, r);
  posTrack.GetTranslationV1(t, p);
  local = Product(Product(s, r), p);
  for (auto& child : children) child->Animate(time);
}

bool C3dNodeV1::FacesViewer(const TLVertex& a, const TLVertex& b, const TLVertex& c) const {
  return (b.y - a.y) * (c.x - a.x) > (c.y - a.y) * (b.x - a.x);
}

void C3dNodeV2::Build(const C3dNodeRes& generic) {
  CopyCommon(generic);
  const auto* res = dynamic_cast<const C3dNodeResV2*>(&generic);
  if (!res) return;
  // Set before the children are built, because each child inverts its parent's offset to get its
  // own base. For plain shifts, a parent at x 10 and a child at x 15 give the child a base of 5.
  offset = res->baseMatrix;
  if (const auto* p = dynamic_cast<const C3dNodeV2*>(parent)) {
    C3dMatrix inv;
    inv.MakeInverse(p->offset);
    base = Product(offset, inv);
  } else {
    base = offset;
  }
  scaleTrack.Assign(res->scaleTrack);
  rotTrack.Assign(res->rotTrack);
  posTrack.Assign(res->posTrack);
  texAnims = res->texAnims;
  for (const C3dNodeRes* childRes : res->children) {
    auto child = std::make_unique<C3dNodeV2>(owner, this);
    child->Build(*childRes);
    children.push_back(std::move(child));
  }
}

void C3dNodeV2::Animate(double frameTime) {
  const float frame = static_cast<float>(frameTime);
  local.MakeIdentity();
  scaleTrack.ApplyScale(frame, local);
  rotTrack.ApplyRotation(frame, base, local);
  posTrack.ApplyTranslation(frame, base, local);
  uvTransforms.clear();
  for (const auto& [index, track] : texAnims) {
    std::array<float, kTexAnimChannelCount> values{};
    // The values start as no change, scale 1 and the rest 0, before the track writes its own.
    // Render reads the result by texture index until the next Animate clears it.
    values[kTexAnimUScale] = values[kTexAnimVScale] = 1.0f;
    track.Evaluate(frame, values.data());
    uvTransforms[index] = values;
  }
  for (auto& child : children) child->Animate(frameTime);
}

// The comparison is the reverse of the first generation's. This generation's object matrix negates
// y, which turns the winding over, and IsMirrored does not count that flip. For (0,0), (10,0),
// (0,10) this gives true and the first generation's gives false.
bool C3dNodeV2::FacesViewer(const TLVertex& a, const TLVertex& b, const TLVertex& c) const {
  return (c.y - a.y) * (b.x - a.x) > (b.y - a.y) * (c.x - a.x);
}

// ---------------------------------------------------------------------------
// Model objects

void C3dActor::AddVolumeBoxes(const C3dModelRes& res) {
  // Only copies the boxes and skips null ones. Their matrices and corners are worked out in
  // FinishBounds, so they must be added before Create.
  for (const auto& box : res.volumeBoxes) {
    if (!box) continue;
    VolumeBox v;
    v.size = box->size;
    v.position = box->position;
    v.rotation = box->rotation;
    v.flag = box->flag;
    volumeBoxes.push_back(v);
  }
}

bool C3dActor::IsMirrored() const {
  // Two negative scales amount to a half turn, so only an odd number mirrors: (-1, 1, 1) does,
  // (-1, -1, 1) does not.
  const int negative = (scale.x < 0) + (scale.y < 0) + (scale.z < 0);
  return negative % 2 == 1;
}

// Scales first, then turns about Y, X and Z in that order; another order would turn the model
// differently whenever two angles are set.
C3dMatrix C3dActor::Orientation() const {
  C3dMatrix m;
  m.MakeScale(scale.x, scale.y, scale.z);
  m.AppendRotY(Rad(rotation.y));
  m.AppendRotX(Rad(rotation.x));
  m.AppendRotZ(Rad(rotation.z));
  return m;
}

void C3dActor::UpdateMatrix() {
  // Centring comes first, so the model turns and scales about that point and the position then
  // places it. The bounds are not renewed here.
  matrix.MakeTranslate(centring);
  matrix = Product(matrix, Orientation());
  matrix.AppendTranslate(position);
  inverse.MakeInverse(matrix);
  dirty = 0;
}

// Takes model-space bounds and derives the world corners, the axis-aligned box, the oriented box
// and the volume boxes. The matrix must be up to date on entry.
void C3dActor::FinishBounds(const C3dVector& low, const C3dVector& high) {
  aabbMin = {100000, 100000, 100000};
  aabbMax = {-100000, -100000, -100000};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the ends: 5 takes high.x, low.y and high.z.
    const C3dVector local{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
    corners[i] = matrix.TransformPoint(local);
    aabbMin = {std::min(aabbMin.x, corners[i].x), std::min(aabbMin.y, corners[i].y),
               std::min(aabbMin.z, corners[i].z)};
    aabbMax = {std::max(aabbMax.x, corners[i].x), std::max(aabbMax.y, corners[i].y),
               std::max(aabbMax.z, corners[i].z)};
  }
  box.center = (matrix.TransformPoint(low) + matrix.TransformPoint(high)) * 0.5f;
  // The absolute value keeps the extent positive for a mirrored scale: a width of 10 at scale -2
  // gives 10.
  box.halfExtent[0] = std::fabs((high.x - low.x) * scale.x) / 2;
  box.halfExtent[1] = std::fabs((high.y - low.y) * scale.y) / 2;
  box.halfExtent[2] = std::fabs((high.z - low.z) * scale.z) / 2;
  const C3dMatrix o = Orientation();
  // Normalizing removes the scale from the rows, as the half extents already hold it.
  for (int k = 0; k < 3; ++k) box.axis[k] = o.Row(k).Normalized();
  minY = aabbMin.y;
  maxY = aabbMax.y;
  for (VolumeBox& v : volumeBoxes) {
    // These boxes turn about X, Y, Z, unlike the object's own Y, X, Z. Since the corners lie at
    // plus and minus size, size is half an edge.
    v.local.MakeRotX(Rad(v.rotation.x));
    v.local.AppendRotY(Rad(v.rotation.y));
    v.local.AppendRotZ(Rad(v.rotation.z));
    v.local.AppendTranslate(v.position);
    v.inverseLocal.MakeInverse(v.local);
    const C3dMatrix w = Product(v.local, matrix);
    static const int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i) {
      v.corners[i] = w.TransformPoint({v.size.x * static_cast<float>(kSigns[i][0]),
                                       v.size.y * static_cast<float>(kSigns[i][1]),
                                       v.size.z * static_cast<float>(kSigns[i][2])});
    }
  }
  dirty = 1;
}

// First generation

void C3dActorV1::Create(const C3dModelRes& generic) {
  shadeType = generic.shadeType;
  const auto* res = dynamic_cast<const C3dModelResV1*>(&generic);
  animLength = res ? res->animLength : 0;
  root.reset();
  // Only the first node becomes the root; the others come in as its descendants through Build.
  if (!generic.nodes.empty() && generic.nodes.front()) {
    root = std::make_unique<C3dNodeV1>(this, nullptr);
    root->Build(*generic.nodes.front());
  }
  // The pose has to be set before measuring, because the bounds are taken through the nodes' local
  // matrices.
  SetAnimTime(0.0);
  UpdateBounds();
}

void C3dActorV1::UpdateMatrix() { C3dActor::UpdateMatrix(); }

void C3dActorV1::UpdateBounds() {
  C3dVector low{100000, 100000, 100000}, high{-100000, -100000, -100000};
  if (root) root->ExpandBounds(low, high, C3dMatrix{});
  if (low.x > high.x) low = high = {};  // no vertices
  // Moves the middle in x and z, and the highest y, to the origin: low (-2, 0, -2) and high (4,
  // 10, 2) give (-1, -10, 0). It must be set before UpdateMatrix, which uses it.
  centring = {-(low.x + high.x) / 2, -high.y, -(low.z + high.z) / 2};
  UpdateMatrix();
  FinishBounds(low, high);
}

void C3dActorV1::BakeLighting(const MapLight& light, const C3dGround15* ground) {
  if (dirty) UpdateMatrix();
  if (root) root->BakeLighting(matrix, light, shadeType, ground);
}

void C3dActorV1::SetAnimTime(double time) {
  if (root) root->Animate(time);
  dirty = 1;
}

// Moves by animSpeed * 100 per call, not by the time passed, and at most once per tick value. With
// a length of 3000, mode 1 stops at 2999 and mode 2 goes back to 0; other modes stand still.
void C3dActorV1::UpdateAnimation() {
  if (animMode != 1 && animMode != 2) return;
  const uint32_t tick = platform::GetTickMs();
  if (tick == lastTick) return;
  currentFrame = static_cast<int32_t>(static_cast<float>(currentFrame) + animSpeed * 100.0f);
  if (currentFrame >= animLength) currentFrame = animMode == 1 ? std::max(0, animLength - 1) : 0;
  SetAnimTime(currentFrame);
  lastTick = tick;
}

void C3dActorV1::Render(const C3dMatrix& view, bool clip) {
  if (dirty) UpdateMatrix();
  if (root) root->Render(Product(matrix, view), IsMirrored(), clip, drawByte, draw_);
}

// Second generation

C3dActorV2::C3dActorV2() { startTick = platform::GetTickMs(); }

void C3dActorV2::Create(const C3dModelRes& generic) {
  shadeType = generic.shadeType;
  const auto* res = dynamic_cast<const C3dModelResV2*>(&generic);
  // The duration below is in milliseconds: 90 frames at 30 per second give 3000.
  framesPerSecond = res ? res->framesPerSecond : 0.0f;
  const int32_t frames = res ? res->animLength : 0;
  // A rate of 0 gives no duration (nothing to divide by).
  duration = framesPerSecond > 0.0f ? static_cast<double>(static_cast<float>(frames) * 1000.0f * (1.0f / framesPerSecond))
                                    : 0.0;
  roots.clear();
  generic.ForEachRootName([&](const std::string& rootName) {
    // A root name without a node is passed over, so roots can end up shorter than the list of
    // names.
    if (const C3dNodeRes* nodeRes = generic.FindNode(rootName)) {
      auto node = std::make_unique<C3dNodeV2>(this, nullptr);
      node->Build(*nodeRes);
      roots.push_back(std::move(node));
    }
  });
  SetAnimTime(0.0);
  UpdateBounds();
}

void C3dActorV2::UpdateMatrix() {
  C3dMatrix flip;
  // Negates y before the orientation is applied. No centring is used in this generation.
  flip.At(1, 1) = -1.0f;
  matrix = Product(flip, Orientation());
  matrix.AppendTranslate(position);
  inverse.MakeInverse(matrix);
  dirty = 0;
}

void C3dActorV2::UpdateBounds() {
  C3dVector low{100000, 100000, 100000}, high{-100000, -100000, -100000};
  for (auto& node : roots) node->ExpandBounds(low, high, C3dMatrix{});
  // A range still inverted means no vertex was met, so the bounds shrink to a single point.
  if (low.x > high.x) low = high = {};
  UpdateMatrix();
  FinishBounds(low, high);
}

void C3dActorV2::BakeLighting(const MapLight& light, const C3dGround15* ground) {
  if (dirty) UpdateMatrix();
  for (auto& node : roots) node->BakeLighting(matrix, light, shadeType, ground);
}

void C3dActorV2::SetAnimTime(double time) {
  // Milliseconds become frames: 500 at 30 frames per second is frame 15. At a rate of 0 the model
  // stays at frame 0.
  const float frame = framesPerSecond * static_cast<float>(time) / 1000.0f;
  for (auto& node : roots) node->Animate(frame);
  dirty = 1;
}

void C3dActorV2::UpdateAnimation() {
  if (animMode != 1 && animMode != 2) return;
  const uint32_t tick = platform::GetTickMs();
  // The unsigned difference stays right when the tick counter wraps round. The speed scales the
  // time since startTick, so the pose does not depend on how often this is called.
  uint32_t elapsed = static_cast<uint32_t>(static_cast<float>(tick - startTick) * animSpeed);
  if (static_cast<double>(elapsed) >= duration) {
    if (animMode == 1) {
      // Mode 1 holds the last millisecond, 2999 of 3000. The test for 1.0 keeps a zero duration
      // from giving a negative number to convert.
      elapsed = duration >= 1.0 ? static_cast<uint32_t>(duration - 1) : 0u;
    } else {
      // Mode 2 restarts from the present tick, so the time past the end is not carried over.
      startTick = tick;
      elapsed = 0;
    }
  }
  SetAnimTime(elapsed);
}

void C3dActorV2::Render(const C3dMatrix& view, bool clip) {
  if (dirty) UpdateMatrix();
  const C3dMatrix m = Product(matrix, view);
  const bool mirrored = IsMirrored();
  for (auto& node : roots) node->Render(m, mirrored, clip, drawByte, draw_);
}

C3dNode* C3dActorV2::FindNode(const std::string& wanted) {
  for (auto& node : roots) {
    if (C3dNode* found = node->FindByName(wanted)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Building from the world file

std::unique_ptr<C3dActor> MakeModelObject(const C3dModelRes& res) {
  // The resource's own type decides the generation; a resource of neither gives null, and
  // BuildModel then gives up.
  if (dynamic_cast<const C3dModelResV1*>(&res)) return std::make_unique<C3dActorV1>();
  if (dynamic_cast<const C3dModelResV2*>(&res)) return std::make_unique<C3dActorV2>();
  return nullptr;
}

std::unique_ptr<C3dActor> ResourceModelBuilder::BuildModel(const RSW_MODEL& record, const MapLight& light,
                                                           const C3dGround15* ground,
                                                           const ModelVideoClipHook& videoClips) {
  auto* res = resources_.GetAs<C3dModelRes>(record.modelFile.c_str());
  if (!res) return nullptr;
  res->RegisterVideoTextures(videoClips, record.position.x, record.position.y, record.position.z);
  // A missing node name alone is no reason to stop: null is returned only when the resource also
  // has no nodes.
  if (!res->FindNode(record.nodeName) && res->nodes.empty()) return nullptr;
  std::unique_ptr<C3dActor> model = MakeModelObject(*res);
  if (!model) return nullptr;
  // The boxes, position, rotation and scale go in before Create, which measures the bounds with
  // them.
  model->AddVolumeBoxes(*res);
  model->SetAnimSpeed(record.animSpeed);
  model->animMode = record.animType;
  model->position = record.position;
  model->rotation = record.rotation;
  model->scale = record.scale;
  model->dirty = 1;
  model->drawByte = record.flag;
  model->mayFade = 0;
  // The model keeps the light's address and reads its levels at each draw, so the light must
  // outlive the model.
  model->SetDrawContext({textures_, &light});
  model->Create(*res);
  // Baking comes last because it needs the nodes, their first pose and the object's matrix in the
  // world.
  model->BakeLighting(light, ground);
  return model;
}
