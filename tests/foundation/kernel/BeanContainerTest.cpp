/*
 * Drives BeanContainer through start-up with small fake beans and checks the order of events, the
 * wiring and the failures. Beans and callbacks append to g_events, and the tests compare that list
 * whole, so a missing, extra or misplaced step fails. Reset installs a table of rows; Initialize
 * then creates and wires the beans, awaits each Initialize in turn and runs the PostInitialize
 * methods once all have succeeded. The container is static, so each test that installs a table
 * resets it at the end.
 */
#include "foundation/core/BeanContainer.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace kvtest {
using namespace kv;

std::vector<std::string> g_events;
// Gamma's answer, set by Callbacks, so that one bean can fail on the first run and succeed on the
// next.
bool g_thirdAnswer = false;
using engine::TaskSource;
// Points at a gate local to the test that uses Slow, since the container creates the bean and the
// test cannot hand it over directly.
TaskSource<bool>* g_gate = nullptr;

struct KvFakeData {
  virtual ~KvFakeData() = default;
  virtual int Tag() const = 0;
};
// No bean here derives from it, so an array of this type has nothing to collect.
struct KvNobodyImplements {
  virtual ~KvNobodyImplements() = default;
  virtual void F() = 0;
};

class Alpha : public Bean {
public:
  engine::Task<bool> Initialize() {
    g_events.push_back("init Alpha");
    co_return true;
  }
  void PostInitialize() { g_events.push_back("post Alpha"); }
};

// Has no Initialize, so neither a start nor a success event is expected for it, though its
// PostInitialize still runs.
class Quiet : public Bean, public KvFakeData {
public:
  int Tag() const override { return 2; }
  void PostInitialize() { g_events.push_back("post Quiet"); }
};

class Beta : public Bean, public KvFakeData {
public:
  AutoWired<Alpha> alpha{this};
  AutoWired<KvFakeData> byInterface{this};  // an interface names no bean: left unset
  int Tag() const override { return 1; }
  engine::Task<bool> Initialize() {
    g_events.push_back("init Beta");
    co_return true;
  }
};

class Gamma : public Bean {
public:
  engine::Task<bool> Initialize() {
    g_events.push_back("init Gamma");
    co_return g_thirdAnswer;
  }
  void PostInitialize() { g_events.push_back("post Gamma"); }
};

class Ctl : public Bean {
public:
  AutoWired<Gamma> gamma{this};
  AutoWired<std::vector<KvFakeData*>> data{this};
};

// Runs start-up once and returns its events, closed by the task's answer. Clearing first keeps an
// earlier run out of the list, so the function can be called twice in one test.
std::vector<std::string> Callbacks(bool answer) {
  g_events.clear();
  g_thirdAnswer = answer;
  auto task = BeanContainer::Initialize([](const std::string& n) { g_events.push_back("start " + n); },
                                        [](const std::string& n) { g_events.push_back("success " + n); },
                                        [](const std::string& n) { g_events.push_back("failed " + n); });
  // No fake bean in this table suspends, so the task must be finished on return and Result can be
  // read at once.
  EXPECT_TRUE(task.IsCompleted());
  g_events.push_back(task.Result() ? "=true" : "=false");
  return g_events;
}

class BeanContainerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Rows out of kind order: the container sorts by kind and keeps the table order inside one.
    BeanContainer::Reset({BeanRowOf<Ctl>(BeanKind::Controller), BeanRowOf<Alpha>(BeanKind::Service),
                          BeanRowOf<Quiet>(BeanKind::Service), BeanRowOf<Beta>(BeanKind::Service),
                          BeanRowOf<Gamma>(BeanKind::Repository)});
  }
  void TearDown() override { BeanContainer::Reset(); }
};

TEST_F(BeanContainerTest, StopsAtFirstFalseAndRetriesEveryBeanWithTheSameInstances) {
  EXPECT_FALSE(BeanContainer::ready());
  LogCapture errors;
  std::vector<std::string> failed = {"start Alpha", "init Alpha",  "success Alpha", "start Beta",
                                     "init Beta",   "success Beta", "start Gamma",  "init Gamma",
                                     "failed Gamma", "=false"};
  EXPECT_EQ(Callbacks(false), failed);
  // Ready means the beans are created and wired, not that their Initialize succeeded: the run
  // above ended in false.
  EXPECT_TRUE(BeanContainer::ready());
  // Services come first, then the repository and the controller; Alpha, Quiet and Beta keep their
  // table order within one kind.
  EXPECT_EQ(BeanContainer::BeanNames(), (std::vector<std::string>{"Alpha", "Quiet", "Beta", "Gamma", "Ctl"}));

  Alpha* alpha = BeanContainer::GetBean<Alpha>();
  ASSERT_NE(alpha, nullptr);
  // Alpha and Beta are initialised again although they succeeded before. The post events come only
  // now, since the first run stopped at Gamma.
  std::vector<std::string> passed = {"start Alpha", "init Alpha",  "success Alpha", "start Beta",
                                     "init Beta",   "success Beta", "start Gamma",  "init Gamma",
                                     "success Gamma", "post Alpha", "post Quiet",   "post Gamma",
                                     "=true"};
  EXPECT_EQ(Callbacks(true), passed);
  EXPECT_EQ(BeanContainer::GetBean<Alpha>(), alpha) << "a second Initialize re-creates nothing";
  // Only the interface-typed field complains; the class-typed ones found their beans.
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Can not found bean: KvFakeData at the Beta"}));
}

