/*
 * Draws two kinds of marks that follow an effect's position: rows of charge orbs and a cube that
 * curses. Each charge slot first plays a cast clip, and Update swaps it for a lasting orb when the
 * clip ends. The cube moves by cubeStage from start clips (1) to looping clips (2), while Shock
 * replaces whatever plays with a final clip (3). Particles come from the pools and are held in
 * slot arrays or the clip list, so each removal must both give the particle back and drop its
 * handle.
 */
#include "effect/classes/marks/MarkEffects.h"

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// Charge marks

void CChargingPierceEffect::Init() {
  keepSingle = true;
  const float xs[5] = {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f};
  // Slots 0 to 4 form the upper row, as negative y lifts on the screen, and slots 5 to 9 the lower
  // one, 2.5 units apart.
  for (int i = 0; i < 5; ++i) {
    slotOffsets[i] = C3dVector(xs[i], -2.5f, 0.0f);
    slotOffsets[i + 5] = C3dVector(xs[i], 0.0f, 0.0f);
  }
  for (int i = 0; i < kSlots; ++i) orbs[i] = nullptr, castClips[i] = nullptr;
}

int CChargingPierceEffect::FilledSlots() const {
  int n = 0;
  for (int i = 0; i < kSlots; ++i) n += (orbs[i] || castClips[i]) ? 1 : 0;
  return n;
}

// A count above kSlots is ignored, not clamped. Going from 3 to 5 casts only slots 3 and 4; going
// from 5 to 3 clears everything and casts slots 0 to 2 again.
void CChargingPierceEffect::SetChargeCount(uint64_t count) {
  if (count > static_cast<uint64_t>(kSlots)) return;
  if (static_cast<uint64_t>(FilledSlots()) > count) Clear();
  for (int i = FilledSlots(); static_cast<uint64_t>(i) < count; ++i) {
    if (orbs[i] || castClips[i]) continue;
    castClips[i] = TakeStr(position, 5);
    if (castClips[i]) castClips[i]->Load("new_chargingpierce\\new_chargingpierce_cast\\new_chargingpierce_cast.str");
  }
}

// When the owner cannot be found, the plain height applies. Both callers pass a mounted value 3
// units higher.
float CChargingPierceEffect::Lift(float plain, float mounted) const {
  EffectOwner owner;
  return FindOwner(ownerId, owner) && owner.mountKind != 0 ? mounted : plain;
}

void CChargingPierceEffect::PlaceOrb(CParticle& orb, int slot) {
  const float h = Lift(-10.0f, -13.0f);
  C3dMatrix turn;
  turn.MakeRotX(Radians(CameraPitch()));
  turn.AppendRotY(Radians(CameraHeading()));
  // The offset is turned like the quad, so the rows stay parallel to the screen. It is not scaled,
  // so orb.size enlarges the orb but not the spacing. Slot 0 without a mount starts from (-5,
  // -12.5, 0).
  const C3dVector r =
      turn.TransformPoint(C3dVector(slotOffsets[slot].x, slotOffsets[slot].y + h, slotOffsets[slot].z));
  C3dMatrix scale, move, scaled;
  scale.MakeScale(orb.size, orb.size, 1.0f);
  move.MakeTranslate(position + r);
  scaled.MakeProduct(scale, turn);
  orb.matrix.MakeProduct(scaled, move);
}

void CChargingPierceEffect::Update() {
  for (int i = 0; i < kSlots; ++i) {
    if (orbs[i]) PlaceOrb(*orbs[i], i);
    CEZ2STRParticle* clip = castClips[i];
    if (!clip) continue;
    // A clip that never loaded also counts as ended, so its slot goes straight to the orb.
    if (ClipEnded(*clip)) {
      // The array element is passed, not the local copy, so the slot's handle becomes null. The
      // local pointer must not be used afterwards.
      GiveBack(castClips[i]);
      if (!orbs[i]) {
        if (CParticle* orb = TakeParticle(position, 257)) {
          Tag(*orb, 1, 1, 0);
          orb->SetTexture("effect\\new_chargingpierce\\cha_orb.bmp");
          orb->size = 1.5f;
          orb->depthBias = 0.035f;
          CParticle::SetUnitQuad(orb->corners);
          orbs[i] = orb;
        }
      }
    } else if (const C3dMatrix* view = View()) {
      const float h = Lift(-13.0f, -16.0f);
      clip->position = ShiftInView(position, slotOffsets[i].x, slotOffsets[i].y + h, *view);
      clip->Update(0.0f, 0.0f, 0.0f);
      // ClipEnded reads this age. Without a view matrix the branch is skipped, so the clip waits
      // and its slot stays filled.
      clip->age += 1;
    }
  }
}

