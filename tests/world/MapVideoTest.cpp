// The video textures of a map's models: a model whose texture names a clip
// shows the clip's frames as the world's logic frames run (timed by a fake
// clock), the clip's sound comes from every placed model, and a clip that
// cannot be played is said once while the map loads without it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "MapFixture.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "3dlib/null/SurfaceNull.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "world/view/MapVideo.h"
#include "world/view/World.h"

namespace {

using worldtest::ModelAt;

// Each model texture is drawn from a null texture of its size.
class TextureRenderer : public worldtest::FakeWorldRenderer {
 public:
  // Makes one null texture per model texture on the first request and returns the same one
  // afterwards, so a test can hold the pointer and watch its texels change from frame to frame. A
  // texture without a width yet gets null and no entry, so a later request can still make it.
  CTexture* ModelTextureOf(ModelTexture* texture) override {
    if (!texture || texture->GetWidth() <= 0) return nullptr;
    auto& made = made_[texture];
    if (!made) made = std::make_unique<CTextureNull>(texture->GetWidth(), texture->GetHeight(), kTexKind8888);
    return made.get();
  }
  // Only looks up and never creates: null means that no drawable texture was made for this model
  // texture.
  CTextureNull* Of(ModelTexture* texture) {
    auto it = made_.find(texture);
    return it == made_.end() ? nullptr : it->second.get();
  }

 private:
  std::map<ModelTexture*, std::unique_ptr<CTextureNull>> made_;
};

// Adds the video side to the recording services. With video left null the world gets no clip
// services and nothing is attached.
class ClipServices : public worldtest::RecordingServices {
 public:
  VideoClipServices* VideoServices() override { return video; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override {
    if (video) video->Attach(world, clips);
  }
  // Not owned; the fixture points it at its own member.
  MapVideoServices* video = nullptr;
};

class MapVideoTest : public ::testing::Test {
 protected:
  // video is declared before services, so it is destroyed after them and the pointer holds for as
  // long as services exist.
  MapVideoTest() { services.video = &video; }

