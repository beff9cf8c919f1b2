'use strict';
// The page of showtool edit: edits a show description through the editor's
// server. Every change sends the whole description (PUT /api/show); the
// server builds it and either accepts it or refuses it with a message and
// the JSON pointer of the field concerned. Only accepted descriptions become
// states of the undo history.

const token = new URLSearchParams(location.search).get('token') || '';

// ---------------------------------------------------------------- the server

class Refusal extends Error {
    constructor(message, path)
    {
        super(message);
        this.path = path || '';
    }
}

async function api(method, address, body)
{
    const options = {method, headers: {'X-Showtool-Token': token}};
    if (body !== undefined) {
        options.headers['Content-Type'] = 'application/json';
        options.body = JSON.stringify(body);
    }
    let response;
    try {
        response = await fetch(address, options);
    } catch {
        throw new Refusal('The editor\'s server does not answer: is showtool edit still running?');
    }
    const isJson = (response.headers.get('Content-Type') || '').includes('json');
    if (!response.ok) {
        const answer = isJson ? await response.json().catch(() => ({})) : {};
        throw new Refusal(
            answer.error || `${method} ${address}: ${response.status} ${response.statusText}`, answer.path);
    }
    return isJson ? response.json() : response.blob();
}

// Runs requests of one kind so that only the newest one's answer is used: an
// answer that arrives after a newer request was made is dropped.
class Newest {
    constructor() { this.latest = 0; }
    async run(request, use, fail)
    {
        const id = ++this.latest;
        try {
            const answer = await request();
            if (id === this.latest) {
                use(answer);
            }
        } catch (refusal) {
            if (id === this.latest && fail) {
                fail(refusal);
            }
        }
    }
}

// Shows a fetched PNG in an <img>, releasing the previous object address.
function showBlob(img, blob)
{
    const old = img.src;
    img.src = URL.createObjectURL(blob);
    if (old.startsWith('blob:')) {
        URL.revokeObjectURL(old);
    }
}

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
    return enqueue(async () => {
        clearRefusals();
        const text = JSON.stringify(editor.show);
        try {
            await api('POST', '/api/save');
            editor.savedText = text;
        } catch (refusal) {
            showRefusal(refusal);
        }
        renderSaveState();
    });
}

function keepSelectionInRange()
{
    editor.step = Math.min(editor.step, editor.show.steps.length - 1);
    if (editor.selected >= pairsOf(currentStep()).length) {
        editor.selected = -1;
    }
}

// ---------------------------------------------------------------- messages

function showMessage(text)
{
    const box = $('#message');
    box.textContent = text;
    box.hidden = false;
}

function showWarnings(warnings)
{
    const list = $('#warnings');
    list.replaceChildren(...warnings.map((text) => element('li', {}, text)));
    list.hidden = warnings.length === 0;
}

function clearRefusals()
{
    $('#message').hidden = true;
    for (const note of document.querySelectorAll('.refusal')) {
        note.remove();
    }
    for (const field of document.querySelectorAll('[aria-invalid]')) {
        field.removeAttribute('aria-invalid');
    }
}

// A refusal goes beside the field its path names (the deepest one shown that
// contains it), else at the top. It is put back after the views are drawn
// again, since drawing replaces the fields.
let shownRefusal = null;

function showRefusal(refusal)
{
    shownRefusal = refusal;
}

function placeRefusal()
{
    if (shownRefusal === null) {
        return;
    }
    const refusal = shownRefusal;
    shownRefusal = null;
    const path = refusal.path;
    if (path.startsWith('/steps/')) {
        const index = Number(path.split('/')[2]);
        if (Number.isInteger(index) && index !== editor.step && index < editor.show.steps.length) {
            selectStep(index);
        }
    }
    let place = null;
    for (const candidate of document.querySelectorAll('[data-path]')) {
        const own = candidate.dataset.path;
        const contains = path === own || path.startsWith(own + '/');
        if (path !== '' && contains && (place === null || own.length > place.dataset.path.length)) {
            place = candidate;
        }
    }
    if (place === null) {
        showMessage(refusal.message);
        return;
    }
    const group = place.closest('details');
    if (group !== null) {
        group.open = true;
    }
    const note = element('p', {class: 'refusal', role: 'alert'}, refusal.message);
    const input = place.querySelector('input, select, textarea');
    if (input !== null) {
        input.setAttribute('aria-invalid', 'true');
        note.id = input.id + '-refusal';
        input.setAttribute('aria-describedby', note.id);
    }
    place.append(note);
}

