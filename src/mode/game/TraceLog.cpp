/*
 * Formats printf-style trace messages and appends them to text files or prints them as chat lines.
 * The variadic writers open a va_list and pass it down, to WriteLocated for the located file
 * entries or straight to FormatMessage for the chat lines. Each stamp comes from Now, read once
 * per entry, and AppendBytes does the file work for both kinds of file writer. Nothing is kept
 * between calls, so the writers can be called in any order.
 */
#include "mode/game/TraceLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/FileSystem.h"
#include "platform/WallClock.h"

namespace {

// The defaults are what an entry shows when the local time cannot be worked out.
struct LocalStamp {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalStamp Now() {
  // Seconds and milliseconds come from one clock reading, so they belong together: 1,234,567,890
  // ns gives second 1 and millisecond 234.
  const int64_t ns = platform::GetWallTimeNs();
  const std::time_t seconds = static_cast<std::time_t>(ns / 1000000000);
  LocalStamp stamp;
  std::tm local{};
  if (localtime_r(&seconds, &local)) {
    stamp.year = local.tm_year + 1900;
    stamp.month = local.tm_mon + 1;
    stamp.day = local.tm_mday;
    stamp.hour = local.tm_hour;
    stamp.minute = local.tm_min;
    stamp.second = local.tm_sec;
  }
  stamp.millisecond = static_cast<int>((ns / 1000000) % 1000);
  return stamp;
}

// Adds bytes at the end of a file, made when missing; false when it cannot.
bool AppendBytes(const std::string& name, const std::string& bytes) {
  platform::FileHandle file;
  if (!file.Open(name, platform::FileHandle::Mode::OpenOrCreate)) return false;
  return file.Seek(0, 2) && file.Write(bytes.data(), bytes.size());
}

std::string FormatMessage(size_t limit, const char* format, va_list args) {
  std::string text(limit, '\0');
  // vsnprintf returns the length the whole text would need, even when it cut it. With a limit of
  // 2048 and a text of 3000 bytes, n is 3000 and the result is resized to 2047, without the
  // terminator; an error gives an empty text. The limit must be at least 1, and args is used up
  // afterwards.
  const int n = std::vsnprintf(text.data(), limit, format, args);
  text.resize(n < 0 ? 0 : std::min(static_cast<size_t>(n), limit - 1));
  return text;
}

void WriteLocated(const std::string& path, const char* sourceFile, int line, const char* format, va_list args) {
  const std::string message = FormatMessage(2048, format, args);
  const LocalStamp t = Now();
  const std::string source(TraceSourceName(sourceFile ? sourceFile : ""));
  char head[128];
  std::snprintf(head, sizeof head, "(%04d) %02d-%02d-%02d %02d:%02d:%02d.%03d ", line, t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.millisecond);
  std::string entry = source;
  // Short names are padded and long ones kept whole: "\GameMode.cpp" has 13 characters and gets 17
  // spaces.
  if (entry.size() < 30) entry.append(30 - entry.size(), ' ');
  entry += head;
  entry += message;
  entry += '\n';
  AppendBytes(path, entry);
}

std::string BuildFileName(const char* pattern) {
  std::string name(pattern);
  // The pattern must contain "%s": without it find gives npos and replace throws.
  name.replace(name.find("%s"), 2, kTraceBuildDate);
  return name;
}

}  // namespace

std::string_view TraceSourceName(std::string_view sourceFile) {
  // Only backslashes count, so a path written with forward slashes is returned whole.
  const size_t slash = sourceFile.rfind('\\');
  return slash == std::string_view::npos ? sourceFile : sourceFile.substr(slash);
}

void WriteTraceLog(const std::string& path, const char* sourceFile, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLocated(path, sourceFile, line, format, args);
  va_end(args);
}

void WriteMyLog(const char* sourceFile, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLocated(BuildFileName("mylog(%s).txt"), sourceFile, line, format, args);
  va_end(args);
}

void WriteEnterTraceLog(const char* sourceFile, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLocated(BuildFileName("EnterTraceLog(%s).txt"), sourceFile, line, format, args);
  va_end(args);
}

bool AppendLineToFile(const std::string& folder, const std::string& fileName, std::string_view text, bool withTime) {
  const LocalStamp t = Now();
  std::string entry(text);
  if (withTime) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, " [%2d : %2d : %2d : %2d] ", t.hour, t.minute, t.second, t.millisecond);
    entry += stamp;
  }
  entry += "\r\n";
  return AppendBytes(folder.empty() ? fileName : folder + "\\" + fileName, entry);
}

void PrintTimedDebugLine(WindowsPort& windows, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatMessage(1024, format, args);
  va_end(args);
  const LocalStamp t = Now();
  char head[64];
  std::snprintf(head, sizeof head, "%02d:%04d %02d:%02d:%02d  %03d", 0, 0, t.hour, t.minute, t.second,
                t.millisecond);
  windows.ChatLine(std::string(head) + " " + message, 0x0000FF);
}

void PrintDebugLine(WindowsPort& windows, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = FormatMessage(2048, format, args);
  va_end(args);
  windows.ChatLine(message, 0x6E96FF);
}
