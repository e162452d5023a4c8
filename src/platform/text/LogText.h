#pragma once
// Text from outside (a server's packet, a data file, a file name, a script)
// made fit for one line of the log: every such text goes through LogText
// before it is written to standard error or the log file, so that nothing a
// server or a file holds can move the terminal's cursor, clear it, send it a
// command or start a line that looks like the program's own.
#include <string>
#include <string_view>

namespace platform {

// The text in UTF-8 (converted from the code page; bytes that are not a
// character of it become U+FFFD), with every control character written as
// \xNN: the C0 controls (line feeds and carriage returns too), DEL and the C1
// controls U+0080-U+009F. A code page of 0 is the active one.
std::string LogText(std::string_view text, int codePage = 0);

}  // namespace platform
