#include <gtest/gtest.h>

#include <thread>

#include "ModelTestSupport.h"
#include "resource/ModelRes.h"
#include "resource/ModelTexture.h"
#include "resource/ResMgr.h"

namespace {

class ModelTextureStoreTest : public restest::ResTest {
 protected:
  ModelTextureStoreTest() {
    store.SetImages(&resources_);
    // The models loaded by the tests fetch their textures from the store.
    resources_.SetModelTextures(&store);
  }
  ~ModelTextureStoreTest() override {
    resources_.UnloadAll();
    store.Clear();
  }
  // 2 x 2: magenta, black, grey, white.
  void WriteImage(const char* name) {
    WriteData(std::string("texture/") + name,
              restest::MakeBmp24(2, 2, {0xFFFF00FF, 0xFF000000, 0xFF808080, 0xFFFFFFFF}));
  }
  const MemoryTexture& Made(ModelTexture* texture) {
    auto* made = dynamic_cast<MemoryTexture*>(texture->GetTexture());
    EXPECT_NE(made, nullptr);
    return *made;
  }
  ModelTextureStore store;
};

TEST_F(ModelTextureStoreTest, TexturesAreMadeOnceByNameOnTheMainThread) {
  WriteImage("wall.bmp");
  WriteImage("keyed.bmp");
  ModelTexture* wall = store.GetTexture("Wall.bmp", 0, 0, 1, 0);
  ASSERT_NE(wall, store.GetSharedTexture());
  EXPECT_FALSE(wall->IsPending());
  EXPECT_EQ(wall->GetWidth(), 2);
  EXPECT_EQ(store.GetTexture("wall.bmp", 0, 0, 1, 0), wall);
  EXPECT_EQ(textures_.GetCreatedCount(), 1u);
  // Magenta is always transparent; black only with the key flag.
  EXPECT_EQ(Made(wall).GetPixels(), (std::vector<uint32_t>{0, 0xFF000000, 0xFF808080, 0xFFFFFFFF}));
  ModelTexture* keyed = store.GetTexture("keyed.bmp", 1, 0, 1, 0);
  EXPECT_EQ(Made(keyed).GetPixels(), (std::vector<uint32_t>{0, 0, 0xFF808080, 0xFFFFFFFF}));
  // The image resources are let go once copied.
  EXPECT_EQ(resources_.GetCachedCount(), 0u);

  // Missing images and video names give the shared texture.
  EXPECT_EQ(store.GetTexture("none.bmp", 0, 0, 1, 0), store.GetSharedTexture());
  EXPECT_EQ(store.GetTexture("movie.bik", 0, 0, 1, 0), store.GetSharedTexture());

  // Release waits for the last use; the shared texture is never released.
  wall->AddUse();
  store.Release(wall);
  EXPECT_EQ(store.GetCachedCount(), 2u);
  wall->DropUse();
  store.Release(wall);
  EXPECT_EQ(store.GetCachedCount(), 1u);
  store.Release(store.GetSharedTexture());
  EXPECT_EQ(store.GetCachedCount(), 1u);
}

// While a map's clips are there, a name holding ".bik" is a black 32-bit
// texture of its clip's size, kept by name; without a clip it is the shared
// texture and nothing is kept, so a later request asks again.
TEST_F(ModelTextureStoreTest, VideoNamesBecomeTexturesOfTheirClipsSize) {
  std::vector<std::string> asked;
  store.SetVideoClips([&asked](const std::string& name, int& width, int& height) {
    asked.push_back(name);
    if (name != "Screen.bik") return false;
    width = 4, height = 2;
    return true;
  });
  ModelTexture* screen = store.GetTexture("Screen.bik", 0, 0, 1, 0);
  ASSERT_NE(screen, store.GetSharedTexture());
  EXPECT_TRUE(screen->IsVideo());
  EXPECT_EQ(screen->GetWidth(), 4);
  EXPECT_EQ(screen->GetHeight(), 2);
  EXPECT_EQ(Made(screen).GetKind(), 4);
  EXPECT_EQ(Made(screen).GetPixels(), std::vector<uint32_t>(8, 0xFF000000u));
  EXPECT_EQ(store.GetTexture("screen.bik", 0, 0, 1, 0), screen);
  EXPECT_EQ(store.GetTexture("none.bik", 0, 0, 1, 0), store.GetSharedTexture());
  EXPECT_EQ(store.GetTexture("none.bik", 0, 0, 1, 0), store.GetSharedTexture());
  EXPECT_EQ(asked, (std::vector<std::string>{"Screen.bik", "none.bik", "none.bik"}));
  store.SetVideoClips({});
  EXPECT_EQ(store.GetTexture("other.bik", 0, 0, 1, 0), store.GetSharedTexture());
  EXPECT_EQ(asked.size(), 3u);
}

// The world's model-loader thread loads models through the resource manager;
// their textures are decoded there and made on the main thread.
TEST_F(ModelTextureStoreTest, TexturesOfModelsLoadedOffTheMainThreadWaitForIt) {
  WriteImage("bark.bmp");
  WriteImage("leaf.bmp");
  modeltest::RsmModel m;
  m.textures = {"bark.bmp", "leaf.bmp"};
  m.root = "trunk";
  modeltest::RsmNode trunk;
  trunk.name = "trunk";
  trunk.texRefs = {0, 1};
  m.nodes = {trunk};
  WriteData("model/tree.rsm", modeltest::MakeRsm(m));

  C3dModelResV1* model = nullptr;
  std::thread loader([&] { model = resources_.GetAs<C3dModelResV1>("tree.rsm"); });
  loader.join();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->nodes[0]->textures.size(), 2u);
  ModelTexture* bark = model->nodes[0]->textures[0];
  EXPECT_TRUE(bark->IsPending());
  EXPECT_EQ(bark->GetTexture(), nullptr);
  EXPECT_EQ(textures_.GetCreatedCount(), 0u);
  EXPECT_EQ(store.GetPendingCount(), 2u);

