/*
 * Checks for script data files and reads them whole into a buffer, leaving the search to the file
 * manager classes.
 */
#include "script/DataFiles.h"

#include "resource/File.h"
#include "resource/FileMgr.h"

namespace script {

bool DataFileExists(const CFileMgr* files, std::string_view name, bool throughDataPath, bool diskOnly) {
  if (throughDataPath) return CFile::IsExist(files, name, diskOnly);
  return files ? files->IsExist(name, diskOnly) : CFileMgr::LooseFileExists(name);
}

bool ReadDataFile(CFileMgr* files, std::string_view name, bool throughDataPath, bool diskOnly,
                  std::vector<char>& out) {
  CFile file(files);
  // On failure out keeps its old contents; on success they are replaced by a copy that outlives
  // the local file object.
  if (!file.Open(name, 0, throughDataPath, diskOnly)) return false;
  const char* data = reinterpret_cast<const char*>(file.Data());
  out.assign(data, data + file.GetLength());
  return true;
}

}  // namespace script
