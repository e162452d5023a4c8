/*
 * Feeds the two tip windows. The tip of the day comes from a list loaded on first use and then
 * kept, while the tip box works on a manager owned by the client contents and keeps no tip of its
 * own. Picking or selecting a tip changes that manager, and the window then reads the result back
 * as a view. Without a manager the actions do nothing and the reads give empty values or page 0.
 */
#include "client/tips/ClientTips.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "contents/tipbox/TipBoxMgr.h"
#include "state/ClientState.h"
#include "platform/Rand.h"
#include "resource/SprRes.h"
#include "script/TipList.h"

const std::vector<std::vector<std::string>>& ClientTips::TipsOfTheDay() {
  // The optional is filled before loading, so a failed load leaves an empty list that counts as
  // loaded and is not tried again. Later calls return a reference to the same list.
  if (!tips_) {
    CTipList list(run_.language_, &run_.fileMgr_);
    tips_.emplace();
    if (list.LoadTipOfTheDay())
      for (int i = 0; i < list.GetTipOfTheDayCount(); ++i) tips_->push_back(list.GetTipOfTheDay(i));
  }
  return *tips_;
}

bool ClientTips::ShowAtStartup() { return run_.setup_.showTipsAtStartup != 0; }
void ClientTips::SetShowAtStartup(bool show) { run_.setup_.showTipsAtStartup = show ? 1 : 0; }
int ClientTips::Rand() { return platform::Rand(); }

// Looked up on every call and not stored, since the state or its contents may be absent; callers
// have to handle null.
CTipBoxMgr* ClientTipBox::Manager() const {
  ClientContents* contents = services_.state_ ? ContentsOf(*services_.state_) : nullptr;
  return contents ? contents->Tips() : nullptr;
}

namespace {

// Builds the callback through which the manager learns image sizes. It holds the services by
// reference, so it must not outlive them. A false result means that no size is known.
CTipBoxMgr::ImageSize Sizes(ServicesRecord& services) {
  return [&services](const std::string& path, bool sprite, int& width, int& height) {
    if (!sprite) return services.uiResources_.GetBitmapSize(path, &width, &height);
    // A sprite is as large as its first image: its first indexed one, else
    // its first true-colour one; a sprite without images has no size.
    const CSprRes* res = services.uiResources_.GetSprite(path);
    if (!res) return false;
    // The image kind is chosen by count: a sprite with 2 indexed and 5 true-colour images is
    // measured by indexed image 0, one with 0 and 5 by true-colour image 0.
    const bool indexed = res->GetImageCount(CSprRes::kIndexed) > 0;
    const SprImage* image = res->GetImage(indexed ? CSprRes::kIndexed : CSprRes::kRgba, 0);
    if (!image) return false;
    width = image->width, height = image->height;
    return true;
  };
}

}  // namespace

void ClientTipBox::PickRandomTip() {
  if (CTipBoxMgr* m = Manager()) m->PickRandomTip([] { return platform::Rand(); }, Sizes(services_));
}

void ClientTipBox::SelectTip(int32_t id) {
  if (CTipBoxMgr* m = Manager()) m->SelectTip(id, Sizes(services_));
}

// Copies the manager's state into a view of its own, so the window's copy does not follow later
// changes and has to be fetched again after a tip is picked.
ui::TipView ClientTipBox::Current() {
  ui::TipView v;
  CTipBoxMgr* m = Manager();
  if (!m) return v;
  v.title = m->current.title;
  v.pages = m->current.pages;
  v.imageKind = m->imageKind;
  v.imagePath = m->imagePath;
  v.imageCell = m->current.imageCell;
  v.imageScalePercent = m->current.imageScalePercent;
  v.x = m->imageX, v.y = m->imageY, v.width = m->imageWidth, v.height = m->imageHeight, v.scale = m->scale;
  // Each extra page is flattened into one mark: its key, its five values in order, then its scale.
  for (const TipBoxPageEx& e : m->current.extraPages)
    v.marks.push_back({e.key, e.values[0], e.values[1], e.values[2], e.values[3], e.values[4], e.scale});
  return v;
}

int ClientTipBox::Page() {
  CTipBoxMgr* m = Manager();
  return m ? m->currentPage : 0;
}

void ClientTipBox::SetPage(int page) {
  if (CTipBoxMgr* m = Manager()) m->currentPage = page;
}

std::vector<std::pair<int32_t, std::string>> ClientTipBox::Search(const std::string& text) {
  std::vector<std::pair<int32_t, std::string>> out;
  CTipBoxMgr* m = Manager();
  if (!m) return out;
  // Results keep the order in which the manager found them, each id paired with its title.
  for (int32_t id : m->SearchTips(text)) out.push_back({id, m->GetTipTitle(id)});
  return out;
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterTipWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                 WindowRegistry& registry) {
  // The registry receives the addresses of members inside this heap object. Handing the unique_ptr
  // to the caller leaves those addresses valid, but the caller has to keep the object for as long
  // as the tip windows may use it.
  auto facts = std::make_unique<ClientTipWindows>(run, services);
  RegisterTipOfTheDayWindow(registry, &facts->tips);
  RegisterTipboxWindow(registry, &facts->box);
  return facts;
}