// ---------------------------------------------------------------- building elements

function element(name, attributes, ...children)
{
    const node = document.createElement(name);
    for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, value);
    }
    node.append(...children);
    return node;
}

const svgSpace = 'http://www.w3.org/2000/svg';

function svgElement(name, attributes)
{
    const node = document.createElementNS(svgSpace, name);
    for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, value);
    }
    return node;
}

// ---------------------------------------------------------------- fields

// The fields of the format that the page edits, as paths below their owner
// (a step or the show). An empty number field removes the value, which then
// takes its default.
const durations = [0.25, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50, 60];
const motions = [[0, 'Still'], [1, 'To the right'], [2, 'To the left'], [3, 'Downward'], [4, 'Upward']];

function captionFields(key, title)
{
    return {
        title,
        key,
        fields: [
            {path: [key, 'text'], label: 'Text', type: 'textarea', fallback: ''},
            {path: [key, 'colour'], label: 'Colour', type: 'colour', fallback: '#FFFFFF'},
            {path: [key, 'transparency'], label: 'Transparency (%)', type: 'number', fallback: 0, min: 0, max: 100},
            {path: [key, 'posX'], label: 'Position x (%)', type: 'number', fallback: 50, min: 0, max: 100},
            {path: [key, 'posY'], label: 'Position y (%)', type: 'number', fallback: 90, min: 0, max: 100},
            {path: [key, 'motion'], label: 'Motion', type: 'select', fallback: 0, options: motions},
            {path: [key, 'fade'], label: 'Fade in and out', type: 'check', fallback: false},
            {path: [key, 'font', 'face'], label: 'Font', type: 'text', fallback: 'DejaVu Sans'},
            {path: [key, 'font', 'height'], label: 'Font height', type: 'number', fallback: -24},
            {
                path: [key, 'font', 'weight'],
                label: 'Weight',
                type: 'number',
                fallback: 400,
                min: 0,
                max: 1000,
                step: 100
            },
            {path: [key, 'font', 'italic'], label: 'Italic', type: 'check', fallback: false},
        ],
    };
}

function cropFields(key, title)
{
    const whole = {left: 0, top: 0, width: 1, height: 1};
    const field = (name, label) =>
        ({path: [key, name], label, type: 'number', fallback: whole[name], min: 0, max: 1, step: 0.01, start: whole});
    return {
        title,
        key,
        resettable: true,
        fields: [field('left', 'Left'), field('top', 'Top'), field('width', 'Width'), field('height', 'Height')],
    };
}

function adjustFields(key, title)
{
    const level = (name, label) => ({path: [key, name], label, type: 'number', fallback: 5, min: 0, max: 10});
    return {
        title,
        key,
        resettable: true,
        fields: [
            {path: [key, 'mirror'], label: 'Mirror', type: 'check', fallback: false},
            {path: [key, 'rotation'], label: 'Rotation (°)', type: 'number', fallback: 0, min: -360, max: 360},
            level('sharpness', 'Sharpness'),
            level('intensity', 'Intensity'),
            level('brightness', 'Brightness'),
            level('warmth', 'Warmth'),
            level('saturation', 'Saturation'),
        ],
    };
}

