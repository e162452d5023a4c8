#pragma once
// The parts the party booking windows build alike: the title, the outlined
// captions with the level edit their forms start with, the combo boxes and
// the message box of a refused entry.
#include <string>

class UIComboBoxDefWnd;
class UIEditCtrl;
class UIStaticText;
class UIWindow;

namespace booking_ui {

UIEditCtrl* MakeFormTop(UIWindow& window);
UIStaticText* MakeTitle(UIWindow& window, int width, const std::string& text);
UIComboBoxDefWnd* MakeBox(UIWindow& parent, int width, int x, int y);
void ShowBox(UIWindow& window, const std::string& text);

}  // namespace booking_ui
