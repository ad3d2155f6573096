/*
 * Checks what a topic promises its publishers and subscribers: delivery in subscription order,
 * removal by operation or by owner, and changes made while a fire is under way. Handlers append a
 * short text to one global list, so a test compares the whole delivery order with a single
 * equality. The fixture empties that list before each of its tests and gives every listener a
 * pointer to the same topic. The last test moves up to the bus and checks that dropping an owner
 * reaches all the topics it holds.
 */
#include "foundation/events/EventBusTopic.h"
#include "foundation/events/KvEventBus.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

namespace kvtest {
using kv::EventBusTopic;

// Global, so that member handlers and lambdas without captures can write to the same log. It has
// no lock, so the test with many threads adds and removes handlers but never fires.
std::vector<std::string> g_calls;

struct Listener {
  std::string name;
  EventBusTopic<int>* topic = nullptr;
  void OnValue(int v) { g_calls.push_back(name + std::to_string(v)); }
  void Other(int v) { g_calls.push_back(name + "other" + std::to_string(v)); }
  void Throws(int) {
    g_calls.push_back(name + "throws");
    throw std::runtime_error("handler failed");
  }
  // Changes the topic from inside its own Fire: the running handler takes itself off and
  // subscribes another operation of the same object.
  void LeavesAndInvites(int v) {
    g_calls.push_back(name + "leaves");
    topic->Remove(this, &Listener::LeavesAndInvites);
    topic->Add(this, &Listener::OnValue);
  }
};

class EventBusTopicTest : public ::testing::Test {
protected:
  void SetUp() override { g_calls.clear(); }
  EventBusTopic<int> topic;
  Listener a{"a", &topic}, b{"b", &topic}, c{"c", &topic};
};

TEST_F(EventBusTopicTest, RemovingADuplicateDropsTheLaterOne) {
  topic.Fire(1);  // no subscribers: nothing happens
  topic.Add(&a, &Listener::OnValue);
  topic.Add(&b, &Listener::OnValue);
  topic.Add(&a, &Listener::OnValue);
  topic.Fire(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  topic.Remove(&a, &Listener::Other);  // same object, other operation: not equal
  topic.Remove(&c, &Listener::OnValue);
  EXPECT_EQ(topic.size(), 3u);
  // The list is a, b, a here. Dropping the later a leaves a, b, so the next fire gives a2, b2;
  // dropping the first would give b2, a2.
  topic.Remove(&a, &Listener::OnValue);
  g_calls.clear();
  topic.Fire(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(EventBusTopicTest, ChangesDuringFireCountFromTheNextFire) {
  topic.Add(&a, &Listener::LeavesAndInvites);
  topic.Add(&b, &Listener::OnValue);
  // The OnValue added by a during this fire is not called yet, and b still gets its turn. The new
  // handler joins at the end, so the second fire reaches b before a.
  topic.Fire(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"aleaves", "b1"}));
  g_calls.clear();
  topic.Fire(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b2", "a2"}));
}

TEST_F(EventBusTopicTest, AnErrorStopsTheRestAndReachesThePublisher) {
  topic.Add(&a, &Listener::OnValue);
  topic.Add(&b, &Listener::Throws);
  topic.Add(&c, &Listener::OnValue);
  // The exception passes out through Fire, so c, which stands after the throwing handler, is not
  // reached.
  EXPECT_THROW(topic.Fire(3), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a3", "bthrows"}));
  EXPECT_EQ(topic.size(), 3u) << "the failing handler stays subscribed";
}

TEST_F(EventBusTopicTest, RemoveAllDropsMemberAndClosureHandlersOfOneOwner) {
  topic.Add(&a, &Listener::OnValue);
  // A lambda has no object to be matched by, so it is filed under the owner passed with it;
  // RemoveAll finds it by that pointer.
  topic.Add(&a, [](int v) { g_calls.push_back("closure" + std::to_string(v)); });
  topic.Add(&b, &Listener::OnValue);
  topic.Fire(4);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a4", "closure4", "b4"}));
  topic.RemoveAll(&a);
  g_calls.clear();
  topic.Fire(5);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b5"}));
}

TEST_F(EventBusTopicTest, ClearDropsEveryOwnersHandlers) {
  topic.Add(&a, &Listener::OnValue);
  topic.Add(&b, [](int v) { g_calls.push_back("closure" + std::to_string(v)); });
  topic.Clear();
  topic.Fire(6);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(topic.size(), 0u);
  topic.Add(&c, &Listener::OnValue);
  topic.Fire(7);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c7"}));
}

TEST(EventBusTopic, TopicsOfZeroToThreeArguments) {
  std::vector<std::string> seen;
  struct Owner {
  } owner;
  EventBusTopic<> none;
  EventBusTopic<std::string, int, float> three;
  none.Add(&owner, [&] { seen.push_back("none"); });
  // The three arguments arrive in order: "x", then 1 + int(2.0) = 3, which gives "x3".
  three.Add(&owner, [&](const std::string& s, int i, float f) { seen.push_back(s + std::to_string(i + int(f))); });
  none.Fire();
  three.Fire("x", 1, 2.f);
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "x3"}));
}

TEST(EventBusTopic, AddAndRemoveFromManyThreadsLoseNothing) {
  EventBusTopic<int> topic;
  // Sized before the threads start, so the listener addresses used as owners stay fixed.
  std::vector<Listener> listeners(8);
  std::vector<std::thread> threads;
  for (auto& l : listeners) {
    threads.emplace_back([&topic, &l] {
      for (int i = 0; i < 200; ++i) topic.Add(&l, &Listener::OnValue);
      // Each thread keeps 200 - 100 = 100 handlers, and 8 threads make 800. A lost add or remove
      // would change the sum.
      for (int i = 0; i < 100; ++i) topic.Remove(&l, &Listener::OnValue);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(topic.size(), 8u * 100u);
}

struct Target {
  // A non-null start value tells a delivered null from a handler that was never called. The
  // pointer is compared, never followed.
  kv::KvUnit* last = reinterpret_cast<kv::KvUnit*>(1);
  void OnTarget(kv::KvUnit* unit) { last = unit; }
};

TEST(KvEventBus, HasItsTopicsAndForgetsAnOwnerEverywhere) {
  kv::KvEventBus bus;
  EXPECT_EQ(bus.topics().size(), 73u);
  // A set drops repeats, so 73 here means no topic is listed twice.
  EXPECT_EQ(std::set<kv::EventBusTopicBase*>(bus.topics().begin(), bus.topics().end()).size(), 73u);

  Target hud;
  int deaths = 0;
  bus.onHeroTarget.Add(&hud, &Target::OnTarget);
  bus.onHeroDead.Add(&hud, [&deaths] { ++deaths; });
  bus.onUnlock.Add(&hud, [](int) {});
  bus.onHeroTarget.Fire(nullptr);  // the target was cleared
  EXPECT_EQ(hud.last, nullptr);
  bus.onHeroDead.Fire();
  bus.RemoveAll(&hud);
  bus.onHeroDead.Fire();
  EXPECT_EQ(deaths, 1);
  for (auto* topic : bus.topics()) EXPECT_EQ(topic->size(), 0u);
}

}  // namespace kvtest