const stepGroups = [
    {
        title: 'Step',
        open: true,
        fields: [
            {
                path: ['kind'],
                label: 'Kind',
                type: 'select',
                fallback: 'morph',
                options: [['morph', 'Morph'], ['warp', 'Warp'], ['panZoom', 'Pan and zoom']]
            },
            {path: ['imageA'], label: 'Image A', type: 'image', fallback: 0},
            {path: ['imageB'], label: 'Image B', type: 'image', fallback: 0},
            {path: ['duration'], label: 'Duration (s)', type: 'number', fallback: 0.5, min: 0, list: durations},
            {path: ['pauseBefore'], label: 'Pause before (s)', type: 'number', fallback: 0, min: 0, step: 0.5},
            {path: ['pauseMiddle'], label: 'Pause in the middle (s)', type: 'number', fallback: 0, min: 0, step: 0.5},
            {path: ['pauseAfter'], label: 'Pause after (s)', type: 'number', fallback: 0, min: 0, step: 0.5},
            {path: ['roundTrip'], label: 'Round trip', type: 'check', fallback: false},
            {path: ['captionsOn'], label: 'Captions on', type: 'check', fallback: false},
            {path: ['secondCaptionOn'], label: 'Second caption on', type: 'check', fallback: false},
        ],
    },
    captionFields('captionA', 'Caption A'),
    captionFields('captionB', 'Caption B'),
    cropFields('cropA', 'Crop A'),
    cropFields('cropB', 'Crop B'),
    adjustFields('adjustA', 'Adjustments A'),
    adjustFields('adjustB', 'Adjustments B'),
];

const showGroups = [
    {
        title: 'Show',
        fields: [
            {path: ['canvasWidth'], label: 'Canvas width', type: 'number', fallback: 640, min: 1, max: 10000},
            {path: ['canvasHeight'], label: 'Canvas height', type: 'number', fallback: 480, min: 1, max: 10000},
            {
                path: ['framesPerSecond'],
                label: 'Frames per second',
                type: 'select',
                fallback: 25,
                options: [8, 10, 12, 15, 20, 25].map((rate) => [rate, String(rate)])
            },
            {path: ['loop'], label: 'Loop', type: 'check', fallback: false},
            {path: ['pingPong'], label: 'Ping-pong', type: 'check', fallback: false},
            {path: ['overlayEveryStep'], label: 'Overlay every step', type: 'check', fallback: false},
            {path: ['framePictureOn'], label: 'Frame picture on', type: 'check', fallback: false},
            {path: ['showCaptionOn'], label: 'Show caption on', type: 'check', fallback: false},
        ],
    },
    captionFields('showCaption', 'Show caption'),
];

function valueAt(owner, path)
{
    let value = owner;
    for (const key of path) {
        if (value === null || typeof value !== 'object' || !(key in value)) {
            return undefined;
        }
        value = value[key];
    }
    return value;
}

// Sets (or, for undefined, removes) the value at path, making the objects on
// the way; a new object starts as a copy of field.start when there is one.
function setValueAt(owner, field, value)
{
    let place = owner;
    for (const key of field.path.slice(0, -1)) {
        if (place[key] === null || typeof place[key] !== 'object') {
            place[key] = field.start && field.path.length === 2 ? {...field.start} : {};
        }
        place = place[key];
    }
    const last = field.path.at(-1);
    if (value === undefined) {
        delete place[last];
    } else {
        place[last] = value;
    }
}

function imageOptions()
{
    const options = [[0, '0: none']];
    (editor.show.images || []).forEach((picture, index) => {
        const name = picture === null ? '(empty slot)' : picture.name || String(picture.file).split('/').pop();
        options.push([index + 1, `${index + 1}: ${name}`]);
    });
    return options;
}

function selectElement(id, options, value)
{
    const select = element('select', {id});
    for (const [optionValue, label] of options) {
        const option = element('option', {value: String(optionValue)}, label);
        option.selected = String(optionValue) === String(value);
        select.append(option);
    }
    return select;
}

