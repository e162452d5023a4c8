/*
 * Wraps window, connection and service calls for the handler groups and does their small text and
 * packet conversions. The functions keep no state between calls. Texts are filled by plain
 * replacement rather than by printf, so a mismatched format cannot read arguments that were never
 * passed.
 */
#include "mode/login/handlers/LoginHandlerKit.h"

#include <cstring>

#include "mode/login/LoginPorts.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "platform/WallClock.h"

namespace loginhandlers {

std::string Msg(LoginWindows& windows, int number) { return windows.MsgText(number); }
int Box(LoginWindows& windows, const std::string& text, int style, bool appendWhenBusy) {
  return windows.ShowMessageBox(text, style, appendWhenBusy);
}

std::string Fill(std::string format, const std::string& value) {
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  // The value takes the place of the two characters "%s" and is not searched again, so a "%s"
  // inside it stays as text.
  return format.replace(at, 2, value);
}

std::string FillNumbers(const std::string& format, std::initializer_list<long long> values) {
  std::string out;
  auto it = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      // Flags, width, precision and "l" are skipped and have no effect: "%05d" with 42 gives "42".
      size_t j = i + 1;
      while (j < format.size() && std::strchr("0123456789.-l", format[j])) ++j;
      if (j < format.size() && (format[j] == 'd' || format[j] == 'u' || format[j] == 'i')) {
        // Once the values run out, further conversions are dropped from the text.
        if (it != values.end()) out += std::to_string(*it++);
        i = j;
        continue;
      }
      if (j < format.size() && format[j] == '%') {
        out += '%';
        i = j;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

uint32_t UnixNow() { return static_cast<uint32_t>(platform::GetWallTimeNs() / 1000000000); }

// The span is a view of the reader's bytes, not a copy, so it must not outlive the packet.
std::span<const uint8_t> PacketBytes(PacketReader& in) {
  const size_t at = in.Position();
  in.Seek(0);
  const std::span<const uint8_t> bytes = in.Rest();
  in.Seek(at);
  return bytes;
}

bool Send(CTovConnection& connection, std::vector<uint8_t> packet) {
  return connection.Send(packet.size(), packet.data());
}

void OpenPage(LoginServices& services, const std::string& address) {
  if (!address.empty()) services.OpenWebPage(address);
}

}  // namespace loginhandlers
