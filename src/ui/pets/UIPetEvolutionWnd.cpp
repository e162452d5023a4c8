/*
 * Shows a pet evolution with its costs and sends the request when the player confirms.
 * ShowEvolution stores the two eggs, fetches the recipe and rebuilds the name buttons; OnDraw adds
 * the pictures and the counts beside those buttons. On OK, BuildRequest checks the recipe against
 * the current inventory and accessory, and its result decides whether the request goes out and the
 * window closes or a chat line tells why not.
 */
#include "ui/pets/UIPetEvolutionWnd.h"

#include <cstdio>

#include "requests/pets/PetRequests.h"
#include "resource/BitmapRes.h"
#include "script/ItemInstance.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
// Stands in for a pet whose own picture cannot be loaded.
constexpr const char* kNoPicture = "userinterface\\illust\\pet_noimage.bmp";
// The request is at most 260 bytes: 8 and 4 per material.
constexpr size_t kMaxMaterials = (260 - 8) / 4;

}  // namespace

void UIPetEvolutionWnd::OnCreate(int width, int height) {
  MakeCloseButton("");
  UIBitmapButton* ok = AddLookButton(
      *this, kOk, {ui_art::Ui("btn_big_ok.bmp"), ui_art::Ui("btn_big_ok_a.bmp"), ui_art::Ui("btn_big_ok_b.bmp")});
  // Both buttons are placed from the right edge. With a width of 300 and buttons of 60, OK starts
  // at 160 and Cancel at 230, which leaves 10 pixels between them and 10 at the edge.
  ok->Move(width - 2 * ok->GetWidth() - 20, height - ok->GetHeight() - 10);
  UIBitmapButton* cancel = AddLookButton(*this, kCancel,
                                         {ui_art::Ui("btn_big_cancel.bmp"), ui_art::Ui("btn_big_cancel_a.bmp"),
                                          ui_art::Ui("btn_big_cancel_b.bmp")});
  cancel->Move(width - cancel->GetWidth() - 10, height - cancel->GetHeight() - 10);
}

UITextButton* UIPetEvolutionWnd::NameButton(const std::string& caption, int32_t id) {
  auto* button = NewChild<UITextButton>();
  button->SetText(caption, kNameColour, 0, 12, true, false);
  button->overColour = kNameOverColour;
  button->FitText(button->GetWidth() - 10, button->GetHeight());
  // The id is the egg's or the material's item id, the same kind of number that the LinkClicked
  // case looks up.
  button->SetId(id);
  AddChild(button);
  return button;
}

void UIPetEvolutionWnd::RemoveBuiltControls() {
  // A later evolution shown in the same window replaces the buttons of the
  // earlier one rather than piling new ones over them.
  for (UITextButton* button : nameButtons_) RemoveChild(button, true);
  for (UITextButton* button : materialButtons_) RemoveChild(button, true);
  // The lists hold plain pointers that OnDraw follows, so they are emptied together with the
  // removal.
  nameButtons_.clear();
  materialButtons_.clear();
}

// Reads source_, target_ and materials_, so these must be set before the call.
void UIPetEvolutionWnd::BuildControls() {
  RemoveBuiltControls();
  const struct {
    // The right column is 90 wide and starts at width_ - 100, so it ends 10 pixels before the
    // window's edge.
    int32_t egg;
    int boxX;
  } pets[] = {{source_, 10}, {target_, width_ - 100}};
  for (const auto& pet : pets) {
    const std::string name = facts_.PetName(pet.egg);
    if (name.empty()) continue;
    UITextButton* button = NameButton(name, pet.egg);
    button->Move(pet.boxX, 171);
    // Centres the name in the 90 pixel column that starts at boxX; the Move after it keeps that x
    // and sets the row to 171 again.
    button->CenterIn(90, 0);
    button->Move(button->GetX(), 171);
    nameButtons_.push_back(button);
  }
  // One button per material in recipe order, at 230, 250, 270 and so on. OnDraw pairs buttons and
  // counts by index, so none may be skipped here.
  for (size_t i = 0; i < materials_.size(); ++i) {
    ITEM_INSTANCE item;
    item.SetItemId(materials_[i].itemId);
    std::string name;
    item.CopyDescName(ItemKinds(), name);
    UITextButton* button = NameButton(name, materials_[i].itemId);
    button->Move(10, 230 + 20 * static_cast<int>(i));
    materialButtons_.push_back(button);
  }
}