// One labelled input; ownerPath is the JSON pointer of its owner ('' for the
// show, '/steps/N' for a step) and ownerOf(draft) finds the owner in a copy.
function fieldElement(field, owner, ownerPath, ownerOf)
{
    const pointer = ownerPath + '/' + field.path.join('/');
    const id = 'field' + pointer.replaceAll('/', '-');
    const stored = valueAt(owner, field.path);
    const value = stored === undefined ? field.fallback : stored;
    const wrap = element('div', {class: 'field field-' + field.type, 'data-path': pointer});
    const label = element('label', {for: id
    }, field.label);
    let input;
    let read;
    if (field.type === 'check') {
        input = element('input', {id, type: 'checkbox'});
        input.checked = Boolean(value);
        read = () => input.checked;
    } else if (field.type === 'select' || field.type === 'image') {
        const options = field.type === 'image' ? imageOptions() : field.options;
        input = selectElement(id, options, value);
        read = () => (typeof field.fallback === 'number' ? Number(input.value) : input.value);
    } else if (field.type === 'number') {
        input = element('input', {id, type: 'number', step: field.step || 'any'});
        for (const bound of ['min', 'max']) {
            if (field[bound] !== undefined) {
                input.setAttribute(bound, field[bound]);
            }
        }
        if (field.list) {
            input.setAttribute('list', id + '-list');
            wrap.append(element(
                'datalist', {id: id + '-list'}, ...field.list.map((item) => element('option', {value: String(item)}))));
        }
        input.value = stored === undefined ? '' : String(stored);
        input.placeholder = String(field.fallback);
        read = () => (input.value.trim() === '' ? undefined : Number(input.value));
    } else if (field.type === 'colour') {
        input = element('input', {id, type: 'color'});
        input.value = String(value).toLowerCase();
        read = () => input.value.toUpperCase();
    } else {
        input = element(field.type === 'textarea' ? 'textarea' : 'input', {id, rows: 2});
        if (field.type === 'text') {
            input.type = 'text';
            input.removeAttribute('rows');
        }
        input.value = String(value);
        read = () => input.value;
    }
    input.addEventListener('change', () => {
        const next = read();
        change((draft) => setValueAt(ownerOf(draft), field, next));
    });
    if (field.type === 'check') {
        wrap.append(input, label);
    } else {
        wrap.append(label, input);
    }
    return wrap;
}

function groupElement(group, owner, ownerPath, ownerOf)
{
    const details = element('details', {class: 'group', 'data-group': group.title});
    if (group.key) {
        details.dataset.path = ownerPath + '/' + group.key;
    }
    details.open = Boolean(openGroups[ownerPath === '' ? 'show ' + group.title : group.title] ?? group.open);
    details.addEventListener('toggle', () => {
        openGroups[ownerPath === '' ? 'show ' + group.title : group.title] = details.open;
    });
    const summary = element('summary', {}, group.title);
    if (group.resettable && owner[group.key] === undefined) {
        summary.append(element('span', {class: 'default-note'}, ' (default)'));
    }
    details.append(summary);
    const body = element('div', {class: 'group-body'});
    for (const field of group.fields) {
        body.append(fieldElement(field, owner, ownerPath, ownerOf));
    }
    if (group.resettable) {
        const reset = element('button', {type: 'button', class: 'small'}, 'Use the default');
        reset.disabled = owner[group.key] === undefined;
        reset.addEventListener('click', () => change((draft) => {
                                            delete ownerOf(draft)[group.key];
                                        }));
        body.append(reset);
    }
    details.append(body);
    return details;
}

const openGroups = {};

function renderFields()
{
    const step = currentStep();
    const index = editor.step;
    const stepForm = $('#step-fields');
    stepForm.dataset.path = `/steps/${index}`;
    stepForm.replaceChildren(
        element('h2', {}, `Step ${index}`),
        ...stepGroups.map((group) => groupElement(group, step, `/steps/${index}`, (draft) => draft.steps[index])));
    $('#show-fields')
        .replaceChildren(...showGroups.map((group) => groupElement(group, editor.show, '', (draft) => draft)));
}

// ---------------------------------------------------------------- steps

function stepSummary(step, index)
{
    const kind = {morph: 'Morph', warp: 'Warp', panZoom: 'Pan and zoom'}[step.kind || 'morph'] || step.kind;
    const images =
        (step.kind || 'morph') === 'morph' ? `${step.imageA || 0} → ${step.imageB || 0}` : `${step.imageA || 0}`;
    const seconds = step.duration === undefined ? 0.5 : step.duration;
    const pairs = step.points === 'suggest' ? 'suggested points' : `${pairsOf(step).length} pairs`;
    return [
        element('span', {class: 'step-number'}, String(index)),
        element('span', {class: 'step-kind'}, `${kind} ${images}`),
        element('span', {class: 'step-detail'}, `${seconds} s, ${pairs}`)
    ];
}

function renderSteps()
{
    const list = $('#steps');
    list.replaceChildren(...editor.show.steps.map((step, index) => {
        const button = element('button', {type: 'button', class: 'step'}, ...stepSummary(step, index));
        if (index === editor.step) {
            button.setAttribute('aria-current', 'step');
        }
        button.addEventListener('click', () => selectStep(index));
        return element('li', {}, button);
    }));
    $('#remove-step').disabled = editor.show.steps.length <= 1;
    $('#step-up').disabled = editor.step === 0;
    $('#step-down').disabled = editor.step === editor.show.steps.length - 1;
}

