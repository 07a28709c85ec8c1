#pragma once
// Identity and liveness of engine objects (scene objects and components).
//
// Every object gets a slot in a global table with a generation; a Ref keeps the slot and the
// generation it saw, so it reads as none as soon as the object is destroyed, even if the slot
// is reused by a later object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace pf {

struct ObjectId {
    // Index starts at one so that zero can represent none.
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object;

class ObjectTable {
  public:
    static ObjectId Add(Object* obj);
    static void Remove(ObjectId id);
    // Inline and without the table's guarded static: every Ref read comes through here.
    static Object* Get(ObjectId id) {
        if (id.index == 0 || id.index >= size_) return nullptr;
        const Slot& s = data_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
    // The table's storage as Get reads it; constant-initialised, so usable before any Add.
    static inline const Slot* data_ = nullptr;
    static inline size_t size_ = 0;
};

class Object {
  public:
    Object() : id_(ObjectTable::Add(this)) {}
    virtual ~Object() { ObjectTable::Remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    virtual const std::string& name() const = 0;

  private:
    ObjectId id_;
};

// A reference to an engine object that reads as none once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return ptr_ && ObjectTable::Get(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return get() != nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    template <class U>
    bool operator!=(const Ref<U>& o) const {
        return get() != o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const T* p) const { return get() != p; }

    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace pf
