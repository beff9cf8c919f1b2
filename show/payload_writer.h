#pragma once

#include "show/panel_style.h"
#include "show/show.h"

#include <cstdint>
#include <vector>

// Serialises a show in the payload format that the programs read. Versions 18
// to 20 store key points in 24 bytes, 21 and later in 12. The panel record is
// written when panelStyle is given. Reserved fields and row padding are zero.
std::vector<uint8_t> WritePayload(const Show& show, const PanelStyle* panelStyle, int32_t version);