function selectStep(index)
{
    if (index === editor.step) {
        return;
    }
    editor.step = index;
    editor.selected = -1;
    editor.pendingA = null;
    editor.entry = -1;
    render();
    refreshViews();
}

// A new step after the current one: a morph from the current step's last
// picture into the next slot of the image table.
function addStep()
{
    const at = editor.step + 1;
    change((draft) => {
        const current = draft.steps[editor.step];
        const slots = (draft.images || []).length;
        const from = current.kind === 'morph' || current.kind === undefined ? current.imageB || 0 : current.imageA || 0;
        const to = slots === 0 ? 0 : (from % slots) + 1;
        draft.steps.splice(at, 0, {kind: 'morph', imageA: from, imageB: to, duration: 1, points: []});
    }).then((accepted) => {
        if (accepted) {
            selectStep(at);
        }
    });
}

function removeStep()
{
    const at = editor.step;
    change((draft) => {
        draft.steps.splice(at, 1);
    });
}

function moveStep(by)
{
    const from = editor.step;
    const to = from + by;
    if (to < 0 || to >= editor.show.steps.length) {
        return;
    }
    change((draft) => {
        const [step] = draft.steps.splice(from, 1);
        draft.steps.splice(to, 0, step);
    }).then((accepted) => {
        if (accepted) {
            selectStep(to);
        }
    });
}

// ---------------------------------------------------------------- key points

const pictures = {
    a: {figure: '#picture-a', newest: new Newest(), key: '', photo: null},
    b: {figure: '#picture-b', newest: new Newest(), key: '', photo: null},
};

function hasKeyPoints(step)
{
    return (step.kind || 'morph') !== 'panZoom';
}

// The picture behind each side: a morph goes from A to B; a warp moves the
// points of its picture A from the a to the b positions, so both sides show A;
// a pan and zoom shows its picture A in its start and end windows.
function pictureSource(step, side)
{
    const kind = step.kind || 'morph';
    const useB = side === 'b' && kind === 'morph';
    const endWindow = side === 'b' && kind === 'panZoom';
    return {
        slot: (useB ? step.imageB : step.imageA) || 0,
        crop: useB || endWindow ? step.cropB : step.cropA,
        mirror: Boolean((useB ? step.adjustB : step.adjustA)?.mirror),
    };
}

// The crop in pixels of a photo: the step's own, else the whole photo, or
// the middle part with the canvas's aspect for a photo that covers.
function cropPixels(photo, crop, slot)
{
    const width = photo.width;
    const height = photo.height;
    if (crop) {
        return [crop.left * width, crop.top * height, crop.width * width, crop.height * height];
    }
    const picture = (editor.show.images || [])[slot - 1];
    if (!picture || picture.fit !== 'cover') {
        return [0, 0, width, height];
    }
    const aspect = (editor.show.canvasWidth || 640) / (editor.show.canvasHeight || 480);
    if (width / height > aspect) {
        const part = Math.round(height * aspect);
        return [Math.round((width - part) / 2), 0, part, height];
    }
    const part = Math.round(width / aspect);
    return [0, Math.round((height - part) / 2), width, part];
}

// Fetches each side's photo when its slot or file changed.
function loadPictures()
{
    const step = currentStep();
    for (const side of ['a', 'b']) {
        const {slot} = pictureSource(step, side);
        const key = `${slot} ${JSON.stringify((editor.show.images || [])[slot - 1])}`;
        const picture = pictures[side];
        if (slot === 0) {
            picture.key = key;
            picture.photo = null;
            drawPicture(side);
            continue;
        }
        if (key === picture.key) {
            drawPicture(side);
            continue;
        }
        picture.newest.run(
            async () => createImageBitmap(await api('GET', `/api/picture?slot=${slot}`)),
            (photo) => {
                picture.key = key;
                picture.photo = photo;
                drawPicture(side);
            },
            (refusal) => {
                picture.key = '';
                picture.photo = null;
                drawPicture(side);
                $('#points-hint').textContent = refusal.message;
            });
    }
}

