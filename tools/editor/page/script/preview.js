// ---------------------------------------------------------------- preview

const frameNewest = new Newest();
const playlistNewest = new Newest();

function stepEntries()
{
    const range = editor.playlist && editor.playlist.steps ? editor.playlist.steps[editor.step] : null;
    if (!range || !(range.first >= 0) || range.last < range.first) {
        return null;
    }
    return range;
}

// The entries of the step the preview last showed: when the step or its
// length changes, the preview goes to the middle of the step again.
let previewRange = '';

function loadPlaylist()
{
    return playlistNewest.run(
        () => api('GET', '/api/playlist'),
        (playlist) => {
            editor.playlist = playlist;
            const range = stepEntries();
            const seen = range === null ? '' : `${editor.step} ${range.first} ${range.last}`;
            if (range !== null && (seen !== previewRange || editor.entry < range.first || editor.entry > range.last)) {
                editor.entry = Math.floor((range.first + range.last) / 2);
            }
            previewRange = seen;
            renderPreviewControls();
            loadFrame();
        },
        (refusal) => {
            editor.playlist = null;
            renderPreviewControls();
            $('#frame-label').textContent = refusal.message;
        });
}

// Frames are asked at one size, the canvas fitted into 640 x 480, whatever
// the size of the window: the server renders at a steady size, and the page
// scales the picture to its space.
function previewSize()
{
    const canvasWidth = editor.show.canvasWidth || terms.defaults.canvasWidth;
    const canvasHeight = editor.show.canvasHeight || terms.defaults.canvasHeight;
    const scale = Math.min(1, 640 / canvasWidth, 480 / canvasHeight);
    return [Math.max(1, Math.round(canvasWidth * scale)), Math.max(1, Math.round(canvasHeight * scale))];
}

function loadFrame()
{
    const range = stepEntries();
    const img = $('#preview');
    if (range === null) {
        img.removeAttribute('src');
        return Promise.resolve();
    }
    const [width, height] = previewSize();
    const version = editor.version;
    const entry = editor.entry;
    return frameNewest.run(
        () => api('GET', `/api/frame?entry=${entry}&width=${width}&height=${height}`),
        (blob) => {
            showBlob(img, blob);
            img.dataset.entry = String(entry);
            img.dataset.version = String(version);
        },
        (refusal) => {
            $('#frame-label').textContent = refusal.message;
        });
}

function renderPreviewControls()
{
    const range = stepEntries();
    const slider = $('#frame-slider');
    const label = $('#frame-label');
    if (range === null) {
        slider.disabled = true;
        $('#play').disabled = true;
        label.textContent = editor.playlist ? 'This step is not played (an image is missing).' : '';
        return;
    }
    slider.disabled = false;
    $('#play').disabled = false;
    slider.min = String(range.first);
    slider.max = String(range.last);
    slider.value = String(editor.entry);
    label.textContent = `Frame ${editor.entry - range.first + 1} of ${range.last - range.first + 1} ` +
        `(entry ${editor.entry} of ${editor.playlist.entries})`;
}

// Plays the step's frames in a loop, one after the other as they arrive,
// no faster than the programs' 32 ms per frame.
async function play()
{
    editor.playing = !editor.playing;
    $('#play').textContent = editor.playing ? 'Pause' : 'Play';
    while (editor.playing) {
        const range = stepEntries();
        if (range === null) {
            break;
        }
        editor.entry = editor.entry >= range.last || editor.entry < range.first ? range.first : editor.entry + 1;
        renderPreviewControls();
        await Promise.all([loadFrame(), new Promise((resolve) => setTimeout(resolve, 32))]);
    }
    editor.playing = false;
    $('#play').textContent = 'Play';
}

