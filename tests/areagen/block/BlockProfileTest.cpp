/*
 * Exercises block profiles (lookup by class, adding, removing, enabling, parameter lists, hash
 * codes) and then the class registry behind them, using the small Tb families. Each profile test
 * fills its own TbAreaProfile, mostly by pushing blocks straight into the public blocks vector,
 * which goes round Add and its checks. Seeds serve as name tags: they show which of several
 * equal-class blocks a lookup returned or a removal left. What the tests share is the static class
 * descriptors, which are compared by address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "TestBlocks.h"
#include "areagen/block/BlockUtils.h"

namespace kvtest_block {
namespace {

// The seed applies to TbSketch and classes derived from it; for others, such as TbPainters, the
// argument is ignored. OnEnable runs here because a block pushed into the vector by hand does not
// go through Add.
template <class T>
std::unique_ptr<TbApBlock> Make(int seed = 7) {
  auto b = std::make_unique<T>();
  if constexpr (std::is_base_of_v<TbSketch, T>) b->seed.value(seed);
  b->OnEnable();
  return b;
}

// A TbSketchCave is a TbSketch in C++, yet asking for the base class must miss it: lookup compares
// the exact class and does not cast.
TEST(BlockProfileTest, GetBlockMatchesTheExactClassOnly) {
  TbAreaProfile profile;
  profile.blocks.push_back(Make<TbSketchCave>());
  EXPECT_EQ(profile.GetBlock<TbSketch>(), nullptr);
  EXPECT_TRUE(profile.GetBlocks<TbSketch>().empty());
  ASSERT_NE(profile.GetBlock<TbSketchCave>(), nullptr);
  EXPECT_EQ(profile.GetBlock<TbSketchCave>(), profile.blocks[0].get());
  EXPECT_EQ(profile.GetBlock<TbPainters>(), nullptr);
}

TEST(BlockProfileTest, TwoOfAClassGiveTheFirstAndBothInOrder) {
  TbAreaProfile profile;
  profile.blocks.push_back(Make<TbPainters>());
  profile.blocks.push_back(Make<TbSketch>(1));
  profile.blocks.push_back(Make<TbSketchCave>(5));
  profile.blocks.push_back(Make<TbSketch>(2));
  ASSERT_NE(profile.GetBlock<TbSketch>(), nullptr);
  // Seed 1 marks the earlier of the two sketches. The TbSketchCave with seed 5 sits between them
  // and must appear in neither result.
  EXPECT_EQ(profile.GetBlock<TbSketch>()->seed.value(), 1);
  auto all = profile.GetBlocks<TbSketch>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->seed.value(), 1);
  EXPECT_EQ(all[1]->seed.value(), 2);
}

TEST(BlockProfileTest, EnablingDropsAbsentEntriesKeepingTheOrder) {
  TbAreaProfile profile;
  profile.blocks.push_back(nullptr);
  profile.blocks.push_back(Make<TbSketch>(1));
  profile.blocks.push_back(nullptr);
  profile.blocks.push_back(Make<TbPainters>());
  profile.blocks.push_back(Make<TbSketch>(2));
  profile.blocks.push_back(nullptr);
  // Consumers meet the absent entries only before enabling; lookups step over them.
  EXPECT_EQ(profile.GetBlocks<TbSketch>().size(), 2u);
  // Six entries, three of them null, shrink to three. The seed check at index 2 shows that the
  // later sketch is still behind the painters.
  profile.OnEnable();
  ASSERT_EQ(profile.blocks.size(), 3u);
  EXPECT_EQ(profile.blocks[0]->GetClass().name, "TbSketch");
  EXPECT_EQ(profile.blocks[1]->GetClass().name, "TbPainters");
  EXPECT_EQ(static_cast<const TbSketch&>(*profile.blocks[2]).seed.value(), 2);
}

TEST(BlockProfileTest, AddMakesABlockOfTheFamilyAndRefusesOthers) {
  TbAreaProfile profile;
  // Cleared first so that a true flag afterwards can come only from Add.
  profile.isDirty = false;
  TbSketch* added = profile.Add<TbSketch>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(profile.isDirty);
  ASSERT_EQ(profile.blocks.size(), 1u);
  EXPECT_EQ(profile.blocks[0].get(), added);
  // Add builds the block with its declared defaults, so the seed is 7. The two parameters are
  // option and seed; notes is not counted.
  EXPECT_EQ(added->seed.value(), 7);
  EXPECT_EQ(added->parameters().size(), 2u);

  // The descriptor overload returns a base pointer, so typeid on the dereferenced object is needed
  // to see the dynamic class.
  TbApBlock* byClass = profile.Add(TbSketchCave::StaticClass());
  EXPECT_EQ(typeid(*byClass), typeid(TbSketchCave));

  profile.isDirty = false;
  // Two kinds of refusal: TbRoom belongs to the other family and Block lies above TbApBlock, so
  // both fail the family check, while TbAbstract is in the family but has no create function.
  // After all three the list and the dirty flag must be as before.
  EXPECT_THROW(profile.Add(TbRoom::StaticClass()), BlockCastError);
  EXPECT_THROW(profile.Add(Block::StaticClass()), BlockCastError);
  EXPECT_THROW(profile.Add(TbAbstract::StaticClass()), std::invalid_argument);
  EXPECT_EQ(profile.blocks.size(), 2u);
  EXPECT_EQ(profile.blocks[0].get(), added);
  EXPECT_FALSE(profile.isDirty);
}

TEST(BlockProfileTest, RemoveTakesOutOneEntryAndRefusesAnIndexPastTheEnd) {
  TbAreaProfile profile;
  profile.blocks.push_back(Make<TbSketch>(1));
  profile.blocks.push_back(Make<TbSketch>(2));
  profile.blocks.push_back(Make<TbSketch>(3));
  profile.isDirty = false;
  profile.Remove(1);
  EXPECT_TRUE(profile.isDirty);
  auto left = profile.GetBlocks<TbSketch>();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0]->seed.value(), 1);
  EXPECT_EQ(left[1]->seed.value(), 3);
  // Two entries are left, so 2 is the first index past the end; the throw must leave both in
  // place.
  EXPECT_THROW(profile.Remove(2), std::out_of_range);
  EXPECT_EQ(profile.blocks.size(), 2u);
}

TEST(BlockProfileTest, ParametersAreTheParameterMembersInDeclarationOrderBaseFirst) {
  TbSketchCave cave;
  const auto& params = cave.parameters();
  ASSERT_EQ(params.size(), 3u);  // `notes` is a plain member
  EXPECT_EQ(params[0], &cave.option);
  EXPECT_EQ(params[1], &cave.seed);
  EXPECT_EQ(params[2], &cave.smooth);
  EXPECT_TRUE(TbAreaProfile().parameters().empty());
}

TEST(BlockProfileTest, HashesFollowValuesAndClassesAndWrapAround) {
  TbSketch a;
  TbSketch b;
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.seed.value(8);
  EXPECT_NE(a.GetHashCode(), b.GetHashCode());

  // Block hash: 17, then x 23 + each parameter's hash; huge values must wrap, not overflow.
  TbSketch big;
  // The largest int makes the last steps exceed 32 bits. The expected value is worked out in
  // uint32_t, where wrapping is defined, and the sum with INT_MAX in int64_t, since adding in int
  // would be undefined behaviour.
  big.seed.value(INT_MAX);
  uint32_t expected = 17u * 23u + static_cast<uint32_t>(big.option.GetHashCode());
  expected = expected * 23u + static_cast<uint32_t>(8993 + static_cast<int64_t>(INT_MAX));
  EXPECT_EQ(big.GetHashCode(), static_cast<int32_t>(expected));

  TbAreaProfile one, two;
  one.blocks.push_back(Make<TbSketch>(1));
  one.blocks.push_back(Make<TbPainters>());
  two.blocks.push_back(Make<TbSketch>(2));
  two.blocks.push_back(Make<TbPainters>());
  EXPECT_NE(one.GetHashCode(), two.GetHashCode());
  // The component list hash depends on the classes and their order, not on values: seeds 1 and 2
  // give the same hash, while swapping the two blocks changes it.
  EXPECT_EQ(one.GetComponentListHashCode(), two.GetComponentListHashCode());

  TbAreaProfile swapped;
  swapped.blocks.push_back(Make<TbPainters>());
  swapped.blocks.push_back(Make<TbSketch>(1));
  EXPECT_NE(one.GetComponentListHashCode(), swapped.GetComponentListHashCode());

  TbAreaProfile many;
  for (int i = 0; i < 64; ++i) many.blocks.push_back(Make<TbSketch>(INT_MAX - i));
  EXPECT_NE(many.GetHashCode(), TbAreaProfile().GetHashCode());
}

TEST(BlockUtilsTest, KnowsEveryClassByExactNameWithItsBase) {
  EXPECT_EQ(BlockUtils::Find("TbSketch"), &TbSketch::StaticClass());
  EXPECT_EQ(BlockUtils::Find("tbsketch"), nullptr);
  EXPECT_EQ(BlockUtils::Find("TbNoSuch"), nullptr);
  EXPECT_EQ(TbSketchCave::StaticClass().base, &TbSketch::StaticClass());
  EXPECT_EQ(TbSketch::StaticClass().menu, "Profile/BpSketch");
  EXPECT_EQ(TbPainters::StaticClass().menu, "");
  // A null create function marks a class that cannot be instantiated.
  EXPECT_EQ(TbAbstract::StaticClass().create, nullptr);
  EXPECT_TRUE(BlockUtils::DuplicateNames().empty());
}

TEST(BlockUtilsTest, DerivedTypesAreStrictDescendants) {
  // Sorting by name keeps the comparison independent of the order in which the registry lists its
  // classes.
  auto names = [](const std::vector<const BlockClass*>& classes) {
    std::vector<std::string_view> out;
    for (const BlockClass* c : classes) out.push_back(c->name);
    std::sort(out.begin(), out.end());
    return out;
  };
  // Descent goes through all levels: TbSketchCave is listed although its direct base is TbSketch.
  // Abstract classes count too, but TbApBlock itself does not.
  EXPECT_EQ(names(BlockUtils::GetAllTypesDerivedFrom<TbApBlock>()),
            (std::vector<std::string_view>{"TbAbstract", "TbLight", "TbPainters", "TbRoomUser", "TbSketch", "TbSketchCave"}));
  EXPECT_EQ(names(BlockUtils::GetAllTypesDerivedFrom<TbSketch>()), (std::vector<std::string_view>{"TbSketchCave"}));
  EXPECT_TRUE(BlockUtils::GetAllTypesDerivedFrom<TbSketchCave>().empty());
  auto all = BlockUtils::GetAllAssemblyTypes();
  EXPECT_NE(std::find(all.begin(), all.end(), &TbRoom::StaticClass()), all.end());
}

}  // namespace
}  // namespace kvtest_block
