/*
 * Feeds the styling windows with the character's present look, money, items and favourite looks,
 * and draws the preview figure. What the shop sells, and for how much, comes from Lua functions,
 * each called by name with a format string; without a script bridge a fixed default is answered.
 * Looks, layer files and item names are reached through getters that may yield null. The
 * registration hands the windows a raw pointer to the object it returns, so the caller must keep
 * that object as long as they live.
 */
#include "client/styling/ClientStylingWindows.h"

#include "client/notices/BankBalance.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/login/ClientLoginWindows.h"
#include "platform/Clock.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/jobs/JobPredicates.h"
#include "state/styling/FavouriteLooks.h"
#include "state/jobs/JobTables.h"
#include "ui/text/ItemNames.h"

int64_t ClientStylingWindows::Zeny() { return state_.Status().money; }

int64_t ClientStylingWindows::BankZeny() { return KeptBankBalance(state_); }

bool ClientStylingWindows::ThirdJob() { return IsThirdJob(state_.GetDisplayJob()); }

// Takes a copy of the look, so trying on other styles does not touch the character record.
styling::Look ClientStylingWindows::CurrentLook() {
  const state::CharacterRecord& c = state_.Character();
  styling::Look l;
  l.robe = c.garment;
  l.headStyle = c.head;
  l.bodyStyle = state_.Character().bodyStyle;
  l.headPalette = c.headPalette;
  l.bodyPalette = c.bodyPalette;
  // The views of the lower, upper and middle headgear.
  l.bottom = c.headgearViews[0];
  l.top = c.headgearViews[1];
  l.middle = c.headgearViews[2];
  return l;
}

bool ClientStylingWindows::Doram() { return IsDoramJob(state_.GetDisplayJob()); }
bool ClientStylingWindows::FourthJob() { return IsFourthJob(state_.GetDisplayJob()); }

bool ClientStylingWindows::HasItem(int32_t itemId) {
  // One entry with the id is enough; its amount is not looked at.
  for (const ITEM_INSTANCE& item : state_.Items().inventory.Entries())
    if (item.GetItemId() == itemId) return true;
  return false;
}

std::string ClientStylingWindows::ItemName(int32_t itemId) {
  ui::ItemNames* names = names_ ? names_() : nullptr;
  // Without the name table the number itself is shown: item 501 reads "501".
  return names ? names->DescName(itemId) : std::to_string(itemId);
}

std::string ClientStylingWindows::ItemIcon(int32_t itemId) {
  std::string path;
  state_.GetItemBmpPath(std::to_string(itemId), path, true);
  return path;
}

int32_t ClientStylingWindows::ItemView(int32_t itemId) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  // View 0 stands in while the looks are not loaded.
  return looks ? looks->ItemViewId(itemId) : 0;
}

void ClientStylingWindows::DrawFigure(UIWindow& window, const styling::Look& look, int x, int y, int direction,
                                      uint32_t startTime) {
  const CharacterLooks* looks = looks_ ? looks_() : nullptr;
  LayerFiles* files = files_ ? files_() : nullptr;
  // The figure needs both the looks and the layer files; lacking either, nothing is drawn.
  if (!looks || !files) return;
  ui::WindowCharacterLook l;
  // Sex and job are the character's own, while styles, headgear, garment and palettes come from
  // the given look. That lets a window show a look the character does not wear.
  l.sex = state_.GetSex();
  l.job = state_.GetDisplayJob();
  // The style and headgear numbers are narrowed to 16 bits, so they have to stay within 32767;
  // 40000 would turn into -25536.
  l.bodyStyle = static_cast<int16_t>(look.bodyStyle);
  l.head = static_cast<int16_t>(look.headStyle);
  // The bottom view is drawn as headgear 1, the top as 2, the middle as 3.
  l.headgearLower = static_cast<int16_t>(look.bottom);
  l.headgearUpper = static_cast<int16_t>(look.top);
  l.headgearMiddle = static_cast<int16_t>(look.middle);
  l.garment = look.robe;
  l.bodyPalette = look.bodyPalette;
  l.headPalette = look.headPalette;
  // The facing is passed on as the action number.
  l.action = direction;
  l.startTime = startTime;
  DrawWindowCharacter(window, *looks, *files, l, state_.GetSex(), x, y, 0);
}

