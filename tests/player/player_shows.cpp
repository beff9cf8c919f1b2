/*
 * Builds the input for the player tests. A show is put together in memory, written with a fixed
 * panel style into payload bytes, and those bytes are either handed to a test directly or saved in
 * a folder and bundled by showtool into a program that can be run. Calls with the same arguments
 * describe the same show.
 */
#include "tests/player/player_shows.h"

#include "base/win_types.h"
#include "show/payload_writer.h"
#include "tests/support/run_showtool.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <algorithm>

PanelStyle TestPanelStyle()
{
    PanelStyle style;
    style.panelTopColour = RGB(90, 106, 128);
    style.panelBottomColour = RGB(30, 36, 48);
    style.panelTextColour = RGB(230, 230, 230);
    style.panelHighlightColour = RGB(255, 200, 40);
    style.buttonColour = RGB(60, 90, 140);
    style.buttonTransparency = 30;
    style.knobColour = RGB(200, 210, 230);
    return style;
}

std::vector<uint8_t> PlayerShowPayload(int32_t canvasWidth, int32_t canvasHeight, int32_t steps)
{
    Show show;
    show.canvasWidth = canvasWidth;
    show.canvasHeight = canvasHeight;
    // Index 0 stays unset and means no picture in a step, so the one picture sits at 1 and the
    // count is 2.
    show.images[1] = PatternRaster(64, 48, 3);
    show.imageCount = 2;
    // A show needs a step: without steps, one that has no picture.
    for (int32_t i = 0; i < std::max(steps, 1); ++i) {
        auto step = std::make_unique<MorphStep>();
        step->kind = 2;
        step->imageA = steps > 0 ? 1 : 0;
        step->durationIndex = 1;
        step->cropB = CropRect{0.25f, 0.25f, 0.5f, 0.5f};
        show.steps[show.stepCount++] = std::move(step);
    }
    const PanelStyle style = TestPanelStyle();
    return WritePayload(show, &style, 21);
}

std::string BundlePlayer(const std::string& folder, const std::vector<uint8_t>& payload)
{
    const std::string payloadPath = folder + "/show.bin";
    const std::string program = folder + "/show-player";
    WriteBytes(payloadPath, payload);
    const RunResult bundled = RunShowtool({"bundle", payloadPath, "--program", TESSAVIN, "-o", program});
    // A failed bundling is reported here, but the path is still returned, so the caller goes on.
    EXPECT_EQ(bundled.status, 0) << bundled.err;
    return program;
}
