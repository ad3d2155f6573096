// The game killed at any moment while saving: a child process saves the world and the account in a
// loop and is SIGKILLed after a random delay, a hundred times. Every time, the files left behind load
// with the game's own loaders, whole (one generation of the loop, never a mix), with nothing kept
// aside, and no temporary file beyond the one each file reuses.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessRunner.h"
#include "online/account/AccountService.h"
#include "model/save/WorldSaveService.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr int kMaterials = 150;  // a save of some kilobytes, so kills land inside writes too

struct Game {
  KvChestMaterialRepository chest;
  KvArtifactRepository artifacts;
  KvPlaySummaryRepository summaries;
  WorldSaveService save;
  AccountService account;

  explicit Game(const fs::path& dir) {
    save.chestMaterialRepository.Set(&chest);
    account.artifactRepository.Set(&artifacts);
    account.summaryRepository.Set(&summaries);
    save.path = (dir / "slots").string();
    account.path = (dir / "account").string();
  }
  // Generation n: every stack holds n, the account owns artifacts 1..n.
  void Become(int n) {
    chest.Clear();
    for (int code = 1; code <= kMaterials; ++code) {
      chest.Create(std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(code, n)));
    }
    auto artifact = std::make_shared<KvArtifactDAO>();
    artifact->code = n;
    artifacts.CreateOrUpdate(artifact);
  }
  void SaveBoth() {
    save.Save();
    account.SaveAccount();
  }
};

// Writes a byte to done after each pair of saves.
[[noreturn]] void SaveUntilKilled(const fs::path& dir, int from, int done) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Game game(dir);
  for (int n = 1; n < from; ++n) game.Become(n);
  // Bounded even if the parent never kills it.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int n = from; std::chrono::steady_clock::now() < until; ++n) {
    game.Become(n);
    game.SaveBoth();
    char one = 1;
    (void)!::write(done, &one, 1);
  }
  ::_exit(0);
}

TEST(KillDuringSave, EveryKillLeavesASaveAndAnAccountThatLoad) {
  engine::Debug::SetConsoleLevel(engine::LogType::Exception);
  fs::path dir = engine::testing::MakeTempDir("kill-save");
  {
    Game first(dir);
    first.Become(1);
    first.SaveBoth();
  }
  std::mt19937 rng(20261229);
  // A save with its two syncs takes some milliseconds here: most kills land inside one, some after.
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int savedBefore = 1, accountBefore = 1, killedMidWrite = 0, advanced = 0;
  const std::set<std::string> allowed = {"slots", "slots.tmp", "account", "account.tmp"};
  auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < 100; ++kill) {
    SCOPED_TRACE(kill);
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      SaveUntilKilled(dir, savedBefore + 1, done[1]);
    }
    ::close(done[1]);
    // Every other kill waits (bounded) for a finished save first, so a slow machine still sees the
    // files move on; the others may land before the child has written anything.
    if (kill % 2 == 1) {
      pollfd wait{done[0], POLLIN, 0};
      ASSERT_EQ(::poll(&wait, 1, 5000), 1) << "no save finished within 5 s";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    bool midWrite = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
      EXPECT_TRUE(allowed.contains(entry.path().filename().string())) << entry.path();
      if (entry.path().extension() == ".tmp") midWrite = true;
    }
    killedMidWrite += midWrite;

    Game loaded(dir);
    loaded.save.Load();
    loaded.account.LoadAccount();
    EXPECT_FALSE(fs::exists(dir / "slots.corrupt"));
    EXPECT_FALSE(fs::exists(dir / "account.corrupt"));
    auto stacks = loaded.chest.Export();
    ASSERT_EQ(stacks.size(), static_cast<size_t>(kMaterials));
    int saved = stacks[0]->amount;
    for (const auto& s : stacks) ASSERT_EQ(s->amount, saved) << "a save mixing two generations";
    EXPECT_GE(saved, savedBefore);
    // The account is written after the save, so a kill between them leaves it behind, by more than one
    // generation when kills keep landing there; it never goes back, and it is whole.
    auto owned = loaded.artifacts.Export();
    int account = static_cast<int>(owned.size());
    EXPECT_GE(account, accountBefore);
    EXPECT_LE(account, saved);
    std::set<int> codes;
    for (const auto& a : owned) codes.insert(a->code);
    ASSERT_EQ(codes.size(), owned.size());
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), account);
    if (saved > savedBefore) ++advanced;
    savedBefore = saved;
    accountBefore = account;
    // The next save reuses the name; removed here only so the count above is this kill's.
    fs::remove(dir / "slots.tmp");
    fs::remove(dir / "account.tmp");
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("100 kills in %.2f s: %d inside a write, %d after the save had moved on; generation %d\n",
              seconds, killedMidWrite, advanced, savedBefore);
  EXPECT_GE(advanced, 50) << "every other kill waits for a finished save";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kv