  EXPECT_EQ(store.ProcessPending(), 2u);
  EXPECT_FALSE(bark->IsPending());
  EXPECT_EQ(Made(bark).GetWidth(), 2);
  EXPECT_EQ(textures_.GetCreatedCount(), 2u);
  EXPECT_EQ(bark->GetUseCount(), 1);

  // Unloading the model gives the textures back to the store.
  resources_.Unload(model);
  EXPECT_EQ(store.GetCachedCount(), 0u);
}

// A model holds the textures of the manager that loaded it: another manager
// with no model textures connected gives its models the shared texture and
// leaves the store alone.
TEST_F(ModelTextureStoreTest, ModelsHoldTheTexturesOfTheirOwnManager) {
  WriteImage("bark.bmp");
  modeltest::RsmModel m;
  m.textures = {"bark.bmp"};
  m.root = "trunk";
  modeltest::RsmNode trunk;
  trunk.name = "trunk";
  trunk.texRefs = {0};
  m.nodes = {trunk};
  WriteData("model/tree.rsm", modeltest::MakeRsm(m));

  CResMgr other;
  C3dModelResV1* mine = resources_.GetAs<C3dModelResV1>("tree.rsm");
  C3dModelResV1* theirs = other.GetAs<C3dModelResV1>("tree.rsm");
  ASSERT_TRUE(mine && theirs);
  ModelTexture* bark = mine->nodes[0]->textures[0];
  ASSERT_NE(bark, store.GetSharedTexture());
  EXPECT_EQ(store.GetTexture("bark.bmp", 0, 0, 1, 0), bark);
  EXPECT_EQ(theirs->nodes[0]->textures[0], other.ModelTextures().GetSharedTexture());
  other.UnloadAll();
  EXPECT_EQ(store.GetCachedCount(), 1u);
  EXPECT_EQ(bark->GetUseCount(), 1);
  resources_.Unload(mine);
  EXPECT_EQ(store.GetCachedCount(), 0u);
}

}  // namespace
