/*
 * Fills a map of tips from script calls and keeps one of them as the current tip, with its
 * illustration placed. LoadScriptTable hands the functions of Table to the content loader, and
 * these write into tips_. PickRandomTip and SelectTip go back to the first page, copy an entry
 * into `current` and call PrepareImage, which works on that copy. PickRandomTip and SearchTips
 * share candidates_, so each overwrites what the other left there.
 */
#include "contents/tipbox/TipBoxMgr.h"

namespace {

// Every backslash followed by n becomes a line break.
std::string LineBreaks(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n"), ++at;
  return text;
}

}  // namespace

bool CTipBoxMgr::LoadScriptTable(CFileMgr* files) { return script::LoadContentTable(files, Table()); }

// The functions capture this manager, so the table must not be called after the manager is gone.
// They reach a tip through tips_[id], which creates a missing entry, so AddPage or AddImgcoord may
// come before AddTip for the same id.
script::ContentTableFile CTipBoxMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  script::ContentTableFile table;
  table.caption = "TipBox";
  table.files = {kSourceFile, kCompiledFile};
  table.falsePrefix = "error found :";
  table.functions.push_back({"AddTip", 4, [this](const ContentArgs& a) {
    if (!a.IsString(4)) return ContentReply::Refuse("4th argment is must string");
    if (!a.IsNumber(3)) return ContentReply::Refuse("3nd argment is must number");
    if (!a.IsString(2)) return ContentReply::Refuse("2st argment is must string");
    if (a.Int(1) == 0) return ContentReply::Refuse("1st argment is must number");
    // A second AddTip for an id replaces the title, the listed flag and the image name; the pages
    // already added stay.
    TipBoxInfo& tip = tips_[a.Int(1)];
    tip.title = a.Text(2);
    tip.listed = a.Int(3) == 1;
    tip.imageName = a.Text(4);
    return ContentReply::Good();
  }});
  table.functions.push_back({"AddImgcoord", 3, [this](const ContentArgs& a) {
    if (!a.IsNumber(3)) return ContentReply::Refuse("3nd argment is must number");
    if (!a.IsNumber(2)) return ContentReply::Refuse("2nd argment is must number");
    if (!a.IsNumber(1)) return ContentReply::Refuse("1st argment is must number");
    TipBoxInfo& tip = tips_[a.Int(1)];
    tip.imageCell = a.Int(2);
    tip.imageScalePercent = a.Int(3);
    return ContentReply::Good();
  }});
  table.functions.push_back({"AddPageEx", 8, [this](const ContentArgs& a) {
    static const char* kTexts[] = {"1st argment is must number", "2st argment is must number",
                                   "3st argment is must number", "4st argment is must number",
                                   "5st argment is must number", "6st argment is must number",
                                   "7nd argment is must number", "8nd argment is must number"};
    // Checked from the last argument down: with arguments 3 and 6 both wrong, the text for 6 is
    // reported.
    for (int arg = 8; arg >= 1; --arg)
      if (!a.IsNumber(arg)) return ContentReply::Refuse(kTexts[arg - 1]);
    // A key of -1 or an id below 1 stores nothing, yet the call still succeeds.
    if (a.Int(2) != -1 && a.Int(1) > 0) {
      TipBoxPageEx page;
      page.key = a.Int(2);
      for (int i = 0; i < 5; ++i) page.values[i] = a.Int(3 + i);
      page.scale = static_cast<float>(a.Number(8));
      tips_[a.Int(1)].extraPages.push_back(page);
    }
    return ContentReply::Good();
  }});
  table.functions.push_back({"AddPage", 2, [this](const ContentArgs& a) {
    if (!a.IsNumber(1)) return ContentReply::Refuse("2st argment is must number");
    if (!a.IsString(2)) return ContentReply::Refuse("1th argment is must string");
    tips_[a.Int(1)].pages.push_back(LineBreaks(a.Text(2)));
    return ContentReply::Good();
  }});
  return table;
}

const TipBoxInfo& CTipBoxMgr::PickRandomTip(const Random& random, const ImageSize& size) {
  candidates_.clear();
  for (const auto& [id, tip] : tips_)
    if (id < 1000 && tip.listed) candidates_.push_back(id);
  // Without a candidate the current tip stays (there is nothing to divide by).
  if (candidates_.empty()) return current;
  const int pick = random ? random() : 0;
  // The remainder keeps the index inside the list: a pick of 7 with 3 candidates gives index 1.
  const size_t index = static_cast<size_t>(pick < 0 ? -pick : pick) % candidates_.size();
  currentPage = 0;
  current = tips_[candidates_[index]];
  PrepareImage(size);
  return current;
}

void CTipBoxMgr::SelectTip(int32_t id, const ImageSize& size) {
  currentPage = 0;
  // An unknown id keeps the current tip, but its page is reset and its image placed again.
  auto tip = tips_.find(id);
  if (tip != tips_.end()) current = tip->second;
  PrepareImage(size);
}

std::string CTipBoxMgr::GetTipTitle(int32_t id) const {
  auto tip = tips_.find(id);
  return tip == tips_.end() ? std::string() : tip->second.title;
}

// Matches a plain, case-sensitive part of the title, so an empty text finds every listed tip, in
// ascending id. The returned list is the shared one and holds only until the next search or random
// pick.
const std::vector<int32_t>& CTipBoxMgr::SearchTips(const std::string& text) {
  candidates_.clear();
  for (const auto& [id, tip] : tips_)
    if (tip.listed && tip.title.find(text) != std::string::npos) candidates_.push_back(id);
  return candidates_;
}

void CTipBoxMgr::PrepareImage(const ImageSize& size) {
  if (current.imageName.empty()) {
    imageKind = 2;
    return;
  }
  // Cells count from 1, row by row, three to a row: cell 5 gives c = 4, column 1 and row 1, so its
  // centre is at x 120 and y about 177.
  const int c = current.imageCell - 1;
  const float centreX = 80.0f * float(c % 3) + 40.0f;
  const float centreY = 106.666664f * float(c / 3) + 70.33333f;
  const bool bitmap = current.imageName.find("유저인터페이스\\") != std::string::npos;
  imagePath = bitmap ? current.imageName + ".bmp" : "sprite\\" + current.imageName + ".spr";
  imageX = centreX;
  imageY = centreY;
  int w = 0, h = 0;
  if (!size || !size(imagePath, !bitmap, w, h)) return;
  const float s = float(current.imageScalePercent) * 0.01f;
  imageX = centreX - float(w) * 0.5f * s;
  imageY = centreY - float(h) * 0.5f * s;
  if (bitmap) {
    // A bitmap that starts too far left or up is clipped: 100 wide at full scale in cell 1 starts
    // at 40 - 50 = -10, so leftClip becomes 11 and imageX 1.
    leftClip = imageX < 1 ? int(1 - imageX) : 0;
    if (imageX < 1) imageX = 1;
    topClip = imageY < 17 ? int(17 - imageY) : 0;
    if (imageY < 17) imageY = 17;
    imageKind = 0;
  } else {
    // A sprite is moved back inside instead: 100 wide in cell 3 would span 150 to 250, so imageX
    // becomes 140.
    if (imageX + float(w) * s > 240) imageX -= imageX + float(w) * s - 240;
    if (imageY + float(h) * s > 320) imageY -= imageY + float(h) * s - 320;
    imageKind = 1;
  }
  imageWidth = float(w) * s;
  imageHeight = float(h) * s;
  scale = s;
}
