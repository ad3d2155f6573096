// Behaviour trees: selector, sequence, condition, action, wait (scaled time), random chance and
// return-failure nodes, ticked by their owner.
//
// Semantics: a composite whose child returned Running resumes at that child on the next tick (the
// children before it are not ticked again). When the root finishes (Success or Failure) the whole
// tree starts afresh on the next tick. A wait counts time from the tick it was entered.
// Limits: no parallel node, no blackboard; leaves capture what they need.
// Dependencies: engine/core (Time for the default clock, Random for the chance node).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::bt {

enum class Status { Success, Failure, Running };

const char* StatusName(Status s);

class Node {
public:
  explicit Node(std::string name) : name_(std::move(name)) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // now: the owner's clock in seconds of game time.
  Status Tick(double now);
  // Back to the state before its first tick (the node and everything under it).
  void Reset();

  const std::string& name() const { return name_; }
  bool running() const { return running_; }
  Status lastStatus() const { return last_; }
  virtual const std::vector<std::unique_ptr<Node>>* children() const { return nullptr; }

protected:
  // Called once when the node is entered (not when it resumes).
  virtual void OnEnter(double now) {}
  virtual Status OnTick(double now) = 0;
  virtual void OnReset() {}

private:
  std::string name_;
  bool running_ = false;
  Status last_ = Status::Failure;
};

class Composite : public Node {
public:
  using Node::Node;
  Composite& Add(std::unique_ptr<Node> child);
  const std::vector<std::unique_ptr<Node>>* children() const override { return &children_; }

protected:
  void OnEnter(double) override { current_ = 0; }
  void OnReset() override;
  std::vector<std::unique_ptr<Node>> children_;
  size_t current_ = 0;
};

// The status of the first child that does not fail; Failure when all fail.
class Selector : public Composite {
public:
  using Composite::Composite;

protected:
  Status OnTick(double now) override;
};

// The first Failure or Running; Success when all succeed.
class Sequence : public Composite {
public:
  using Composite::Composite;

protected:
  Status OnTick(double now) override;
};

// A leaf for the game's own conditions: override Check.
class Condition : public Node {
public:
  using Node::Node;

protected:
  virtual bool Check() = 0;
  Status OnTick(double) final { return Check() ? Status::Success : Status::Failure; }
};

// A leaf for the game's own actions: override Run.
class Action : public Node {
public:
  using Node::Node;

protected:
  virtual Status Run() = 0;
  Status OnTick(double) final { return Run(); }
};

class LambdaCondition : public Condition {
public:
  LambdaCondition(std::string name, std::function<bool()> fn) : Condition(std::move(name)), fn_(std::move(fn)) {}

protected:
  bool Check() override { return fn_ && fn_(); }

private:
  std::function<bool()> fn_;
};

class LambdaAction : public Action {
public:
  LambdaAction(std::string name, std::function<Status()> fn) : Action(std::move(name)), fn_(std::move(fn)) {}

protected:
  Status Run() override { return fn_ ? fn_() : Status::Failure; }

private:
  std::function<Status()> fn_;
};

// Running until `seconds` of the owner's clock have passed since it was entered, then Success.
class Wait : public Node {
public:
  Wait(std::string name, double seconds) : Node(std::move(name)), seconds_(seconds) {}
  double seconds() const { return seconds_; }

protected:
  void OnEnter(double now) override { start_ = now; }
  Status OnTick(double now) override;

private:
  double seconds_;
  double start_ = 0;
};

// Success with chance numerator/denominator, drawn from the engine's random source on every tick.
class RandomChance : public Node {
public:
  RandomChance(std::string name, int numerator, int denominator)
      : Node(std::move(name)), numerator_(numerator), denominator_(denominator) {}

protected:
  Status OnTick(double) override;

private:
  int numerator_, denominator_;
};

// Running while its child runs; Failure as soon as the child has finished either way.
class ReturnFailure : public Node {
public:
  ReturnFailure(std::string name, std::unique_ptr<Node> child);
  const std::vector<std::unique_ptr<Node>>* children() const override { return &child_; }

protected:
  Status OnTick(double now) override;
  void OnReset() override;

private:
  std::vector<std::unique_ptr<Node>> child_;
};

// A tree owned by its unit. Tick() reads the engine's scaled clock; Tick(now) takes the owner's.
class BehaviorTree {
public:
  BehaviorTree() = default;
  explicit BehaviorTree(std::unique_ptr<Node> root) : root_(std::move(root)) {}
  Status Tick();
  Status Tick(double now);
  void Reset();
  Node* root() const { return root_.get(); }
  explicit operator bool() const { return root_ != nullptr; }

private:
  std::unique_ptr<Node> root_;
};

// Builds a tree top-down: composites and decorators open a scope closed by End().
//   auto tree = Builder().Selector("selector").ReturnFailure("return failure").Wait("wait", 0.1).End()
//                   .Do("Attack", [] { return Status::Success; }).End().Build();
// Game leaves are added with Add(std::make_unique<MyNode>(...)).
class Builder {
public:
  Builder& Selector(std::string name);
  Builder& Sequence(std::string name);
  Builder& ReturnFailure(std::string name);  // decorates the next node added
  Builder& Condition(std::string name, std::function<bool()> fn);
  Builder& Do(std::string name, std::function<Status()> fn);
  Builder& Wait(std::string name, double seconds);
  Builder& RandomChance(std::string name, int numerator, int denominator);
  Builder& Add(std::unique_ptr<Node> node);
  Builder& End();
  // The tree; null root (and an error logged) when scopes are left open or nothing was added.
  BehaviorTree Build();

private:
  struct Scope {
    std::unique_ptr<Node> node;
    bool decorator = false;
    std::string decoratorName;
  };
  void Attach(std::unique_ptr<Node> node);
  std::vector<Scope> stack_;
  std::unique_ptr<Node> root_;
  bool error_ = false;
};

}  // namespace engine::bt
