/*
 * Shows the picture of one card under its item name and closes again when the same card is asked
 * for twice. ShowIllustration carries the item id as text; HandleMsg checks it, keeps it in
 * shownId_ and builds the path in picture_, and OnDraw draws from these two.
 */
#include "ui/book/UICardItemIllustWnd.h"

#include <charconv>

#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// The id text as an item id; false for anything but decimal digits.
bool ItemId(const std::string& text, int32_t* id) {
  if (text.empty() || text.size() > 10) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *id);
  // The whole text must be used up, so "12a" fails. Ten digits can still exceed an int32_t, as
  // 9999999999 does, and from_chars then reports an error.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void UICardItemIllustWnd::OnCreate(int, int) {
  identified_ = false;
  shownId_ = MsgText(527);
  MakeCloseButton("");
}

void UICardItemIllustWnd::OnDraw() {
  DrawTitleBar(false, "");
  if (!picture_.empty())
    if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, picture_, false)) DrawBitmap(0, 17, bitmap, false);
  ITEM_INSTANCE item;
  int32_t id = 0;
  // If shownId_ is not a number, the item keeps its default id.
  if (ItemId(shownId_, &id)) item.SetItemId(id);
  item.identified = identified_ ? 1 : 0;
  DrawItemText(10, 3, item, 0, false);
}

intptr_t UICardItemIllustWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  UIWindowMgr* manager = Manager();
  if (message == WindowMsg::Command && a1 == kClose) {
    if (manager) manager->DeleteWindow(kWindowId);
    return 0;
  }
  if (message != WindowMsg::ShowIllustration) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  identified_ = a2 != 0;
  const char* text = reinterpret_cast<const char*>(a1);
  const std::string idText = text ? text : "";
  int32_t id = 0;
  const ItemTables& tables = ItemKinds();
  // A repeated id fails the last test and falls through to the close below, which makes the button
  // a toggle.
  if (ItemId(idText, &id) && tables.IsCard(id) && idText != shownId_) {
    shownId_ = idText;
    const char* name = tables.Card(id).illustrationName;
    // A card without an illustration name gets an empty path, and OnDraw then leaves the picture
    // out.
    picture_ = name ? std::string(ui_art::kUiFolder) + "cardBmp\\" + name + ".bmp" : std::string();
    Invalidate();
    if (manager) manager->BringToTop(this);
    return 0;
  }
  // Not a card, or the card shown already: the view button closes the window.
  if (manager) manager->DeleteWindow(kWindowId);
  return 0;
}

void RegisterCardIllustrationWindow(WindowRegistry& registry) {
  registry.RegisterClass("UICardItemIllustWnd", [](int) -> UIWindow* { return new UICardItemIllustWnd(); });
}
