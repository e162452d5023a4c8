#pragma once
// Small helpers the login handler groups share: message texts and boxes,
// filling a message's format without reading a server's text as one, the
// whole packet behind a reader, and sending.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class CTovConnection;
class LoginServices;
class LoginWindows;
class PacketReader;

namespace loginhandlers {

std::string Msg(LoginWindows& windows, int number);
// A modal box; its answer (179 OK, 182 yes, ...). With appendWhenBusy a box
// already open takes the text.
int Box(LoginWindows& windows, const std::string& text, int style = 0, bool appendWhenBusy = false);

// A text as a format's one "%s" argument, the format coming from the message
// table: only the first conversion is filled, so a server's text is never read
// as a format.
std::string Fill(std::string format, const std::string& value);
// The format's integer conversions filled in order with the values.
std::string FillNumbers(const std::string& format, std::initializer_list<long long> values);

// Seconds since 1970.
uint32_t UnixNow();

// The whole packet the reader reads (id first, up to its declared length); the
// reader's position stays.
std::span<const uint8_t> PacketBytes(PacketReader& in);

bool Send(CTovConnection& connection, std::vector<uint8_t> packet);
// Opens a web page; an empty address opens nothing.
void OpenPage(LoginServices& services, const std::string& address);

}  // namespace loginhandlers
