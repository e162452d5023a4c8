#pragma once
// The files a game folder needs beside its data for the client to start (the
// embedded fonts of the Korean service and the item table), written into a
// test's folder: fonts that are no usable fonts (the system's are found
// instead) and an item table with no items.
#include <string>

#include "TempDir.h"
#include "shell/EmbeddedFont.h"
#include "shell/ProgramOptions.h"

namespace testsupport {

inline void WriteStartupFiles(const TempDir& dir, const std::string& folder = "") {
  for (const char* font : kEmbeddedFontFiles) dir.WriteFile(folder + "System/Font/" + font, "not a font");
  dir.WriteFile(folder + kStartupItemTable, "function main()\n  return true, \"good\"\nend\n");
}

}  // namespace testsupport
