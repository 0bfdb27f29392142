// Undo and redo of the editor's own. The page's history cannot follow
// changes that the control code makes to the document directly (inserted
// HTML), so every change is recorded here as a snapshot of the body taken
// before it, and the page's own history is never used.
const HISTORY_LIMIT = 50;
const TYPING = new Set(['insertText', 'insertCompositionText', 'insertReplacementText',
                        'insertLineBreak', 'insertParagraph', 'deleteContentBackward',
                        'deleteContentForward', 'deleteWordBackward', 'deleteWordForward']);
const editHistory = { undo: [], redo: [], typing: false, caret: null };

function nodePath(node) {
    const path = [];
    for (; node && node !== document.body; node = node.parentNode) {
        if (!node.parentNode)
            return null;
        path.unshift(Array.prototype.indexOf.call(node.parentNode.childNodes, node));
    }
    return node ? path : null;
}

function nodeAt(path) {
    let node = document.body;
    for (const index of path || [])
        node = node && node.childNodes[index];
    return node || null;
}

function takeSnapshot() {
    const range = selectionRange();
    return {
        html: document.body.innerHTML,
        start: range && [nodePath(range.startContainer), range.startOffset],
        end: range && [nodePath(range.endContainer), range.endOffset],
        spaces: typedSpacePoints(),
    };
}

function restoreSnapshot(snapshot) {
    document.body.innerHTML = snapshot.html;
    followTypedSpacesAt(snapshot.spaces);
    const start = snapshot.start && nodeAt(snapshot.start[0]);
    const end = snapshot.end && nodeAt(snapshot.end[0]);
    try {
        const range = document.createRange();
        range.setStart(start, snapshot.start[1]);
        range.setEnd(end, snapshot.end[1]);
        selectRange(range);
    } catch (error) {
        placeCaretAtStart();
    }
    changedByUser();
}

function caretPoint() {
    const range = selectionRange();
    return range && range.collapsed ? [range.startContainer, range.startOffset] : null;
}

// Records the body before a change; a run of typing with the caret left
// where the last keystroke put it is one step.
function remember(typing) {
    const caret = caretPoint();
    const continued = typing && editHistory.typing && caret && editHistory.caret &&
                      caret[0] === editHistory.caret[0] && caret[1] === editHistory.caret[1];
    editHistory.typing = typing;
    if (continued || !document.body)
        return;
    editHistory.undo.push(takeSnapshot());
    if (editHistory.undo.length > HISTORY_LIMIT)
        editHistory.undo.shift();
    editHistory.redo = [];
}

// Drops the step just recorded when the change it was taken for did nothing.
function forgetIfUnchanged() {
    const last = editHistory.undo[editHistory.undo.length - 1];
    if (last && last.html === document.body.innerHTML)
        editHistory.undo.pop();
}

function step(from, to) {
    while (from.length && from[from.length - 1].html === document.body.innerHTML)
        from.pop();
    if (!from.length)
        return false;
    to.push(takeSnapshot());
    restoreSnapshot(from.pop());
    editHistory.typing = false;
    return true;
}

const undo = () => step(editHistory.undo, editHistory.redo);
const redo = () => step(editHistory.redo, editHistory.undo);
