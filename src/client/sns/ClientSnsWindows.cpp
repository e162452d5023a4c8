#include "client/sns/ClientSnsWindows.h"

#include <cstdio>

#include "3dlib/CursorDraw.h"
#include "3dlib/Renderer.h"
#include "client/ClientObjects.h"
#include "platform/FileSystem.h"
#include "resource/BitmapRes.h"
#include "ui/sns/UIConnectSnsWnds.h"

void ClientSnsWindows::StandIn(const std::string& what) {
  if (said_.insert(what).second) std::fprintf(stderr, "screenshot sharing: the %s are not built yet\n", what.c_str());
}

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

bool ClientSnsWindows::CanPost() {
  StandIn("SNS posts");
  return false;
}

void ClientSnsWindows::Post(const std::string&, const std::string&) { StandIn("SNS posts"); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterSnsWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientSnsWindows>([&root] { return root.renderObjects_.Renderer(); },
                                                  root.renderObjects_.screenshotCounter);
  RegisterSnsWindows(registry, facts.get());
  return facts;
}
