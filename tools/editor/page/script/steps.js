// ---------------------------------------------------------------- steps

function stepSummary(step, index)
{
    const kind = kindNames[step.kind || 'morph'] || step.kind;
    const images =
        (step.kind || 'morph') === 'morph' ? `${step.imageA || 0} → ${step.imageB || 0}` : `${step.imageA || 0}`;
    const seconds = step.duration === undefined ? terms.defaults.duration : step.duration;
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
    resetViews();
    forgetChosenFaces();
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

