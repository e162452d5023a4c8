#pragma once
// What the controls share: the key colour, their art looked up through the UI
// path of the window context, the mode's tool-tip balloon and the cursor.
#include <cstdint>
#include <string>

class CBitmapRes;
class UIWindow;

namespace ui_art {

// The UI key colour: pixels of this colour are transparent.
constexpr uint32_t kKeyColour = 0xFFFF00FF;
// The folder of the user-interface art ("유저인터페이스\").
extern const char* const kUiFolder;
// An art name in the interface folder, and in its "basic_interface" folder.
std::string Ui(const std::string& name);
std::string Basic(const std::string& name);

// The bitmap of an art name: through the UI path lookup (which may point at
// the chosen skin's copy) when uiPath is set, else by the name as given;
// null without a context or when it cannot be loaded.
const CBitmapRes* Bitmap(const UIWindow& window, const std::string& name, bool uiPath = true);
// The art name lookup of the controls that take a file name from their owner:
// through the UI path unless the service type is 0.
const CBitmapRes* OwnerBitmap(const UIWindow& window, const std::string& name);
// Shows a tool tip through the running mode at the window's screen position
// moved by (dx, dy): white, plain text, underscores shown as blanks.
void ShowTip(const UIWindow& window, const std::string& text, int dx, int dy);
void SetCursor(const UIWindow& window, int action);
// The pixel (x, y) of the skin's colour chip as a COLORREF; a point outside
// the chip, or no chip at all, reads red (0x0000FF).
uint32_t ColorChip(const UIWindow& window, int x, int y);
// The same from a chip bitmap (null: no chip).
uint32_t ColorChipOf(const CBitmapRes* chip, int x, int y);

}  // namespace ui_art
