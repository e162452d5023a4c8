/*
 * Gives the login windows and the slot controls their view of the client, and draws dressed
 * characters into windows. A draw turns the look into a plan of layers, then either queues a
 * sprite quad per layer or paints decoded pixels into the window's surface. Login answers are
 * fetched afresh from the running mode, with a fallback when there is none, while the selected
 * slot lives inside the pending character record of the shared run state. Skill records join the
 * client's own entry with values from the skill scripts.
 */
#include "client/login/ClientLoginWindows.h"

#include <cstdio>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/login/LoginMode.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "shell/Ports.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "state/skills/SkillIdSets.h"
#include "ui/core/UIWindow.h"

// Returns an empty vector for an image it cannot decode and then leaves width and height
// unwritten, so a caller must test the result before using them.
std::vector<uint32_t> WindowLayerPixels(const SprImage& image, const uint32_t* palette, bool mirror, int* width,
                                        int* height) {
  std::vector<uint32_t> out;
  if (image.width <= 0 || image.height <= 0) return out;
  const int w = image.width, h = image.height;
  const size_t area = size_t(w) * size_t(h);
  // True-colour pixels win when there are enough for the whole image; otherwise the image is
  // treated as palette-coded and needs both a palette and a full set of indices.
  const bool rgba = image.rgbaPixels.size() >= area;
  if (!rgba && (!palette || image.codedPixels.empty())) return out;
  const std::vector<uint8_t> indices = rgba ? std::vector<uint8_t>() : image.DecodeIndices();
  if (!rgba && indices.size() < area) return out;
  // The image's width and height count stored pixels. A 24-wide image with a halved width comes
  // out 48 wide, and unmirrored output column 5 reads stored column 5 / 2 = 2.
  const int mx = 1 + (image.halvedWidth ? 1 : 0), my = 1 + (image.halvedHeight ? 1 : 0);
  const int W = w * mx, H = h * my;
  out.resize(size_t(W) * size_t(H));
  for (int row = 0; row < H; ++row)
    for (int col = 0; col < W; ++col) {
      // Mirroring is done in output columns before the division: with W = 48 and mx = 2, column 0
      // reads 47 / 2 = 23, the last stored column.
      const int sx = (mirror ? W - 1 - col : col) / mx, sy = row / my;
      if (rgba) {
        // A true-colour pixel: transparent where its alpha is 0.
        const uint32_t c = image.rgbaPixels[size_t(sy) * size_t(w) + size_t(sx)];
        out[size_t(row) * size_t(W) + size_t(col)] = (c >> 24) == 0 ? kDcColourKey : (c | 0xFF000000u);
        continue;
      }
      const uint8_t index = indices[size_t(sy) * size_t(w) + size_t(sx)];
      uint32_t pixel = kDcColourKey;
      if (index != 0) {
        const uint32_t c = palette[index];
        // Palette entries hold 5 bits per channel, red highest, and each is stretched so that 31
        // becomes 255 and 16 becomes 131. An entry of 0x7C00 gives 0xFFFF0000.
        const uint32_t r = (c >> 10 & 31) * 255 / 31, g = (c >> 5 & 31) * 255 / 31, b = (c & 31) * 255 / 31;
        pixel = 0xFF000000u | r << 16 | g << 8 | b;
      }
      out[size_t(row) * size_t(W) + size_t(col)] = pixel;
    }
  *width = W;
  *height = H;
  return out;
}

