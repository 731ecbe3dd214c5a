#pragma once
// Argument lists handed to states, messages and callbacks. An argument of the
// wrong kind, or one that is not there, reads as absent.
#include <any>
#include <cstddef>
#include <vector>

namespace TLib {

using Args = std::vector<std::any>;

// Argument i as a T, or nullptr when it is missing or holds another type.
template <class T>
const T* getArg(const Args& args, size_t i) {
    return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}
template <class T>
T* getArg(Args& args, size_t i) {
    return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

}  // namespace TLib
