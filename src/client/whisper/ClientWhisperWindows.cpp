/*
 * Passes clipboard text to the platform and registers the whisper window with pointers into one
 * heap object, which the caller owns through the returned pointer and must keep while the window
 * uses it.
 */
#include "client/whisper/ClientWhisperWindows.h"

#include "client/ClientObjects.h"
#include "platform/input/Clipboard.h"

void ClientClipboard::SetClipboardText(const std::string& text) { platform::SetClipboardText(text); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterWhisperWindowFamily(ServicesRecord& services,
                                                                     WindowRegistry& registry) {
  auto facts = std::make_unique<ClientWhisperWindows>(*services.state_);
  RegisterWhisperWindow(registry, &facts->lines, &facts->clipboard);
  return facts;
}
