// showtool mesh on steps whose mesh is known.
#include "tests/support/sample_show.h"
#include "tests/tools/run_showtool.h"
#include "tools/payload_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The sample show with a step 2 that has no key points.
std::vector<uint8_t> PayloadWithPlainStep()
{
    auto sample = MakeSampleShow();
    Show& show = sample->show;
    show.steps[2] = std::make_unique<MorphStep>();
    show.steps[2]->kind = 1;
    show.steps[2]->imageA = 1;
    show.stepCount = 3;
    return WritePayload(show, nullptr, 21);
}

}  // namespace

TEST(ShowtoolMesh, PrintsPointsAndTriangles)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());

    const RunResult plain = RunShowtool({"mesh", folder / "show.bin", "--step", "2", "--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const Json corners = Json::parse(R"([[2, 0.0, 0.0], [2, 1.0, 0.0], [2, 1.0, 1.0], [2, 0.0, 1.0]])");
    EXPECT_EQ(Json::parse(plain.out), (Json{{"pointCount", 4},
                                           {"pointsA", corners},
                                           {"pointsB", corners},
                                           {"triangles", {{0, 1, 3}, {1, 2, 3}}}}));

    // Step 0 has three pairs, one marked deleted: it is dropped before the mesh is built.
    const RunResult morph = RunShowtool({"mesh", folder / "show.bin", "--step", "0", "--json"});
    ASSERT_EQ(morph.status, 0) << morph.err;
    const Json mesh = Json::parse(morph.out);
    EXPECT_EQ(mesh["pointsA"][0], Json::parse("[0, 0.25, 0.3]"));
    EXPECT_EQ(mesh["pointsA"][1], Json::parse("[0, 0.75, 0.3]"));
    EXPECT_EQ(mesh["pointsB"][1], Json::parse("[0, 0.7, 0.25]"));
    EXPECT_EQ(mesh["pointsA"][2][0], 2) << "corner and border points follow the live pairs";
    EXPECT_EQ(mesh["pointsA"].size(), mesh["pointCount"]);
    EXPECT_FALSE(mesh["triangles"].empty());
}

TEST(ShowtoolMesh, RefusesAStepTheShowDoesNotHave)
{
    TempFolder folder;
    WriteBytes(folder / "show.bin", PayloadWithPlainStep());
    const RunResult run = RunShowtool({"mesh", folder / "show.bin", "--step", "3", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("show.bin: has no step 3 (steps 0..2)"), std::string::npos) << run.err;
    EXPECT_EQ(RunShowtool({"mesh", folder / "show.bin", "--step", "-1", "--json"}).status, 2);
}
