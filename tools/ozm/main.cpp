// ozm: lists, extracts and packs ".ozm" resource archives with the program's own
// reader and writer.
//   ozm list ARCHIVE        one entry name per line, as stored
//   ozm cat ARCHIVE NAME    the entry's bytes on standard output
//   ozm pack ARCHIVE DIR    every file under DIR under its relative path ('\' separated)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/FileLinks.h"
#include "platform/FileSystem.h"
#include "resource/VPak.h"
#include "resource/VPakWriter.h"

namespace {

using platform::NameSource;

int Fail(const std::string& message) {
  std::fprintf(stderr, "ozm: %s\n", message.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: ozm list ARCHIVE\n"
               "       ozm cat ARCHIVE NAME\n"
               "       ozm pack ARCHIVE DIR\n");
  return 2;
}

bool OpenArchive(const std::string& path, CMemMapFile& file, CVPak& pak, std::string& error) {
  if (!platform::FileExists(path, NameSource::Internal) || platform::IsDirectory(path, NameSource::Internal)) {
    error = path + ": cannot open the file";
    return false;
  }
  file.Open(path, NameSource::Internal);  // an unmappable file is still read through its handle
  if (!pak.Open(&file)) {
    error = path + ": not a readable archive";
    return false;
  }
  return true;
}

int List(const std::string& archive) {
  CMemMapFile file;
  CVPak pak;
  std::string error;
  if (!OpenArchive(archive, file, pak, error)) return Fail(error);
  std::string out;
  bool ok = pak.ForEachStoredName([&](std::string_view name) {
    out.append(name);
    out.push_back('\n');
  });
  if (!ok) return Fail(archive + ": the table cannot be read");
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output");
}

int Cat(const std::string& archive, const std::string& name) {
  CMemMapFile file;
  CVPak pak;
  std::string error;
  if (!OpenArchive(archive, file, pak, error)) return Fail(error);
  VPAK_ENTRY entry;
  bool found = pak.Find(name, &entry);
  if (!found && !platform::IsAscii(name)) {
    // A name typed on a UTF-8 terminal: try it in the archive's code page.
    if (auto wide = platform::MultiByteToUtf16Strict(platform::kCodePageUtf8, name))
      if (auto local = platform::Utf16ToMultiByteStrict(platform::GetActiveCodePage(), *wide))
        found = pak.Find(*local, &entry);
  }
  if (!found) return Fail(name + ": not found in " + archive);
  if (!pak.IsReadable(entry)) return Fail(name + ": cannot be read (enciphered, damaged or outside the file)");
  std::vector<uint8_t> data(static_cast<size_t>(entry.realSize) + 1);
  if (!pak.ReadEntry(entry, data.data(), entry.realSize))
    return Fail(name + ": cannot be read (the stored data is damaged)");
  if (entry.realSize && std::fwrite(data.data(), 1, entry.realSize, stdout) != entry.realSize)
    return Fail("cannot write to standard output");
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output");
}

struct PackFile {
  std::string diskPath;
  std::string name;  // relative, '\' separated, in the active code page
};

void Walk(const std::string& diskDir, const std::string& prefix, std::vector<PackFile>& out) {
  for (const platform::DirEntry& e : platform::ListDirectory(diskDir, "*", NameSource::Internal)) {
    std::string disk = diskDir + "/" + e.name;
    std::string name = prefix.empty() ? e.name : prefix + "\\" + e.name;
    if (e.isDirectory) {
      if (platform::IsSymbolicLink(disk, NameSource::Internal)) {
        std::fprintf(stderr, "ozm: skipped %s: a link to a folder\n", disk.c_str());
        continue;
      }
      Walk(disk, name, out);
    } else {
      out.push_back({disk, name});
    }
  }
}

int Pack(const std::string& archive, const std::string& dir) {
  if (!platform::IsDirectory(dir, NameSource::Internal)) return Fail(dir + ": not a folder");
  std::vector<PackFile> files;
  Walk(dir, "", files);

  const std::string staging = archive + ".staging" + std::to_string(::getpid());
  const std::string temp = archive + ".tmp" + std::to_string(::getpid());
  auto cleanup = [&] {
    platform::RemoveFile(staging, NameSource::Internal);
    platform::RemoveFile(temp, NameSource::Internal);
  };

  myVPack::CMemWriteFile stage;
  {
    platform::FileHandle fresh;  // start from an empty staging file
    if (!fresh.Open(staging, platform::FileHandle::Mode::CreateTruncate, NameSource::Internal))
      return Fail(staging + ": cannot create");
  }
  if (!stage.Open(staging, NameSource::Internal)) return Fail(staging + ": cannot open");

  std::vector<VPAK_ENTRY> entries;
  std::set<std::string> keys;
  uint64_t position = kVPakHeaderSize;
  for (const PackFile& f : files) {
    if (f.name.find('.') == std::string::npos) continue;  // the writer skips names without '.'
    VPAK_ENTRY e;
    if (!e.key.Set(f.name)) {
      std::fprintf(stderr, "ozm: skipped %s: the name is longer than %zu bytes\n", f.name.c_str(), kResNameMax);
      continue;
    }
    if (!keys.insert(e.key.name).second) {
      std::fprintf(stderr, "ozm: skipped %s: another file has the same name apart from case\n", f.name.c_str());
      continue;
    }
    auto data = platform::ReadWholeFile(f.diskPath, NameSource::Internal);
    if (!data || data->size() > 0xFFFFFFF0u) {
      cleanup();
      return Fail(f.diskPath + ": cannot read");
    }
    std::vector<uint8_t> packed;
    if (!vpak_codec::Compress(data->data(), data->size(), packed)) {
      cleanup();
      return Fail(f.diskPath + ": cannot compress");
    }
    const bool stored = packed.size() >= data->size();  // incompressible data is kept as it is
    const std::vector<uint8_t>& bytes = stored ? *data : packed;
    e.flags = stored ? 0 : kVPakCompressed;
    e.realSize = static_cast<uint32_t>(data->size());
    e.packedSize = e.storedSize = static_cast<uint32_t>(bytes.size());
    if (position + bytes.size() > 0xFFFFFFFFull) {
      cleanup();
      return Fail(archive + ": the archive would exceed 4 GiB");
    }
    e.offset = static_cast<uint32_t>(position - kVPakHeaderSize);
    if (!stage.WriteAt(static_cast<uint32_t>(position), bytes.data(), static_cast<uint32_t>(bytes.size()))) {
      cleanup();
      return Fail(staging + ": cannot write");
    }
    position += bytes.size();
    entries.push_back(e);
  }

  CVPak pak;
  pak.Assign(&stage, std::move(entries));
  if (!pak.Save(temp, nullptr)) {
    cleanup();
    return Fail(temp + ": cannot write the archive");
  }
  stage.Close();
  if (!platform::RenameFile(temp, archive, NameSource::Internal)) {
    cleanup();
    return Fail(archive + ": cannot replace");
  }
  platform::RemoveFile(staging, NameSource::Internal);
  std::fprintf(stderr, "ozm: packed %u files into %s\n", pak.Count(), archive.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "cat" && argc == 4) return Cat(argv[2], argv[3]);
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
  return Usage();
}
