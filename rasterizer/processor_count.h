#pragma once

#include <cstdint>

// How many processors this process may run on: fewer than the machine has
// where it is bound to some of them. At least 1.
int32_t ProcessorsForThisProcess();
