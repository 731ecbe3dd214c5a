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

// Argument i as a float when it holds a float, a double or an int; 0 otherwise.
inline float getArgFloat(const Args& args, size_t i) {
    if (const float* f = getArg<float>(args, i)) return *f;
    if (const double* d = getArg<double>(args, i)) return static_cast<float>(*d);
    if (const int* n = getArg<int>(args, i)) return static_cast<float>(*n);
    return 0.f;
}

}  // namespace TLib
