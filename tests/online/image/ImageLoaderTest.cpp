/*
 * Checks kv::ImageLoaderService through its layers: textures in memory, files in the ImageCache
 * folder described by imageCache.db, and downloads over https. Each test has its own save folder,
 * a test server offering one small PNG and a clock it sets by hand. A second service made over the
 * same folder plays a restart, with empty memory and the stored files still there. The number of
 * requests at the server tells which layer answered.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/testing/LogCapture.h"
#include "foundation/files/PersistenceUtil.h"
#include "online/image/ImageLoaderService.h"
#include "online/support/TlsServer.h"
#include "support/FrameFixture.h"

namespace onlinetest {
namespace {

namespace fs = std::filesystem;

// Draws a w by h image and returns its PNG bytes, going through a file because IMG_SavePNG writes
// to one. That file lies beside the cache folder and so is not counted by CacheFiles.
std::string Png(const fs::path& dir, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 40, 255));
  fs::path file = dir / "made.png";
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ImageLoaderTest : public ::testing::Test {
protected:
  ImageLoaderTest() : runner(kvtest::Frames(1.f / 60.f)) {
    dir = engine::testing::MakeTempDir("images");
    engine::Paths::SetPersistentDataPath(dir);
    png = Png(dir, 3, 2);
    server.Set("GET /a.png", {200, png});
    service = Fresh();
  }
  // Builds a service that knows only what is on disk. Its clock reads the fixture's now at each
  // call, so moving now ages the cache of services that already exist.
  std::unique_ptr<kv::ImageLoaderService> Fresh() {
    auto s = std::make_unique<kv::ImageLoaderService>();
    EXPECT_TRUE(s->Initialize().Result());
    s->caFile = server.caFile();
    s->clock = [this] { return now; };
    return s;
  }
  std::shared_ptr<engine::Texture> Load(kv::ImageLoaderService& s, const std::string& url) {
    auto task = s.LoadTexture(url);
    EXPECT_TRUE(RunUntilDone(runner, task));
    return task.Result();
  }
  size_t Requests() const { return server.requests().size(); }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir / "ImageCache")) out.push_back(e.path().filename().string());
    return out;
  }

  engine::testing::HeadlessRunner runner;
  TlsServer server;
  fs::path dir;
  std::string png;
  // In seconds; the tests add to it or set it to age the cached files.
  int64_t now = 1'700'000'000;
  std::unique_ptr<kv::ImageLoaderService> service;
};

TEST_F(ImageLoaderTest, DownloadsOnceAndKeepsTheBytesForADay) {
  const std::string url = server.url("/a.png");
  auto first = Load(*service, url);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 3);
  EXPECT_EQ(first->height(), 2);
  // The same pointer, not merely an equal image: the texture comes from memory.
  EXPECT_EQ(Load(*service, url), first) << "a memory hit";
  EXPECT_EQ(Requests(), 1u);
  ASSERT_EQ(CacheFiles().size(), 1u);
  const std::string file = CacheFiles()[0];
  EXPECT_TRUE(kv::ImageLoaderService::IsGuid(file)) << file;

  // After a restart the file cache answers, up to a day after the store.
  now += 86400;
  // Exactly 86400 s after the store the file is still valid, so the request count stays at 1. One
  // second more makes it stale.
  auto restarted = Fresh();
  ASSERT_EQ(restarted->fileCacheMeta.size(), 1u);
  ASSERT_NE(Load(*restarted, url), nullptr);
  EXPECT_EQ(Requests(), 1u);
  now += 1;
  auto later = Fresh();
  ASSERT_NE(Load(*later, url), nullptr);
  EXPECT_EQ(Requests(), 2u) << "86401 s after the store the image is fetched again";
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{file}) << "the new bytes reuse the file";
  // The second download renews the store time, so a new day starts from here.
  EXPECT_EQ(later->fileCacheMeta.at(url).time, now);
}

TEST_F(ImageLoaderTest, FailuresEndWithoutATextureAndOneLogLine) {
  engine::testing::LogCapture log;
  // A 304 carries no image, so this loader treats it as a failure.
  server.Set("GET /nothing", {304, ""});
  server.Set("GET /text", {200, "not an image"});
  EXPECT_EQ(Load(*service, server.url("/nothing")), nullptr);
  EXPECT_TRUE(log.Contains("request failed: " + server.url("/nothing"), engine::LogType::Warning));
  EXPECT_EQ(Load(*service, server.url("/text")), nullptr);
  EXPECT_TRUE(log.Contains("can not read image: ", engine::LogType::Warning));
  EXPECT_EQ(Load(*service, "http://" + server.host() + "/a.png"), nullptr) << "plain http is not fetched";
  EXPECT_EQ(Load(*service, "ftp://x/a.png"), nullptr);
  EXPECT_TRUE(log.Contains("not a vaild url", engine::LogType::Warning));
  // Only /nothing and /text reached the server; the http and ftp addresses were refused before any
  // request.
  EXPECT_EQ(Requests(), 2u);
  EXPECT_TRUE(service->fileCacheMeta.empty());
}

TEST_F(ImageLoaderTest, ResourceImagesStayInMemoryOnly) {
  fs::create_directories(dir / "res" / "Img");
  std::ofstream(dir / "res" / "Img" / "dot.png", std::ios::binary) << png;
  // The resource roots are global, so they are kept here and put back at the end.
  const std::vector<fs::path> roots = engine::Resources::Roots();
  engine::Resources::AddRoot(dir / "res");
  ASSERT_NE(Load(*service, "res://Img/dot.png"), nullptr);
  // res:// anywhere makes a resource address (here one that does not exist), never a download.
  EXPECT_EQ(Load(*service, server.url("/res://Img/dot.png")), nullptr);
  EXPECT_EQ(Requests(), 0u);
  EXPECT_TRUE(service->fileCacheMeta.empty());
  // A path that climbs out of the resource root yields no texture.
  EXPECT_EQ(Load(*service, "res://../../etc/passwd"), nullptr);
  engine::Resources::SetRoots(roots);
}

TEST_F(ImageLoaderTest, TheOldestStoreGivesWayPast128) {
  const std::vector<uint8_t> bytes(png.begin(), png.end());
  for (int i = 0; i < 129; ++i) {
    now = 1000 + i;
    service->CacheInFile("https://x/" + std::to_string(i), bytes);
  }
  EXPECT_EQ(service->fileCacheMeta.size(), 128u);
  EXPECT_EQ(service->fileCacheMeta.count("https://x/0"), 0u);
  EXPECT_EQ(CacheFiles().size(), 128u);
  // A new service reads the same 128 entries, so the eviction also reached the stored meta file.
  EXPECT_EQ(Fresh()->fileCacheMeta.size(), 128u);
}

TEST_F(ImageLoaderTest, DirtyFilesAndMetaAreHandled) {
  const std::string url = server.url("/a.png");
  ASSERT_NE(Load(*service, url), nullptr);
  const std::string file = CacheFiles()[0];

  // A cache file that does not decode loses its meta and is fetched again.
  std::ofstream(dir / "ImageCache" / file, std::ios::binary) << "garbage";
  std::string stored;
  {
    engine::testing::LogCapture errors(engine::LogType::Error);
    // A new service is needed because the old one would answer from memory and never open the
    // damaged file.
    auto restarted = Fresh();
    ASSERT_NE(Load(*restarted, url), nullptr);
    EXPECT_TRUE(errors.Contains("dirty file!", engine::LogType::Error));
    EXPECT_EQ(Requests(), 2u);
    stored = restarted->fileCacheMeta.at(url).file;
    EXPECT_NE(stored, file) << "stored anew under a new name";
  }
  // An empty one is an invalid file.
  std::ofstream(dir / "ImageCache" / stored, std::ios::trunc);
  {
    engine::testing::LogCapture errors(engine::LogType::Error);
    // The file cache is asked directly, so no download can hide the invalid file.
    EXPECT_EQ(Fresh()->FindInFileCache(url), nullptr);
    EXPECT_TRUE(errors.Contains("invalid file!", engine::LogType::Error));
  }

  // A meta entry naming a file outside the cache is dropped; the file is neither read nor deleted.
  kv::PersistenceUtil::SaveTextFile((dir / "slots").string(), "the save");
  // Seen from the cache folder, "../slots" is the save written just above; the second entry uses
  // an absolute path instead.
  kv::PersistenceUtil::SaveTextFile((dir / "imageCache.db").string(),
                                    R"([{"url":"https://x/1","file":"../slots","time":1},)"
                                    R"({"url":"https://x/2","file":"/etc/passwd","time":2}])");
  {
    engine::testing::LogCapture errors(engine::LogType::Error);
    auto s = Fresh();
    EXPECT_TRUE(s->fileCacheMeta.empty());
    EXPECT_TRUE(errors.Contains("names a file outside the cache", engine::LogType::Error));
    // A limit of zero makes packing remove every entry it knows. The save must survive even that,
    // because its entry was dropped on reading.
    s->maxFileCacheCount = 0;
    s->PackFileCache();
  }
  EXPECT_EQ(kv::PersistenceUtil::LoadTextFile((dir / "slots").string()), "the save");

  // An unreadable meta file empties the cache folder.
  kv::PersistenceUtil::SaveTextFile((dir / "imageCache.db").string(), "{not json");
  {
    engine::testing::LogCapture errors(engine::LogType::Error);
    auto s = Fresh();
    EXPECT_TRUE(s->fileCacheMeta.empty());
    EXPECT_TRUE(errors.Contains("meta file cannot be read", engine::LogType::Error));
    // Without readable meta no file can be matched to its address, so the files left by the
    // earlier steps are deleted.
    EXPECT_TRUE(CacheFiles().empty());
  }
}

}  // namespace
}  // namespace onlinetest
