#include "client/sns/ClientSnsWindows.h"

#include <cstdio>

#include "3dlib/CursorDraw.h"
#include "3dlib/Renderer.h"
#include "client/ClientObjects.h"
#include "platform/FileSystem.h"
#include "resource/BitmapRes.h"
#include "ui/sns/UIConnectSnsWnds.h"

std::string ClientSnsWindows::NextCaptureFile() {
  if (!platform::IsDirectory(kFolder) && !platform::MakeDirectory(kFolder)) return {};
  return NextScreenshotName(kFolder, "ForSns", "", counter_);
}

int64_t ClientSnsWindows::FramesShown() {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  return renderer ? renderer->FrameCount() : 0;
}

bool ClientSnsWindows::SaveScreenArea(const std::string& file, const CaptureRect& area) {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  if (!renderer || area.Width() < 1 || area.Height() < 1) return false;
  return renderer->SaveScreenShotRect(file.c_str(), area.left, area.top, area.right, area.bottom);
}

std::shared_ptr<CBitmapRes> ClientSnsWindows::LoadPicture(const std::string& file) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(file);
  if (!bytes || bytes->empty() || bytes->size() > kMaxPictureBytes) return nullptr;
  auto picture = std::make_shared<CBitmapRes>();
  if (!picture->LoadFromBuffer(file.c_str(), bytes->data(), bytes->size(), false) || !picture->GetPixels())
    return nullptr;
  return picture;
}

bool ClientSnsWindows::CanPost() { return canPost && canPost(); }

void ClientSnsWindows::Post(const std::string& text, const std::string& file) {
  if (post) post(text, file);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterSnsWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientSnsWindows>([&root] { return root.renderObjects_.Renderer(); },
                                                  root.renderObjects_.screenshotCounter);
  facts->canPost = [&root] { return root.web_.CanPostSns(); };
  facts->post = [&root](const std::string& text, const std::string& file) {
    return root.web_.PostSns(text, file, [&root](bool sent) {
      if (!root.windowMgr_) return;
      root.windowMgr_->SendMsg(1, root.windowMgr_->MsgText(sent ? 3240 : 3478), 255);
    });
  };
  RegisterSnsWindows(registry, facts.get());
  return facts;
}
