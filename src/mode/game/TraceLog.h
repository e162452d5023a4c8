#pragma once
// Developer trace writers of the game mode: located, time-stamped lines
// appended to text files in the working folder, and debug lines in the chat
// window. Nothing calls them in normal play; a developer drops a call where
// a trace helps.
//
// Files are only ever appended to: a writer opens the file, adds its line at
// the end and closes it, so a crash or two writers never lose what was there.
// The format is always the caller's own literal (the compiler checks it);
// names and server texts go in as "%s" arguments, never as the format.
#include <cstdint>
#include <string>
#include <string_view>

class WindowsPort;

// The build date the trace files are named after.
inline constexpr const char* kTraceBuildDate = "Sep 22 2023";

// The source name as logged: from its last backslash on (the backslash
// included), or whole without one.
std::string_view TraceSourceName(std::string_view sourceFile);

// Appends "<source, 30 columns>(<line, 4 digits>) YYYY-MM-DD hh:mm:ss.mmm <message>\n"
// to the file (the message cut at 2,047 bytes); nothing when it cannot be opened.
void WriteTraceLog(const std::string& path, const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same into "mylog(Sep 22 2023).txt" and "EnterTraceLog(Sep 22 2023).txt".
void WriteMyLog(const char* sourceFile, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void WriteEnterTraceLog(const char* sourceFile, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Appends the text, then " [hh : mm : ss : ms] " when withTime is set, then
// CR LF, to the file of that name in the folder ("" the current folder); a
// missing file is made. False when it cannot be written.
bool AppendLineToFile(const std::string& folder, const std::string& fileName, std::string_view text, bool withTime);

// A chat line "00:0000 hh:mm:ss  mmm <message>" in red (message cut at 1,023
// bytes), and a plain chat line in 0x6E96FF (cut at 2,047 bytes).
void PrintTimedDebugLine(WindowsPort& windows, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintDebugLine(WindowsPort& windows, const char* format, ...) __attribute__((format(printf, 2, 3)));
