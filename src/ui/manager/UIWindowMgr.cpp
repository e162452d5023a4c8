// The window manager's core: the z-ordered window list, finding windows by
// id, the factory's registration, deferred deletion and the references the
// manager keeps to windows.
#include "ui/manager/UIWindowMgr.h"

#include <algorithm>
#include <cstring>

#include "3dlib/text/DC.h"
#include "shell/ClientInfo.h"
#include "ui/manager/WindowLayouts.h"

namespace {

// The ids GetWindow answers from their named pointers.
constexpr int kNamedGetIds[] = {1,   3,   180, 27,  28,  30,  33,  34,  37,  60,  61,  63,  88,
                                103, 113, 114, 125, 126, 196, 203, 204, 237, 253, 273, 274, 275,
                                277, 284, 285, 286, 287, 288, 315, 318, 325, 338};
// Further ids that keep a named pointer (the candidate and key-stroke windows,
// the character-select and rename windows, the key binding window).
constexpr int kOtherNamedIds[] = {51, 85, 127, 128, 156};

}  // namespace

// The snapping manager gets this manager while it is still being built. That works because its
// constructor only keeps the reference and calls nothing on it.
UIWindowMgr::UIWindowMgr(const ui::WindowContext& context)
    : context_(context), surfacePixels_(std::make_shared<PixelPool>()), snap_(std::make_unique<CSnapMgr>(*this)) {
  // GetWindow looks up the ids in this set through their named pointers and does not fall back to
  // the id map for them.
  for (int id : kNamedGetIds) keptIds_.insert(id);
  // The values the manager starts with before the saved layouts are read.
  const float zoom = 1.0f;
  // Layout values are int32_t, so the float's bits are copied, not its number: 1.0f is stored as
  // 0x3F800000. A plain conversion would store 1, which read back as float bits is almost 0.
  int32_t zoomBits = 0;
  std::memcpy(&zoomBits, &zoom, sizeof zoomBits);
  layoutValues_["m_minimapZoomWnd"] = zoomBits;
  layoutValues_["M_ISDRAWCOMPASS"] = 1;
  layoutValues_["M_MINIMAPARGB"] = int32_t(0xAAFFFFFFu);
  layoutValues_["M_CHATWNDSTATUS"] = 1;
  // The memorial dungeon window has no saved place until it is first moved.
  layoutValues_["MEMORIALDUNWND.X"] = -1;
  layoutValues_["MEMORIALDUNWND.Y"] = -1;
  ResetWindowPointers();
  InitBehaviorFlags();
  if (context_.text.LanguageType() == 0) artOffsets_[1] = -25;
}

// Windows go first, while the maps and the snapping manager still exist, because each window's
// destructor calls WindowDestroyed, which uses them. The pixel pool is closed last, after the
// windows' surfaces.
UIWindowMgr::~UIWindowMgr() {
  RemoveAllWindows();
  // If RemoveAllWindows already destroyed this window, WindowDestroyed has set the pointer to
  // null, so it is not destroyed twice.
  if (keptFlag_ && savedCaptureRoot_) UIWindow::DestroyWindow(savedCaptureRoot_);
  FreeWallpaper();
  places_.clear();
  surfacePixels_->Close();
}

// Each running walk has the buffer of its own depth, and WindowWalk's destructor gives the depth
// back. The returned reference stays good when a nested walk grows the deque at its end.
UIWindowMgr::WalkSnapshot& UIWindowMgr::BeginWalk(bool topDown) {
  if (walkSnapshots_.size() <= walkDepth_) walkSnapshots_.resize(walkDepth_ + 1);
  WalkSnapshot& snapshot = walkSnapshots_[walkDepth_++];
  snapshot.clear();
  snapshot.reserve(windows_.size());
  // The serial is kept beside the pointer because a new window may be allocated at the address of
  // a deleted one; the pointer alone would then match the wrong window.
  for (UIWindow* w : windows_) snapshot.emplace_back(w, w->GetSerial());
  if (topDown) std::reverse(snapshot.begin(), snapshot.end());
  return snapshot;
}

// The pointer is only hashed and compared, not followed, so the question can be asked about a
// window that may be gone already.
bool UIWindowMgr::IsTopLevel(const UIWindow* window) const {
  return window && topLevel_.contains(window);
}

