#include "playback/model/playlist.h"
#include "tests/support/sample_show.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Entries = std::vector<PlaylistEntry>;

// Entries of one step for frames from..to, counting down when to < from.
Entries Frames(int32_t step, int32_t from, int32_t to)
{
    Entries entries;
    const int32_t direction = to >= from ? 1 : -1;
    // The end test is inside the loop, after the push, so both ends are included and a run has at
    // least one entry: 7 down to 0 gives 8 entries, and from equal to to gives one.
    for (int32_t frame = from;; frame += direction) {
        entries.push_back({step, frame});
        if (frame == to) {
            return entries;
        }
    }
}

// A pause is the same frame held for several entries, for example 4 for half a second at 8 frames
// per second.
Entries Repeat(int32_t step, int32_t frame, int32_t count)
{
    return Entries(static_cast<size_t>(count), PlaylistEntry{step, frame});
}

Entries Join(std::initializer_list<Entries> parts)
{
    Entries all;
    for (const Entries& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A show of `count` kind-0 steps whose images are in slots 1 and 2; slot 3 is empty.
std::unique_ptr<Show> ShowOfSteps(int32_t frameRateIndex, int32_t count)
{
    auto show = std::make_unique<Show>();
    show->frameRateIndex = frameRateIndex;
    // The table has slots 0 to 3, so slot 3 is inside it but empty, while slot 5 is beyond it.
    show->imageCount = 4;
    show->images[1] = PatternRaster(2, 2, 1);
    show->images[2] = PatternRaster(2, 2, 2);
    show->stepCount = count;
    for (int32_t i = 0; i < count; ++i) {
        show->steps[i] = std::make_unique<MorphStep>();
        show->steps[i]->imageA = 1;
        show->steps[i]->imageB = 2;
        show->steps[i]->durationIndex = 2;  // one second
    }
    return show;
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// PlaylistEntry and not in the unnamed one above.
void PrintTo(const PlaylistEntry& entry, std::ostream* out)
{
    *out << "(" << entry.step << "," << entry.frame << ")";
}

TEST(Playlist, LaysOutPausesHalvesAndRoundTrips)
{
    const struct {
        const char* name;
        int32_t frameRateIndex;  // 0: 8, 3: 15 frames per second
        std::function<void(MorphStep&)> setUp;
        Entries expected;
    } cases[] = {
        {"plain morph of 8 frames", 0, [](MorphStep&) {}, Frames(0, 0, 7)},
        {"round trip", 0, [](MorphStep& s) { s.roundTrip = 1; }, Join({Frames(0, 0, 7), Frames(0, 7, 0)})},
        {"middle pause of half a second at 15 frames per second", 3, [](MorphStep& s) { s.pauseMiddle = 1; },
         Join({Frames(0, 0, 6), Repeat(0, 7, 7), Frames(0, 7, 14)})},
        {"before-pause on frame 0, after-pause one past the last frame", 0,
         [](MorphStep& s) {
             // Codes 1 and 2 hold for half a second and a second, here 4 and 8 entries. The held
             // frame 0 is played again when the step starts, so the list has 4 + 8 + 8 = 20
             // entries.
             s.pauseBefore = 1;
             s.pauseAfter = 2;
         },
         Join({Repeat(0, 0, 4), Frames(0, 0, 7), Repeat(0, 8, 8)})},
        {"round trip with every pause: the after-pause rests on frame 0", 0,
         [](MorphStep& s) {
             // The middle pause is taken on the way out and again on the way back, on frame 4 both
             // times. Eight runs of 4 entries make 32.
             s.roundTrip = 1;
             s.pauseBefore = 1;
             s.pauseMiddle = 1;
             s.pauseAfter = 1;
         },
         Join({Repeat(0, 0, 4), Frames(0, 0, 3), Repeat(0, 4, 4), Frames(0, 4, 7), Frames(0, 7, 4), Repeat(0, 4, 4),
               Frames(0, 3, 0), Repeat(0, 0, 4)})},
        {"odd frame count: the second half is the longer", 3,
         [](MorphStep& s) {
             // Half of 3 frames is 1, so the halves are frame 0 and frames 1 to 2. Without a
             // middle pause they join, and the list reads 0, 1, 2, 2, 1, 0.
             s.durationIndex = 0;  // 15 / 4 = 3 frames
             s.roundTrip = 1;
         },
         Join({Frames(0, 0, 2), Frames(0, 2, 0)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto show = ShowOfSteps(c.frameRateIndex, 1);
        c.setUp(*show->steps[0]);
        EXPECT_EQ(BuildPlaylistEntries(*show), c.expected);
        // The count is a function of its own and has to agree with the list that is actually
        // built.
        EXPECT_EQ(CountPlaylistEntries(*show), static_cast<int64_t>(c.expected.size()));
    }
}

TEST(Playlist, LeavesOutStepsWithoutTheirImages)
{
    const struct {
        const char* name;
        std::function<void(MorphStep&)> setUp;
        bool plays;
    } cases[] = {
        {"morph without image A", [](MorphStep& s) { s.imageA = 0; }, false},
        {"morph without image B", [](MorphStep& s) { s.imageB = 0; }, false},
        {"morph whose image B slot is empty", [](MorphStep& s) { s.imageB = 3; }, false},
        {"image slot beyond the table", [](MorphStep& s) { s.imageA = 5; }, false},
        {"warp needs only image A",
         [](MorphStep& s) {
             s.kind = 1;
             s.imageB = 0;
         },
         true},
        {"pan and zoom needs only image A",
         [](MorphStep& s) {
             s.kind = 2;
             s.imageB = 0;
         },
         true},
        {"pan and zoom without image A",
         [](MorphStep& s) {
             s.kind = 2;
             s.imageA = 0;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle step of three is the one under test.
        auto show = ShowOfSteps(0, 3);
        c.setUp(*show->steps[1]);
        // A step that is left out leaves no gap, and the others keep their numbers: (0,7) is
        // followed directly by (2,0).
        const Entries expected = c.plays ? Join({Frames(0, 0, 7), Frames(1, 0, 7), Frames(2, 0, 7)})
                                         : Join({Frames(0, 0, 7), Frames(2, 0, 7)});
        EXPECT_EQ(BuildPlaylistEntries(*show), expected);
    }
}

TEST(Playlist, IsEmptyWhenNothingPlaysOrItWouldBeTooLong)
{
    Show empty;
    EXPECT_TRUE(BuildPlaylistEntries(empty).empty());

    auto noImages = ShowOfSteps(0, 2);
    // Slot 1 is picture A of both steps, so neither can play.
    noImages->images[1].reset();
    EXPECT_TRUE(BuildPlaylistEntries(*noImages).empty());

    // A pause code of a damaged payload: years of frames.
    auto huge = ShowOfSteps(5, 2);
    // Step 0 could still play, but a playlist that is too long is dropped whole and not cut short.
    huge->steps[1]->pauseAfter = 2000000000;
    // Shows that the empty result below is due to the length limit and not to missing pictures.
    EXPECT_GT(CountPlaylistEntries(*huge), kMaxPlaylistEntries);
    EXPECT_TRUE(BuildPlaylistEntries(*huge).empty());
}
