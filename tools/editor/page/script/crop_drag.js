// ---------------------------------------------------------------- crops dragged on the pictures

// With "Drag crops" on, each picture shows its whole photo (mirrored when
// the step mirrors it) with the part the step crops outlined; a rectangle
// dragged on it becomes the side's crop, which the fields still show as
// numbers. The outline starts as the part the step cuts now, which is the
// cover or fit rule's part when the step gives no crop.
let cropping = false;
let cropDrag = null;
const wholeView = {notches: 0, zoom: 1, left: 0, top: 0};
// A crop less wide or high than this fraction of the photo is a slip.
const smallestCrop = 0.02;

function toggleCropping()
{
    cropping = !cropping;
    $('#crop-mode').setAttribute('aria-pressed', String(cropping));
    $('#points-panel').classList.toggle('cropping', cropping);
    drawPicture('a');
    drawPicture('b');
    renderPointsPanel();
}

// The crop field of the step that a side's picture shows: a warp shows
// picture A, as Crop A cuts it, on both sides.
function cropKey(side)
{
    return side === 'b' && currentStep().kind !== 'warp' ? 'cropB' : 'cropA';
}

// The outline of the crop as fractions [left, top, right, bottom] of the
// whole photo: the one being dragged, else the part the step cuts.
function cropOutline(side)
{
    if (cropDrag !== null && cropDrag.side === side) {
        const [x0, y0] = cropDrag.from;
        const [x1, y1] = cropDrag.to;
        return [Math.min(x0, x1), Math.min(y0, y1), Math.max(x0, x1), Math.max(y0, y1)];
    }
    const {crop} = pictureSource(side);
    const photo = pictures[side].photo;
    if (crop === null || photo === null) {
        return null;
    }
    const [left, top, width, height] = crop;
    return [left / photo.width, top / photo.height, (left + width) / photo.width, (top + height) / photo.height];
}

function cropGroup(side, width, height)
{
    const group = svgElement('g', {class: 'crop'});
    const outline = cropOutline(side);
    if (outline === null) {
        return group;
    }
    const [left, top, right, bottom] = outline;
    const box = {x: left * width, y: top * height, width: (right - left) * width, height: (bottom - top) * height};
    // The photo outside the crop is dimmed.
    const outside = `M0,0H${width}V${height}H0Z M${box.x},${box.y}v${box.height}h${box.width}v${-box.height}Z`;
    group.append(svgElement('path', {class: 'crop-outside', d: outside, 'fill-rule': 'evenodd'}));
    group.append(svgElement('rect', {class: 'crop-outline', ...box}));
    return group;
}

function startCropDrag(event, side)
{
    const at = fractionAt(event, side);
    cropDrag = {side, from: at, to: at};
    drawMarks();
}

function moveCropDrag(event, side)
{
    if (cropDrag === null || cropDrag.side !== side) {
        return;
    }
    cropDrag.to = fractionAt(event, side);
    drawMarks();
}

function endCropDrag(event, side)
{
    if (cropDrag === null || cropDrag.side !== side) {
        return;
    }
    cropDrag.to = fractionAt(event, side);
    const [left, top, right, bottom] = cropOutline(side);
    cropDrag = null;
    if (right - left < smallestCrop || bottom - top < smallestCrop) {
        drawMarks();
        $('#points-hint').textContent = 'Drag a larger rectangle to crop the picture.';
        return;
    }
    const round = (value) => Math.round(value * 10000) / 10000;
    const key = cropKey(side);
    change((draft) => {
        draft.steps[editor.step][key] =
            {left: round(left), top: round(top), width: round(right - left), height: round(bottom - top)};
    });
}
