#pragma once
// Opening the item description window (made when it is not open) over an item
// a window shows: a right click on a slot, a link in a text, a list entry.
#include <cstdint>

class ITEM_INSTANCE;
class UIWindow;
class UIWindowMgr;

// The description window shows the item (the window copies it); `refresh`
// keeps the window's place and page, as for a value that changed under it.
// Nothing without a manager; the window, or nullptr when it cannot be made.
UIWindow* ShowItemDescription(UIWindowMgr& windows, UIWindow* from, const ITEM_INSTANCE& item, intptr_t refresh = 0);
UIWindow* ShowItemDescription(UIWindow& from, const ITEM_INSTANCE& item, intptr_t refresh = 0);

// A clicked item link: the description, and beside it the worn item of the
// same place when the comparison is on (the manager's option and the player's
// setting) and `flag` asks for none.
void OpenItemDescription(UIWindow& from, intptr_t item, intptr_t flag);