// Draws a side's photo as the step uses it: mirrored when the step says so,
// then cropped, fitted into the space of the picture. (The other adjustments
// do not move what the points point at; a rotation is not shown.)
function drawPicture(side)
{
    const picture = pictures[side];
    const canvas = $(picture.figure + ' canvas');
    const step = currentStep();
    const {slot, crop, mirror} = pictureSource(step, side);
    if (picture.photo === null || slot === 0) {
        canvas.hidden = true;
        drawMarks();
        return;
    }
    const photo = picture.photo;
    const [left, top, width, height] = cropPixels(photo, crop, slot);
    const space = canvas.parentElement;
    const scale = Math.min(space.clientWidth / width, space.clientHeight / height);
    const shownWidth = Math.max(1, Math.floor(width * scale));
    const shownHeight = Math.max(1, Math.floor(height * scale));
    const density = window.devicePixelRatio || 1;
    canvas.hidden = false;
    canvas.width = Math.round(shownWidth * density);
    canvas.height = Math.round(shownHeight * density);
    canvas.style.width = `${shownWidth}px`;
    canvas.style.height = `${shownHeight}px`;
    const context = canvas.getContext('2d');
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (mirror) {
        context.setTransform(-1, 0, 0, 1, canvas.width, 0);
    }
    const sourceLeft = mirror ? photo.width - left - width : left;
    context.drawImage(photo, sourceLeft, top, width, height, 0, 0, canvas.width, canvas.height);
    drawMarks();
}

function renderPointsPanel()
{
    const step = currentStep();
    const panel = $('#points-panel');
    panel.dataset.path = `/steps/${editor.step}/points`;
    const usable = hasKeyPoints(step);
    panel.classList.toggle('no-points', !usable);
    $('#suggest').disabled = !usable;
    $('#show-mesh').disabled = !usable;
    $('#delete-pair').disabled = editor.selected < 0;
    const captions = {
        morph: [`A: image ${step.imageA || 0}`, `B: image ${step.imageB || 0}`],
        warp: [`A: image ${step.imageA || 0}, the a positions`, `A: image ${step.imageA || 0}, the b positions`],
        panZoom: [`A: image ${step.imageA || 0}, the start window`, `A: image ${step.imageA || 0}, the end window`],
    }[step.kind || 'morph'] ||
        ['', ''];
    $('#picture-a figcaption').textContent = captions[0];
    $('#picture-b figcaption').textContent = captions[1];
    let hint;
    if (!usable) {
        hint = 'A pan and zoom has no key points: its windows are Crop A and Crop B.';
    } else if (editor.pendingA !== null) {
        hint = 'Now click the matching place on the right picture (Escape cancels).';
    } else if (step.points === 'suggest') {
        hint = 'showtool build suggests the points of this step. "Suggest points" shows them here.';
    } else if (editor.selected >= 0) {
        hint = `Pair ${editor.selected} selected: drag a point to move it, Delete removes the pair.`;
    } else {
        hint = 'Click on the left picture, then on the right one, to add a pair. Drag a point to move it.';
    }
    $('#points-hint').textContent = hint;
    drawMarks();
}

function drawMarks()
{
    const step = currentStep();
    const keep = focusedMark;
    for (const side of ['a', 'b']) {
        const frame = $(pictures[side].figure + ' .frame');
        const svg = frame.querySelector('svg');
        const canvas = frame.querySelector('canvas');
        svg.replaceChildren();
        if (!hasKeyPoints(step) || canvas.hidden) {
            continue;
        }
        const width = canvas.clientWidth;
        const height = canvas.clientHeight;
        svg.setAttribute('width', width);
        svg.setAttribute('height', height);
        svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
        if (editor.mesh !== null && $('#show-mesh').checked) {
            svg.append(meshGroup(editor.mesh, side, width, height));
        }
        pairsOf(step).forEach((pair, index) => {
            const [x, y] = pair[side];
            const state = pair[side === 'a' ? 'stateA' : 'stateB'] || 0;
            svg.append(pointMark(index, x * width, y * height, state === 2, side));
        });
        if (side === 'a' && editor.pendingA !== null) {
            const [x, y] = editor.pendingA;
            svg.append(svgElement('circle', {class: 'pending', cx: x * width, cy: y * height, r: 6}));
        }
        if (keep !== null && keep.side === side) {
            svg.querySelector(`.point[data-pair="${keep.index}"]`)?.focus();
        }
    }
}