void DrawWindowCharacter(UIWindow& window, const CharacterLooks& looks, LayerFiles& files,
                         const ui::WindowCharacterLook& look, int32_t ownSex, int x, int y, int mode) {
  WindowCharacter c;
  c.sex = look.sex;
  c.job = look.job;
  c.bodyStyle = look.bodyStyle;
  c.head = look.head;
  c.headgear1 = look.headgearLower;
  c.headgear2 = look.headgearUpper;
  c.headgear3 = look.headgearMiddle;
  c.garment = look.garment;
  c.alternateBody = look.alternateBody;
  c.gearVariant = look.gearVariant;
  c.bodyPalette = look.bodyPalette;
  c.headPalette = look.headPalette;
  c.action = look.action;
  c.motion = look.motion;
  c.startTime = look.startTime;
  c.ownSex = ownSex;
  c.bitmapMode = mode != 1;
  if (look.layerOffsets) c.layerOrder = looks.ImfPath(look.job, look.sex, look.head);
  // Fixed layers apply to quads only; with another mode such a look falls through to the ordinary
  // plan.
  if (look.fixedLayers && mode == 1) {
    for (const WindowLayerDraw& layer : PlanFixedWindowCharacter(looks, files, c).layers)
      window.AddSpriteQuad(x + layer.offsetX, y + layer.offsetY, layer.image, *layer.clip, 1.0f, 0.0f,
                           layer.clip->GetColour(), layer.palette, 1.0f);
    return;
  }
  const WindowCharacterPlan plan = PlanWindowCharacter(looks, files, c);
  if (mode == 1) {
    const uint32_t colour = window.UpdateAlpha();
    // Offsets scale around (x, y) and the cast drops the fraction toward zero: an offset of -15 at
    // scale 0.5 moves the layer by -7.
    for (const WindowLayerDraw& layer : plan.layers)
      window.AddSpriteQuad(x + static_cast<int>(float(layer.offsetX) * plan.scale),
                           y + static_cast<int>(float(layer.offsetY) * plan.scale), layer.image, *layer.clip,
                           plan.scale, static_cast<float>(layer.clip->angle), colour, layer.palette, 1.0f);
    return;
  }
  CDCBitmap* surface = window.GetSurface();
  if (!surface) return;
  for (const WindowLayerDraw& layer : plan.layers) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels =
        WindowLayerPixels(*layer.image, layer.palette, (layer.clip->flags & 1) != 0, &w, &h);
    if (pixels.empty()) continue;
    // The surface takes plain pixels, so the clip's own position is added by hand: x 100, clip x
    // -10 and offset 3 give left 93.
    const int left = x + layer.clip->x + layer.offsetX, top = y + layer.clip->y + layer.offsetY;
    surface->PutPixels(left, top, w, h, pixels.data(), true);
  }
}

const CActRes* ResourceLayerFiles::Action(const std::string& name) { return resources_.GetAs<CActRes>(name.c_str()); }
const CSprRes* ResourceLayerFiles::Sprite(const std::string& name) { return resources_.GetAs<CSprRes>(name.c_str()); }
const CPaletteRes* ResourceLayerFiles::Palette(const std::string& name) {
  return resources_.GetAs<CPaletteRes>(name.c_str());
}
const CImfRes* ResourceLayerFiles::LayerOrder(const std::string& name) {
  return resources_.GetAs<CImfRes>(name.c_str());
}

// Null when the login mode is absent or of another type; the callers turn that into their own
// fallback, such as 0 or -1.
CLoginMode* ClientLoginRoadFacts::Login() const { return dynamic_cast<CLoginMode*>(runner_.GetLoginMode()); }

int32_t ClientLoginRoadFacts::MusicVolume() { return services_ ? services_->MusicVolume() : 0; }

ui::CharacterSlotCounts ClientLoginRoadFacts::SlotCounts() {
  ui::CharacterSlotCounts out;
  if (CLoginMode* login = Login()) {
    const CLoginMode::SlotCounts& s = login->Slots();
    out.normal = s.normal;
    out.premium = s.premium;
    out.billing = s.billing;
    out.creatable = s.creatable;
    out.usable = s.usable;
  }
  return out;
}

std::string ClientLoginRoadFacts::BlockedDate(uint32_t characterId) {
  for (const state::BlockedCharacter& entry : state_.Login().area.blocked)
    if (entry.characterId == characterId) return entry.date;
  return {};
}

// A stored id of 0 means there is no rename to report, and the outputs then stay untouched. Either
// output may be null.
bool ClientLoginRoadFacts::RenameResult(uint32_t* characterId, std::string* name) {
  const state::LoginArea& area = state_.Login().area;
  if (area.renamedId == 0) return false;
  if (characterId) *characterId = area.renamedId;
  if (name) *name = area.renamedName;
  return true;
}

int ClientLoginRoadFacts::HighestSlot() {
  CLoginMode* login = Login();
  return login ? login->GetHighestSlot() : -1;
}

bool ClientLoginRoadFacts::LoginWindowShown() { return run_.loginWindowShown; }
void ClientLoginRoadFacts::SaveAccountSettings() { web_.SaveAccountLinkedUserData(); }

int ClientLoginRoadFacts::LoginState() {
  CLoginMode* login = Login();
  return login ? login->subMode : -1;
}

uint32_t ClientLoginRoadFacts::LoginStateTime() {
  CLoginMode* login = Login();
  return login ? login->StateEntryTime() : 0;
}

int ClientLoginRoadFacts::LeftButtonState() {
  // The login mode routes the shell's mouse of this frame to the window manager.
  CLoginMode* login = Login();
  return login ? login->Context().mouse.GetLButton() : 0;
}

void ClientLoginRoadFacts::ClearCharacterLists() {
  state_.StatusIcons().Clear();
  state_.Skills().skillDelays.clear();
}

