#pragma once
// The pet evolution window (261): both pets with their pictures and names,
// the materials the evolution costs, and OK, which asks the map server for
// the evolution (0x09FB) when the player holds every material.
#include <cstdint>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/PetWindowPorts.h"

class UITextButton;
class WindowRegistry;

class UIPetEvolutionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::PetEvolution;
  static constexpr int kOk = 179, kCancel = 180, kClose = 196;
  static constexpr int kNameColour = 0xFF6464, kNameOverColour = 0x9B9B9B;

  explicit UIPetEvolutionWnd(ui::PetEvolutionFacts& facts) : facts_(facts) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const std::vector<ui::EvolutionMaterial>& Materials() const { return materials_; }
  const std::vector<UITextButton*>& MaterialButtons() const { return materialButtons_; }
  const std::vector<UITextButton*>& NameButtons() const { return nameButtons_; }
  // The request's bytes for the materials held now; empty (after the chat
  // line) when a material is short, the pet wears an accessory or the recipe
  // does not fit a request.
  std::vector<uint8_t> BuildRequest();

 private:
  void BuildControls();
  void RemoveBuiltControls();
  UITextButton* NameButton(const std::string& caption, int32_t id);
  void DrawPet(int32_t egg, bool right);
  void Refuse(int message);

  ui::PetEvolutionFacts& facts_;
  std::vector<UITextButton*> materialButtons_;
  std::vector<UITextButton*> nameButtons_;
  int32_t source_ = -1, target_ = -1;
  std::vector<ui::EvolutionMaterial> materials_;
};

void RegisterPetWindows(WindowRegistry& registry, ui::PetEvolutionFacts* evolution);
