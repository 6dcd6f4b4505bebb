// One name for coroutine support on both toolchains: the desktop's <coroutine> and the
// browser build's older libc++, which only has <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