TEST_F(BeanContainerTest, WiresClassFieldsByNameAndInterfaceArraysInBeanOrder) {
  Callbacks(true);
  auto* beta = BeanContainer::GetBean<Beta>();
  auto* ctl = BeanContainer::GetBean<Ctl>();
  ASSERT_TRUE(beta && ctl);
  EXPECT_EQ(beta->alpha.get(), BeanContainer::GetBean<Alpha>());
  EXPECT_EQ(beta->byInterface.get(), nullptr);
  EXPECT_EQ(ctl->gamma.get(), BeanContainer::GetBean<Gamma>());
  ASSERT_EQ(ctl->data.size(), 2u);
  EXPECT_EQ(ctl->data[0]->Tag(), 2) << "Quiet comes before Beta in bean order";
  EXPECT_EQ(ctl->data[1]->Tag(), 1);
}

namespace other {
class Alpha : public Bean {};  // same simple name as the bean, another class
class NotABean : public Bean {};
}  // namespace other

TEST_F(BeanContainerTest, GetBeanAnswersNullForUnknownNamesAndThrowsOnAnotherClass) {
  Callbacks(true);
  EXPECT_EQ(BeanContainer::GetBean<other::NotABean>(), nullptr);
  // The lookup goes by simple name, so other::Alpha finds the registered Alpha; the class differs,
  // and that throws instead of answering null.
  EXPECT_THROW(BeanContainer::GetBean<other::Alpha>(), BeanTypeError);
}

// Stands for an object outside the container that asks for its beans through LazyDI. notLazy is an
// AutoWired field, which LazyDI must pass over.
struct Presenter : WiredObject {
  LazyWired<Alpha> alpha{this};
  LazyWired<Beta> beta{this};
  LazyWired<std::vector<KvFakeData*>> data{this};
  LazyWired<std::vector<KvNobodyImplements*>> none{this};
  AutoWired<Gamma> notLazy{this};
};

TEST_F(BeanContainerTest, LazyDIBeforeTheBeansExistOnlyLogs) {
  LogCapture errors;
  Presenter p;
  BeanContainer::LazyDI(&p);
  EXPECT_EQ(p.alpha.get(), nullptr);
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Bean is not ready"}));
}

TEST_F(BeanContainerTest, LazyDIFillsOnlyLazyFieldsAndLeavesUnimplementedArraysAlone) {
  Callbacks(true);
  LogCapture errors;
  Presenter p;
  KvNobodyImplements* sentinel = nullptr;
  // One null element marks the array: a size still at 1 shows that LazyDI neither cleared nor
  // replaced it.
  p.none.Set({sentinel});
  BeanContainer::LazyDI(&p);
  EXPECT_EQ(p.alpha.get(), BeanContainer::GetBean<Alpha>());
  EXPECT_EQ(p.beta.get(), BeanContainer::GetBean<Beta>());
  EXPECT_EQ(p.data.size(), 2u);
  EXPECT_EQ(p.none.size(), 1u) << "an array no bean implements stays as it was";
  EXPECT_EQ(p.notLazy.get(), nullptr);
  EXPECT_TRUE(errors.messages.empty());
}

// A bean that wires a scene object while the beans are still initialising, and one that waits.
class Early : public Bean {
public:
  Presenter presenter;
  engine::Task<bool> Initialize() {
    BeanContainer::LazyDI(&presenter);
    co_return true;
  }
};
// Suspends on the gate in the middle of start-up, which exposes whether the container waits before
// going on.
class Slow : public Bean {
public:
  engine::Task<bool> Initialize() {
    g_events.push_back("slow waits");
    bool ok = co_await g_gate->GetTask();
    g_events.push_back("slow resumed");
    co_return ok;
  }
};
class After : public Bean {
public:
  engine::Task<bool> Initialize() {
    g_events.push_back("after");
    co_return true;
  }
};

