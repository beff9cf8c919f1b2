// ---------------------------------------------------------------- a save refused

// The file was changed on the disk by someone else since the editor read or
// saved it: the message says so at once, with a button that saves over it
// on purpose (the other version is kept as .bak).
function showSaveConflict(refusal)
{
    showMessage(refusal.message);
    const overwrite = element('button', {id: 'overwrite', class: 'small', type: 'button'}, 'Overwrite the file');
    overwrite.addEventListener('click', saveOver);
    $('#message-actions').append(overwrite);
}