// --- windows and the z-order ---

void UIWindowMgr::Adopt(UIWindow* window) {
  if (window) window->AttachManager(this);
}

// The end of the list is the top of the z-order. Adding a listed window again does nothing and
// does not raise it; that is BringToTop's work.
void UIWindowMgr::AddWindow(UIWindow* window) {
  if (!window || IsTopLevel(window)) return;
  Adopt(window);
  topLevel_.emplace(window, windows_.insert(windows_.end(), window));
}

void UIWindowMgr::AddWindowAtBottom(UIWindow* window) {
  if (!window || IsTopLevel(window)) return;
  Adopt(window);
  topLevel_.emplace(window, windows_.insert(windows_.begin(), window));
}

// The result is the window that blocks the raise, if there is one. Null does not prove success: it
// also comes back for a null window, an open world map and an open dialog.
UIWindow* UIWindowMgr::BringToTop(UIWindow* window) {
  if (!window) return nullptr;
  // While the world map is open only the navigation window may come up.
  if (GetWindow(WindowId::WorldMap) && window->GetId() != 203) return nullptr;
  if (UIWindow* blocking = BlockingWindow()) return blocking;
  if (GetWindow(WindowId::Dialog)) {
    SortByWindowClass();
    return nullptr;
  }
  // The partner is moved up first and the window after it, so the pair ends on top with the window
  // in front. With the list 12, 5, 234, raising 12 gives 5, 234, 12.
  int partner = window->GetId() == 82 ? 250 : window->GetId() == 12 ? 234 : -1;
  if (partner != -1) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](UIWindow* w) { return w->GetId() == partner; });
    if (it != windows_.end()) windows_.splice(windows_.end(), windows_, it);
  }
  auto it = std::find(windows_.begin(), windows_.end(), window);
  // Splicing relinks the same list node, so the iterator kept in topLevel_ stays valid. Erasing
  // and inserting again would leave it dangling.
  if (it != windows_.end()) windows_.splice(windows_.end(), windows_, it);
  return nullptr;
}

UIWindow* UIWindowMgr::BlockingWindow() {
  for (int id : {278, 4, 199, 200})
    if (UIWindow* blocking = GetWindow(id)) return blocking;
  return nullptr;
}

void UIWindowMgr::SortByWindowClass() {
  // A list's sort is stable and moves no element: the places stay good.
  windows_.sort([](UIWindow* a, UIWindow* b) { return a->GetWindowClass() < b->GetWindowClass(); });
}

// This covers more ids than GetWindow's set: 51, for one, has a named pointer here, although the
// constructor does not put it in keptIds_.
bool UIWindowMgr::HasNamedPointer(int id) const {
  if (keptIds_.count(id)) return true;
  for (int other : kOtherNamedIds)
    if (other == id) return true;
  const WindowRow* row = registry_.Find(id);
  return (row && row->kept) || IsFactoryKept(id);
}

UIWindow* UIWindowMgr::NamedWindow(int id) const {
  // Ids 146 to 152 use slots 0 to 6 of the array, so 149 is slot 3; these ids are not kept in
  // named_.
  if (id >= 146 && id <= 152) return storeSubs_[size_t(id - 146)];
  auto it = named_.find(id);
  return it == named_.end() ? nullptr : it->second;
}

void UIWindowMgr::SetNamedWindow(int id, UIWindow* window) {
  if (id >= 146 && id <= 152)
    storeSubs_[size_t(id - 146)] = window;
  else if (window)
    named_[id] = window;
  else
    named_.erase(id);
}

UIWindow* UIWindowMgr::GetWindow(int id) {
  if (id == kNoWindowId && IsReplayPlaying()) return autoReturnBox_;
  if (id == 301) return miniParty_.empty() ? nullptr : miniParty_.front();
  if (keptIds_.count(id)) return NamedWindow(id);
  auto it = idMap_.find(id);
  return it == idMap_.end() ? nullptr : it->second;
}

void UIWindowMgr::RegisterWindowId(int id, UIWindow* window) {
  if (window) idMap_[id] = window;
}

