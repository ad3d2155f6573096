/*
 * Tests keyed tables of shared records, with and without a second index. The tests common to both
 * kinds are typed and run once for each, while the differences have tests of their own. Most
 * checks read the keys back in enumeration order, which follows storage slots and not key order,
 * so they also pin where a new record lands. Imports come in two forms: record lists stop at a
 * repeated key, whereas JSON lists report it and go on. The final test wires a table into a
 * service through the bean container.
 */
#include "foundation/data/Repository.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace kvtest {
using namespace kv;

// The tables file a record by what pk() and index1() return. The order of fields in the macro is
// also the order in the exported JSON.
struct KvThingDAO {
  int no = 0;
  int area = 0;
  std::string name;
  int pk() const { return no; }
  int index1() const { return area; }
  KV_RECORD(KvThingDAO, no, area, name)
};
using Ptr = std::shared_ptr<KvThingDAO>;

Ptr Thing(int no, int area = 101, std::string name = "") {
  return std::make_shared<KvThingDAO>(KvThingDAO{no, area, std::move(name)});
}
// Keys in the order the table lists them, not sorted. Plain lists go to the overload below, which
// is preferred because it is not a template.
template <class R>
std::vector<int> Keys(const R& repo) {
  std::vector<int> keys;
  for (const Ptr& p : repo.ReadAll()) keys.push_back(p->no);
  return keys;
}
std::vector<int> Keys(const std::vector<Ptr>& list) {
  std::vector<int> keys;
  for (const Ptr& p : list) keys.push_back(p->no);
  return keys;
}

template <class R>
class KeyedTableTest : public ::testing::Test {};
using Tables = ::testing::Types<Repository1<KvThingDAO>, Repository2<KvThingDAO, int>>;
// Each typed test below runs once per table kind, with TypeParam as the table.
TYPED_TEST_SUITE(KeyedTableTest, Tables);

TYPED_TEST(KeyedTableTest, MaxPkOnlyGrowsUntilClear) {
  TypeParam repo;
  EXPECT_FALSE(repo.dirty);
  for (int pk : {1, 2, 3}) repo.Create(Thing(pk));
  EXPECT_TRUE(repo.dirty);
  repo.Delete(3);
  EXPECT_EQ(repo.GetMaxPk(), 3) << "the next record gets 4, never 3 again";
  repo.CreateOrUpdate(Thing(10));
  EXPECT_EQ(repo.GetMaxPk(), 3) << "CreateOrUpdate does not raise maxPK";
  EXPECT_EQ(Keys(repo), (std::vector<int>{1, 2, 10}));

  repo.dirty = false;
  // Resets the highest key as well as the records, so the next Create starts again from its own
  // key, 5.
  repo.Clear();
  EXPECT_FALSE(repo.dirty) << "Clear leaves dirty alone";
  EXPECT_EQ(repo.GetMaxPk(), 0);
  EXPECT_TRUE(repo.ReadAll().empty());
  repo.Create(Thing(5));
  EXPECT_EQ(repo.GetMaxPk(), 5);
}

TYPED_TEST(KeyedTableTest, DuplicateCreateChangesNothingAndStopsAnImport) {
  TypeParam repo;
  repo.Create(Thing(4, 101, "first"));
  // Lowered by hand so that the refused Create can be seen not to raise it.
  repo.dirty = false;
  EXPECT_THROW(repo.Create(Thing(4, 202, "second")), DuplicateKeyError);
  EXPECT_EQ(repo.Read(4)->name, "first");
  EXPECT_FALSE(repo.dirty);
  EXPECT_EQ(repo.GetMaxPk(), 4);

  // The import empties the table first, so the old record 4 is gone. 7 and 2 go in, the second 7
  // throws, and 9 is never reached.
  EXPECT_THROW(repo.Import(std::vector<Ptr>{Thing(7), Thing(2), Thing(7), Thing(9)}), DuplicateKeyError);
  EXPECT_EQ(Keys(repo), (std::vector<int>{7, 2})) << "records before the duplicate stay";
  EXPECT_EQ(repo.GetMaxPk(), 7);
}

TYPED_TEST(KeyedTableTest, EnumerationReusesTheMostRecentlyFreedSlot) {
  TypeParam repo;
  for (int pk : {1, 2, 3, 4}) repo.Create(Thing(pk));
  // Freed slots are taken back last in, first out. Record 9 gets the place of 3 and record 8 the
  // place of 2, which gives 1, 8, 9, 4. Replacing record 1 keeps its slot.
  repo.Delete(2);
  repo.Delete(3);
  repo.Create(Thing(9));
  repo.Create(Thing(8));
  repo.CreateOrUpdate(Thing(1, 101, "replaced"));
  EXPECT_EQ(Keys(repo), (std::vector<int>{1, 8, 9, 4}));
  EXPECT_EQ(repo.Read(1)->name, "replaced");
  EXPECT_EQ(Keys(repo.Export()), Keys(repo));
}

TYPED_TEST(KeyedTableTest, ReadAllIsANewListOfSharedRecords) {
  TypeParam repo;
  repo.Create(Thing(1));
  // The list is a copy, but the pointers in it are shared. Clearing it leaves the table alone,
  // while a change made through a record shows up everywhere.
  auto all = repo.ReadAll();
  all.clear();
  EXPECT_EQ(repo.ReadAll().size(), 1u);
  repo.Read(1)->name = "changed in place";
  EXPECT_EQ(repo.GetAll()[0]->name, "changed in place");
  EXPECT_EQ(repo.Read(2), nullptr);
}

