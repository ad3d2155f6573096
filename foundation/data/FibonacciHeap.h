// Fibonacci heap (Fredman and Tarjan). The corridor path finder relies on its exact order of equal
// keys, so the splicing and linking rules are fixed:
//   - a node spliced into the root list goes immediately to the right of minNode;
//   - Insert makes a node the minimum only when its key is strictly smaller (an equal key keeps the older);
//   - Consolidate links the larger key under the smaller; on equal keys the root being visited stays parent.
// Keys compare by their natural order; a not-a-number float key is smaller than every number.
// The heap does not own its nodes: whoever inserts a node keeps it alive and frees it.
#pragma once
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv {

template <class T, class TKey>
struct FibonacciHeapNode {
  FibonacciHeapNode(T data, TKey key) : Data(std::move(data)), Key(key) {}

  T Data;
  TKey Key;
  FibonacciHeapNode* Child = nullptr;
  FibonacciHeapNode* Left = this;
  FibonacciHeapNode* Right = this;
  FibonacciHeapNode* Parent = nullptr;
  bool Mark = false;  // lost a child since it became a child itself
  int Degree = 0;
};

template <class T, class TKey>
class IFibonacciHeap {
public:
  using Node = FibonacciHeapNode<T, TKey>;
  virtual ~IFibonacciHeap() = default;
  virtual void Clear() = 0;
  virtual void DecreaseKey(Node* x, TKey k) = 0;
  virtual void Delete(Node* x) = 0;
  virtual void Insert(Node* node) = 0;
  virtual bool IsEmpty() const = 0;
  virtual Node* Min() const = 0;
  virtual Node* RemoveMin() = 0;
  virtual int Size() const = 0;
};

template <class TKey>
bool FibKeyLess(const TKey& a, const TKey& b) {
  if constexpr (std::is_floating_point_v<TKey>) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
  }
  return a < b;
}

template <class T, class TKey>
class FibonacciHeap : public IFibonacciHeap<T, TKey> {
public:
  using Node = FibonacciHeapNode<T, TKey>;
  static constexpr double OneOverLogPhi = 2.0780869212350273;  // 1 / ln(golden ratio)

  explicit FibonacciHeap(TKey minKeyValue) : minKeyValue_(minKeyValue) {}
  FibonacciHeap(FibonacciHeap&& o) noexcept
      : minNode_(std::exchange(o.minNode_, nullptr)), nodesCount_(std::exchange(o.nodesCount_, 0)),
        minKeyValue_(o.minKeyValue_) {}
  FibonacciHeap(const FibonacciHeap&) = delete;
  FibonacciHeap& operator=(const FibonacciHeap&) = delete;

  void Clear() override {
    minNode_ = nullptr;
    nodesCount_ = 0;
  }

  void DecreaseKey(Node* x, TKey k) override {
    if (FibKeyLess(x->Key, k)) throw std::invalid_argument("decreaseKey() got larger key value");
    x->Key = k;
    Node* y = x->Parent;
    if (y && FibKeyLess(x->Key, y->Key)) {
      Cut(x, y);
      CascadingCut(y);
    }
    if (FibKeyLess(x->Key, minNode_->Key)) minNode_ = x;
  }

  void Delete(Node* x) override {
    DecreaseKey(x, minKeyValue_);
    // A child whose key only equals its parent's after the decrease is not cut by DecreaseKey;
    // removing it as if it were a root would break the root list.
    if (Node* y = x->Parent) {
      Cut(x, y);
      CascadingCut(y);
    }
    minNode_ = x;
    RemoveMin();
  }

  void Insert(Node* node) override {
    if (minNode_) {
      SpliceRightOfMin(node);
      if (FibKeyLess(node->Key, minNode_->Key)) minNode_ = node;
    } else {
      minNode_ = node;
    }
    ++nodesCount_;
  }

  bool IsEmpty() const override { return minNode_ == nullptr; }
  Node* Min() const override { return minNode_; }

  Node* RemoveMin() override {
    Node* z = minNode_;
    if (!z) return nullptr;
    int kids = z->Degree;
    Node* x = z->Child;
    while (kids > 0) {
      Node* next = x->Right;
      x->Left->Right = x->Right;
      x->Right->Left = x->Left;
      SpliceRightOfMin(x);
      x->Parent = nullptr;
      x = next;
      --kids;
    }
    z->Left->Right = z->Right;
    z->Right->Left = z->Left;
    if (z == z->Right) {
      minNode_ = nullptr;
    } else {
      minNode_ = z->Right;
      Consolidate();
    }
    --nodesCount_;
    z->Child = nullptr;
    z->Degree = 0;
    z->Left = z->Right = z;
    return z;
  }

  int Size() const override { return nodesCount_; }

