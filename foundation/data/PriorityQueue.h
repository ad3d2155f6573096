// Minimum-priority queue over a Fibonacci heap; equal priorities come out in the heap's tie order.
#pragma once
#include <stdexcept>
#include <utility>

#include "foundation/data/FibonacciHeap.h"

namespace kv {

template <class T, class TKey>
class IPriorityQueue {
public:
  virtual ~IPriorityQueue() = default;
  virtual void Insert(T item, TKey priority) = 0;
  virtual const T& Top() const = 0;
  virtual T Pop() = 0;
  virtual bool IsEmpty() const = 0;
};

template <class TElement, class TPriority>
class PriorityQueue : public IPriorityQueue<TElement, TPriority> {
  using Node = FibonacciHeapNode<TElement, TPriority>;

public:
  // minPriority: the smallest priority that can occur.
  explicit PriorityQueue(TPriority minPriority) : heap(minPriority) {}
  PriorityQueue(const PriorityQueue&) = delete;
  PriorityQueue& operator=(const PriorityQueue&) = delete;
  ~PriorityQueue() override {
    heap.ForEachNode([](Node* n) { delete n; });
  }

  void Insert(TElement item, TPriority priority) override { heap.Insert(new Node(std::move(item), priority)); }

  // Top and Pop of an empty queue throw std::out_of_range.
  const TElement& Top() const override {
    if (heap.IsEmpty()) throw std::out_of_range("priority queue is empty");
    return heap.Min()->Data;
  }
  TElement Pop() override {
    Node* n = heap.RemoveMin();
    if (!n) throw std::out_of_range("priority queue is empty");
    TElement item = std::move(n->Data);
    delete n;
    return item;
  }
  bool IsEmpty() const override { return heap.IsEmpty(); }
  int Size() const { return heap.Size(); }

private:
  FibonacciHeap<TElement, TPriority> heap;
};

}  // namespace kv