TYPED_TEST(KeyedTableTest, ImportReplacesTheTable) {
  TypeParam repo;
  repo.Create(Thing(40));
  repo.Import(std::vector<KvThingDAO>{{3, 101, "a"}, {12, 102, "b"}});
  EXPECT_EQ(Keys(repo), (std::vector<int>{3, 12}));
  EXPECT_EQ(repo.GetMaxPk(), 12) << "the highest key of the list, not of the old table";
  repo.ImportNone();
  EXPECT_TRUE(repo.ReadAll().empty());
  EXPECT_EQ(repo.GetMaxPk(), 0);
}

TYPED_TEST(KeyedTableTest, JsonListRoundTripAndBadInput) {
  TypeParam repo;
  repo.Create(Thing(2, 101, "bow"));
  repo.Create(Thing(5, 305, "sword"));
  // Exported in enumeration order, one object per record, so the text can be compared as a whole.
  Json saved = repo.ExportJson();
  EXPECT_EQ(saved.dump(), R"([{"no":2,"area":101,"name":"bow"},{"no":5,"area":305,"name":"sword"}])");

  TypeParam loaded;
  ASSERT_TRUE(loaded.ImportJson(saved));
  EXPECT_EQ(Keys(loaded), (std::vector<int>{2, 5}));
  EXPECT_EQ(loaded.Read(5)->name, "sword");
  EXPECT_TRUE(loaded.dirty);

  LogCapture errors;
  // The second record is bad although the first is fine; the table stays unchanged, so a list has
  // to be read completely before it replaces anything. The object in the next line fails because
  // it is not a list. Each refusal logs one message.
  EXPECT_FALSE(loaded.ImportJson(Json::parse(R"([{"no":1},{"no":"x"}])")));
  EXPECT_FALSE(loaded.ImportJson(Json::parse(R"({"no":1})")));
  EXPECT_EQ(Keys(loaded), (std::vector<int>{2, 5})) << "a bad list leaves the table as it was";
  EXPECT_EQ(errors.messages.size(), 2u);
  // A null JSON value counts as an empty table and succeeds, so it wipes the records.
  ASSERT_TRUE(loaded.ImportJson(Json()));
  EXPECT_TRUE(loaded.ReadAll().empty());
}

// A hand-edited list naming a key twice raised out of the import, half-way through filling the table.
TYPED_TEST(KeyedTableTest, JsonListWithARepeatedKeyKeepsTheFirstRecord) {
  TypeParam repo;
  LogCapture errors;
  // The repeated 3 stands at index 2, counted from 0, and is named so in the message. The import
  // still succeeds, and 4, which follows it, is loaded. Fields left out of a record are accepted.
  ASSERT_TRUE(repo.ImportJson(Json::parse(R"([{"no":3,"name":"a"},{"no":1},{"no":3,"name":"b"},{"no":4}])")));
  EXPECT_EQ(Keys(repo), (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(repo.Read(3)->name, "a");
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("[2]: a second record with the key 3; dropped"), std::string::npos)
      << errors.messages[0];
}

TEST(Repository1, DeleteOfAnAbsentKeyStillMarksDirty) {
  Repository1<KvThingDAO> repo;
  // The two table kinds differ here: the one with a second index stays unmarked when the key is
  // absent.
  repo.Delete(1);
  EXPECT_TRUE(repo.dirty);
}

TEST(Repository2, SecondIndexFollowsCreateUpdateAndDelete) {
  Repository2<KvThingDAO, int> repo;
  repo.Delete(1);
  EXPECT_FALSE(repo.dirty) << "deleting an absent key changes nothing";
  EXPECT_TRUE(repo.ReadAllIndex1(101).empty());

  repo.Create(Thing(1, 101));
  repo.Create(Thing(2, 101));
  repo.Create(Thing(3, 102));
  EXPECT_EQ(Keys(repo.ReadAllIndex1(101)), (std::vector<int>{1, 2}));

  // A new object replaces record 1 under another area. The index has to take it out of 101 and add
  // it to 102, where it lands behind 3.
  repo.CreateOrUpdate(Thing(1, 102));  // moved to another area
  EXPECT_EQ(Keys(repo.ReadAllIndex1(101)), (std::vector<int>{2}));
  EXPECT_EQ(Keys(repo.ReadAllIndex1(102)), (std::vector<int>{3, 1}));

  repo.Delete(2);
  EXPECT_TRUE(repo.ReadAllIndex1(101).empty()) << "an emptied index value reads as an empty list";

  // A record whose area was changed in place still leaves the set it was filed under.
  repo.Read(3)->area = 505;
  repo.Delete(3);
  EXPECT_EQ(Keys(repo.ReadAllIndex1(102)), (std::vector<int>{1}));
  EXPECT_TRUE(repo.ReadAllIndex1(505).empty());

  repo.Clear();
  EXPECT_TRUE(repo.ReadAllIndex1(102).empty());
}

}  // namespace kvtest

namespace kvtest {

// A named type of its own, so that the container can register the table and find it by type.
class KvThingRepository : public Repository2<KvThingDAO, int> {};
class KvThingService : public Bean {
public:
  AutoWired<KvThingRepository> repo{this};
};

TEST(Repository, TablesAreBeansWiredIntoServices) {
  // The service is listed before the table it needs, so wiring does not depend on the order of the
  // rows.
  BeanContainer::Reset({BeanRowOf<KvThingService>(BeanKind::Service),
                        BeanRowOf<KvThingRepository>(BeanKind::Repository)});
  ASSERT_TRUE(BeanContainer::Initialize().Result());
  auto* service = BeanContainer::GetBean<KvThingService>();
  ASSERT_NE(service->repo.get(), nullptr);
  EXPECT_EQ(service->repo.get(), BeanContainer::GetBean<KvThingRepository>());
  // The container is global, so it is emptied again for later tests.
  BeanContainer::Reset();
}

}  // namespace kvtest