// The point that has the keyboard focus, kept across drawing the marks again.
let focusedMark = null;

function onMarkFocus(event)
{
    const mark = event.target.closest('.point');
    focusedMark = mark === null ? null : {side: mark.dataset.side, index: Number(mark.dataset.pair)};
    if (mark !== null && editor.selected !== focusedMark.index) {
        editor.selected = focusedMark.index;
        renderPointsPanel();
    }
}

// Arrow keys move the focused point by a two-hundredth of the picture, with
// Shift by a twentieth.
function moveFocusedMark(key, large)
{
    const by = large ? 0.05 : 0.005;
    const moves = {arrowleft: [-by, 0], arrowright: [by, 0], arrowup: [0, -by], arrowdown: [0, by]};
    const {side, index} = focusedMark;
    const [dx, dy] = moves[key];
    const clamp = (value) => Math.round(Math.min(1, Math.max(0, value)) * 10000) / 10000;
    change((draft) => {
        const pair = draft.steps[editor.step].points[index];
        pair[side] = [clamp(pair[side][0] + dx), clamp(pair[side][1] + dy)];
    });
}

function pointMark(index, x, y, deleted, side)
{
    const name = side === 'a' ? 'A' : 'B';
    const group = svgElement('g', {
        class: 'point',
        'data-pair': index,
        'data-side': side,
        tabindex: 0,
        role: 'button',
        'aria-label':
            `Pair ${index} on ${name}${deleted ? ', deleted' : ''}: arrow keys move it, Delete removes the pair`,
    });
    group.classList.toggle('selected', index === editor.selected);
    group.classList.toggle('deleted', deleted);
    group.append(svgElement('circle', {cx: x, cy: y, r: 6}));
    const label = svgElement('text', {x: x + 8, y: y - 6});
    label.textContent = String(index);
    group.append(label);
    return group;
}

// The mesh of the step as the server builds it: points as [ax, ay, bx, by]
// fractions, triangles as indices into them, folded as the indices of the
// folded triangles.
function meshGroup(mesh, side, width, height)
{
    const group = svgElement('g', {class: 'mesh'});
    const offset = side === 'a' ? 0 : 2;
    const folded = new Set(mesh.folded || []);
    (mesh.triangles || []).forEach((triangle, index) => {
        const corners = triangle.map((corner) => mesh.points[corner]).filter(Boolean);
        if (corners.length !== 3) {
            return;
        }
        const spots = corners.map((point) => `${point[offset] * width},${point[offset + 1] * height}`).join(' ');
        group.append(svgElement('polygon', {points: spots, class: folded.has(index) ? 'folded' : 'triangle'}));
    });
    return group;
}

const meshNewest = new Newest();

function loadMesh()
{
    if (!$('#show-mesh').checked || !hasKeyPoints(currentStep())) {
        editor.mesh = null;
        drawMarks();
        return;
    }
    meshNewest.run(
        () => api('GET', `/api/mesh?step=${editor.step}`),
        (mesh) => {
            editor.mesh = mesh;
            drawMarks();
        },
        (refusal) => {
            editor.mesh = null;
            drawMarks();
            $('#points-hint').textContent = `No mesh: ${refusal.message}`;
        });
}

// Where a pointer event falls on a side's picture, as fractions, clamped.
function fractionAt(event, side)
{
    const box = $(pictures[side].figure + ' canvas').getBoundingClientRect();
    const clamp = (value) => Math.min(1, Math.max(0, value));
    const round = (value) => Math.round(value * 10000) / 10000;
    return [round(clamp((event.clientX - box.left) / box.width)), round(clamp((event.clientY - box.top) / box.height))];
}

let drag = null;

