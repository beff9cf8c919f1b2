#pragma once

#include <functional>

// Runs the framework's message loop until done() holds or timeoutMs passes;
// whether done() held.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 15000);
