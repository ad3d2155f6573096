// One T per process, made with T's parameterless constructor on first use and never released.
#pragma once

namespace kv {

template <class T>
class Singleton {
public:
  static T& instance() {
    static T* _instance = new T();  // never released: may be used during static destruction
    return *_instance;
  }

protected:
  Singleton() = default;
};

}  // namespace kv