  // A model of one node whose only texture is the clip's name.
  void WriteScreenModel(const std::string& file, const std::string& clip) {
    modeltest::RsmModel m;
    m.textures = {clip};
    m.root = "trunk";
    modeltest::RsmNode node;
    node.name = "trunk";
    // An index into m.textures, whose entry 0 is the clip.
    node.texRefs = {0};
    m.nodes = {node};
    folder.Write("model/" + file, modeltest::MakeRsm(m));
  }
  static maptest::RswObject Placed(const std::string& file, float x, float z) {
    maptest::RswObject o = ModelAt(file, x, 0, z);
    o.model.modelFile = file;
    // Must match the node name that WriteScreenModel gives the model.
    o.model.nodeName = "trunk";
    return o;
  }
  std::unique_ptr<CWorld> MakeWorld() {
    return std::make_unique<CWorld>(WorldContext{&folder.Resources(), &renderer, &services, &builder,
                                                 ObjectContext{&serials}});
  }
  // The path is relative, so it works only while MapFolder keeps the game folder current. Names
  // may come with backslashes, as in "video\broken.bik", and are turned round for opening. A file
  // that cannot be opened gives nullopt, which differs from an empty file.
  static std::optional<std::string> ReadData(const std::string& name) {
    std::string path = "data/" + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Declaration order matters from here on: video and builder take references to folder and
  // renderer, so those two must be built earlier and destroyed later.
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
  worldtest::MapFolder folder;
  // MapFolder has a sink of its own; this one is built after it, and it is the one the tests read.
  platform::RecordingMessageBoxSink boxes;
  TextureRenderer renderer;
  MapVideoServices video{folder.ModelTextures(), renderer, ReadData};
  ClipServices services;
  ResourceModelBuilder builder{folder.Resources(), &renderer};
  ObjectSerials serials;
};

// The clip of 5 frames at 10 a second, 32 x 16; one screen at the start
// point, one far away (built by the loader thread).
TEST_F(MapVideoTest, AModelsVideoTextureShowsTheClipsFramesAsTheMapRuns) {
  folder.Dir().MakeDir("data/video");
  std::string error;
  ASSERT_TRUE(testsupport::WriteVideoClip(folder.Dir().Join("data/video/screen.bik"), {}, &error)) << error;
  WriteScreenModel("screen.rsm", "screen.bik");
  const float s = 2.5f;
  // 300 units is beyond the 200 within which models are built during LoadMap, so the second screen
  // is left to the loader thread.
  folder.WriteFlatMap("m", 20, 20, {Placed("screen.rsm", s, s), Placed("screen.rsm", s + 300.0f, s)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 20, 20);
  ASSERT_TRUE(services.errors.empty());
  // Without the join the far screen might not have added its sound position yet. No logic frame
  // has run at this point, so the positions come from building the models, not from filing them.
  world->JoinModelLoader();
  ASSERT_NE(world->Video(), nullptr);
  CVideoClipEntry* entry = world->Video()->GetClip("screen.bik", 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetSoundPositions().size(), 2u) << "both placed screens";

  ModelTexture* texture = folder.ModelTextures().GetTexture("screen.bik", 0, 0, 1, 0);
  ASSERT_TRUE(texture->IsVideo());
  EXPECT_EQ(texture->GetWidth(), 32);
  EXPECT_EQ(texture->GetHeight(), 16);

  world->Process();
  CTextureNull* shown = renderer.Of(texture);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Texel(0, 0), testsupport::ClipFrameColour(0));
  EXPECT_EQ(shown->Texel(31, 15), testsupport::ClipFrameColour(0));
  // At 10 frames a second each frame lasts 100 ms, so at 50 ms frame 0 still stands.
  clock.Advance(50);
  world->Process();
  EXPECT_EQ(shown->Texel(0, 0), testsupport::ClipFrameColour(0)) << "the next frame is not due";
  clock.Advance(50);
  world->Process();
  EXPECT_EQ(shown->Texel(0, 0), testsupport::ClipFrameColour(1));
  // From 100 to 400 ms: one logic frame goes straight from frame 1 to frame 4 without showing 2
  // and 3.
  clock.Advance(300);
  world->Process();
  EXPECT_EQ(shown->Texel(0, 0), testsupport::ClipFrameColour(4)) << "late frames are skipped";
  // 500 ms is the full length of the 5 frames, so the clip is back at frame 0.
  clock.Advance(100);
  world->Process();
  EXPECT_EQ(shown->Texel(0, 0), testsupport::ClipFrameColour(0)) << "the clip starts over";

  world->UnloadMap();
  EXPECT_EQ(world->Video(), nullptr);
  // A name not used before, so the answer cannot be a texture left from the loaded map.
  EXPECT_EQ(folder.ModelTextures().GetTexture("other.bik", 0, 0, 1, 0), folder.ModelTextures().GetSharedTexture())
      << "no clips without a map";
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MapVideoTest, AClipThatCannotBePlayedIsSaidOnceAndTheMapLoadsWithoutIt) {
  // The file exists but holds plain text, so it is read and then fails to play; absent.bik has no
  // file at all.
  folder.Write("video/broken.bik", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p'});
  WriteScreenModel("broken.rsm", "broken.bik");
  WriteScreenModel("absent.rsm", "absent.bik");
  const float s = 2.5f;
  folder.WriteFlatMap("m", 20, 20,
                      {Placed("broken.rsm", s, s), Placed("broken.rsm", s + 5, s), Placed("absent.rsm", s, s + 5)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 20, 20);
  world->JoinModelLoader();
  world->Process();
  EXPECT_TRUE(services.errors.empty());
  // Models with a failed clip are still counted: all three are there.
  EXPECT_EQ(world->ModelCount(), 3);
  ASSERT_NE(world->player, nullptr);
  ASSERT_EQ(boxes.Count(), 1u) << "a missing clip says nothing, a broken one says so once";
  EXPECT_NE(boxes.Boxes()[0].text.find("video\\broken.bik"), std::string::npos) << boxes.Boxes()[0].text;
  // Neither failed clip stays in the cache, and the broken one's texture falls back to the shared
  // one.
  EXPECT_EQ(world->Video()->GetCount(), 0u);
  EXPECT_EQ(folder.ModelTextures().GetTexture("broken.bik", 0, 0, 1, 0), folder.ModelTextures().GetSharedTexture());
}

}  // namespace
