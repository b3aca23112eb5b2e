/* SPDX-License-Identifier: MIT */
// The recorder behind the gallery trace: every export of the library goes
// through a generated shim that logs the call, then calls the real library.
#pragma once

#include <cstdint>

namespace rec {

enum class Kind { int32, uint32, intptr, pointer };

// Logs one call: its name and arguments, preceded by the bytes the host wrote
// into any buffer the trace knows since the last call.
void before(const char *name, const Kind *kinds, const intptr_t *values, int count);
// After the real call: takes note of what the library wrote.
void after();
// The real library's function `name`.
void *lookup(const char *name);

}  // namespace rec