bool ClientLoginRoadFacts::DoramRaceEnabled() { return state_.Login().newCharRace != 0; }

bool ClientLoginRoadFacts::IsCleanName(const std::string& name) { return state_.m_mannerFilter.IsClean(name); }

int32_t ClientLoginRoadFacts::HeadStyle(int32_t job, int32_t sex, int32_t style) {
  state_.GetHeadActPath(job, sex, style);
  state_.GetHeadSprPath(job, sex, style);
  return style;
}

int ClientLoginRoadFacts::SelectedSlot() { return run_.pending[charrec::kSlot]; }
// The slot is one byte of the pending record, so only 0 to 255 survive the store: 256 would read
// back as 0.
void ClientLoginRoadFacts::SetSelectedSlot(int slot) { run_.pending[charrec::kSlot] = static_cast<uint8_t>(slot); }

// A non-null record must hold at least as many bytes as the pending buffer. The copy also replaces
// the selected slot, so a slot set earlier is lost.
void ClientLoginRoadFacts::SetPendingRecord(const uint8_t* record) {
  if (record) std::memcpy(run_.pending.data(), record, run_.pending.size());
}

void ClientLoginRoadFacts::ShowSlotMenu(char entry, bool reuse) {
  if (CLoginMode* login = Login()) login->ShowSlotMenu(entry, reuse);
}

void ClientLoginRoadFacts::SetCharacter(const std::string& name, int32_t sex) {
  state_.SetCharName(name);
  state_.SetSex(sex);
}

std::string ClientLoginRoadFacts::JobName(int32_t job, int32_t sex) { return state_.GetJobName(job, sex); }

void ClientLoginRoadFacts::DrawCharacter(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y,
                                         int mode) {
  DrawWindowCharacter(window, looks_, files_, look, state_.GetSex(), x, y, mode);
}

int ClientLoginRoadFacts::MotionCount(const ui::WindowCharacterLook& look) {
  // Only the body's action file is counted; an unnamed or unloaded file gives 0, and a negative
  // action is taken as action 0.
  const std::string name = looks_.BodyPath(CharacterLooks::kAct, look.job, look.sex, look.bodyStyle, look.gearVariant);
  const CActRes* act = name.empty() ? nullptr : files_.Action(name);
  return act ? act->GetMotionCount(static_cast<uint32_t>(look.action < 0 ? 0 : look.action)) : 0;
}

bool ClientSlotControlFacts::ReadDragRecord(intptr_t object, ui::DragRecord* out) {
  // Every drop the game mode delivers carries its held object.
  const auto* held = reinterpret_cast<const GameHeldObject*>(object);
  // Kind 0 is refused like a null object, and out then keeps its old contents. Any other value of
  // object must be the address of a GameHeldObject.
  if (!held || held->kind == 0) return false;
  out->source = held->kind;
  out->skill = held->isSkill != 0;
  out->id = held->id;
  out->skillLevel = held->skillLevel;
  return true;
}

// The skill of the list that owns the id's range; its name and its costs at
// its own level come from the skill scripts.
bool ClientSlotControlFacts::SkillRecord(int32_t skillId, ui::SlotSkillRecord* out) {
  state::SkillListRecord& lists = state_.Skills().lists;
  // Stale pages are rebuilt before the lookup, so that Get answers from the current skill lists.
  if (lists.PagesStale(state_.Skills().skillLists)) lists.BuildPages(state_.Skills().skillLists);
  const state::SkillEntry entry = lists.Get(skillId);
  if (!entry.Valid()) return false;
  // A null out asks only whether the skill exists, without running a script.
  if (!out) return true;
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  ui::SlotSkillRecord record;
  if (!script_.Call(bridge, "GetSkillName", "d>s", state::SkillNameId(skillId), &record.name))
    record.name = "Unknown-Skill";
  record.resourceName = entry.idName;
  // The entry's own resource name is preferred; the script is asked only when that is empty.
  if (record.resourceName.empty() && !script_.Call(bridge, "GetSkillIdName", "d>s", skillId, &record.resourceName))
    record.resourceName.clear();
  record.level = entry.level;
  // Each cost comes from the script at the entry's level; if the call fails, the entry's stored
  // cost is used.
  if (!script_.Call(bridge, "GetLevelUseSpAmount", "dd>d", skillId, entry.level, &record.spCost)) record.spCost = entry.spCost;
  if (!script_.Call(bridge, "GetLevelUseApAmount", "dd>d", skillId, entry.level, &record.apCost)) record.apCost = entry.apCost;
  *out = std::move(record);
  return true;
}
