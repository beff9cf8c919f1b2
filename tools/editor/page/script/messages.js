// ---------------------------------------------------------------- messages

// Messages and warnings take one line of the bar each: the panels below
// stay where they are when one appears.
function showMessage(text)
{
    $('#message-text').textContent = text;
    $('#message-actions').replaceChildren();
    $('#message').title = text;
    $('#message').hidden = false;
}

function showWarnings(warnings)
{
    $('#warnings').replaceChildren(...warnings.map((text) => element('li', {}, text)));
    $('#warnings-count').textContent = warnings.length === 1 ? '1 warning' : `${warnings.length} warnings`;
    $('#warnings-box').hidden = warnings.length === 0;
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

