#include "playback/model/playback_model.h"

#include "playback/model/playlist_walk.h"

#include <algorithm>

void PlaybackModel::AddListener(PlaybackListener* listener)
{
    m_listeners.push_back(listener);
}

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
    m_entries = m_current = 0;
    if (m_show.stepCount > 0) {
        m_playlist = BuildPlaylistEntries(m_show);
    }
    if (!m_playlist.empty()) {
        m_runStarts = PlaylistRunStarts(m_playlist);
        m_entries = static_cast<int32_t>(m_playlist.size());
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
    return ::NextStepInPlay(m_playlist, m_runStarts, m_current, m_forward, m_loop, m_pingPong);
}

int32_t PlaybackModel::CountStepEntries(int32_t step) const
{
    if (m_show.stepCount <= 0) {
        return 0;
    }
    return static_cast<int32_t>(
        std::count_if(m_playlist.begin(), m_playlist.end(), [step](const PlaylistEntry& e) { return e.step == step; }));
}

int32_t PlaybackModel::CountStepEntriesBefore(int32_t step) const
{
    if (m_show.stepCount <= 0 || m_entries == 0) {
        return 0;
    }
    return static_cast<int32_t>(std::count_if(m_playlist.begin(), m_playlist.begin() + m_current,
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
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
