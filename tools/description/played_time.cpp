/*
 * Fits a show's frame rate and its steps' time codes to the lengths in seconds that the
 * description asks for. Every rate is tried in turn; for each one the nearest duration and pause
 * codes are found by counting the frames of a scratch step, and their misses are added up. The
 * rate with the smallest sum is kept, and its codes are then written into the steps. askedSeconds
 * must hold one entry per step, in step order, as the reader of the description leaves it.
 */
#include "tools/description/played_time.h"

#include "morph/frame_counts.h"
#include "playback/opengl_mother_wnd.h"
#include "tools/description/show_terms.h"

#include <array>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The choice for one length: the index or pause code and how long it plays.
struct Choice {
    int32_t value = 0;
    int64_t playedMs = 0;
    // Starts at the largest value so that the first candidate always wins.
    int64_t missMs = std::numeric_limits<int64_t>::max();
};

int64_t AskedMilliseconds(double seconds)
{
    return std::llround(seconds * 1000);
}

void Consider(Choice& best, int32_t value, int32_t frames, int64_t askedMs)
{
    const int64_t played = PlayedMilliseconds(frames);
    const int64_t miss = std::llabs(played - askedMs);
    // Strictly smaller, so on a tie the candidate offered first stays.
    if (miss < best.missMs) {
        best = {value, played, miss};
    }
}

Choice NearestDuration(const Show& show, MorphStep& probe, double seconds)
{
    Choice best;
    for (int32_t index = 0; index < static_cast<int32_t>(Show::durationTable.size()); ++index) {
        probe.durationIndex = index;
        Consider(best, index, FramesPerStep(show, probe), AskedMilliseconds(seconds));
    }
    return best;
}

Choice NearestPause(const Show& show, MorphStep& probe, double seconds)
{
    const int64_t asked = AskedMilliseconds(seconds);
    const int32_t rate = Show::frameRateTable[show.frameRateIndex];
    // Codes 0 and 1, and the whole seconds around the asked length.
    const double wholeSeconds = static_cast<double>(asked) / PlayedMilliseconds(rate);
    // At rate 25 a nominal second plays in 800 ms, so an asked 2 s is 2.5 nominal seconds and
    // rounds to 3. Clamping before the cast keeps the result within the pause lengths allowed.
    const int32_t around =
        static_cast<int32_t>(std::clamp(std::round(wholeSeconds), 1.0, double(kLongestPauseSeconds)));
    Choice best;
    // With around 3, the codes 3, 4 and 5 stand for 2, 3 and 4 seconds. With around 1, code 1
    // comes twice, which changes nothing.
    for (int32_t code : {0, 1, around, around + 1, around + 2}) {
        if (code <= kLongestPauseSeconds + 1) {
            probe.pauseBefore = code;
            Consider(best, code, PauseBeforeFrames(show, probe), asked);
        }
    }
    return best;
}

// The choices for every step at the show's current rate and their total miss.
struct StepChoices {
    Choice duration;
    std::array<Choice, 3> pauses;
};

int64_t ChooseAtRate(const ShowDescription& description, std::vector<StepChoices>& choices)
{
    MorphStep probe;
    int64_t miss = 0;
    choices.resize(description.askedSeconds.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        const StepSeconds& asked = description.askedSeconds[i];
        choices[i].duration = NearestDuration(description.show, probe, asked.duration);
        miss += choices[i].duration.missMs;
        for (size_t p = 0; p < asked.pauses.size(); ++p) {
            // Each of the three pauses is measured as a pause before the step.
            choices[i].pauses[p] = NearestPause(description.show, probe, asked.pauses[p]);
            miss += choices[i].pauses[p].missMs;
        }
    }
    return miss;
}

std::string Seconds(double seconds)
{
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

}  // namespace

int64_t PlayedMilliseconds(int64_t frames)
{
    return frames * COpenGLMotherWnd::kTimerPeriod;
}

std::string ChoosePlayedTimes(ShowDescription& description)
{
    Show& show = description.show;
    std::vector<StepChoices> best;
    int64_t bestMiss = std::numeric_limits<int64_t>::max();
    int32_t bestRate = 0;
    for (int32_t rate = static_cast<int32_t>(Show::frameRateTable.size()) - 1; rate >= 0; --rate) {
        // The frame counts are taken from the show itself, so the rate under trial has to be set
        // in it; the winner is put back after the loop.
        show.frameRateIndex = rate;
        std::vector<StepChoices> choices;
        const int64_t miss = ChooseAtRate(description, choices);
        if (miss < bestMiss) {
            bestMiss = miss;
            bestRate = rate;
            best = std::move(choices);
        }
    }
    show.frameRateIndex = bestRate;

    std::ostringstream report;
    report << "real time: " << Show::frameRateTable[bestRate] << " frames per second, played at one frame per "
           << COpenGLMotherWnd::kTimerPeriod << " ms\n";
    static const char* const kPauseNames[3] = {"pauseBefore", "pauseMiddle", "pauseAfter"};
    for (size_t i = 0; i < best.size(); ++i) {
        MorphStep& step = *show.steps[i];
        const StepSeconds& asked = description.askedSeconds[i];
        step.durationIndex = best[i].duration.value;
        report << "  step " << i << ": duration " << Seconds(asked.duration) << " plays "
               << Seconds(best[i].duration.playedMs / 1000.0) << " (written as "
               << Seconds(SecondsOfDurationIndex(step.durationIndex)) << ")";
        // Same order as kPauseNames and StepSeconds::pauses, since one index p serves all three.
        int32_t* codes[3] = {&step.pauseBefore, &step.pauseMiddle, &step.pauseAfter};
        for (size_t p = 0; p < 3; ++p) {
            *codes[p] = best[i].pauses[p].value;
            // A pause asked as 0 is stored but not reported.
            if (asked.pauses[p] != 0) {
                report << ", " << kPauseNames[p] << " " << Seconds(asked.pauses[p]) << " plays "
                       << Seconds(best[i].pauses[p].playedMs / 1000.0) << " (written as "
                       << Seconds(SecondsOfPauseCode(*codes[p])) << ")";
            }
        }
        report << "\n";
    }
    return report.str();
}
