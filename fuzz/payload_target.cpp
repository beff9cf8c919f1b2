// A show payload, taken through what the programs do with it: locate it in
// the file, read it as the player and as the screen saver, build the
// playlist and every step's mesh, prepare the first playing step at a small
// texture edge and compose the overlays over it.
#include "fuzz/input_file.h"
#include "morph/mesh_builder.h"
#include "morph/step_preparation.h"
#include "playback/model/playlist.h"
#include "playback/overlay_layer.h"
#include "show/payload_locator.h"
#include "show/show_file_reader.h"
#include "show/surfaces/offscreen_surface.h"

#include <cstdio>

namespace {

constexpr int32_t kTextureEdge = 64;
constexpr int32_t kViewWidth = 96;
constexpr int32_t kViewHeight = 72;

// The playlist position at the first entry of a step.
class FirstEntry : public PlaylistPosition {
public:
    FirstEntry(const std::vector<PlaylistEntry>& entries, int32_t step) : m_entries(entries)
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].step == step) {
                m_current = int32_t(i);
                break;
            }
        }
    }
    int32_t CountStepEntries(int32_t step) const override
    {
        int32_t count = 0;
        for (const PlaylistEntry& entry : m_entries) {
            count += entry.step == step;
        }
        return count;
    }
    int32_t CountStepEntriesBefore(int32_t step) const override
    {
        int32_t count = 0;
        for (int32_t i = 0; i < m_current; ++i) {
            count += m_entries[size_t(i)].step == step;
        }
        return count;
    }
    int32_t EntryCount() const override { return int32_t(m_entries.size()); }
    int32_t CurrentEntry() const override { return m_current; }

private:
    const std::vector<PlaylistEntry>& m_entries;
    int32_t m_current = 0;
};

bool ReadAs(const std::string& path, int64_t offset, Show& show, PanelStyle* panel)
{
    PayloadReader stream;
    return stream.Open(path.c_str()) && stream.Seek(offset, SEEK_SET) && ShowFileReader().ReadShow(stream, show, panel);
}

void Play(Show& show)
{
    const std::vector<PlaylistEntry> entries = BuildPlaylistEntries(show);
    for (int32_t i = 0; i < show.stepCount; ++i) {
        if (show.steps[size_t(i)]) {
            BuildMesh(*show.steps[size_t(i)]);
        }
    }
    int32_t step = 0;
    while (step < show.stepCount && !show.StepPlays(step)) {
        ++step;
    }
    if (step == show.stepCount) {
        return;
    }
    StepRasters rasters;
    PrepareStepFrames(show, step, kTextureEdge, rasters);

    OverlaySurface surface(10, 10);
    OffscreenSurface measure(10, 10);
    OverlayLayer layer;
    layer.overlaySurface = &surface;
    layer.overlayDirty = true;
    layer.overlaysEnabled = true;
    layer.measureDC = measure.dc.get();
    const FirstEntry position(entries, step);
    if (ComposeOverlays(layer, show, position, step, kViewWidth, kViewHeight, kTextureEdge)) {
        UpdateOverlays(layer, show, position, step);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InputFile file(data, size);
    if (file.Path().empty()) {
        return 0;
    }
    const int64_t offset = LocatePayload(file.Path().c_str());
    if (offset < 0) {
        return 0;
    }
    Show saverShow;
    if (ReadAs(file.Path(), offset, saverShow, nullptr)) {
        Play(saverShow);
    }
    // The player reads the same records and then its panel record: when it
    // succeeds its show is the saver's, already played above.
    Show playerShow;
    PanelStyle panel;
    ReadAs(file.Path(), offset, playerShow, &panel);
    return 0;
}