TEST(BeanContainerAsync, AwaitsEachBeanBeforeStartingTheNextAndWiresDuringInitialise) {
  BeanContainer::Reset({BeanRowOf<Early>(BeanKind::Module), BeanRowOf<Alpha>(BeanKind::Service),
                        BeanRowOf<Slow>(BeanKind::Service), BeanRowOf<After>(BeanKind::Service)});
  TaskSource<bool> gate;
  g_gate = &gate;
  g_events.clear();
  auto task = BeanContainer::Initialize();
  EXPECT_FALSE(task.IsCompleted());
  // Early ran first but records no event. After is absent because Slow has not finished.
  EXPECT_EQ(g_events, (std::vector<std::string>{"init Alpha", "slow waits"}));
  // Resumes Slow inside this call, and the rest of start-up runs on with it, so the task is
  // complete on the next line.
  gate.SetResult(true);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(g_events, (std::vector<std::string>{"init Alpha", "slow waits", "slow resumed", "after", "post Alpha"}));
  EXPECT_EQ(BeanContainer::GetBean<Early>()->presenter.alpha.get(), BeanContainer::GetBean<Alpha>());
  // gate is about to go out of scope, so the global must not keep its address.
  g_gate = nullptr;
  BeanContainer::Reset();
}

class Broken : public Bean {
public:
  // Fails in the constructor, before there is an instance to initialise.
  Broken() { throw std::runtime_error("no disk"); }
  engine::Task<bool> Initialize() { co_return true; }
};
class Throws : public Bean {
public:
  engine::Task<bool> Initialize() {
    throw std::runtime_error("table is malformed");
    // Cannot be reached, but co_return makes the function a coroutine, so the throw ends up in the
    // task instead of leaving the call directly.
    co_return true;
  }
};
class UsesBroken : public Bean {
public:
  AutoWired<Broken> broken{this};
};

TEST(BeanContainerFailures, AnUnmakeableBeanIsLoggedAndStopsStartUpWithAnError) {
  // The last row carries only a name with no class behind it, a second way for a bean to have no
  // instance.
  BeanContainer::Reset({BeanRowOf<Alpha>(BeanKind::Service), BeanRowOf<Broken>(BeanKind::Service),
                        BeanRowOf<UsesBroken>(BeanKind::Service), {BeanKind::Service, "NotLinkedService"}});
  LogCapture errors;
  g_events.clear();
  auto task = BeanContainer::Initialize([](const std::string& n) { g_events.push_back("start " + n); });
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
  // Creating the beans goes on past Broken, and Alpha is still initialised; start-up ends when it
  // reaches Broken, after its start callback.
  EXPECT_EQ(g_events, (std::vector<std::string>{"start Alpha", "init Alpha", "start Broken"}));
  // The first two messages come from creating the beans; the null instance messages follow, one
  // for each row without an instance.
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{
                "no disk",
                "No bean class registered as NotLinkedService: no KV_BEAN, or its object file was not linked in",
                "null instance: Broken", "null instance: NotLinkedService"}));
  EXPECT_EQ(BeanContainer::GetBean<UsesBroken>()->broken.get(), nullptr);
  BeanContainer::Reset();
}

TEST(BeanContainerFailures, AnErrorInInitializeEndsStartUpWithThatError) {
  BeanContainer::Reset({BeanRowOf<Throws>(BeanKind::Service), BeanRowOf<Alpha>(BeanKind::Service)});
  g_events.clear();
  auto task = BeanContainer::Initialize();
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.Result();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "table is malformed");
  }
  // Alpha comes after Throws in the table, so its "init Alpha" must not appear.
  EXPECT_TRUE(g_events.empty()) << "no later bean is initialised";
  BeanContainer::Reset();
}

TEST(SimpleTypeName, DropsNamespacesAndTemplateArguments) {
  EXPECT_EQ(SimpleNameOf<Alpha>(), "Alpha");
  EXPECT_EQ(SimpleNameOf<other::Alpha>(), "Alpha");
  // AutoWired is an alias, so the name is that of the underlying template.
  EXPECT_EQ(SimpleNameOf<AutoWired<Alpha>>(), "WiredField");
}

}  // namespace kvtest

namespace kvtest {

// Its field shares the simple name of a registered bean but wants an unrelated class.
class WantsOtherAlpha : public Bean {
public:
  AutoWired<other::Alpha> alpha{this};
};

TEST(BeanContainerFailures, AFieldNamingABeanOfAnotherClassFailsStartUp) {
  BeanContainer::Reset({BeanRowOf<Alpha>(BeanKind::Service), BeanRowOf<WantsOtherAlpha>(BeanKind::Service)});
  auto task = BeanContainer::Initialize();
  ASSERT_TRUE(task.IsFaulted());
  // The mismatch surfaces while wiring and ends up in the task, so the caller sees it through
  // Result and not from Initialize itself.
  EXPECT_THROW(task.Result(), BeanTypeError);
  EXPECT_FALSE(BeanContainer::ready()) << "nothing half-wired counts as ready";
  BeanContainer::Reset();
}

}  // namespace kvtest
