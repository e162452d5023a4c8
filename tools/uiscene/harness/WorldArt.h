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
#include <vector>

#include "resource/BitmapRes.h"

class MsgStringTable;

namespace uiharness {

class WorldArt {
 public:
  explicit WorldArt(std::string folder) : folder_(std::move(folder)) {}

  // The picture of a UI name, or null when the folder has none (or it does
  // not decode).
  // A name that is asked for and missing is kept (see Missing).
  const CBitmapRes* Bitmap(const std::string& name);
  // Whether the folder holds the picture; a window that only asks is told,
  // and the name is not kept as missing.
  bool Has(const std::string& name) { return Load(name) != nullptr; }
  // The pictures asked for that the folder does not hold, each once, in the
  // order first asked: the client shows a box for each.
  const std::vector<std::string>& Missing() const { return missing_; }
  // Fills the table from the folder's "data/msgStringTable.txt"; false when
  // it has none.
  bool LoadMessages(MsgStringTable& table) const;

 private:
  // The file of a path under the folder, its parts matched without regard
  // to case; empty when there is none.
  std::string Find(const std::string& relative) const;
  const CBitmapRes* Load(const std::string& name);

  std::string folder_;
  std::map<std::string, std::shared_ptr<CBitmapRes>> bitmaps_;
  std::vector<std::string> missing_;
};

}  // namespace uiharness
