// ---------------------------------------------------------------- photos

// The photos of the description's folder (GET /api/photos) as thumbnails
// that add a photo to the image table with a click; the image table, whose
// photos are chosen two at a time for a new step or removed when no step
// uses them.

const photos = {
    files: [],   // the folder's photos, as the image table names them
    chosen: [],  // image-table slots chosen for a new step, in the order chosen
    drawn: '',   // the image table and choice the list shows
};

const photosStyle = `
#photos-panel { display: flex; flex-direction: column; gap: 6px; border-top: 1px solid var(--line); padding-top: 8px; }
#photos-panel h2, #photos-panel h3 { margin: 0; font-size: 14px; }
.folder-photos { display: grid; grid-template-columns: repeat(3, 1fr); gap: 4px; max-height: 180px; overflow: auto; }
.folder-photo { padding: 2px; position: relative; }
.folder-photo img { width: 100%; height: 56px; object-fit: contain; display: block; }
.folder-photo[data-in-table] { border-color: var(--accent); }
.image-table { list-style: none; margin: 0; padding: 0; max-height: 160px; overflow: auto; }
.image-table li { display: grid; grid-template-columns: auto 1fr auto; align-items: center; gap: 4px; }
.image-table label { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
`;

function buildPhotosPanel()
{
    document.head.append(element('style', {}, photosStyle));
    const panel = element('section', {id: 'photos-panel', 'aria-labelledby': 'photos-title'},
        element('h2', {id: 'photos-title'}, 'Photos'),
        element('p', {class: 'hint'}, 'Click a photo of the folder to add it to the image table.'),
        element('div', {id: 'folder-photos', class: 'folder-photos', role: 'list', 'aria-label': 'Photos of the folder'}),
        element('h3', {}, 'Image table'),
        element('ol', {id: 'image-table', class: 'image-table'}),
        element('button', {id: 'step-from-photos', type: 'button',
                           title: 'A morph step from the first chosen photo into the second, with suggested points'},
                'New step from two photos'));
    $('#steps-panel').append(panel);
    $('#step-from-photos').addEventListener('click', stepFromPhotos);
}

async function loadFolderPhotos()
{
    try {
        photos.files = (await api('GET', '/api/photos')).photos;
    } catch (refusal) {
        showMessage(refusal.message);
        return;
    }
    $('#folder-photos').replaceChildren(...photos.files.map((file) => {
        const image = element('img', {alt: file, src: `/api/thumbnail?file=${encodeURIComponent(file)}&token=${
            encodeURIComponent(token)}`});
        const button = element('button', {type: 'button', class: 'folder-photo', role: 'listitem', title: file,
                                          'data-file': file}, image);
        button.addEventListener('click', () => addPhoto(file));
        return button;
    }));
    renderPhotos();
}

function imageTable()
{
    return editor.show.images || [];
}

function renderPhotos()
{
    if ($('#photos-panel') === null || editor.show === null) {
        return;
    }
    const table = imageTable();
    photos.chosen = photos.chosen.filter((slot) => slot <= table.length && table[slot - 1]);
    const inTable = new Set(table.filter((image) => image).map((image) => image.file));
    for (const button of document.querySelectorAll('.folder-photo')) {
        button.toggleAttribute('data-in-table', inTable.has(button.dataset.file));
    }
    $('#step-from-photos').disabled = photos.chosen.length !== 2;
    // Built again only when it changes, so that a click or the focus is not
    // lost to a render of something else.
    const drawn = JSON.stringify([table, photos.chosen]);
    if (drawn === photos.drawn) {
        return;
    }
    photos.drawn = drawn;
    $('#image-table').replaceChildren(...table.map((image, index) => {
        const slot = index + 1;
        const name = image ? image.name || image.file : '(empty)';
        const choose = element('input', {type: 'checkbox', id: `slot-${slot}`, 'data-slot': String(slot)});
        choose.checked = photos.chosen.includes(slot);
        choose.disabled = !image;
        choose.addEventListener('change', () => {
            photos.chosen = photos.chosen.filter((chosen) => chosen !== slot);
            if (choose.checked) {
                photos.chosen.push(slot);
            }
            renderPhotos();
        });
        const remove = element('button', {type: 'button', class: 'remove-photo', 'data-slot': String(slot),
                                          title: `Remove photo ${slot} from the image table`}, '×');
        remove.addEventListener('click', () => removePhoto(slot));
        return element('li', {}, choose, element('label', {for: `slot-${slot}`, title: name}, `${slot} ${name}`), remove);
    }));
}

function addPhoto(file)
{
    change((draft) => {
        draft.images = draft.images || [];
        draft.images.push({file});
    });
}

// The steps that show photo `slot`: every step's imageA, and the imageB of
// a morph and of a warp (the picture whose shape it takes).
function stepsUsing(slot)
{
    const users = [];
    editor.show.steps.forEach((step, index) => {
        const usesB = (step.kind || 'morph') !== 'panZoom';
        if (step.imageA === slot || (usesB && step.imageB === slot)) {
            users.push(index);
        }
    });
    return users;
}

function removePhoto(slot)
{
    const users = stepsUsing(slot);
    if (users.length > 0) {
        const image = imageTable()[slot - 1];
        const steps = users.length === 1 ? `step ${users[0]} uses it` : `steps ${users.join(', ')} use it`;
        showMessage(`Photo ${slot} (${image.file}) is not removed: ${steps}. Give those steps other photos, ` +
                    'or remove them, first.');
        return;
    }
    change((draft) => {
        draft.images.splice(slot - 1, 1);
        // The slots after it move down by one.
        for (const step of draft.steps) {
            for (const side of ['imageA', 'imageB']) {
                if (step[side] > slot) {
                    step[side]--;
                } else if (step[side] === slot) {
                    step[side] = 0;
                }
            }
        }
    });
}

function stepFromPhotos()
{
    const [from, to] = photos.chosen;
    const at = editor.show.steps.length;
    change((draft) => {
        draft.steps.push({kind: 'morph', imageA: from, imageB: to, duration: 1, points: []});
    }).then((accepted) => {
        if (accepted) {
            photos.chosen = [];
            selectStep(at);
            suggestPoints();
        }
    });
}
