// ---------------------------------------------------------------- wiring

function isTextEntry(target)
{
    return target instanceof HTMLTextAreaElement ||
        (target instanceof HTMLInputElement && !['checkbox', 'range', 'button'].includes(target.type));
}

function onKeyDown(event)
{
    const key = event.key.toLowerCase();
    const command = event.ctrlKey || event.metaKey;
    if (command && key === 's') {
        event.preventDefault();
        // A field being typed in hands its value over first, and is saved with the rest.
        if (isTextEntry(event.target)) {
            event.target.blur();
        }
        save();
        return;
    }
    if (isTextEntry(event.target)) {
        return;
    }
    if (command && key === 'z' && !event.shiftKey) {
        event.preventDefault();
        undo();
    } else if (command && (key === 'y' || (key === 'z' && event.shiftKey))) {
        event.preventDefault();
        redo();
    } else if (key.startsWith('arrow') && focusedMark !== null && event.target.closest?.('.point')) {
        event.preventDefault();
        moveFocusedMark(key, event.shiftKey);
    } else if ((key === 'delete' || key === 'backspace') && editor.selected >= 0) {
        event.preventDefault();
        deleteSelectedPair();
    } else if (key === 'escape' && (editor.pendingA !== null || editor.selected >= 0)) {
        editor.pendingA = null;
        editor.selected = -1;
        renderPointsPanel();
    }
}

function wire()
{
    $('#undo').addEventListener('click', undo);
    $('#redo').addEventListener('click', redo);
    $('#save').addEventListener('click', save);
    $('#message').addEventListener('click', () => $('#message').classList.toggle('expanded'));
    $('#message-close').addEventListener('click', (event) => {
        event.stopPropagation();
        $('#message').hidden = true;
    });
    $('#add-step').addEventListener('click', addStep);
    $('#remove-step').addEventListener('click', removeStep);
    $('#step-up').addEventListener('click', () => moveStep(-1));
    $('#step-down').addEventListener('click', () => moveStep(1));
    $('#suggest').addEventListener('click', suggestPoints);
    $('#delete-pair').addEventListener('click', deleteSelectedPair);
    $('#crop-mode').addEventListener('click', toggleCropping);
    $('#show-mesh').addEventListener('change', loadMesh);
    $('#play').addEventListener('click', play);
    $('#frame-slider').addEventListener('input', (event) => {
        editor.entry = Number(event.target.value);
        renderPreviewControls();
        loadFrame();
    });
    for (const side of ['a', 'b']) {
        const frame = $(pictures[side].figure + ' .frame');
        frame.addEventListener('pointerdown', (event) => onPointerDown(event, side));
        frame.addEventListener('pointermove', (event) => onPointerMove(event, side));
        frame.addEventListener('pointerup', (event) => onPointerUp(event, side));
        frame.addEventListener('wheel', (event) => onWheel(event, side), {passive: false});
        frame.addEventListener('focusin', onMarkFocus);
        frame.addEventListener('focusout', (event) => {
            if (!event.relatedTarget?.closest?.('.point')) {
                focusedMark = null;
            }
        });
    }
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', () => {
        drawPicture('a');
        drawPicture('b');
    });
    window.addEventListener('beforeunload', (event) => {
        if (isDirty()) {
            event.preventDefault();
            event.returnValue = '';
        }
    });
}

async function start()
{
    wire();
    buildPhotosPanel();
    try {
        Object.assign(terms, await api('GET', '/api/terms'));
        const answer = await api('GET', '/api/show');
        const {warnings, ...show} = answer;
        editor.show = show;
        editor.savedText = JSON.stringify(show);
        showWarnings(warnings || []);
    } catch (refusal) {
        showMessage(refusal.message);
        $('#save-state').textContent = 'Not loaded';
        return;
    }
    document.body.dataset.ready = 'true';
    render();
    refreshViews();
    loadFolderPhotos();
}

start();
