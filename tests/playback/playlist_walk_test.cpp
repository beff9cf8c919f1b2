#include "playback/model/playlist_walk.h"

#include <gtest/gtest.h>

#include <vector>

// Each row walks a playlist tick by tick from entry 0 forwards and lists the
// entry after each tick that goes on; the walk ends at the first stop or
// after ten ticks.
TEST(PlaylistWalk, FollowsLoopAndPingPongAndStopsAtTheEnds)
{
    struct Case {
        int32_t entryCount;
        bool pingPong, loop;
        std::vector<int32_t> entries;
        bool stops;
    };
    const Case cases[] = {
        {4, false, false, {1, 2, 3}, true},
        {4, false, true, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, false},
        {4, true, false, {1, 2, 3, 3, 2, 1, 0}, true},
        {4, true, true, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}, false},
        {1, false, false, {}, true},
        {1, false, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {1, true, false, {0}, true},
        {1, true, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entryCount << " entries, ping-pong " << c.pingPong << ", loop " << c.loop);
        int32_t current = 0;
        bool forward = true;
        std::vector<int32_t> entries;
        bool stopped = false;
        for (int tick = 0; tick < 10 && !stopped; ++tick) {
            if (AdvancePlaylist(c.entryCount, c.loop, c.pingPong, current, forward)) {
                entries.push_back(current);
            } else {
                stopped = true;
            }
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(stopped, c.stops);
    }
}

TEST(PlaylistWalk, AStopLeavesThePlaceAtTheEndAndTurnsForward)
{
    int32_t current = 3;
    bool forward = true;
    EXPECT_FALSE(AdvancePlaylist(4, false, false, current, forward));
    EXPECT_EQ(current, 3);
    EXPECT_TRUE(forward);

    current = 0;
    forward = false;
    EXPECT_FALSE(AdvancePlaylist(4, false, true, current, forward));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(forward) << "the next play starts forwards";
}

// The step that play reaches next, from an entry in a direction, over a
// playlist of runs of one step each.
TEST(PlaylistWalk, NextStepIsTheFirstOtherStepAlongPlay)
{
    auto playlistOf = [](std::vector<int32_t> steps) {
        std::vector<PlaylistEntry> playlist;
        for (int32_t step : steps) {
            playlist.push_back({step, 0});
        }
        return playlist;
    };
    struct Case {
        std::vector<int32_t> steps;
        int32_t current;
        bool forward, pingPong, loop;
        int32_t next;
    };
    const std::vector<int32_t> three = {0, 0, 1, 1, 1, 2, 2};
    const Case cases[] = {
        {three, 0, true, false, false, 1},    {three, 3, true, false, false, 2},
        {three, 5, true, false, false, -1},                                        // stops at the end
        {three, 5, true, false, true, 0},                                          // starts again
        {three, 6, true, true, false, 1},                                          // turns at the end
        {three, 3, false, true, false, 0},    {three, 1, false, true, false, -1},  // stops at entry 0
        {three, 1, false, true, true, 1},                                          // turns at entry 0
        {{3, 3, 3}, 1, true, true, true, -1}, {{3, 3, 3}, 1, true, false, true, -1},
        {{0, 1, 0}, 2, true, false, true, 1},  // entry 0 is of the same step: on to the next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.current << " of " << c.steps.size() << ", forward "
                                        << c.forward << ", ping-pong " << c.pingPong << ", loop " << c.loop);
        const std::vector<PlaylistEntry> playlist = playlistOf(c.steps);
        EXPECT_EQ(NextStepInPlay(playlist, PlaylistRunStarts(playlist), c.current, c.forward, c.loop, c.pingPong),
                  c.next);
    }
}