// The window stays listed and alive until the next sweep. Posting it twice does no harm, since
// WindowDestroyed takes every remaining entry of it off the delete list.
void UIWindowMgr::PostDeleteWindow(UIWindow* window) {
  if (!window) return;
  // These three ids lose their named pointer at once, so RunStandardRow can make a new window
  // before the old one is swept.
  for (int id : {277, 127, 128})
    if (NamedWindow(id) == window) named_.erase(id);
  if (hover_ == window) hover_ = nullptr;
  deleteList_.push_back(window);
}

// The pointers may refer to a control deep inside the window, so the whole branch is tested. This
// has to run while the branch still exists.
void UIWindowMgr::ClearPointersInto(UIWindow* window) {
  for (UIWindow** pointer : {&capture_, &focus_, &modal_, &hover_})
    if (*pointer && window->IsSelfOrDescendant(*pointer)) *pointer = nullptr;
}

void UIWindowMgr::SweepDeleted() {
  FlushMiniPartyCloseQueue();
  // Windows posted while the sweep runs (by a window's OnDestroy) go in the same sweep.
  while (!deleteList_.empty()) {
    UIWindow* window = deleteList_.front();
    // The entry is taken off before the window is destroyed, because destruction may itself add to
    // or erase from this list; no iterator is held across it.
    deleteList_.erase(deleteList_.begin());
    if (!IsTopLevel(window)) continue;
    if (autoReturnBox_ == window) autoReturnBox_ = nullptr;
    ClearPointersInto(window);
    RemoveWindow(window);
  }
}

void UIWindowMgr::RemoveWindow(UIWindow* window) {
  if (!IsTopLevel(window)) return;
  // The layout is read from the live window, so it must be stored before the deletion.
  window->StoreLayout();
  DeleteWindowNow(window);
}

// The stored iterator removes the window without a search. A second call finds no entry and
// returns, so DeleteWindowNow and WindowDestroyed can both call it for one window.
void UIWindowMgr::Unlist(const UIWindow* window) {
  const auto found = topLevel_.find(window);
  if (found == topLevel_.end()) return;
  windows_.erase(found->second);
  topLevel_.erase(found);
}

void UIWindowMgr::DeleteWindowNow(UIWindow* window) {
  Unlist(window);
  // The count rises again in WindowDestroyed. Walks only compare it for equality, so a surplus
  // step merely makes them check each window against the list.
  ++windowsRemoved_;
  UIWindow::DestroyWindow(window);
}

// Child windows come here too, not only top-level ones, so each container is searched by pointer
// and finding nothing is normal.
void UIWindowMgr::WindowDestroyed(UIWindow* window) {
  // No snapping record or docking member outlives its window.
  snapMap_.erase(window->GetSerial());
  snap_->Unregister(window);
  CancelInvalidate(window);
  std::erase(deleteList_, window);
  Unlist(window);
  ++windowsRemoved_;
  for (UIWindow** pointer : {&capture_, &focus_, &modal_, &hover_, &savedCaptureRoot_, &autoReturnBox_,
                             &lastMadeRoot_, &lastClickedRoot_})
    if (*pointer == window) *pointer = nullptr;
  std::erase_if(idMap_, [&](const auto& entry) { return entry.second == window; });
  std::erase_if(named_, [&](const auto& entry) { return entry.second == window; });
  std::replace(storeSubs_.begin(), storeSubs_.end(), window, static_cast<UIWindow*>(nullptr));
  std::erase_if(chatSubs_, [&](const auto& entry) { return entry.second == window; });
  std::erase_if(whispers_, [&](const auto& entry) { return entry.second == window; });
  std::erase(miniParty_, window);
}

void UIWindowMgr::OnProcess() {
  ForEachWindow(false, [](UIWindow* w) { w->OnProcess(); });
}

void UIWindowMgr::ForgetWindow(UIWindow* window) {
  if (window) ClearPointersInto(window);
}

void UIWindowMgr::QueueInvalidate(UIWindow* window) {
  if (window && std::find(invalidateList_.begin(), invalidateList_.end(), window) == invalidateList_.end())
    invalidateList_.push_back(window);
}

void UIWindowMgr::FlushInvalidates() {
  std::vector<UIWindow*> list;
  // The swap empties the queue first, so a window queued again during Invalidate waits for the
  // next flush and does not disturb this loop.
  list.swap(invalidateList_);
  for (UIWindow* window : list) window->Invalidate();
}

