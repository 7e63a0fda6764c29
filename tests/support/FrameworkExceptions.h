#pragma once
// Test helpers for the framework's heap-pointer exceptions.

#include "platform/base/CException.h"

#include <functional>

// True when fn throws a heap E* (which is then deleted).
template <class E>
bool ThrowsFrameworkException(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}

inline bool ThrowsInvalidArg(const std::function<void()>& fn)
{
    return ThrowsFrameworkException<CInvalidArgException>(fn);
}
