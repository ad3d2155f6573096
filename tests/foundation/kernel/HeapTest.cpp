/*
 * Tests a heap of caller-owned nodes, the value queue that goes with it and a two-way dictionary.
 * The heap tests build a known tree shape by inserting and then removing the minimum, and then
 * look at parents, marks and sizes after cuts. A long random run compares the heap with a sorted
 * multimap after each step. Draining a heap until RemoveMin returns null is the common way to
 * check order and count together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "foundation/data/BiDictionary.h"
#include "foundation/data/FibonacciHeap.h"
#include "foundation/data/PriorityQueue.h"
#include "foundation/math/KvRandom.h"

namespace {
using Heap = kv::FibonacciHeap<std::string, int>;
using Node = Heap::Node;

// Owns the nodes, since the heap is handed raw pointers. Each node has its own allocation, so its
// address holds while the vector grows, and it can still be read after the heap has given it up.
struct Nodes {
  std::vector<std::unique_ptr<Node>> all;
  Node* Make(const std::string& data, int key) {
    all.push_back(std::make_unique<Node>(data, key));
    return all.back().get();
  }
};

std::string PopAll(kv::PriorityQueue<std::string, int>& q) {
  std::string out;
  while (!q.IsEmpty()) out += q.Pop();
  return out;
}

TEST(PriorityQueue, EqualKeysFollowTheLinkingRules) {
  kv::PriorityQueue<std::string, int> q(0);
  q.Insert("5", 5);
  q.Insert("a", 3);
  q.Insert("b", 3);
  EXPECT_EQ(q.Top(), "a") << "an equal key keeps the older minimum";

  // After a consolidation the later of two equal roots can become the parent of the earlier one:
  // C is linked under D, so D comes out first although C went in first.
  kv::PriorityQueue<std::string, int> ties(0);
  // Popping A leaves B as a root with C below it, and D then joins the root list. Popping B raises
  // C to stand beside D, and joining those two equal roots puts D on top, hence B, D, C.
  ties.Insert("A", 0);
  ties.Insert("B", 1);
  ties.Insert("C", 1);
  EXPECT_EQ(ties.Pop(), "A");
  ties.Insert("D", 1);
  EXPECT_EQ(PopAll(ties), "BDC");

  kv::PriorityQueue<std::string, int> again(0);
  again.Insert("A", 0);
  again.Insert("B", 1);
  again.Insert("C", 1);
  again.Pop();
  again.Insert("D", 1);
  EXPECT_EQ(PopAll(again), "BDC") << "the same inserts give the same order";
}

TEST(PriorityQueue, PopsInOrderAndEmpties) {
  kv::PriorityQueue<std::string, int> q(0);
  q.Insert("x", 7);
  EXPECT_EQ(q.Pop(), "x");
  EXPECT_TRUE(q.IsEmpty());
  // An empty queue throws, unlike the heap's RemoveMin, which returns null.
  EXPECT_THROW(q.Pop(), std::out_of_range);
  EXPECT_THROW(q.Top(), std::out_of_range);
  // The modulo keeps each entry one character long: key 10 is stored as "0" and so comes out last.
  for (int i = 1; i <= 10; ++i) q.Insert(std::to_string(i % 10), i);
  EXPECT_EQ(PopAll(q), "1234567890");

  kv::PriorityQueue<int, float> f(0.f);
  f.Insert(1, 1.f);
  // A plain less-than is false whenever one side is not-a-number, so this entry could not displace
  // the 1 before it. Coming out first shows that the keys have an order of their own.
  f.Insert(2, std::numeric_limits<float>::quiet_NaN());
  f.Insert(3, 0.f);
  EXPECT_EQ(f.Pop(), 2) << "not-a-number sorts below every number";
  EXPECT_EQ(f.Pop(), 3);
}

// A node below the root list with at least two children of its own, or null.
Node* InnerNodeWithTwoChildren(Heap& heap) {
  Node* found = nullptr;
  heap.ForEachNode([&](Node* n) {
    if (!found && n->Parent && n->Degree >= 2) found = n;
  });
  return found;
}

TEST(FibonacciHeap, DecreaseKeyCutsAndCascades) {
  Heap heap(-1000);
  Nodes nodes;
  // Removing key 0 leaves 31 nodes, which consolidate into trees of 16, 8, 4, 2 and 1. The larger
  // ones have inner nodes with two or more children, as the cascade needs.
  for (int k = 0; k < 32; ++k) heap.Insert(nodes.Make(std::to_string(k), k));
  heap.RemoveMin();  // consolidates 31 nodes into trees
  Node* p = InnerNodeWithTwoChildren(heap);
  ASSERT_NE(p, nullptr);
  Node* grand = p->Parent;
  Node* first = p->Child;
  // Siblings form a ring, so an only child would be its own right neighbour; the check below rules
  // that out.
  Node* second = first->Right;
  ASSERT_NE(first, second);

  EXPECT_THROW(heap.DecreaseKey(first, first->Key + 1), std::invalid_argument);
  EXPECT_EQ(first->Parent, p) << "a refused decrease changes nothing";

  // Keys lie between 1 and 31 here, so 100 below the parent is also below every other key and the
  // node becomes the minimum. Its parent has now lost one child and carries the mark.
  heap.DecreaseKey(first, p->Key - 100);
  EXPECT_EQ(first->Parent, nullptr) << "below its parent: moved to the root list";
  EXPECT_TRUE(p->Mark);
  EXPECT_EQ(heap.Min(), first);

  // Falls below its parent but stays above first, so the minimum does not move. The parent was
  // already marked, so this second loss sends it to the root list as well, where the mark is
  // cleared.
  heap.DecreaseKey(second, p->Key - 50);
  EXPECT_EQ(second->Parent, nullptr);
  EXPECT_EQ(p->Parent, nullptr) << "a second loss cuts the marked parent too";
  EXPECT_FALSE(p->Mark);
  // The cascade goes on to the grandparent, which is marked for its first loss unless it is a
  // root.
  EXPECT_TRUE(grand->Mark || grand->Parent == nullptr);

  EXPECT_EQ(heap.Size(), 31);
  // Draining in rising order with a full count shows that the cuts neither lost a node nor linked
  // one twice.
  int last = std::numeric_limits<int>::min(), count = 0;
  while (Node* n = heap.RemoveMin()) {
    EXPECT_LE(last, n->Key);
    last = n->Key;
    ++count;
  }
  EXPECT_EQ(count, 31);
}

TEST(FibonacciHeap, DeleteRemovesExactlyTheGivenNodeEvenWhenItTiesTheMinimumKey) {
  // Keys start at the minimum key 0, so a deleted child ties its parent after the decrease.
  Heap heap(0);
  Nodes nodes;
  // Integer division gives the keys 0, 0, 0, 1, 1, 1, 2, 2, 2 for n0 to n8.
  for (int k = 0; k < 9; ++k) heap.Insert(nodes.Make("n" + std::to_string(k), k / 3));
  // Integer -0 is plain 0, so this node ties with n0 to n2. As the youngest of them it does not
  // displace n0 as the minimum, whatever its name says. Ten nodes less the removed minimum and the
  // deleted child leave 8.
  heap.Insert(nodes.Make("first", -0));
  EXPECT_EQ(heap.RemoveMin()->Data, "n0");
  Node* child = nullptr;
  heap.ForEachNode([&](Node* n) {
    if (!child && n->Parent && n->Parent->Key == 0) child = n;
  });
  ASSERT_NE(child, nullptr);
  std::string gone = child->Data;
  heap.Delete(child);
  EXPECT_EQ(heap.Size(), 8);
  std::vector<std::string> rest;
  int last = -1;
  while (Node* n = heap.RemoveMin()) {
    EXPECT_NE(n->Data, gone);
    EXPECT_LE(last, n->Key);
    last = n->Key;
    rest.push_back(n->Data);
  }
  EXPECT_EQ(rest.size(), 8u);
}

TEST(FibonacciHeap, MatchesAnOrderedModelUnderMixedOperations) {
  // Keys start at 0 to 49 and fall by at most 19 a step, so 4000 steps cannot bring one near this
  // minimum key.
  Heap heap(-1'000'000);
  Nodes nodes;
  std::multimap<int, Node*> model;
  std::vector<Node*> live;
  kv::KvRandom rng(2024);
  for (int step = 0; step < 4000; ++step) {
    // Of the ten values, 0 to 4 insert, 5 and 6 remove the minimum, 7 and 8 decrease a key and 9
    // deletes. An empty heap turns any of them into an insert.
    int op = rng.NextInt(10);
    if (op < 5 || live.empty()) {
      Node* n = nodes.Make("", rng.NextInt(50));
      heap.Insert(n);
      model.emplace(n->Key, n);
      live.push_back(n);
    } else if (op < 7) {
      Node* n = heap.RemoveMin();
      ASSERT_NE(n, nullptr);
      // Compares keys, not nodes, because heap and multimap may order equal keys differently. The
      // model then drops the very node the heap returned.
      ASSERT_EQ(n->Key, model.begin()->first);
      for (auto it = model.lower_bound(n->Key); it != model.end() && it->first == n->Key; ++it) {
        if (it->second == n) {
          model.erase(it);
          break;
        }
      }
      std::erase(live, n);
    } else {
      Node* n = live[static_cast<size_t>(rng.NextInt(static_cast<int>(live.size())))];
      // Must run before the key changes, since the entry is looked up under the old key.
      for (auto it = model.lower_bound(n->Key); it != model.end(); ++it) {
        if (it->second == n) {
          model.erase(it);
          break;
        }
      }
      if (op < 9) {
        // The draw can be 0, so a decrease to the same key has to be accepted too.
        heap.DecreaseKey(n, n->Key - rng.NextInt(20));
        model.emplace(n->Key, n);
      } else {
        heap.Delete(n);
        std::erase(live, n);
      }
    }
    ASSERT_EQ(heap.Size(), static_cast<int>(model.size()));
    if (!model.empty()) {
      ASSERT_EQ(heap.Min()->Key, model.begin()->first) << "step " << step;
    }
  }
}

TEST(FibonacciHeap, UnionKeepsBothListsAndTheSmallerMinimum) {
  Heap a(0), b(-5);
  Nodes nodes;
  for (int k : {4, 8, 2}) a.Insert(nodes.Make("a" + std::to_string(k), k));
  for (int k : {3, 1}) b.Insert(nodes.Make("b" + std::to_string(k), k));
  // The result holds the nodes of both lists: 3 + 2 = 5, with the 1 from the second heap as the
  // minimum.
  Heap u = Heap::Union(a, b);
  EXPECT_EQ(u.Size(), 5);
  EXPECT_EQ(u.Min()->Data, "b1");
  std::string order;
  while (Node* n = u.RemoveMin()) order += n->Data;
  EXPECT_EQ(order, "b1a2b3a4a8");
}

TEST(BiDictionary, BothDirectionsStayUnique) {
  kv::BiDictionary<std::string, int> d;
  d.Add("one", 1);
  d.Add("two", 2);
  EXPECT_THROW(d.Add("one", 3), std::invalid_argument);
  EXPECT_THROW(d.Add("three", 2), std::invalid_argument);
  EXPECT_EQ(d.Count(), 2);
  EXPECT_FALSE(d.ContainsValue(3)) << "a refused pair leaves both maps alone";
  EXPECT_TRUE(d.ContainsKey("two") && d.ContainsValue(2));
  EXPECT_EQ(*d.KeyMap().find("two"), 2);
  EXPECT_EQ(*d.ValueMap().find(1), "one");

  // Removing by value also takes the key "one" away. A second removal from either side throws
  // instead of returning false.
  EXPECT_TRUE(d.RemoveValue(1));
  EXPECT_FALSE(d.ContainsKey("one"));
  EXPECT_THROW(d.RemoveKey("one"), std::out_of_range);
  EXPECT_THROW(d.RemoveValue(1), std::out_of_range);
  d.Add("four", 4);
  // The new pair takes the place that "one" left, so it comes before "two". Sorting is not at
  // work: the value list begins with 4, then 2.
  EXPECT_EQ(d.GetEnumerator(), (std::vector<std::pair<std::string, int>>{{"four", 4}, {"two", 2}}));
  EXPECT_EQ(d.GetValueEnumerator(), (std::vector<std::pair<int, std::string>>{{4, "four"}, {2, "two"}}));
  d.Clear();
  EXPECT_EQ(d.Count(), 0);

  kv::BiDictionary<const char*, int*> ptrs;
  int x = 0;
  ptrs.Add(nullptr, &x);
  ptrs.Add("k", nullptr);
  EXPECT_EQ(ptrs.Count(), 0) << "a none key or value is ignored";
}

}  // namespace
