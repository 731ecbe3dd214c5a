#pragma once
// Readable C++ type names ("GameSceneManager", "TLib::Scene") for object names and log lines.
#include <string>
#include <typeinfo>

namespace TLib {

std::string demangle(const char* mangled);

template <class T>
std::string typeName() {
    return demangle(typeid(T).name());
}

// The run-time (most derived) class of a polymorphic object.
template <class T>
std::string typeNameOf(const T& object) {
    return demangle(typeid(object).name());
}

}  // namespace TLib