void UIWindowMgr::CancelInvalidate(UIWindow* window) { std::erase(invalidateList_, window); }

void UIWindowMgr::SaveWindowRect(int id) {
  if (UIWindow* w = GetWindow(id)) places_[id] = {w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight()};
}

const WndInfo* UIWindowMgr::GetWndInfo(int id) const {
  auto it = places_.find(id);
  return it == places_.end() ? nullptr : &it->second;
}

void UIWindowMgr::RemoveRecentWindow(int id) {
  auto it = std::find(recent_.begin(), recent_.end(), id);
  if (it != recent_.end()) recent_.erase(it);
}

void UIWindowMgr::DeleteChatSubWnd(int index) {
  auto it = chatSubs_.find(index);
  if (it == chatSubs_.end()) return;
  UIWindow* window = it->second;
  // The index is free as soon as the entry is erased, though the window lives until the sweep. The
  // other windows keep their numbers until RenumberChatSubWnds closes the gap.
  chatSubs_.erase(it);
  PostDeleteWindow(window);
}

// Keys 0, 2, 5 become 0, 1, 2. The callback runs while chatSubs_ is being iterated, so it must not
// add or remove split-off windows.
void UIWindowMgr::RenumberChatSubWnds(const std::function<void(UIWindow*, int)>& setIndex) {
  std::map<int, UIWindow*> dense;
  int key = 0;
  for (const auto& [index, window] : chatSubs_) {
    (void)index;
    if (setIndex) setIndex(window, key);
    dense[key++] = window;
  }
  chatSubs_.swap(dense);
}

// --- the factory ---

UIWindow* UIWindowMgr::RunStandardRow(int id, const std::function<UIWindow*()>& construct, int width, int height,
                                      int x, int y, int show) {
  // An open window is only shown again; the size and place passed in are ignored.
  UIWindow* open = HasNamedPointer(id) ? NamedWindow(id) : GetWindow(id);
  if (open) {
    open->SetShow(true);
    return open;
  }
  UIWindow* window = construct ? construct() : nullptr;
  if (!window) return nullptr;
  Adopt(window);
  // The named pointer is set before Create, so code that runs during creation can already find the
  // window by it. The id map is not filled here.
  if (HasNamedPointer(id)) SetNamedWindow(id, window);
  window->Create(width, height);
  window->Move(x, y);
  AddWindow(window);
  if (show >= 0) window->SetShow(show != 0);
  return window;
}

// This drops references only. No window is destroyed, and the z-ordered list, the whisper map and
// the mini-party list stay as they are.
void UIWindowMgr::ResetWindowPointers() {
  named_.clear();
  storeSubs_.fill(nullptr);
  capture_ = focus_ = modal_ = hover_ = nullptr;
  lastMadeRoot_ = draggedMiniParty_ = autoReturnBox_ = nullptr;
  idMap_.clear();
  chatSubs_.clear();
  messageBoxCount_ = 0;
  autoReturnBox_ = nullptr;
}

namespace {

// The window of a serial in a window's branch (serials are never shared).
UIWindow* FindInBranch(UIWindow* window, uint32_t serial) {
  if (window->GetSerial() == serial) return window;
  for (UIWindow* child : window->GetChildren())
    if (UIWindow* found = FindInBranch(child, serial)) return found;
  return nullptr;
}

}  // namespace

// Asked after every step of a click and by controls that keep a serial: the
// branches are searched in place (a list of every window made for each
// question was most of the time of a click on a crowded screen).
UIWindow* UIWindowMgr::FindWindowBySerial(uint32_t serial) const {
  // NextSerial counts up before it answers, so the first serial is 1 and 0 can stand for no
  // window.
  if (serial == 0) return nullptr;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (UIWindow* found = FindInBranch(*it, serial)) return found;
  return nullptr;
}

// True only means that the window exists; what it answered to the command is not passed on.
bool UIWindowMgr::PressControl(int id, int control) {
  UIWindow* window = GetWindow(id);
  if (!window) return false;
  window->SendMsg(nullptr, WindowMsg::Command, control);
  return true;
}
