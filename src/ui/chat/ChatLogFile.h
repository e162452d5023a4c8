#pragma once
// The conversation logs of the chat windows (a chat room, a whisper window):
// the stored lines of a history box written as "<game folder>/<folder>/<name>.txt"
// or, while that name is taken, "<name>001.txt", "<name>002.txt", ... (an
// existing log is never replaced). The name comes from a character or room
// name that other players chose: it is made one plain file name that stays
// inside the log folder. A report log closes with its check line.
#include <string>

class UIChatHisBox2;
class UIWindow;

namespace ui::chatlog {

// The free path of the log; empty when the name leaves no file name or all
// numbered names are taken.
std::string FreeLogPath(const std::string& folder, const std::string& name);

// Where a file just written lies on disk, whole (the user's folder when the
// client writes there, from the root), in the code page of the texts; the
// path itself when it cannot be found.
std::string WhereSaved(const std::string& path);

// Writes the log and tells the chat "<full path> is Saved." in green (through the
// owner's manager and context); nothing is shown when the folder cannot be
// made or the file cannot be written. The path written, empty when none.
std::string SaveLog(UIWindow& owner, const UIChatHisBox2& history, const std::string& gameFolder,
                    const std::string& folderName, const std::string& name, bool report);

}  // namespace ui::chatlog
