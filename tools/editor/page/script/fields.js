// ---------------------------------------------------------------- fields

// The fields of the format that the page edits, as paths below their owner
// (a step or the show). An empty number field removes the value, which then
// takes its default. Defaults, ranges and tables are the format's terms
// (terms.js).
const motions = [[0, 'Still'], [1, 'To the right'], [2, 'To the left'], [3, 'Downward'], [4, 'Upward']];
const kindNames = {
    morph: 'Morph',
    warp: 'Warp',
    panZoom: 'Pan and zoom'
};

function captionFields(key, title)
{
    return {
        title,
        key,
        fields: [
            {path: [key, 'text'], label: 'Text', type: 'textarea', fallback: ''},
            {path: [key, 'colour'], label: 'Colour', type: 'colour', fallback: terms.defaults.captionColour},
            {
                path: [key, 'transparency'],
                label: 'Transparency (%)',
                type: 'number',
                fallback: 0,
                min: 0,
                max: terms.largest.percent
            },
            {
                path: [key, 'posX'],
                label: 'Position x (%)',
                type: 'number',
                fallback: terms.defaults.captionPosX,
                min: 0,
                max: terms.largest.percent
            },
            {
                path: [key, 'posY'],
                label: 'Position y (%)',
                type: 'number',
                fallback: terms.defaults.captionPosY,
                min: 0,
                max: terms.largest.percent
            },
            {path: [key, 'motion'], label: 'Motion', type: 'select', fallback: 0, options: motions},
            {path: [key, 'fade'], label: 'Fade in and out', type: 'check', fallback: false},
            {path: [key, 'font', 'face'], label: 'Font', type: 'text', fallback: terms.defaults.fontFace},
            {path: [key, 'font', 'height'], label: 'Font height', type: 'number', fallback: terms.defaults.fontHeight},
            {
                path: [key, 'font', 'weight'],
                label: 'Weight',
                type: 'number',
                fallback: terms.defaults.fontWeight,
                min: 0,
                max: terms.largest.fontWeight,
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
    const level = (name, label) => ({
        path: [key, name],
        label,
        type: 'number',
        fallback: terms.defaults.adjustLevel,
        min: 0,
        max: terms.largest.adjustLevel
    });
    return {
        title,
        key,
        resettable: true,
        fields: [
            {path: [key, 'mirror'], label: 'Mirror', type: 'check', fallback: false},
            {
                path: [key, 'rotation'],
                label: 'Rotation (°)',
                type: 'number',
                fallback: 0,
                min: -terms.largest.rotation,
                max: terms.largest.rotation
            },
            level('sharpness', 'Sharpness'),
            level('intensity', 'Intensity'),
            level('brightness', 'Brightness'),
            level('warmth', 'Warmth'),
            level('saturation', 'Saturation'),
        ],
    };
}

function stepGroups()
{
    return [
        {
            title: 'Step',
            open: true,
            fields: [
                {
                    path: ['kind'],
                    label: 'Kind',
                    type: 'select',
                    fallback: 'morph',
                    options: terms.stepKinds.map((kind) => [kind, kindNames[kind]])
                },
                {path: ['imageA'], label: 'Image A', type: 'image', fallback: 0},
                {path: ['imageB'], label: 'Image B', type: 'image', fallback: 0},
                {
                    path: ['duration'],
                    label: 'Duration (s)',
                    type: 'number',
                    fallback: terms.defaults.duration,
                    min: 0,
                    list: terms.durations
                },
                {path: ['pauseBefore'], label: 'Pause before (s)', type: 'number', fallback: 0, min: 0, step: 0.5},
                {
                    path: ['pauseMiddle'],
                    label: 'Pause in the middle (s)',
                    type: 'number',
                    fallback: 0,
                    min: 0,
                    step: 0.5
                },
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
}

function showGroups()
{
    return [
        {
            title: 'Show',
            fields: [
                {
                    path: ['canvasWidth'],
                    label: 'Canvas width',
                    type: 'number',
                    fallback: terms.defaults.canvasWidth,
                    min: 1,
                    max: terms.largest.canvasSide
                },
                {
                    path: ['canvasHeight'],
                    label: 'Canvas height',
                    type: 'number',
                    fallback: terms.defaults.canvasHeight,
                    min: 1,
                    max: terms.largest.canvasSide
                },
                {
                    path: ['framesPerSecond'],
                    label: 'Frames per second',
                    type: 'select',
                    fallback: terms.defaults.framesPerSecond,
                    options: terms.framesPerSecond.map((rate) => [rate, String(rate)])
                },
                {path: ['loop'], label: 'Loop', type: 'check', fallback: false},
                {path: ['pingPong'], label: 'Ping-pong', type: 'check', fallback: false},
                {path: ['overlayEveryStep'], label: 'Overlay every step', type: 'check', fallback: false},
                {path: ['framePictureOn'], label: 'Frame picture on', type: 'check', fallback: false},
                {path: ['showCaptionOn'], label: 'Show caption on', type: 'check', fallback: false},
            ],
        },
        captionFields('showCaption', 'Show caption'),
        panelGroup(),
    ];
}

// The panel of the player: none (the show is for the screen saver, and the
// player refuses it) or the player's panel, in its default style until a
// field changes it.
function panelGroup()
{
    const defaults = terms.defaults.panel;
    const colour = (name, label) => ({path: ['panel', name], label, type: 'colour', fallback: defaults[name]});
    const percent = (name, label) =>
        ({path: ['panel', name], label, type: 'number', fallback: 0, min: 0, max: terms.largest.percent});
    const fields = [{
        path: ['panel'],
        label: 'Panel',
        type: 'presence',
        options: [['absent', 'None: a show for the screen saver'], ['present', 'The player\'s panel']],
    }];
    if (editor.show.panel !== undefined && editor.show.panel !== null) {
        fields.push(
            colour('panelTopColour', 'Top colour'),
            colour('panelBottomColour', 'Bottom colour'),
            colour('panelTextColour', 'Text colour'),
            colour('panelHighlightColour', 'Highlight'),
            colour('buttonColour', 'Buttons'),
            colour('knobColour', 'Slider knob'),
            percent('buttonTransparency', 'Button transparency (%)'),
            {path: ['panel', 'panelImage'], label: 'Image file', type: 'file'},
            percent('panelImageStrength', 'Image strength (%)'),
            {path: ['panel', 'panelImageStretch'], label: 'Stretch the image', type: 'check', fallback: false});
    }
    return {title: 'Panel', key: 'panel', fields};
}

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
    } else if (field.type === 'presence') {
        // Present starts as an empty object: every value at its default.
        input = selectElement(id, field.options, stored === undefined || stored === null ? 'absent' : 'present');
        read = () => (input.value === 'present' ? {} : undefined);
    } else if (field.type === 'file') {
        // A picture by the name of its file; empty: no picture.
        input = element('input', {id, type: 'text', placeholder: 'none'});
        input.value = stored?.file || '';
        read = () => (input.value.trim() === '' ? undefined : {file: input.value.trim()});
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
        ...stepGroups().map((group) => groupElement(group, step, `/steps/${index}`, (draft) => draft.steps[index])));
    $('#show-fields')
        .replaceChildren(...showGroups().map((group) => groupElement(group, editor.show, '', (draft) => draft)));
}

