#pragma once
// Small objects of the world's object list beside the actors: the fading
// corpse a dead monster leaves, a map's ambient sound source, and the
// after-image copies that skill effects make of an actor (they take the
// source's look and pose once, are tinted and faded by messages and go when
// their alpha runs out). A copy refers to its source by id only and looks it
// up each frame, so a source that is gone is simply not found.
#include <cstdint>
#include <string>

#include "world/actors/Npc.h"
#include "world/actors/Pc.h"

struct CorpseRequest;
struct RSW_SOUND;

class CCorpse : public CRenderObject {
 public:
  explicit CCorpse(const ObjectContext& context);
  // The corpse of a request (position, sprite pair, action, frame, angle).
  void SetUp(const CorpseRequest& request);
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;

  float extraScale = 0.0f;
};

class CSoundMaker : public CRenderObject {
 public:
  explicit CSoundMaker(const ObjectContext& context);
  bool OnProcess() override;
  // Message 14: par1 points to the map's sound record.
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix&) override {}
  // Where the line from the centre toward (px, pz) leaves the source's area.
  void EdgePoint(float px, float pz, float& ex, float& ez) const;

  std::string waveName;
  float volume = 100.0f;
  int32_t areaWidth = 3;
  int32_t areaHeight = 3;
  float range = 1.0f;
  float diagonal = 0.0f;
  uint32_t lastPlayTime = 0;
  int32_t cycle = 0;
};

// The colour word (alpha in the top byte) of a render object and its setter.
uint32_t ColourWord(const CRenderObject& object);
void SetColourWord(CRenderObject& object, uint32_t colour);

// The common part of the copies of a player character.
class CPcCopy : public CPc {
 public:
  CPcCopy(const ObjectContext& context, const CPc& source);
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  // The copy is hidden (option bits 1, 2 or 6).
  bool Hidden() const;
  // The source's render flag 0x10 is copied while the source is found.
  void CopyRenderFlag();
  // Subtracts the step while the colour holds it; false when it does not.
  bool FadeStep();

  int32_t extraValue = 0;
  uint32_t fadeStep = 16u << 24;
  int32_t frameCount = 0;
  uint32_t sourceId = 0;

 protected:
  // The tint of message 0 (CHalluPC2 uses its own).
  virtual void TintCopy(int r, int g, int b);
  CGameActor* FindSource() const;
  // On service type 4 a shown copy of an admin account other than the
  // player's own is not drawn at all.
  bool OtherAdminOnServiceType4() const;
  void RenderCopy(const C3dMatrix& view, int subMode);
};

class CBlurPC : public CPcCopy {
 public:
  CBlurPC(const ObjectContext& context, const CPc& source) : CPcCopy(context, source) {}
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
};

class CHalluPC : public CPcCopy {
 public:
  CHalluPC(const ObjectContext& context, const CPc& source);
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
};

class CHalluPC2 : public CPcCopy {
 public:
  CHalluPC2(const ObjectContext& context, const CPc& source) : CPcCopy(context, source) {}
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;

 protected:
  void TintCopy(int, int, int) override;
};

class CHalluNPC : public CNpc {
 public:
  CHalluNPC(const ObjectContext& context, const CGameActor& source);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;

  float extraValue = 0.0f;
  uint32_t fadeStep = 16u << 24;
  int32_t frameCount = 0;
};

class CHalluPlant : public CNpc {
 public:
  explicit CHalluPlant(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;

  int32_t frameCount = 0;
};