void CChargingPierceEffect::Draw() {
  EffectScene* scene = Scene();
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  const C3dMatrix* view = View();
  for (int i = 0; i < kSlots; ++i) {
    if (CParticle* orb = orbs[i]) {
      // Exactly the picture inside its device texture, bottom row first.
      float uL = 0.0f, uR = 1.0f, vT = 1.0f, vB = 0.0f;
      CTexture* t = orb->texture;
      if (t && renderer && t->textureWidth > 0 && t->textureHeight > 0) {
        const float W = static_cast<float>(t->textureWidth), H = static_cast<float>(t->textureHeight);
        const float tu = renderer->TexelOffsetU(), tv = renderer->TexelOffsetV();
        uL = tu / W, uR = (static_cast<float>(t->imageWidth) + tu) / W;
        // The v pair is swapped against PictureAreaOf: a picture 48 high in a texture 64 high,
        // with no offset, runs from 0.75 to 0.
        vT = (static_cast<float>(t->imageHeight) + tv) / H, vB = tv / H;
      }
      orb->Render(1, vT, vB, uL, uR, 0, 1);
    }
    if (castClips[i] && view) castClips[i]->Render(*view);
  }
}

void CChargingPierceEffect::Clear() {
  for (int i = 0; i < kSlots; ++i) {
    GiveBack(orbs[i]);
    GiveBack(castClips[i]);
  }
}

// ---------------------------------------------------------------------------
// Curse cubes

void CCurseOfCubeEffect::Play(const char* redName, const char* blueName, int32_t drawFlags, bool loop) {
  // Other type ids play nothing, which leaves the list empty and keeps Init from entering stage 1.
  const char* name = typeId == effect_ids::kCurseRedCube ? redName : typeId == effect_ids::kCurseBlueCube ? blueName : nullptr;
  if (!name) return;
  CEZ2STRParticle* clip = TakeStr(position, drawFlags);
  if (!clip) return;
  clip->Load(name);
  clip->loop = loop;
  clips.push_back(clip);
}

void CCurseOfCubeEffect::PlayStartClips() {
  // The bottom clip is queued first because Draw renders in list order.
  Play("NPC_CURSE_OF_RED_CUBE\\npc_cur_r_cube\\npc_cur_r_cube_bottom_start.str",
       "NPC_CURSE_OF_BLUE_CUBE\\npc_cur_b_cube\\npc_cur_b_cube_bottom_start.str", 13, false);
  Play("NPC_CURSE_OF_RED_CUBE\\npc_cur_r_cube\\npc_cur_r_cube_start.str",
       "NPC_CURSE_OF_BLUE_CUBE\\npc_cur_b_cube\\npc_cur_b_cube_start.str", 5, false);
}

void CCurseOfCubeEffect::PlayLoopClips() {
  Play("NPC_CURSE_OF_RED_CUBE\\npc_cur_r_cube\\npc_cur_r_cube_bottom_loop.str",
       "NPC_CURSE_OF_BLUE_CUBE\\npc_cur_b_cube\\npc_cur_b_cube_bottom_loop.str", 13, true);
  Play("NPC_CURSE_OF_RED_CUBE\\npc_cur_r_cube\\npc_cur_r_cube_loop.str",
       "NPC_CURSE_OF_BLUE_CUBE\\npc_cur_b_cube\\npc_cur_b_cube_loop.str", 5, true);
}

void CCurseOfCubeEffect::PlayShockClips() {
  Play("NPC_CURSE_OF_RED_CUBE\\npc_cur_r_shock\\npc_cur_r_shock.str",
       "NPC_CURSE_OF_BLUE_CUBE\\npc_cur_b_shock\\npc_cur_b_shock.str", 5, false);
}

void CCurseOfCubeEffect::Init() {
  keepSingle = true;
  PlayStartClips();
  if (!clips.empty()) cubeStage = 1;
}

void CCurseOfCubeEffect::Shock() {
  // Clearing first removes start or loop clips at once. Stage 3 then keeps Update from starting
  // loops when the shock clip ends.
  Clear();
  PlayShockClips();
  cubeStage = 3;
}

void CCurseOfCubeEffect::Update() {
  const C3dMatrix* view = View();
  for (auto it = clips.begin(); it != clips.end();) {
    CEZ2STRParticle* clip = *it;
    if (ClipEnded(*clip)) {
      // This nulls only the local copy, so the list entry must be erased right after or it would
      // still point to the returned clip.
      GiveBack(clip);
      it = clips.erase(it);
      continue;
    }
    if (view) clip->position = ShiftInView(position, clipOffset.x, clipOffset.y, *view);
    clip->Update(0.0f, 0.0f, 0.0f);
    ++it;
  }
  // The loops wait until the longest start clip is gone. If no loop clip can be taken, the stage
  // stays 1 and the next Update tries again.
  if (cubeStage == 1 && clips.empty()) {
    PlayLoopClips();
    if (!clips.empty()) cubeStage = 2;
  }
}

void CCurseOfCubeEffect::Draw() { RenderClips(View(), clips); }

// cubeStage is left as it is, so a caller that changes what plays must set it too, as Shock does.
void CCurseOfCubeEffect::Clear() {
  for (CEZ2STRParticle*& clip : clips) GiveBack(clip);
  clips.clear();
}
