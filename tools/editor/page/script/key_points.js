// ---------------------------------------------------------------- key points

const pictures = {
    a: {figure: '#picture-a', newest: new Newest(), key: '', photo: null},
    b: {figure: '#picture-b', newest: new Newest(), key: '', photo: null},
};

function hasKeyPoints(step)
{
    return (step.kind || 'morph') !== 'panZoom';
}

// What each side of the shown step shows, as the server answers it (GET
// /api/sides): the photo's slot, the part of it in pixels, and whether it is
// mirrored.
function pictureSource(side)
{
    return editor.sides[editor.step]?.[side] || {slot: 0, crop: null, mirror: false};
}

const sides = new Newest();

// Fetches the sides of the steps, then their photos.
function loadSides()
{
    sides.run(
        async () => api('GET', '/api/sides'),
        (answer) => {
            editor.sides = answer.steps;
            loadPictures();
        },
        (refusal) => {
            editor.sides = [];
            loadPictures();
            $('#points-hint').textContent = refusal.message;
        });
}

// Fetches each side's photo when its slot or file changed.
function loadPictures()
{
    for (const side of ['a', 'b']) {
        const {slot} = pictureSource(side);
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
    const {slot, crop, mirror} = pictureSource(side);
    if (picture.photo === null || slot === 0 || crop === null) {
        canvas.hidden = true;
        drawMarks();
        return;
    }
    const photo = picture.photo;
    const [left, top, width, height] = cropping ? [0, 0, photo.width, photo.height] : crop;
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
    // The part of the crop in view; mirrored, the view's left edge is the
    // right edge of that part of the photo.
    const view = cropping ? wholeView : views[side];
    const shown = 1 / view.zoom;
    const sourceLeft = mirror ? photo.width - left - width + (1 - view.left - shown) * width : left + view.left * width;
    const sourceTop = top + view.top * height;
    context.drawImage(
        photo, sourceLeft, sourceTop, width * shown, height * shown, 0, 0, canvas.width, canvas.height);
    $(picture.figure).dataset.zoom = String(view.zoom);
    renderCaptions();
    drawMarks();
}

const cropNames = {cropA: 'Crop A', cropB: 'Crop B'};

function renderCaptions()
{
    const step = currentStep();
    const captions = {
        morph: [`A: image ${step.imageA || 0}`, `B: image ${step.imageB || 0}`],
        warp: [`A: image ${step.imageA || 0}, the a positions`, `A: image ${step.imageA || 0}, the b positions`],
        panZoom: [`A: image ${step.imageA || 0}, the start window`, `A: image ${step.imageA || 0}, the end window`],
    }[step.kind || 'morph'] ||
        ['', ''];
    const note = (side) => (cropping ? `, whole; the outline is ${cropNames[cropKey(side)]}` : zoomCaption(side));
    $('#picture-a figcaption').textContent = captions[0] + note('a');
    $('#picture-b figcaption').textContent = captions[1] + note('b');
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
    renderCaptions();
    let hint;
    if (cropping) {
        hint = 'Drag a rectangle on a picture to crop it; "Drag crops" again goes back to the key points.';
    } else if (!usable) {
        hint = 'A pan and zoom has no key points: its windows are Crop A and Crop B.';
    } else if (editor.pendingA !== null) {
        hint = 'Now click the matching place on the right picture (Escape cancels).';
    } else if (step.points === 'suggest') {
        hint = 'showtool build suggests the points of this step. "Suggest points" shows them here.';
    } else if (editor.selected >= 0) {
        hint = `Pair ${editor.selected} selected: drag a point to move it, Delete removes the pair.`;
    } else {
        hint = 'Click on A, then on B, to add a pair; drag a point to move it; Shift+click a face for Suggest.';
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
        if (canvas.hidden || !(cropping || hasKeyPoints(step))) {
            continue;
        }
        const width = canvas.clientWidth;
        const height = canvas.clientHeight;
        svg.setAttribute('width', width);
        svg.setAttribute('height', height);
        svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
        if (cropping) {
            svg.append(cropGroup(side, width, height));
            continue;
        }
        if (editor.mesh !== null && $('#show-mesh').checked) {
            svg.append(meshGroup(editor.mesh, side, width, height));
        }
        const inView = ([x, y]) => x >= -8 && y >= -8 && x <= width + 8 && y <= height + 8;
        pairsOf(step).forEach((pair, index) => {
            const at = shownAt(side, pair[side], width, height);
            const state = pair[side === 'a' ? 'stateA' : 'stateB'] || 0;
            if (inView(at)) {
                svg.append(pointMark(index, ...at, state === 2, side));
            }
        });
        if (chosenFaces[side] !== null) {
            const [x, y] = shownAt(side, chosenFaces[side], width, height);
            svg.append(svgElement('circle', {class: 'face-choice', cx: x, cy: y, r: 14}));
        }
        if (side === 'a' && editor.pendingA !== null) {
            const [x, y] = shownAt(side, editor.pendingA, width, height);
            svg.append(svgElement('circle', {class: 'pending', cx: x, cy: y, r: 6}));
        }
        if (keep !== null && keep.side === side) {
            svg.querySelector(`.point[data-pair="${keep.index}"]`)?.focus();
        }
    }
}

// The places where Shift+click chose a face on each picture of the shown
// step, as fractions, or null: the largest face is taken.
const chosenFaces = {a: null, b: null};

function forgetChosenFaces()
{
    chosenFaces.a = null;
    chosenFaces.b = null;
}

// The query that passes the chosen faces to the server, in ten-thousandths.
function chosenFacesQuery()
{
    let query = '';
    for (const side of ['a', 'b']) {
        const at = chosenFaces[side];
        if (at !== null) {
            const name = side.toUpperCase();
            query += `&face${name}X=${Math.round(at[0] * 10000)}&face${name}Y=${Math.round(at[1] * 10000)}`;
        }
    }
    return query;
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
        const spots = corners.map((point) => shownAt(side, [point[offset], point[offset + 1]], width, height).join(','))
                          .join(' ');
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
    const clamp = (value) => Math.min(1, Math.max(0, value));
    const round = (value) => Math.round(value * 10000) / 10000;
    const [x, y] = pictureAt(side, ...canvasFractionAt(event, side));
    return [round(clamp(x)), round(clamp(y))];
}

// A point being dragged, and a press on the picture: a click when the
// pointer comes up where it went down, else a drag that moves the picture.
let drag = null;
let press = null;
// How far the pointer may wander in a click, in pixels.
const clickSlack = 4;

function onPointerDown(event, side)
{
    const step = currentStep();
    if (event.button !== 0 || $(pictures[side].figure + ' canvas').hidden) {
        return;
    }
    if (cropping) {
        event.preventDefault();
        event.currentTarget.setPointerCapture(event.pointerId);
        startCropDrag(event, side);
        return;
    }
    if (!hasKeyPoints(step)) {
        return;
    }
    const mark = event.target.closest('.point');
    if (mark === null && !(event.target instanceof HTMLCanvasElement)) {
        return;
    }
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    if (mark !== null && mark.dataset.side === side) {
        const index = Number(mark.dataset.pair);
        editor.selected = index;
        editor.pendingA = null;
        drag = {side, index, moved: false, at: pairsOf(step)[index][side]};
        renderPointsPanel();
        return;
    }
    press = {side, x: event.clientX, y: event.clientY, from: {...views[side]}, panning: false};
}

// A click on a side's picture: the first point of a new pair on A, its
// second on B.
function onPictureClick(event, side)
{
    const step = currentStep();
    const at = fractionAt(event, side);
    if (event.shiftKey) {
        chosenFaces[side] = at;
        drawMarks();
        $('#points-hint').textContent =
            `Suggest points takes the face at the ring on ${side.toUpperCase()} (Shift+click elsewhere to move it).`;
        return;
    }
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
    if (cropping) {
        moveCropDrag(event, side);
        return;
    }
    if (press !== null && press.side === side) {
        const dx = event.clientX - press.x;
        const dy = event.clientY - press.y;
        press.panning = press.panning || Math.hypot(dx, dy) > clickSlack;
        if (press.panning) {
            panView(side, press.from, dx, dy);
        }
        return;
    }
    if (drag === null || drag.side !== side) {
        return;
    }
    drag.at = fractionAt(event, side);
    drag.moved = true;
    const mark = $(`${pictures[side].figure} .point[data-pair="${drag.index}"]`);
    const canvas = $(pictures[side].figure + ' canvas');
    if (mark !== null) {
        const [x, y] = shownAt(side, drag.at, canvas.clientWidth, canvas.clientHeight);
        mark.querySelector('circle').setAttribute('cx', x);
        mark.querySelector('circle').setAttribute('cy', y);
        mark.querySelector('text').setAttribute('x', x + 8);
        mark.querySelector('text').setAttribute('y', y - 6);
    }
}

function onPointerUp(event, side)
{
    if (cropping) {
        endCropDrag(event, side);
        return;
    }
    if (press !== null && press.side === side) {
        const wasPanning = press.panning;
        press = null;
        if (!wasPanning) {
            onPictureClick(event, side);
        }
        return;
    }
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

// The pairs each step was last given by Suggest, as JSON texts: a second
// Suggest replaces those that are still as suggested, and keeps the pairs
// placed or moved by hand.
const suggestedPairs = new Map();

// A suggested pair that lands on a kept one (on A or on B) is left out: two
// points in one place fold the mesh.
const samePlace = 0.01;

function nearAny(pair, pairs)
{
    const near = (one, other) => Math.hypot(one[0] - other[0], one[1] - other[1]) < samePlace;
    return pairs.some((kept) => near(pair.a, kept.a) || near(pair.b, kept.b));
}

function suggestPoints()
{
    const index = editor.step;
    $('#suggest').disabled = true;
    $('#points-hint').textContent = 'Looking for pairs…';
    enqueue(async () => {
        let suggestion;
        try {
            suggestion = await api('GET', `/api/suggest?step=${index}${chosenFacesQuery()}`);
        } catch (refusal) {
            showRefusal(refusal);
            render();
            return;
        }
        const points = suggestion.points || [];
        const method = suggestion.method ? ` (${suggestion.method})` : '';
        if (points.length === 0) {
            render();
            $('#points-hint').textContent = `No pairs found${method}: the step is left as it was.`;
            return;
        }
        const earlier = suggestedPairs.get(index) || new Set();
        const kept = pairsOf(editor.show.steps[index]).filter((pair) => !earlier.has(JSON.stringify(pair)));
        const added = points.filter((pair) => !nearAny(pair, kept));
        editor.selected = -1;
        const before = editor.show;
        const draft = structuredClone(editor.show);
        draft.steps[index].points = [...added, ...kept];
        const taken = await submit(draft, () => {
            editor.undo.push(before);
            editor.redo = [];
        });
        if (taken) {
            suggestedPairs.set(index, new Set(added.map((pair) => JSON.stringify(pair))));
            const yours = kept.length === 0 ? '' : `, ${kept.length} of yours kept after them`;
            $('#points-hint').textContent = `${added.length} suggested pairs${method}${yours}; Undo takes them back.`;
        }
    });
}
