#pragma once

#include "show/panel_style.h"
#include "show/show.h"

#include <cstdint>
#include <memory>
#include <string>

// A show as its JSON description gives it (docs/show-format.md): the show
// itself, the panel style when the description has one, and the format
// version to write.
struct ShowDescription {
    int32_t version = 21;
    Show show;
    std::unique_ptr<PanelStyle> panel;  // empty: the payload has no panel record
};

// The pause lengths a description may give, in seconds.
inline constexpr int32_t kLongestPauseSeconds = 3600;

// Reads a description and the photos it names (relative to its folder).
// Throws ToolError "PATH: where: what is wrong".
std::unique_ptr<ShowDescription> ReadShowDescription(const std::string& path);
