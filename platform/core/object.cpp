/*
 * Hands out generation-checked slots and takes them back when their objects go. Freed slots are
 * reused last in, first out, and Add refreshes the storage pointer and size that Get reads,
 * because growing the table can move it.
 */
#include "platform/core/object.hpp"

namespace pf {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty: index 0 means none
    return s;
}

std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectId ObjectTable::Add(Object* obj) {
    auto& t = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(t.size());
        t.push_back({});
    }
    t[index].object = obj;
    data_ = t.data();
    size_ = t.size();
    return {index, t[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
    auto& t = slots();
    if (id.index == 0 || id.index >= t.size() || t[id.index].generation != id.generation) return;
    t[id.index].object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter skips it.
    if (++t[id.index].generation == 0) t[id.index].generation = 1;
    freeList().push_back(id.index);
}

size_t ObjectTable::LiveCount() {
    // Slot 0 never counts: 5 slots with 1 free make 3 live objects.
    return slots().size() - 1 - freeList().size();
}

}  // namespace pf