uint32_t ClientStylingWindows::Now() { return platform::GetTickMs(); }

// In the format string the letters before ">" are the arguments and those after it the results:
// "s>d" sends one string and fetches one integer. The pointers passed must match the letters in
// order and type, since the compiler cannot check them.
int32_t ClientStylingWindows::SizeInTable(const std::string& category) {
  int32_t n = 0;
  if (script::CLuaBridge* lua = state_.m_luaBridge.get())
    lua->Call("StylingShop_GetSizeInTable", "s>d", category.c_str(), &n);
  return n;
}

int32_t ClientStylingWindows::GoodsAt(const std::string& category, int32_t sequence) {
  // Without the bridge the answer is 0, which looks the same as goods number 0 from the script.
  int32_t goods = 0;
  if (script::CLuaBridge* lua = state_.m_luaBridge.get())
    lua->Call("StylingShop_GetGoods", "sd>d", category.c_str(), sequence, &goods);
  return goods;
}

// The lookup in the other direction: goods number in, sequence out, with the same format and the
// same 0 as default.
int32_t ClientStylingWindows::SequenceOf(const std::string& category, int32_t goods) {
  int32_t sequence = 0;
  if (script::CLuaBridge* lua = state_.m_luaBridge.get())
    lua->Call("StylingShop_GetSeqnumber_by_goods", "sd>d", category.c_str(), goods, &sequence);
  return sequence;
}

bool ClientStylingWindows::HairDyeable(int32_t headStyle) {
  // Starts as true, so a hair style counts as dyeable when there is no script to ask.
  bool dyeable = true;
  if (script::CLuaBridge* lua = state_.m_luaBridge.get())
    lua->Call("StylingShop_GetIsColoring_by_goods", "d>b", headStyle, &dyeable);
  return dyeable;
}

bool ClientStylingWindows::DoramMayWear(const std::string& category, int32_t goods, bool failed) {
  bool may = failed;
  script::CLuaBridge* lua = state_.m_luaBridge.get();
  // The caller chooses the answer for a failed call. It is returned directly here, so a value the
  // call may have left in the local is not used.
  if (!lua || !lua->Call("StylingShop_GetIsDoram_by_goods", "sd>b", category.c_str(), goods, &may)) return failed;
  return may;
}

void ClientStylingWindows::Payment(const std::string& category, int32_t goods, int32_t* zeny, int32_t* coupon,
                                   int32_t* box) {
  // Without the bridge the three outputs are not written; the caller has to set them beforehand.
  if (script::CLuaBridge* lua = state_.m_luaBridge.get())
    lua->Call("StylingShop_GetPayment_by_goods", "sd>ddd", category.c_str(), goods, zeny, coupon, box);
}

std::string ClientStylingWindows::CharacterName() { return state_.GetCharName(); }

std::string ClientStylingWindows::FavouriteText() { return state::LoadFavouriteText(state_.Files()); }

void ClientStylingWindows::StoreFavouriteText(const std::string& text) {
  // A failed save is reported on the error stream only; the caller is not told and goes on.
  if (!state::SaveFavouriteText(text)) std::fprintf(stderr, "styling shop: the favourite looks were not saved\n");
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterStylingWindowFamily(ServicesRecord& services, WindowsRecord& windows,
                                                                     ModesRecord& modes, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientStylingWindows>(
      *services.state_, [&modes]() -> const CharacterLooks* { return modes.characterLooks_.get(); },
      [&modes]() -> LayerFiles* { return modes.layerFiles_.get(); },
      [&windows]() -> ui::ItemNames* { return &windows.itemNames_; });
  RegisterStylingWindows(registry, facts.get());
  return facts;
}
