#pragma once
// The one place that includes coroutine support: libc++ 13 (the browser build) only has it
// under <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(POPFIELD_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace pf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace pf::coro
#else
#include <experimental/coroutine>
namespace pf::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pf::coro
#endif
