#pragma once

#include "playback/model/playlist.h"
#include "playback/model/playlist_position.h"
#include "show/show.h"

#include <cstdint>
#include <vector>

// What the views of playback (the host window, the player's panel, the
// screen saver) learn from the model.
class PlaybackListener {
public:
    virtual ~PlaybackListener() = default;
    // A playlist of `entries` entries was built; 0 when nothing plays.
    virtual void OnPlaylistBuilt(int32_t /*entries*/) {}
    // The current entry moved (a tick, a step or a seek): it is to be shown.
    virtual void OnEntryChanged(int32_t /*current*/) {}
    // Playback started, or stopped (told at every stop, also when it had stopped before).
    virtual void OnPlayingChanged(bool /*playing*/) {}
};

// Playback without a window: the playlist of one pass through the show, the
// current entry, the transport (play, pause, step, seek, loop, ping-pong,
// the ends of a pass) and the step that playback reaches next. Requests
// while the playback is not on view, or without a playlist, are ignored.
class PlaybackModel : public PlaylistPosition {
public:
    explicit PlaybackModel(const Show& show) : m_show(show) {}
    PlaybackModel(const PlaybackModel&) = delete;
    PlaybackModel& operator=(const PlaybackModel&) = delete;

    // Listeners learn of changes in the order they were added.
    void AddListener(PlaybackListener* listener);
    void RemoveListener(PlaybackListener* listener);

    // The playback is on view: only then do play, ticks, steps and seeks act.
    void SetShowing(bool showing) { m_showing = showing; }
    // Rebuilds the playlist of the whole show and goes to its first entry;
    // playing or not stays as it was, unless nothing plays.
    void BuildPlaylist(bool pingPong, bool loop);
    // true: plays on from the current entry, from entry 0 when it stands on
    // the last one without ping-pong. false: stops.
    void Play(bool play);
    // Stops, then moves one entry on or back unless at that end.
    void StepFrame(bool forward);
    // Stops and goes to the entry at the slider's position, kept inside the playlist.
    void SeekToSlider(int32_t sliderPosition);
    // One tick of the playback timer: the next entry in the direction of
    // play, or a stop at an end of the pass.
    void Tick();
    void SetLoop(bool loop) { m_loop = loop; }
    void SetPingPong(bool pingPong) { m_pingPong = pingPong; }

    bool Showing() const { return m_showing; }
    bool Playing() const { return m_playing; }
    bool Loop() const { return m_loop; }
    bool PingPong() const { return m_pingPong; }
    // Ping-pong playback runs towards the end of the playlist.
    bool Forward() const { return m_forward; }
    const std::vector<PlaylistEntry>& Playlist() const { return m_playlist; }
    // The entry on view; only while the playlist has entries.
    const PlaylistEntry& Entry() const { return m_playlist[static_cast<size_t>(m_current)]; }
    // The step that playback from here reaches next; -1 when none.
    int32_t NextStepInPlay() const;

    // PlaylistPosition
    int32_t CountStepEntries(int32_t step) const override;
    int32_t CountStepEntriesBefore(int32_t step) const override;
    int32_t EntryCount() const override { return m_entries; }
    int32_t CurrentEntry() const override { return m_current; }

private:
    void StopPlayback();
    void TellEntryChanged();

    const Show& m_show;
    bool m_showing = false;
    bool m_playing = false;
    bool m_loop = false;
    bool m_pingPong = false;
    bool m_forward = true;
    std::vector<PlaylistEntry> m_playlist;
    std::vector<int32_t> m_runStarts;  // PlaylistRunStarts of the playlist
    // Where each step's entries lie, one run of them (a step plays once in a
    // pass), so that counting them does not walk the playlist.
    struct StepRun {
        int32_t first = 0;
        int32_t count = 0;
    };
    std::vector<StepRun> m_stepRuns;  // by step
    int32_t m_entries = 0;
    int32_t m_current = 0;
    std::vector<PlaybackListener*> m_listeners;
};
