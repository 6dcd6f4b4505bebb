// Weak generation handles. Every engine object lives in one slot table; a Ref<T> is a slot and a
// generation, so it reads as null once its target is destroyed and never aliases a recycled slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class ObjectTable;

// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t objectSlot() const { return slot_; }
    uint32_t objectGeneration() const { return generation_; }

private:
    friend class ObjectTable;
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

// Process-wide: the engine is single-threaded, and a handle must outlive any one scene or engine.
class ObjectTable {
public:
    // Inline: every Ref read goes through here.
    static ObjectTable& instance() {
        static ObjectTable table;
        return table;
    }
    Object* lookup(uint32_t slot, uint32_t generation) const {
        if (slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    void add(Object* o);
    void remove(Object* o);
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->objectSlot();
            generation_ = target->objectGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = ObjectTable::instance().lookup(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // A checked down-cast: null when the target is gone or is not a U.
    template <class U> U* as() const { return dynamic_cast<U*>(get()); }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const T* p) const { return get() != p; }
    // True for a handle that once pointed somewhere, alive or not.
    bool everSet() const { return slot_ != UINT32_MAX; }
    uint64_t key() const { return (uint64_t(slot_) << 32) | generation_; }
    static Ref fromKey(uint64_t key) {
        Ref r;
        r.slot_ = uint32_t(key >> 32);
        r.generation_ = uint32_t(key);
        return r;
    }

private:
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

} // namespace engine
