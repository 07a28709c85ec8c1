/*
 * Keeps one size and scale for the whole program, which SetSize replaces and ScopedScreenSize
 * swaps for the length of a scope.
 */
#include "platform/render/screen.hpp"

#include <algorithm>

namespace pf {

namespace {
struct State {
    int w = Screen::kDefaultWidth, h = Screen::kDefaultHeight;
    float dpi = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().w;
}
int Screen::height() {
    return S().h;
}
float Screen::dpiScale() {
    return S().dpi;
}
// Sizes are raised to at least 1, so dividing by them cannot hit zero; a scale of zero or less
// becomes 1.
void Screen::SetSize(int w, int h, float dpi) {
    S().w = std::max(w, 1);
    S().h = std::max(h, 1);
    S().dpi = dpi > 0 ? dpi : 1.0f;
}
void Screen::ResetState() {
    S() = State{};
}

ScopedScreenSize::ScopedScreenSize(int w, int h)
    : w_(Screen::width()), h_(Screen::height()), dpi_(Screen::dpiScale()) {
    Screen::SetSize(w, h, dpi_);
}
// Puts back the values saved at construction, overwriting any SetSize made inside the scope.
ScopedScreenSize::~ScopedScreenSize() {
    Screen::SetSize(w_, h_, dpi_);
}

}  // namespace pf
