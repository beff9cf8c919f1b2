// ---------------------------------------------------------------- drawing it all

function renderSaveState()
{
    const dirty = isDirty();
    const state = $('#save-state');
    state.textContent = dirty ? 'Unsaved changes' : 'Saved';
    state.classList.toggle('dirty', dirty);
    $('#undo').disabled = editor.undo.length === 0;
    $('#redo').disabled = editor.redo.length === 0;
}

function render()
{
    document.body.dataset.version = String(editor.version);
    renderSaveState();
    renderSteps();
    renderFields();
    renderPointsPanel();
    renderPhotos();
    placeRefusal();
}

// The views that the server draws from the accepted state.
function refreshViews()
{
    loadSides();
    loadMesh();
    loadPlaylist();
}

