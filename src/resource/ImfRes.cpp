/*
 * Parses a layer order file into nested lists, layer by action, each entry holding parallel arrays
 * with one element per motion. The queries range-check their indices against these lists, mostly
 * through one shared lookup, and fall back to neutral values. Two fixed-size count tables are
 * filled beside the lists and serve the search by priority. A load that fails midway returns false
 * but leaves the layers completed before the failure in place.
 */
#include "resource/ImfRes.h"

#include <algorithm>

#include "platform/ByteReader.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"

bool CImfRes::Load(const char* fullName) {
  // The image is needed only during the parse, because every value is copied into the vectors.
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) return false;
  return LoadFromMemory(file.Data(), file.Size());
}

bool CImfRes::LoadFromMemory(const uint8_t* data, size_t size) {
  // Layers are appended below, so a second load into the same object would otherwise add to the
  // old ones.
  layers_.clear();
  actionCounts_.fill(0);
  for (auto& row : motionCounts_) row.fill(0);

  platform::ByteReader in(data, size);
  float version = 0;
  int32_t highestLayer = 0;
  // The negated comparison also refuses a NaN version, which "version < kMinVersion" would let
  // through. The last field is the highest layer index, not a count: 0 means one layer, and a
  // negative value gives none.
  if (!in.F32(version) || !(version >= kMinVersion) || !in.Skip(4) || !in.I32(highestLayer)) return false;
  // The count tables hold 15 layers of 104 actions: larger files are refused.
  if (highestLayer >= kMaxLayers) return false;
  for (int32_t layer = 0; layer <= highestLayer; ++layer) {
    int32_t actionCount = 0;
    // This bound keeps the column index into motionCounts_ valid: 104 actions use columns 0 to
    // 103.
    if (!in.I32(actionCount) || actionCount < 0 || actionCount > kMaxActions) return false;
    actionCounts_[layer] = actionCount;
    std::vector<IMF_MOTIONS> actions(static_cast<size_t>(actionCount));
    for (int32_t action = 0; action < actionCount; ++action) {
      int32_t motionCount = 0;
      // A motion takes 12 bytes, so 30 remaining bytes allow at most 2. Dividing avoids overflow,
      // and checking before the resizes stops a damaged count from causing a huge allocation.
      if (!in.I32(motionCount) || motionCount < 0 || size_t(motionCount) > in.Remaining() / 12) return false;
      motionCounts_[layer][action] = motionCount;
      IMF_MOTIONS& m = actions[size_t(action)];
      m.priority.resize(size_t(motionCount));
      m.anchorX.resize(size_t(motionCount));
      m.anchorY.resize(size_t(motionCount));
      for (int32_t i = 0; i < motionCount; ++i) {
        in.I32(m.priority[i]);
        in.I32(m.anchorX[i]);
        in.I32(m.anchorY[i]);
      }
    }
    layers_.push_back(std::move(actions));
  }
  return in.Ok();
}

const IMF_MOTIONS* CImfRes::Find(int layer, int action) const {
  // The pointer handed out points into layers_, so it holds only until the next load.
  if (layer < 0 || layer >= int(layers_.size())) return nullptr;
  const auto& actions = layers_[size_t(layer)];
  if (action < 0 || action >= int(actions.size())) return nullptr;
  return &actions[size_t(action)];
}

int CImfRes::GetActionCount(int layer) const {
  return layer >= 0 && layer < int(layers_.size()) ? int(layers_[size_t(layer)].size()) : 0;
}

int CImfRes::GetMotionCount(int layer, int action) const {
  const IMF_MOTIONS* m = Find(layer, action);
  return m ? int(m->priority.size()) : 0;
}

int CImfRes::GetMaxMotionCount(int layer) const {
  int best = 0;
  for (int a = 0; a < GetActionCount(layer); ++a) best = std::max(best, GetMotionCount(layer, a));
  return best;
}

int CImfRes::GetPriority(int layer, int action, int motion) const {
  const IMF_MOTIONS* m = Find(layer, action);
  if (!m || motion < 0 || motion >= int(m->priority.size())) return 0;
  return m->priority[size_t(motion)];
}

std::pair<int32_t, int32_t> CImfRes::GetAnchor(int layer, int action, int motion) const {
  const IMF_MOTIONS* m = Find(layer, action);
  // The three arrays have equal length, so checking the priority array covers the anchors too.
  if (!m || motion < 0 || motion >= int(m->priority.size())) return {0, 0};
  return {m->anchorX[size_t(motion)], m->anchorY[size_t(motion)]};
}

int CImfRes::FindLayerByPriority(int priority, int action, int motion) const {
  // With priority 2, the action and motion must exist in layer 2 before any layer is searched.
  if (priority < 0 || priority >= kMaxLayers || action < 0 || action >= actionCounts_[priority] ||
      motion < 0 || motion >= motionCounts_[priority][action])
    return -1;
  for (int layer = 0; layer < int(layers_.size()); ++layer) {
    const IMF_MOTIONS* m = Find(layer, action);
    // Other layers may have fewer motions than the one checked above, so the motion is tested
    // again for each.
    if (m && motion < int(m->priority.size()) && m->priority[size_t(motion)] == priority) return layer;
  }
  return -1;
}