  // A heap holding both root lists; h1 and h2 share their nodes with it and must not be used after.
  static FibonacciHeap Union(FibonacciHeap& h1, FibonacciHeap& h2) {
    FibonacciHeap h(FibKeyLess(h2.minKeyValue_, h1.minKeyValue_) ? h2.minKeyValue_ : h1.minKeyValue_);
    h.minNode_ = h1.minNode_;
    if (h.minNode_) {
      if (h2.minNode_) {
        h.minNode_->Right->Left = h2.minNode_->Left;
        h2.minNode_->Left->Right = h.minNode_->Right;
        h.minNode_->Right = h2.minNode_;
        h2.minNode_->Left = h.minNode_;
        if (FibKeyLess(h2.minNode_->Key, h1.minNode_->Key)) h.minNode_ = h2.minNode_;
      }
    } else {
      h.minNode_ = h2.minNode_;
    }
    h.nodesCount_ = h1.nodesCount_ + h2.nodesCount_;
    h1.Clear();
    h2.Clear();
    return h;
  }

  // Every node, roots and children, in no particular order (for owners that free them).
  template <class F>
  void ForEachNode(F&& fn) const {
    if (!minNode_) return;
    std::vector<Node*> lists{minNode_};
    while (!lists.empty()) {
      Node* start = lists.back();
      lists.pop_back();
      Node* n = start;
      do {
        Node* next = n->Right;
        if (n->Child) lists.push_back(n->Child);
        fn(n);
        n = next;
      } while (n != start);
    }
  }

private:
  void SpliceRightOfMin(Node* x) {
    x->Left = minNode_;
    x->Right = minNode_->Right;
    minNode_->Right = x;
    x->Right->Left = x;
  }

  void Consolidate() {
    // nodesCount still counts the node being removed.
    size_t size = static_cast<size_t>(std::floor(std::log(static_cast<double>(nodesCount_)) * OneOverLogPhi)) + 1;
    std::vector<Node*>& byDegree = byDegree_;  // reused: no allocation per removal
    byDegree.assign(size, nullptr);
    int roots = 0;
    Node* x = minNode_;
    if (x) {
      do {
        ++roots;
        x = x->Right;
      } while (x != minNode_);
    }
    while (roots > 0) {
      int d = x->Degree;
      Node* next = x->Right;
      for (;;) {
        if (static_cast<size_t>(d) >= byDegree.size()) byDegree.resize(static_cast<size_t>(d) + 1, nullptr);
        Node* y = byDegree[static_cast<size_t>(d)];
        if (!y) break;
        if (FibKeyLess(y->Key, x->Key)) std::swap(x, y);
        Link(y, x);
        byDegree[static_cast<size_t>(d)] = nullptr;
        ++d;
      }
      if (static_cast<size_t>(d) >= byDegree.size()) byDegree.resize(static_cast<size_t>(d) + 1, nullptr);
      byDegree[static_cast<size_t>(d)] = x;
      x = next;
      --roots;
    }
    minNode_ = nullptr;
    for (Node* y : byDegree) {
      if (!y) continue;
      if (minNode_) {
        y->Left->Right = y->Right;
        y->Right->Left = y->Left;
        SpliceRightOfMin(y);
        if (FibKeyLess(y->Key, minNode_->Key)) minNode_ = y;
      } else {
        minNode_ = y;
      }
    }
  }

  void Link(Node* newChild, Node* newParent) {
    newChild->Left->Right = newChild->Right;
    newChild->Right->Left = newChild->Left;
    newChild->Parent = newParent;
    if (!newParent->Child) {
      newParent->Child = newChild;
      newChild->Right = newChild;
      newChild->Left = newChild;
    } else {
      newChild->Left = newParent->Child;
      newChild->Right = newParent->Child->Right;
      newParent->Child->Right = newChild;
      newChild->Right->Left = newChild;
    }
    ++newParent->Degree;
    newChild->Mark = false;
  }

  void Cut(Node* x, Node* y) {
    x->Left->Right = x->Right;
    x->Right->Left = x->Left;
    --y->Degree;
    if (y->Child == x) y->Child = x->Right;
    if (y->Degree == 0) y->Child = nullptr;
    SpliceRightOfMin(x);
    x->Parent = nullptr;
    x->Mark = false;
  }

  void CascadingCut(Node* y) {
    Node* z = y->Parent;
    if (!z) return;
    if (!y->Mark) {
      y->Mark = true;
    } else {
      Cut(y, z);
      CascadingCut(z);
    }
  }

  Node* minNode_ = nullptr;
  int nodesCount_ = 0;
  TKey minKeyValue_;
  std::vector<Node*> byDegree_;
};

}  // namespace kv
