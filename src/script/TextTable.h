#pragma once
// The reader of the "#"-field text tables: a file is read whole, cut into fields
// in place, and the caller gets pointers to the fields, which stay valid until
// the owning object frees its buffers.
#include <memory>
#include <string_view>
#include <vector>

class CFileMgr;
namespace script {
class LanguageServices;
}

class CCommonObject {
 public:
  CCommonObject() = default;
  virtual ~CCommonObject() = default;
  CCommonObject(const CCommonObject&) = delete;
  CCommonObject& operator=(const CCommonObject&) = delete;

  // Mode 0: fields ended by "#"; 1: also the non-empty, non-comment field a CR
  // ends; 2: as 1 with a null entry after every "#"-ended field. False (and an
  // empty list) when the file cannot be read.
  // The file is read through the file manager given (loose files only without),
  // under its localised name when the language services given have a language
  // object (none: the name as given).
  bool LoadTextTable(CFileMgr* files, script::LanguageServices* language, std::vector<char*>& fields,
                     std::string_view name, int mode);
  // The same over bytes already in memory (the object keeps a copy).
  void LoadTextTableFromBuffer(std::vector<char*>& fields, std::string_view bytes, int mode);
  void FreeTextBuffers();
  size_t BufferCount() const { return buffers_.size(); }

 private:
  std::vector<std::unique_ptr<char[]>> buffers_;
};

// Splits a NUL-terminated buffer in place (the scanning of LoadTextTable).
void SplitTextTable(char* buffer, size_t length, std::vector<char*>& fields, int mode);
