#pragma once
// The C++20 coroutine support types under their standard names. The web's libc++ ships them only
// as <experimental/coroutine>; the names are brought into std there (the compiler accepts them
// with a deprecation warning, which the web build turns off).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
