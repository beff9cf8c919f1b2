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
    const bool wasPlaying = m_bPlaying;
    m_bPlaying = false;
    m_bPingPong = pingPong;
    m_bLoop = loop;
    m_pPlaylist.clear();
    m_runStarts.clear();
    m_nEntries = m_nCurrent = 0;
    if (m_show.stepCount > 0) {
        m_pPlaylist = BuildPlaylistEntries(m_show);
    }
    if (!m_pPlaylist.empty()) {
        m_runStarts = PlaylistRunStarts(m_pPlaylist);
        m_nEntries = static_cast<int32_t>(m_pPlaylist.size());
        // Nothing to play stays stopped.
        m_bPlaying = wasPlaying;
    }
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlaylistBuilt(m_nEntries);
    }
}

void PlaybackModel::Play(bool play)
{
    if (!play) {
        StopPlayback();
        return;
    }
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    if (!m_bPingPong && m_nCurrent >= m_nEntries - 1) {
        m_nCurrent = 0;
    }
    m_bPlaying = true;
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlayingChanged(true);
    }
}

void PlaybackModel::StepFrame(bool forward)
{
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    StopPlayback();
    if (forward) {
        if (m_nCurrent >= m_nEntries - 1) {
            return;
        }
        ++m_nCurrent;
    } else {
        if (m_nCurrent <= 0) {
            return;
        }
        --m_nCurrent;
    }
    TellEntryChanged();
}

void PlaybackModel::SeekToSlider(int32_t sliderPosition)
{
    if (!m_bShowing || m_nEntries == 0) {
        return;
    }
    StopPlayback();
    // The slider's range is the playlist's; a position outside it is kept inside.
    m_nCurrent = std::clamp(sliderPosition, 0, m_nEntries - 1);
    TellEntryChanged();
}

void PlaybackModel::Tick()
{
    if (!m_bPlaying || !m_bShowing || m_nEntries == 0) {
        return;
    }
    if (!AdvancePlaylist(m_nEntries, m_bLoop, m_bPingPong, m_nCurrent, m_bForward)) {
        StopPlayback();
        return;
    }
    TellEntryChanged();
}

int32_t PlaybackModel::NextStepInPlay() const
{
    if (m_nEntries == 0) {
        return -1;
    }
    return ::NextStepInPlay(m_pPlaylist, m_runStarts, m_nCurrent, m_bForward, m_bLoop, m_bPingPong);
}

int32_t PlaybackModel::CountStepEntries(int32_t step) const
{
    if (m_show.stepCount <= 0) {
        return 0;
    }
    return static_cast<int32_t>(std::count_if(m_pPlaylist.begin(), m_pPlaylist.end(),
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
}

int32_t PlaybackModel::CountStepEntriesBefore(int32_t step) const
{
    if (m_show.stepCount <= 0 || m_nEntries == 0) {
        return 0;
    }
    return static_cast<int32_t>(std::count_if(m_pPlaylist.begin(), m_pPlaylist.begin() + m_nCurrent,
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
}

void PlaybackModel::StopPlayback()
{
    m_bPlaying = false;
    for (PlaybackListener* listener : m_listeners) {
        listener->OnPlayingChanged(false);
    }
}

void PlaybackModel::TellEntryChanged()
{
    for (PlaybackListener* listener : m_listeners) {
        listener->OnEntryChanged(m_nCurrent);
    }
}
