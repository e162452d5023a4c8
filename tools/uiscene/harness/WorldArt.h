#pragma once
// The art and texts of a game folder (the sample world the project makes, or
// any folder laid out the same way): a picture of a UI name ("a\\b.bmp") is
// read from the folder's "data/texture/a/b.bmp" (each part matched without
// regard to case when the exact name is not there) and decoded once. A scene
// run over a folder draws only what the folder holds, so that a person sees
// what the client shows there.
#include <map>
#include <memory>
#include <string>

#include "resource/BitmapRes.h"

class MsgStringTable;

namespace uiharness {

class WorldArt {
 public:
  explicit WorldArt(std::string folder) : folder_(std::move(folder)) {}

  // The picture of a UI name, or null when the folder has none (or it does
  // not decode).
  const CBitmapRes* Bitmap(const std::string& name);
  bool Has(const std::string& name) { return Bitmap(name) != nullptr; }
  // Fills the table from the folder's "data/msgStringTable.txt"; false when
  // it has none.
  bool LoadMessages(MsgStringTable& table) const;

 private:
  // The file of a path under the folder, its parts matched without regard
  // to case; empty when there is none.
  std::string Find(const std::string& relative) const;

  std::string folder_;
  std::map<std::string, std::shared_ptr<CBitmapRes>> bitmaps_;
};

}  // namespace uiharness
