/*
 * Holds the playlist, the current entry and the transport state, and tells listeners when they
 * change. BuildPlaylist fills the entries and, from them, the run tables that the step queries
 * use, so these must be rebuilt together. Tick moves the entry through AdvancePlaylist, while
 * stepping and seeking stop playback before they move it. Listeners are called directly from loops
 * over m_listeners, so a callback must not add or remove listeners.
 */
#include "playback/model/playback_model.h"

#include "playback/model/playlist_walk.h"

#include <algorithm>

// The pointer is not owned: a listener has to be removed before it is destroyed. One added twice
// is told twice.
void PlaybackModel::AddListener(PlaybackListener* listener)
{
    m_listeners.push_back(listener);
}

// Erases every occurrence of the pointer; an unknown listener changes nothing.
void PlaybackModel::RemoveListener(PlaybackListener* listener)
{
    std::erase(m_listeners, listener);
}

void PlaybackModel::BuildPlaylist(bool pingPong, bool loop)
{
    const bool wasPlaying = m_playing;
    m_playing = false;
    m_pingPong = pingPong;
    m_loop = loop;
    m_playlist.clear();
    m_runStarts.clear();
    // Steps that do not play keep an empty run {0, 0}, which makes both counting methods answer 0
    // for them.
    m_stepRuns.assign(static_cast<size_t>(std::max(m_show.stepCount, 0)), StepRun{});
    m_entries = m_current = 0;
    if (m_show.stepCount > 0) {
        m_playlist = BuildPlaylistEntries(m_show);
    }
    if (!m_playlist.empty()) {
        m_runStarts = PlaylistRunStarts(m_playlist);
        m_entries = static_cast<int32_t>(m_playlist.size());
        for (size_t run = 0; run < m_runStarts.size(); ++run) {
            const int32_t first = m_runStarts[run];
            const int32_t end = run + 1 < m_runStarts.size() ? m_runStarts[run + 1] : m_entries;
            m_stepRuns[static_cast<size_t>(m_playlist[static_cast<size_t>(first)].step)] = {first, end - first};
        }
        // Nothing to play stays stopped.
        m_playing = wasPlaying;
    }
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlaylistBuilt(m_entries);
    }
}

void PlaybackModel::Play(bool play)
{
    if (!play) {
        StopPlayback();
        return;
    }
    if (!m_showing || m_entries == 0) {
        return;
    }
    // From the last entry the next tick could only end the pass or wrap, so play restarts at 0;
    // with ping-pong that tick turns the direction round instead.
    if (!m_pingPong && m_current >= m_entries - 1) {
        m_current = 0;
    }
    m_playing = true;
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlayingChanged(true);
    }
}

void PlaybackModel::StepFrame(bool forward)
{
    if (!m_showing || m_entries == 0) {
        return;
    }
    // Stopping comes before the end checks, so listeners hear of the stop even when the entry
    // cannot move.
    StopPlayback();
    if (forward) {
        if (m_current >= m_entries - 1) {
            return;
        }
        ++m_current;
    } else {
        if (m_current <= 0) {
            return;
        }
        --m_current;
    }
    TellEntryChanged();
}

void PlaybackModel::SeekToSlider(int32_t sliderPosition)
{
    if (!m_showing || m_entries == 0) {
        return;
    }
    StopPlayback();
    // The slider's range is the playlist's; a position outside it is kept inside.
    m_current = std::clamp(sliderPosition, 0, m_entries - 1);
    TellEntryChanged();
}

void PlaybackModel::Tick()
{
    if (!m_playing || !m_showing || m_entries == 0) {
        return;
    }
    // Changes m_current and m_forward in place. A ping-pong turn at the end changes only the
    // direction, so with three entries the order is 0, 1, 2, 2, 1, 0.
    if (!AdvancePlaylist(m_entries, m_loop, m_pingPong, m_current, m_forward)) {
        StopPlayback();
        return;
    }
    TellEntryChanged();
}

int32_t PlaybackModel::NextStepInPlay() const
{
    if (m_entries == 0) {
        return -1;
    }
    // Works on copies of the position and direction, so looking ahead moves nothing, and it
    // answers while paused too.
    return ::NextStepInPlay(m_playlist, m_runStarts, m_current, m_forward, m_loop, m_pingPong);
}

int32_t PlaybackModel::CountStepEntries(int32_t step) const
{
    if (step < 0 || step >= static_cast<int32_t>(m_stepRuns.size())) {
        return 0;
    }
    return m_stepRuns[static_cast<size_t>(step)].count;
}

int32_t PlaybackModel::CountStepEntriesBefore(int32_t step) const
{
    if (step < 0 || step >= static_cast<int32_t>(m_stepRuns.size())) {
        return 0;
    }
    const StepRun& run = m_stepRuns[static_cast<size_t>(step)];
    // For a run of 5 entries starting at 10, entry 8 gives 0, entry 12 gives 2 and entry 20 gives
    // 5.
    return std::clamp(m_current - run.first, 0, run.count);
}

void PlaybackModel::StopPlayback()
{
    m_playing = false;
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlayingChanged(false);
    }
}

void PlaybackModel::TellEntryChanged()
{
    for (PlaybackListener* listener : m_listeners) {
        listener->OnEntryChanged(m_current);
    }
}
