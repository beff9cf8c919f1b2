#pragma once

#include <string>

namespace native {

// The path of the running program's file in UTF-8; empty when it cannot be
// told.
std::string ModulePath();

}  // namespace native