function onPointerDown(event, side)
{
    const step = currentStep();
    if (!hasKeyPoints(step) || event.button !== 0) {
        return;
    }
    if ($(pictures[side].figure + ' canvas').hidden) {
        return;
    }
    const mark = event.target.closest('.point');
    if (mark === null && !(event.target instanceof HTMLCanvasElement)) {
        return;
    }
    event.preventDefault();
    if (mark !== null && mark.dataset.side === side) {
        const index = Number(mark.dataset.pair);
        editor.selected = index;
        editor.pendingA = null;
        drag = {side, index, moved: false, at: pairsOf(step)[index][side]};
        event.currentTarget.setPointerCapture(event.pointerId);
        renderPointsPanel();
        return;
    }
    const at = fractionAt(event, side);
    if (side === 'a') {
        editor.pendingA = at;
        editor.selected = -1;
        renderPointsPanel();
    } else if (editor.pendingA !== null) {
        const pair = {a: editor.pendingA, b: at};
        editor.pendingA = null;
        const index = pairsOf(step).length;
        change((draft) => {
            const target = draft.steps[editor.step];
            target.points = [...pairsOf(target), pair];
        }).then((accepted) => {
            if (accepted) {
                editor.selected = index;
                renderPointsPanel();
            }
        });
    } else {
        $('#points-hint').textContent = 'Click on the left picture first, then on the right one.';
    }
}

function onPointerMove(event, side)
{
    if (drag === null || drag.side !== side) {
        return;
    }
    drag.at = fractionAt(event, side);
    drag.moved = true;
    const mark = $(`${pictures[side].figure} .point[data-pair="${drag.index}"]`);
    const canvas = $(pictures[side].figure + ' canvas');
    if (mark !== null) {
        const x = drag.at[0] * canvas.clientWidth;
        const y = drag.at[1] * canvas.clientHeight;
        mark.querySelector('circle').setAttribute('cx', x);
        mark.querySelector('circle').setAttribute('cy', y);
        mark.querySelector('text').setAttribute('x', x + 8);
        mark.querySelector('text').setAttribute('y', y - 6);
    }
}

function onPointerUp(event, side)
{
    if (drag === null || drag.side !== side) {
        return;
    }
    const {index, at, moved} = drag;
    drag = null;
    if (moved) {
        change((draft) => {
            const pair = draft.steps[editor.step].points[index];
            pair[side] = at;
        });
    }
}

function deleteSelectedPair()
{
    const index = editor.selected;
    if (index < 0) {
        return;
    }
    editor.selected = -1;
    change((draft) => {
        draft.steps[editor.step].points.splice(index, 1);
    });
}

function suggestPoints()
{
    const index = editor.step;
    $('#suggest').disabled = true;
    $('#points-hint').textContent = 'Looking for pairs…';
    enqueue(async () => {
        let suggestion;
        try {
            suggestion = await api('GET', `/api/suggest?step=${index}`);
        } catch (refusal) {
            showRefusal(refusal);
            render();
            return;
        }
        const points = suggestion.points || [];
        editor.selected = -1;
        const before = editor.show;
        const draft = structuredClone(editor.show);
        draft.steps[index].points = points;
        await submit(draft, () => {
            editor.undo.push(before);
            editor.redo = [];
        });
        const method = suggestion.method ? ` (${suggestion.method})` : '';
        $('#points-hint').textContent = `${points.length} suggested pairs${method}; Undo takes them back.`;
    });
}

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

function loadPlaylist()
{
    return playlistNewest.run(
        () => api('GET', '/api/playlist'),
        (playlist) => {
            editor.playlist = playlist;
            const range = stepEntries();
            if (range !== null && (editor.entry < range.first || editor.entry > range.last)) {
                editor.entry = Math.floor((range.first + range.last) / 2);
            }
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
    const canvasWidth = editor.show.canvasWidth || 640;
    const canvasHeight = editor.show.canvasHeight || 480;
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
    placeRefusal();
}

// The views that the server draws from the accepted state.
function refreshViews()
{
    loadPictures();
    loadMesh();
    loadPlaylist();
}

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
    $('#add-step').addEventListener('click', addStep);
    $('#remove-step').addEventListener('click', removeStep);
    $('#step-up').addEventListener('click', () => moveStep(-1));
    $('#step-down').addEventListener('click', () => moveStep(1));
    $('#suggest').addEventListener('click', suggestPoints);
    $('#delete-pair').addEventListener('click', deleteSelectedPair);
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
    try {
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
}

start();
