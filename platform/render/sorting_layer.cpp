/*
 * Keeps one process-wide table of layers in three views: names by id, ids by drawing order, and
 * rank, the inverse of that order. An id is an index into names, and names are only appended until
 * ResetState, so ids stay valid while the order changes. Add and SetOrder edit the order and then
 * call Rerank, which GetLayerValueFromID relies on.
 */
#include "platform/render/sorting_layer.hpp"

#include <algorithm>

namespace pf {

namespace {
struct State {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> order{0};                  // ids, bottom first
    std::vector<int> rank{0};                   // by id
    // Must follow any change to order or names. An order of {2, 0, 1} gives the ranks {1, 2, 0}:
    // id 2 is at the bottom.
    void Rerank() {
        rank.assign(names.size(), 0);
        for (size_t i = 0; i < order.size(); ++i)
            rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int SortingLayer::Add(const std::string& name) {
    int id = NameToID(name);
    if (id >= 0) return id;
    auto& s = S();
    id = static_cast<int>(s.names.size());
    s.names.push_back(name);
    s.order.push_back(id);
    s.Rerank();
    return id;
}

void SortingLayer::SetOrder(const std::vector<std::string>& bottomToTop) {
    auto& s = S();
    std::vector<int> order;
    for (const auto& n : bottomToTop) {
        int id = Add(n);
        // A name listed twice keeps its first, lower place.
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    // Names just added are in s.order too, but they are already in the new list and so are skipped
    // here.
    for (int id : s.order)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    s.order = order;
    s.Rerank();
}

int SortingLayer::NameToID(const std::string& name) {
    auto& n = S().names;
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

std::string SortingLayer::IDToName(int id) {
    auto& n = S().names;
    return id >= 0 && id < static_cast<int>(n.size()) ? n[static_cast<size_t>(id)] : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& s = S();
    if (id < 0 || id >= static_cast<int>(s.rank.size())) id = 0;
    return s.rank[static_cast<size_t>(id)];
}

std::vector<std::string> SortingLayer::Names() {
    std::vector<std::string> out;
    for (int id : S().order) out.push_back(S().names[static_cast<size_t>(id)]);
    return out;
}

void SortingLayer::ResetState() {
    S() = State{};
}

}  // namespace pf
