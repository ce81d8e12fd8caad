// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

namespace sorvane {

// Sets function to the library's symbol name; false when the library has no such symbol. The
// programs open some libraries at their first use, so that every start does not pay for
// loading them and what they bring.
template <typename Function> bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace sorvane
