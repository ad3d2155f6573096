/*
 * Ticks trees of nodes and assembles them through a builder. Node::Tick wraps each node's OnTick:
 * it enters the node unless the last tick left it Running, then records the new status, and
 * parents tick their children by the same route. The builder keeps a stack of open scopes; End
 * closes the innermost and attaches its node to the scope outside it, or makes it the root.
 * Building errors are logged and remembered, and Build then returns an empty tree.
 */
#include "engine/bt/BehaviorTree.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine::bt {

namespace {
// Float frame times add up a hair short of the wait; without this a wait ends a frame late.
constexpr double kWaitEpsilon = 1e-4;
}  // namespace

const char* StatusName(Status s) {
  switch (s) {
    case Status::Success: return "Success";
    case Status::Failure: return "Failure";
    case Status::Running: return "Running";
  }
  return "?";
}

Status Node::Tick(double now) {
  // running_ still holds the result of the previous tick here, which decides between entering and
  // resuming.
  if (!running_) OnEnter(now);
  last_ = OnTick(now);
  running_ = last_ == Status::Running;
  return last_;
}

void Node::Reset() {
  running_ = false;
  last_ = Status::Failure;
  OnReset();
}

Composite& Composite::Add(std::unique_ptr<Node> child) {
  if (child) children_.push_back(std::move(child));
  return *this;
}

void Composite::OnReset() {
  current_ = 0;
  // Resets the children that were never reached as well, so the whole subtree forgets its
  // progress.
  for (auto& c : children_) c->Reset();
}

Status Selector::OnTick(double now) {
  // Continues from the stored index: if child 0 failed and child 1 is Running, the next tick
  // starts at child 1. OnEnter sets the index back to 0 once the node has finished.
  for (; current_ < children_.size(); ++current_) {
    Status s = children_[current_]->Tick(now);
    if (s != Status::Failure) return s;
  }
  return Status::Failure;
}

Status Sequence::OnTick(double now) {
  for (; current_ < children_.size(); ++current_) {
    Status s = children_[current_]->Tick(now);
    if (s != Status::Success) return s;
  }
  // Also the result of a sequence without children, whereas an empty selector fails.
  return Status::Success;
}

Status Wait::OnTick(double now) {
  // For a wait of 0.1 entered at 10, a clock of 10.09995 gives 0.09995 + 0.0001, which is enough.
  // A wait of 0 succeeds on the tick that enters it.
  return now - start_ + kWaitEpsilon >= seconds_ ? Status::Success : Status::Running;
}

Status RandomChance::OnTick(double) {
  // Fails before a number is drawn, so the random source is never given an empty or negative
  // range.
  if (denominator_ <= 0) return Status::Failure;
  return Random::Range(0, denominator_) < numerator_ ? Status::Success : Status::Failure;
}

ReturnFailure::ReturnFailure(std::string name, std::unique_ptr<Node> child) : Node(std::move(name)) {
  if (child) child_.push_back(std::move(child));
}

Status ReturnFailure::OnTick(double now) {
  if (child_.empty()) return Status::Failure;
  return child_[0]->Tick(now) == Status::Running ? Status::Running : Status::Failure;
}

void ReturnFailure::OnReset() {
  for (auto& c : child_) c->Reset();
}

Status BehaviorTree::Tick() { return Tick(Time::time()); }

Status BehaviorTree::Tick(double now) {
  if (!root_) return Status::Failure;
  // A finished root is not running, so its next tick enters it afresh.
  return root_->Tick(now);
}

void BehaviorTree::Reset() {
  if (root_) root_->Reset();
}

Builder& Builder::Selector(std::string name) {
  stack_.push_back({std::make_unique<bt::Selector>(std::move(name))});
  return *this;
}

Builder& Builder::Sequence(std::string name) {
  stack_.push_back({std::make_unique<bt::Sequence>(std::move(name))});
  return *this;
}

Builder& Builder::ReturnFailure(std::string name) {
  // The node stays null for now: ReturnFailure takes its child in the constructor, so End creates
  // it once the child is known.
  stack_.push_back({nullptr, true, std::move(name)});
  return *this;
}

Builder& Builder::Condition(std::string name, std::function<bool()> fn) {
  return Add(std::make_unique<LambdaCondition>(std::move(name), std::move(fn)));
}

Builder& Builder::Do(std::string name, std::function<Status()> fn) {
  return Add(std::make_unique<LambdaAction>(std::move(name), std::move(fn)));
}

Builder& Builder::Wait(std::string name, double seconds) {
  return Add(std::make_unique<bt::Wait>(std::move(name), seconds));
}

Builder& Builder::RandomChance(std::string name, int numerator, int denominator) {
  return Add(std::make_unique<bt::RandomChance>(std::move(name), numerator, denominator));
}

Builder& Builder::Add(std::unique_ptr<Node> node) {
  Attach(std::move(node));
  return *this;
}

// Puts a finished node in one of three places: the root when no scope is open, the single slot of
// an open decorator, or the child list of an open composite. A refused node is destroyed.
void Builder::Attach(std::unique_ptr<Node> node) {
  if (!node) return;
  if (stack_.empty()) {
    if (root_) {
      Debug::LogError("Behaviour tree builder: a second root node '" + node->name() + "'");
      error_ = true;
      return;
    }
    root_ = std::move(node);
    return;
  }
  Scope& top = stack_.back();
  if (top.decorator) {
    if (top.node) {
      Debug::LogError("Behaviour tree builder: decorator '" + top.decoratorName + "' takes one child");
      error_ = true;
      return;
    }
    top.node = std::move(node);
    return;
  }
  // The cast holds because scopes that are not decorators are opened only by Selector and
  // Sequence, which both push a Composite.
  static_cast<Composite*>(top.node.get())->Add(std::move(node));
}

Builder& Builder::End() {
  if (stack_.empty()) {
    Debug::LogError("Behaviour tree builder: End() without an open node");
    error_ = true;
    return *this;
  }
  // Popped before attaching, so that the node goes to the enclosing scope and not into itself.
  Scope s = std::move(stack_.back());
  stack_.pop_back();
  if (s.decorator)
    Attach(std::make_unique<bt::ReturnFailure>(std::move(s.decoratorName), std::move(s.node)));
  else
    Attach(std::move(s.node));
  return *this;
}

// Moves the root out, so a builder yields its tree once; a second Build logs an empty tree.
BehaviorTree Builder::Build() {
  if (!stack_.empty()) {
    Debug::LogError("Behaviour tree builder: " + std::to_string(stack_.size()) + " node(s) left open");
    error_ = true;
  }
  if (!root_ && !error_) Debug::LogError("Behaviour tree builder: empty tree");
  if (error_) return BehaviorTree();
  return BehaviorTree(std::move(root_));
}

}  // namespace engine::bt
