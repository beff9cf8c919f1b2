#include "saver/show_fit.h"

#include "tests/saver/fit_examples.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void ExpectPlacement(const ShowPlacement& actual, const ShowPlacement& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

class ShowFitExample : public testing::TestWithParam<FitExample> {};

TEST_P(ShowFitExample, PlacesTheCanvas)
{
    const FitExample& e = GetParam();
    ExpectPlacement(FitShow(640, 480, e.display, e.clientWidth, e.clientHeight), e.expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, ShowFitExample, testing::ValuesIn(kFitExamples),
                         [](const testing::TestParamInfo<FitExample>& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    int32_t canvasWidth;
    int32_t canvasHeight;
    SaverDisplay display;
    int32_t clientWidth;
    int32_t clientHeight;
    ShowPlacement expected;
};

const FitCase kFitCases[] = {
    // Truncation in the integer fit: 333 * 1024 / 1000 = 340.99.
    {"IntegerFitTruncates", 1000, 333, {1, false, 1024, 768}, 1024, 768, {0, 214, 1024, 340}},
    // A canvas taller than the screen's shape fills the height.
    {"TallCanvasFillsTheHeight", 300, 600, {1, false, 1024, 768}, 1024, 768, {320, 0, 384, 768}},
    // The preview scales the fitted size, truncating toward zero: 200 * 1280 / 1280, 150 * 960 / 1024 = 140.6.
    {"PreviewOfA1280x1024Screen", 640, 480, {1, true, 1280, 1024}, 200, 150, {0, 5, 200, 140}},
    // A canvas larger than the screen without stretching overhangs the window evenly.
    {"UnstretchedLargeCanvasOverhangs", 2000, 1000, {0, false, 1024, 768}, 1024, 768, {-488, -116, 2000, 1000}},
    // A very large canvas on a very large screen stays exact.
    {"LargeProductsStayExact", 10000, 9999, {1, false, 300000, 250000}, 300000, 250000, {24987, 0, 250025, 250000}},
    // An empty preview pane still gives a drawable size.
    {"EmptyPreviewPaneGivesOnePixel", 640, 480, {1, true, 1024, 768}, 0, 0, {0, 0, 1, 1}},
    // Without a screen size nothing is fitted or scaled.
    {"NoScreenLeavesTheCanvas", 640, 480, {1, true, 0, 0}, 152, 112, {-244, -184, 640, 480}},
};

class ShowFitCase : public testing::TestWithParam<FitCase> {};

TEST_P(ShowFitCase, PlacesTheCanvas)
{
    const FitCase& c = GetParam();
    ExpectPlacement(FitShow(c.canvasWidth, c.canvasHeight, c.display, c.clientWidth, c.clientHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowFitCase, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
