#pragma once
// What an object made earlier in the client's start-up reads of one made
// later (the client state's ports read the window manager, the scheduled jobs
// the mode runner, ...): a Later<T> is made with the earlier objects and handed
// to them by constructor reference; the record that makes the T holds a
// Later<T>::Binding right after it, so the T is there from its making and gone
// again before it is taken down. A reader asks each time (null: not made yet,
// or gone).

template <class T>
class Later {
 public:
  Later() = default;
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Binds the object for the binding's lifetime.
  class Binding {
   public:
    Binding(Later& later, T& object) : later_(later) { later_.object_ = &object; }
    ~Binding() { later_.object_ = nullptr; }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

   private:
    Later& later_;
  };

 private:
  T* object_ = nullptr;
};

