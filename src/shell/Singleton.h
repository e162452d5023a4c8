#pragma once
// A process-wide instance created on first use: Singleton<T>::GetInstance makes
// the object when it does not exist yet and returns it; DestroyInstance deletes
// it and clears the pointer. Main thread only.

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T* GetInstance() {
    if (!instance_) instance_ = new T();
    return instance_;
  }
  // The instance when it exists, null otherwise (does not create it).
  static T* PeekInstance() { return instance_; }
  static void DestroyInstance() {
    T* instance = instance_;
    instance_ = nullptr;
    delete instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline T* instance_ = nullptr;
};
