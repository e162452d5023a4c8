#pragma once
// Resource names outside the client-state object.
#include <string>
#include <string_view>

// Writes "유저인터페이스\item\<name>.bmp" into out; the byte count.
int GetItemBmpPathByName(std::string_view resourceName, std::string& out);
// The world file name of a map: the name with its last three bytes replaced by
// "rsw" when it is longer than four bytes, else unchanged.
std::string GetRswName(std::string_view mapName);
