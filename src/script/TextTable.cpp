/*
 * Cuts "#"-separated text into fields without copying each one. LoadTextTable reads a file and
 * passes its bytes to LoadTextTableFromBuffer, which copies them once to the heap; SplitTextTable
 * then overwrites separators with NUL and hands out pointers into that copy. Copies pile up in
 * buffers_, so an earlier list stays usable after another load.
 */
#include "script/TextTable.h"

#include <cstring>

#include "script/DataFiles.h"
#include "script/ScriptHost.h"

void SplitTextTable(char* buffer, size_t length, std::vector<char*>& fields, int mode) {
  char* start = buffer;
  char* end = buffer + length;
  auto isComment = [](const char* field) { return field[0] == '/' && field[1] == '/'; };
  for (char* p = buffer; p < end; ++p) {
    char c = *p;
    if (c == '\n') {
      // LF only moves the start on; text before a bare LF is dropped. In mode 1 "a#b\r\n" gives
      // "a" and "b", in mode 0 only "a".
      start = p + 1;
    } else if (c == '\r') {
      *p = '\0';
      if (mode != 0 && start < p && !isComment(start)) fields.push_back(start);
      start = p + 1;
    } else if (c == '#') {
      // A comment field runs to the line end; "//" needs both bytes before the "#".
      if (p - start >= 2 && isComment(start)) continue;
      *p = '\0';
      // Empty fields count here: "a##" gives "a" and "", which keeps column positions.
      fields.push_back(start);
      if (mode == 2) fields.push_back(nullptr);
      start = p + 1;
    }
  }
}

void CCommonObject::LoadTextTableFromBuffer(std::vector<char*>& fields, std::string_view bytes, int mode) {
  fields.clear();
  if (fields.capacity() < 4096) fields.reserve(4096);
  std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
  std::memcpy(buffer.get(), bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  SplitTextTable(buffer.get(), bytes.size(), fields, mode);
  // Moving the pointer leaves the characters where they are, so the entries in fields stay valid.
  buffers_.push_back(std::move(buffer));
}

bool CCommonObject::LoadTextTable(CFileMgr* files, script::LanguageServices* language, std::vector<char*>& fields,
                                  std::string_view name, int mode) {
  fields.clear();
  if (fields.capacity() < 4096) fields.reserve(4096);
  std::string fileName(name);
  if (language && language->HasLanguageObject()) fileName = language->LocalizedPath(fileName);
  std::vector<char> bytes;
  if (!script::ReadDataFile(files, fileName, true, false, bytes)) return false;
  LoadTextTableFromBuffer(fields, std::string_view(bytes.data(), bytes.size()), mode);
  return true;
}

void CCommonObject::FreeTextBuffers() { buffers_.clear(); }
