#include "playback/playlist_walk.h"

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
