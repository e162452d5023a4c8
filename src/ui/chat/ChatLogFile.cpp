/*
 * Saves a history box to a text file under a name not yet taken and reports the place in the chat;
 * SaveLog runs the steps in order and an empty path from any of them ends it.
 */
#include "ui/chat/ChatLogFile.h"

#include <cstdio>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/SafeFileName.h"
#include "platform/text/CodePage.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::chatlog {

std::string FreeLogPath(const std::string& folder, const std::string& name) {
  const std::string safe = platform::MakeSafeFileName(name);
  if (safe.empty()) return {};
  std::string path = folder + "/" + safe + ".txt";
  // The plain name is tried first, then 001 to 999; when 999 is taken as well the result is empty.
  for (int counter = 1; platform::FileExists(path); ++counter) {
    if (counter > 999) return {};
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%03d", counter);
    path = folder + "/" + safe + suffix + ".txt";
  }
  return path;
}

std::string WhereSaved(const std::string& path) {
  const std::optional<std::string> found = platform::ResolveExisting(path);
  if (!found || found->empty()) return path;
  return platform::Utf8ToCodePage(platform::WholePath(*found), platform::GetActiveCodePage());
}

std::string SaveLog(UIWindow& owner, const UIChatHisBox2& history, const std::string& gameFolder,
                    const std::string& folderName, const std::string& name, bool report) {
  const std::string folder = gameFolder + "/" + folderName;
  if (!platform::IsDirectory(folder) && !platform::MakeDirectory(folder)) return {};
  const std::string path = FreeLogPath(folder, name);
  if (path.empty()) return {};
  // The chat line comes only after a successful write. A missing manager or context merely drops
  // the notice; the path is still returned.
  if (!(report ? history.SaveReport(path) : history.SaveToFile(path))) return {};
  if (UIWindowMgr* manager = owner.Manager()) manager->RaiseChat();
  if (const ui::WindowContext* context = owner.Context())
    context->chat.PrintChatLine((WhereSaved(path) + " is Saved.").c_str(), 0x00FF00);
  return path;
}

}  // namespace ui::chatlog
