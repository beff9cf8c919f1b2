#include "playback/model/playback_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a view of the model learns, in order: "built N", "entry N", "playing", "stopped".
class RecordingListener : public PlaybackListener {
public:
    void OnPlaylistBuilt(int32_t entries) override { heard.push_back("built " + std::to_string(entries)); }
    void OnEntryChanged(int32_t current) override { heard.push_back("entry " + std::to_string(current)); }
    void OnPlayingChanged(bool playing) override { heard.push_back(playing ? "playing" : "stopped"); }

    // Nothing clears the record, so indexes into it count from the moment the listener was added.
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// A show of `count` pan-and-zoom steps of 2 frames each (a quarter second at
// 8 frames per second), without pauses: entries (0,0), (0,1), (1,0), (1,1), ...
std::unique_ptr<Show> ShortSteps(int32_t count)
{
    auto show = std::make_unique<Show>();
    show->images[1] = std::make_unique<Raster>(2, 2);
    // The count covers the table from slot 0, so a single picture in slot 1 makes it 2.
    show->imageCount = 2;
    for (int32_t i = 0; i < count; ++i) {
        auto step = std::make_unique<MorphStep>();
        // Kind 2 is pan and zoom, which plays with picture A alone, so imageB can stay unset.
        step->kind = 2;
        step->imageA = 1;
        step->durationIndex = 0;
        // stepCount is both the next free slot and the number of steps, so storing a step and
        // counting it happen together.
        show->steps[show->stepCount++] = std::move(step);
    }
    return show;
}

class PlaybackModelTest : public testing::Test {
protected:
    // A model of two short steps (entries 0 to 3), on view, built with the flags.
    PlaybackModel& Shown(bool pingPong, bool loop)
    {
        model.SetShowing(true);
        model.BuildPlaylist(pingPong, loop);
        // Added after the build, so "built 4" is missing from views.heard and the expected records
        // start with what the test itself does.
        model.AddListener(&views);
        return model;
    }

