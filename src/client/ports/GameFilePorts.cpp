/*
 * Carries the shell's file, resource and table requests to the archive manager, the resource
 * manager and the script table reader. File contents and table fields are copied into strings
 * before the local object they were read through goes out of scope.
 */
#include "client/ports/GameFilePorts.h"

#include "resource/File.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/VPakWriter.h"
#include "script/TextTable.h"
#include "platform/FileSystem.h"

void ArchiveGameFiles::RunStartupArchiveUpdate() { ::RunStartupArchiveUpdate(); }

bool ArchiveGameFiles::AddPak(const std::string& name) { return files_.AddPak(name); }

std::optional<std::string> ArchiveGameFiles::ReadGameFile(const std::string& name) {
  CFile file(&files_);
  if (!file.Open(name, 0)) return std::nullopt;
  // The explicit length keeps zero bytes inside the file; nullopt means that the open failed.
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

std::optional<std::string> ArchiveGameFiles::ReadProgramFile(const std::string& name) {
  CFile file(&files_);
  if (!file.Open(name, 0, true, false, platform::NameSource::Internal)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(file.Data()), file.GetLength());
}

bool ArchiveGameFiles::GameFileExists(const std::string& name) { return CFile::IsExist(&files_, name, false); }

void ArchiveGameFiles::SetReadFolderFirst(bool on) { files_.SetReadFolderFirst(on); }

bool ResourceManagerStore::ResourceExists(const std::string& name) { return resources_.IsExistStr(name); }

void ResourceManagerStore::LoadResNameTable(const std::string& name) {
  resources_.LoadNameTable(name.c_str());
}

void ResourceManagerStore::UnloadAllResources() { resources_.UnloadAll(); }

void ResourceManagerStore::LoadGuildFlagModel(const std::string& name, int kind, int slot) {
  motions_.LoadMotionModel(name.c_str(), kind, slot);
}

std::vector<std::string> ScriptDataTables::LoadTextTable(const std::string& name) {
  CCommonObject table;
  std::vector<char*> fields;
  std::vector<std::string> out;
  // A failed load and a table without fields look the same to the caller: an empty list.
  if (!table.LoadTextTable(&files_, &language_, fields, name, 0)) return out;
  // A null field becomes an empty string instead of being skipped, so later fields keep their
  // index: in "a", null, "b" the "b" stays at 2.
  for (char* f : fields) out.emplace_back(f ? f : "");
  return out;
}
