// ---------------------------------------------------------------- zoom and pan of the pictures

// Each side's picture is shown whole (zoom 1) or enlarged by the wheel, by
// the square root of 2 a notch, up to 8 times; left and top are the
// fractions of the picture at the top-left corner of its canvas.
const largestNotches = 6;
const views = {a: {notches: 0, zoom: 1, left: 0, top: 0}, b: {notches: 0, zoom: 1, left: 0, top: 0}};

function resetViews()
{
    for (const side of ['a', 'b']) {
        views[side] = {notches: 0, zoom: 1, left: 0, top: 0};
    }
}

function clampView(view)
{
    view.notches = Math.min(largestNotches, Math.max(0, view.notches));
    view.zoom = 2 ** (view.notches / 2);
    const most = 1 - 1 / view.zoom;
    view.left = Math.min(most, Math.max(0, view.left));
    view.top = Math.min(most, Math.max(0, view.top));
}

// Where the fraction [x, y] of a side's picture is on its canvas of the
// given size, in pixels.
function shownAt(side, [x, y], width, height)
{
    const view = views[side];
    return [(x - view.left) * view.zoom * width, (y - view.top) * view.zoom * height];
}

// The fraction of a side's picture under the fraction [u, v] of its canvas.
function pictureAt(side, u, v)
{
    const view = views[side];
    return [view.left + u / view.zoom, view.top + v / view.zoom];
}

// Where a pointer event falls on a side's canvas, as fractions of it.
function canvasFractionAt(event, side)
{
    const box = $(pictures[side].figure + ' canvas').getBoundingClientRect();
    return [(event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height];
}

// The wheel zooms in or out about the place under the pointer.
function onWheel(event, side)
{
    if ($(pictures[side].figure + ' canvas').hidden) {
        return;
    }
    event.preventDefault();
    const [u, v] = canvasFractionAt(event, side);
    const [x, y] = pictureAt(side, u, v);
    const view = views[side];
    view.notches += event.deltaY < 0 ? 1 : -1;
    clampView(view);
    view.left = x - u / view.zoom;
    view.top = y - v / view.zoom;
    clampView(view);
    drawPicture(side);
}

// Moves an enlarged picture by a drag of (dx, dy) canvas pixels from the
// view it had when the drag began.
function panView(side, from, dx, dy)
{
    const canvas = $(pictures[side].figure + ' canvas');
    const view = views[side];
    view.left = from.left - dx / canvas.clientWidth / view.zoom;
    view.top = from.top - dy / canvas.clientHeight / view.zoom;
    clampView(view);
    drawPicture(side);
}

function zoomCaption(side)
{
    const zoom = views[side].zoom;
    return zoom === 1 ? '' : ` · ×${Math.round(zoom * 10) / 10} (wheel to zoom, drag to move)`;
}
