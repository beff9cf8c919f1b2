// ---------------------------------------------------------------- the state

const editor = {
    show: null,     // the description the server last accepted
    version: 0,     // counts accepted descriptions, for the views
    savedText: '',  // the description as the file holds it
    undo: [],       // earlier descriptions, newest last
    redo: [],
    step: 0,         // the step shown
    selected: -1,    // the selected pair of key points, or -1
    pendingA: null,  // [x, y] of a new pair's point on A, waiting for B
    playlist: null,  // {entries, steps: [{first, last}]}
    entry: -1,       // the playlist entry of the preview; -1: the step's middle
    playing: false,
    mesh: null,
    sides: [],  // per step, what its sides show (GET /api/sides)
    queue: Promise.resolve(),  // changes run one after the other
};

const $ = (selector) => document.querySelector(selector);

function currentStep()
{
    return editor.show.steps[editor.step];
}

function pairsOf(step)
{
    return Array.isArray(step.points) ? step.points : [];
}

function isDirty()
{
    return editor.show !== null && JSON.stringify(editor.show) !== editor.savedText;
}

// Runs one change after the changes before it, on the state they left.
function enqueue(work)
{
    editor.queue = editor.queue.then(work).catch((error) => showMessage(String(error)));
    return editor.queue;
}

// Sends a new description; when the server accepts it, accepted() records
// the step in the history and the answer becomes the state. Resolves to
// whether it was accepted.
async function submit(description, accepted)
{
    clearRefusals();
    let taken = false;
    try {
        const answer = await api('PUT', '/api/show', description);
        const {warnings, ...show} = answer;
        accepted();
        editor.show = show;
        editor.version++;
        showWarnings(warnings || []);
        taken = true;
    } catch (refusal) {
        showRefusal(refusal);
    }
    keepSelectionInRange();
    render();
    refreshViews();
    return taken;
}

// Applies edit(draft) to a copy of the state and submits it as a new state;
// resolves to whether the server accepted it.
function change(edit)
{
    return enqueue(() => {
        const draft = structuredClone(editor.show);
        edit(draft);
        const before = editor.show;
        return submit(draft, () => {
            editor.undo.push(before);
            editor.redo = [];
        });
    });
}

function undo()
{
    return enqueue(() => {
        if (editor.undo.length === 0) {
            return undefined;
        }
        const before = editor.show;
        return submit(editor.undo.at(-1), () => {
            editor.undo.pop();
            editor.redo.push(before);
        });
    });
}

function redo()
{
    return enqueue(() => {
        if (editor.redo.length === 0) {
            return undefined;
        }
        const before = editor.show;
        return submit(editor.redo.at(-1), () => {
            editor.redo.pop();
            editor.undo.push(before);
        });
    });
}

function save()
{
    return saveThrough('/api/save');
}

// Saves over a file that was changed on the disk, on purpose.
function saveOver()
{
    return saveThrough('/api/save?overwrite=1');
}

function saveThrough(address)
{
    return enqueue(async () => {
        clearRefusals();
        const text = JSON.stringify(editor.show);
        try {
            await api('POST', address);
            editor.savedText = text;
        } catch (refusal) {
            if (refusal.status === 409) {
                showSaveConflict(refusal);
            } else {
                showRefusal(refusal);
            }
        }
        renderSaveState();
        placeRefusal();
    });
}

function keepSelectionInRange()
{
    editor.step = Math.min(editor.step, editor.show.steps.length - 1);
    if (editor.selected >= pairsOf(currentStep()).length) {
        editor.selected = -1;
    }
}

