#pragma once

#include <string>

// Writes outPath, an executable copy of the program with the bare payload
// appended; throws ToolError when the payload is no show or damaged, or the
// program is not one of ours ready for a payload.
void WriteBundle(const std::string& payloadPath, const std::string& programPath, const std::string& outPath);