void UIPetEvolutionWnd::DrawPet(int32_t egg, bool right) {
  const std::string picture = facts_.PetPicture(egg);
  // An egg that names no pet draws nothing at all, not even the substitute picture.
  if (picture.empty()) return;
  const CBitmapRes* bitmap = ui_art::Bitmap(*this, picture, false);
  if (!bitmap) bitmap = ui_art::Bitmap(*this, kNoPicture, false);
  if (!bitmap) return;
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  const int x = right ? width_ - w - 10 : 10;
  // A grey patch 2 pixels right and down, drawn first so that only a strip of it shows as a
  // shadow.
  FillRect(x + 2, 29, w, h, 0x9B9B9B);
  DrawBitmap(x, 27, bitmap, false);
  DrawBox(x, 27, w, h, 0x000000);
}

void UIPetEvolutionWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(true, MsgText(2567));
  DrawPet(source_, false);
  if (const CBitmapRes* arrow = ui_art::Bitmap(*this, ui_art::Ui("img_next.bmp"))) {
    const int x = static_cast<int>((width_ - arrow->GetWidth()) * 0.5);
    // Centres the arrow in a band 134 high that starts at 27: an arrow 34 high lands at 50 + 27 =
    // 77.
    const int y = static_cast<int>((134 - arrow->GetHeight()) * 0.5 + 27);
    DrawBitmap(x, y, arrow, true);
  }
  DrawPet(target_, true);
  DrawText(10, 200, MsgText(2569), 0, 0, 12, 0x000000, false, false);
  for (size_t i = 0; i < materialButtons_.size() && i < materials_.size(); ++i) {
    const UITextButton* button = materialButtons_[i];
    char count[32];
    std::snprintf(count, sizeof count, "%d\xB0\xB3", static_cast<int>(materials_[i].count));  // "개"
    DrawText(button->GetX() + button->GetWidth() + 10, button->GetY() + 1, count, 0, 0, 12, 0x000000, true, false);
  }
  DrawText(10, height_ - 52, MsgText(2570), 0, 0, 12, 0x000000, false, false);
}

void UIPetEvolutionWnd::Refuse(int message) {
  if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(MsgText(message), kRed);
}

// Sends nothing itself. The first check that fails prints its one chat line and returns an empty
// vector, so a missing material is reported before a worn accessory.
std::vector<uint8_t> UIPetEvolutionWnd::BuildRequest() {
  // The limit is (260 - 8) / 4 = 63 materials.
  if (materials_.size() > kMaxMaterials) {
    Refuse(2574);
    return {};
  }
  std::vector<requests::PetEvolutionMaterial> stacks;
  for (const ui::EvolutionMaterial& m : materials_) {
    // The request names one inventory index per material, so this one stack must cover the whole
    // amount: with 10 needed, a stack of 6 is refused.
    const auto [index, count] = facts_.IdentifiedStack(m.itemId);
    if (count < m.count) {
      Refuse(2574);
      return {};
    }
    // Carries the amount the recipe needs, not the amount held.
    stacks.push_back({static_cast<uint16_t>(index), static_cast<uint16_t>(m.count)});
  }
  if (facts_.PetAccessory() != 0) {
    Refuse(2607);
    return {};
  }
  return requests::RequestPetEvolution(target_, stacks);
}

intptr_t UIPetEvolutionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  UIWindowMgr* manager = Manager();
  switch (message) {
    case WindowMsg::ShowEvolution:
      source_ = static_cast<int32_t>(a1);
      target_ = static_cast<int32_t>(a2);
      // Cleared first so that nothing of an earlier recipe stays when the new pair has none.
      materials_.clear();
      facts_.Materials(source_, target_, &materials_);
      BuildControls();
      Invalidate();
      return 0;
    case WindowMsg::LinkClicked: {
      ITEM_INSTANCE item;
      item.SetItemId(static_cast<int32_t>(a1));
      // The item is made up from its id alone, not taken from the inventory, and is marked
      // identified.
      item.identified = 1;
      ShowItemDescription(*this, item);
      Invalidate();
      return 0;
    }
    case WindowMsg::Command:
      if (a1 == kOk) {
        const std::vector<uint8_t> request = BuildRequest();
        // Empty means BuildRequest refused and has told the player; the window stays open for
        // another try.
        if (request.empty()) return 0;
        if (const ui::WindowContext* context = Context()) context->commands.Send(request.data(), request.size());
        if (manager) manager->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kCancel || a1 == kClose) {
        if (manager) manager->DeleteWindow(kWindowId);
        return 0;
      }
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterPetWindows(WindowRegistry& registry, ui::PetEvolutionFacts* evolution) {
  // The window holds the facts by reference, so without them the class is not registered. The
  // object must outlive each window made here.
  if (!evolution) return;
  registry.RegisterClass("UIPetEvolutionWnd", [evolution](int) -> UIWindow* { return new UIPetEvolutionWnd(*evolution); });
}