    // Declared before the model, which is constructed from *show; members are initialised in the
    // order of their declaration.
    std::unique_ptr<Show> show = ShortSteps(2);
    PlaybackModel model{*show};
    RecordingListener views;
};

TEST_F(PlaybackModelTest, BuildLaysOutTheShowAndGoesToTheFirstEntry)
{
    // Unlike in Shown(), the listener comes before the build so that it hears "built 4".
    model.AddListener(&views);
    model.SetShowing(true);
    model.BuildPlaylist(true, false);
    EXPECT_EQ(model.Playlist(), (std::vector<PlaylistEntry>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(model.EntryCount(), 4);
    EXPECT_EQ(model.CurrentEntry(), 0);
    EXPECT_TRUE(model.PingPong());
    EXPECT_FALSE(model.Loop());
    EXPECT_FALSE(model.Playing());
    // This is the whole record: neither coming on view nor going to entry 0 is told separately.
    EXPECT_EQ(views.heard, Heard{"built 4"});
    EXPECT_EQ(model.CountStepEntries(1), 2);
    // A step the show does not have counts as zero entries.
    EXPECT_EQ(model.CountStepEntries(5), 0);

    // A rebuild while playing goes back to entry 0 and plays on.
    model.Play(true);
    // Two ticks move on to entry 2, so the return to entry 0 below can only come from the rebuild.
    model.Tick();
    model.Tick();
    model.BuildPlaylist(false, true);
    EXPECT_EQ(model.CurrentEntry(), 0);
    EXPECT_TRUE(model.Playing());
    EXPECT_EQ(views.heard.back(), "built 4");
}

// A step's entries, all of them and those before the current entry, are
// those of the playlist, at every entry: with pauses, a round trip, a step
// that does not play between two that do, and steps beyond the show.
TEST(PlaybackModelCounts, StepEntriesAreThoseOfThePlaylistAtEveryEntry)
{
    auto show = ShortSteps(4);
    show->steps[0]->pauseBefore = 2;
    show->steps[1]->roundTrip = 1;
    show->steps[1]->pauseMiddle = 1;
    show->steps[2]->imageA = 0;
    show->steps[3]->pauseAfter = 3;
    PlaybackModel model(*show);
    model.SetShowing(true);
    model.BuildPlaylist(false, false);
    const std::vector<PlaylistEntry>& playlist = model.Playlist();
    ASSERT_GT(model.EntryCount(), 0);
    for (int32_t entry = 0; entry < model.EntryCount(); ++entry) {
        model.SeekToSlider(entry);
        for (int32_t step = -1; step <= show->stepCount; ++step) {
            const auto isStep = [step](const PlaylistEntry& e) { return e.step == step; };
            EXPECT_EQ(model.CountStepEntries(step), std::count_if(playlist.begin(), playlist.end(), isStep)) << step;
            EXPECT_EQ(model.CountStepEntriesBefore(step),
                      std::count_if(playlist.begin(), playlist.begin() + entry, isStep))
                << "step " << step << " at entry " << entry;
        }
    }
}

// Neither a show without steps nor one whose steps lack their pictures has
// anything to play: every request is ignored and nothing plays.
TEST_F(PlaybackModelTest, AShowWithoutPlayableStepsStaysStopped)
{
    Show empty;
    auto unpictured = ShortSteps(2);
    // Both steps use slot 1 as picture A, so emptying it leaves two steps that cannot play.
    unpictured->images[1].reset();
    for (const Show* s : {&empty, unpictured.get()}) {
        PlaybackModel m(*s);
        RecordingListener listener;
        m.AddListener(&listener);
        m.SetShowing(true);
        m.BuildPlaylist(false, true);
        m.Play(true);
        m.Tick();
        m.StepFrame(true);
        m.SeekToSlider(1);
        EXPECT_EQ(m.EntryCount(), 0);
        EXPECT_FALSE(m.Playing());
        EXPECT_EQ(m.CountStepEntries(0), 0);
        EXPECT_EQ(m.CountStepEntriesBefore(0), 0);
        EXPECT_EQ(m.NextStepInPlay(), -1);
        // Not even "stopped" is heard here, although stepping and seeking tell a stop when the
        // playlist has entries.
        EXPECT_EQ(listener.heard, Heard{"built 0"});
    }
}

// Each row: the current entry after each tick, the entries drawn, and
// whether the model still plays at the end.
TEST_F(PlaybackModelTest, TicksFollowLoopAndPingPong)
{
    // entries has one element per tick, so its length also sets how many ticks a row runs. drawn
    // is shorter when ticks after the end change nothing.
    struct Case {
        bool pingPong, loop;
        std::vector<int32_t> entries;
        std::vector<int32_t> drawn;
        bool playingAtEnd;
    };
    // With ping-pong the end entry comes twice, because the tick that turns stays on it and is
    // still told as an entry: 1, 2, 3, 3, 2, 1, 0. Without loop the next tick at entry 0 stops
    // playback, and the one after it does nothing.
    const Case cases[] = {
        {false, false, {1, 2, 3, 3, 3}, {1, 2, 3}, false},
        {false, true, {1, 2, 3, 0, 1}, {1, 2, 3, 0, 1}, true},
        {true, false, {1, 2, 3, 3, 2, 1, 0, 0, 0}, {1, 2, 3, 3, 2, 1, 0}, false},
        {true, true, {1, 2, 3, 3, 2, 1, 0, 0, 1}, {1, 2, 3, 3, 2, 1, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ping-pong " << c.pingPong << ", loop " << c.loop);
        PlaybackModel m(*show);
        RecordingListener listener;
        m.SetShowing(true);
        m.BuildPlaylist(c.pingPong, c.loop);
        m.Play(true);
        // Added after Play, so the record holds only what the ticks cause.
        m.AddListener(&listener);
        std::vector<int32_t> entries;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            m.Tick();
            entries.push_back(m.CurrentEntry());
        }
        EXPECT_EQ(entries, c.entries);
        Heard expected;
        for (int32_t entry : c.drawn) {
            expected.push_back("entry " + std::to_string(entry));
        }
        // One "stopped" is expected even where further ticks follow the stop.
        if (!c.playingAtEnd) {
            expected.push_back("stopped");
        }
        EXPECT_EQ(listener.heard, expected);
        EXPECT_EQ(m.Playing(), c.playingAtEnd);
    }
}

// From the last entry there is nothing left to play without ping-pong, so Play starts again at
// entry 0. With ping-pong the way back is still to come, so it stays at entry 3, and the direction
// is forward until a tick turns it.
TEST_F(PlaybackModelTest, PlayAtTheLastEntryRestartsUnlessPingPong)
{
    for (bool pingPong : {false, true}) {
        PlaybackModel m(*show);
        m.SetShowing(true);
        m.BuildPlaylist(pingPong, false);
        m.SeekToSlider(3);
        m.Play(true);
        EXPECT_TRUE(m.Playing());
        EXPECT_EQ(m.CurrentEntry(), pingPong ? 3 : 0);
        EXPECT_TRUE(m.Forward());
    }
}

// Every way of stopping is told, also when playback had stopped already.
TEST_F(PlaybackModelTest, EveryStopIsTold)
{
    const std::function<void(PlaybackModel&)> stops[] = {
        [](PlaybackModel& m) { m.Play(false); },
        [](PlaybackModel& m) { m.StepFrame(true); },
        [](PlaybackModel& m) { m.StepFrame(false); },
        [](PlaybackModel& m) { m.SeekToSlider(2); },
    };
    for (const auto& stop : stops) {
        PlaybackModel m(*show);
        RecordingListener listener;
        m.SetShowing(true);
        m.BuildPlaylist(false, false);
        m.AddListener(&listener);
        m.Play(true);
        stop(m);
        EXPECT_FALSE(m.Playing());
        // ASSERT rather than EXPECT, because the indexing and the begin() + 2 below need two
        // notices to exist.
        ASSERT_GE(listener.heard.size(), 2u);
        EXPECT_EQ(listener.heard[0], "playing");
        // "stopped" comes directly after "playing", so a step or seek tells the stop before the
        // entry it moves to.
        EXPECT_EQ(listener.heard[1], "stopped");
        // The model has stopped by now. The search skips the first two notices and so finds only a
        // "stopped" told by this second call.
        stop(m);
        EXPECT_NE(std::find(listener.heard.begin() + 2, listener.heard.end(), "stopped"), listener.heard.end());
    }
}

TEST_F(PlaybackModelTest, StepFrameMovesOneEntryAndStopsAtBothEnds)
{
    PlaybackModel& m = Shown(false, false);
    m.Play(true);
    // At entry 0 a step back stops playback but cannot move, which gives a "stopped" without an
    // entry after it.
    m.StepFrame(false);
    EXPECT_FALSE(m.Playing());
    EXPECT_EQ(m.CurrentEntry(), 0);
    // Three of the four steps move, to entries 1, 2 and 3; the fourth adds only the last "stopped"
    // of the record.
    for (int i = 0; i < 4; ++i) {
        m.StepFrame(true);
    }
    EXPECT_EQ(m.CurrentEntry(), 3);
    EXPECT_EQ(views.heard, (Heard{"playing", "stopped", "stopped", "entry 1", "stopped", "entry 2", "stopped",
                                  "entry 3", "stopped"}));
    m.StepFrame(false);
    EXPECT_EQ(m.CurrentEntry(), 2);
    // Entry 2 is the first frame of step 1: nothing of step 1 lies before it, but both entries of
    // step 0 do.
    EXPECT_EQ(m.CountStepEntriesBefore(1), 0);
    EXPECT_EQ(m.CountStepEntriesBefore(0), 2);
}

TEST_F(PlaybackModelTest, SeekGoesToTheSliderPositionKeptInsideThePlaylist)
{
    PlaybackModel& m = Shown(false, true);
    m.Play(true);
    // Loop is on, yet positions are clamped and not wrapped: 40 gives the last entry, 3, and -5
    // gives entry 0.
    for (const auto& [position, expected] : {std::pair{2, 2}, {40, 3}, {-5, 0}}) {
        m.SeekToSlider(position);
        EXPECT_FALSE(m.Playing());
        EXPECT_EQ(m.CurrentEntry(), expected) << "slider at " << position;
        EXPECT_EQ(views.heard.back(), "entry " + std::to_string(expected));
    }
}

TEST_F(PlaybackModelTest, RequestsWhileNotOnViewAreIgnored)
{
    PlaybackModel& m = Shown(false, true);
    m.Play(true);
    m.Tick();
    m.SetShowing(false);
    m.Play(false);
    m.Play(true);
    EXPECT_FALSE(m.Playing());
    m.Tick();
    m.StepFrame(true);
    m.SeekToSlider(3);
    EXPECT_EQ(m.CurrentEntry(), 1);
    // After the model leaves the view one "stopped" is heard and nothing more: the second Play,
    // the tick, the step and the seek leave no trace, and the entry stays at 1.
    EXPECT_EQ(views.heard, (Heard{"playing", "entry 1", "stopped"}));
}

// The step to prepare ahead is the next other step along play, through the
// ends as loop and ping-pong take playback on; none where playback stops.
TEST_F(PlaybackModelTest, NextStepInPlayFollowsTheDirectionAndTheEnds)
{
    // The fixture's model was constructed from the show replaced here, so the rows below use only
    // models of their own.
    show = ShortSteps(3);  // entries 0..5: steps 0, 1, 2 of two entries each
    struct Case {
        bool pingPong, loop;
        int32_t at;
        int32_t ticksFirst;  // ticks from `at` before asking
        int32_t next;
    };
    // From entry 4, in step 2, play without loop or ping-pong ends at entry 5, so there is no next
    // step (-1). Loop goes on to step 0, and ping-pong turns back through step 2 to step 1. The
    // row at entry 5 ticks once to turn, then also finds step 1.
    const Case cases[] = {
        {false, false, 0, 0, 1}, {false, false, 4, 0, -1}, {false, true, 4, 0, 0},  {true, false, 4, 0, 1},
        {true, false, 5, 1, 1},  {true, true, 1, 0, 1},    {false, false, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ping-pong " << c.pingPong << ", loop " << c.loop << ", at " << c.at);
        PlaybackModel m(*show);
        m.SetShowing(true);
        m.BuildPlaylist(c.pingPong, c.loop);
        m.SeekToSlider(c.at);
        // Play has to follow the seek, which stops playback. The row at entry 5 has ping-pong on;
        // without it Play would go back to entry 0.
        m.Play(true);
        for (int32_t i = 0; i < c.ticksFirst; ++i) {
            m.Tick();
        }
        EXPECT_EQ(m.NextStepInPlay(), c.next);
    }
}

TEST_F(PlaybackModelTest, ListenersHearInTheOrderAddedUntilRemoved)
{
    std::vector<std::string> order;
    // Both listeners write into one vector, which shows the order between them. Only entry changes
    // are recorded, so the stops that StepFrame tells do not appear.
    struct Named : PlaybackListener {
        Named(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void OnEntryChanged(int32_t) override { order.push_back(name); }
        std::vector<std::string>& order;
        std::string name;
    } panel(order, "panel"), host(order, "host");
    model.SetShowing(true);
    model.BuildPlaylist(false, false);
    model.AddListener(&panel);
    model.AddListener(&host);
    model.StepFrame(true);
    model.RemoveListener(&panel);
    model.StepFrame(true);
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "host", "host"}));
}

}  // namespace
