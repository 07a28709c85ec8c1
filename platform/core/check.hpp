#pragma once
// States that cannot happen once a level has started (the start refused every scene that lacks
// what the code needs). PF_CHECK logs the place and what broke; a debug build then stops at once,
// so the fault shows where it happens and not frames later; a release build carries on.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.hpp"

namespace pf {

inline void CheckFailed(std::string_view file, int line, std::string_view what) {
    // The folder and the file name say the place; the build's absolute prefix says nothing.
    size_t cut = file.rfind('/');
    if (cut != std::string_view::npos && cut > 0) cut = file.rfind('/', cut - 1);
    if (cut != std::string_view::npos) file.remove_prefix(cut + 1);
    Log("check", std::string(file) + ":" + std::to_string(line) + ": " + std::string(what));
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace pf

// `what` names the broken state: PF_CHECK(holder, "the catapult has no Grid").
#define PF_CHECK(cond, what) \
    ((cond) ? static_cast<void>(0) : ::pf::CheckFailed(__FILE__, __LINE__, (what)))
