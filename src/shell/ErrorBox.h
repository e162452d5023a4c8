#pragma once
// Modal error boxes captioned "Error". A replaceable hook runs first (the shell
// uses it to leave exclusive full screen so that the box can be seen).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/MessageBox.h"

// Shows text (8-bit, active code page) with a button style; returns the answer.
int ShowErrorBox(const char* text, uint32_t style = platform::kMbOk);
// The same for a string and a pointer to the style (OK when the pointer is null).
int ShowErrorBoxStr(const std::string& text, const uint32_t* style);
// A box with the number formatted "%d\n" and an OK button.
int ShowErrorNumber(int number);

// Installs the hook run before every error box (an empty function removes it);
// returns the previous hook.
std::function<void()> SetErrorBoxHook(std::function<void()> hook);
