// Spaces the user types. The page types a non-breaking space wherever a plain
// one might not show (at the end of a line, next to an element boundary) and
// often leaves it there once text follows, so that the entry would reach the
// blog full of "&nbsp;". Each typed space is followed, and made a plain one
// as soon as a plain one shows the same. Non-breaking spaces that came with
// the document, with pasted or inserted HTML, or were typed as such, stay.

const NBSP = '\u00a0';
// One range over each typed space still in the document.
let typedSpaces = [];

// White space that collapses; a non-breaking space does not, so a plain one
// next to it shows.
function isBlank(character) {
    return /^[ \t\n\r\f]$/.test(character);
}

function isTransparent(element) {
    return element.tagName !== 'BR' && !OBJECT_TAGS.has(element.tagName) &&
           getComputedStyle(element).display === 'inline';
}

function lineBlock(node) {
    let element = node.parentElement;
    while (element && element !== document.body && isTransparent(element))
        element = element.parentElement;
    return element || document.body;
}

// The character shown next to the one at offset of a text node, backwards
// (-1) or forwards (+1); null at the edge of a line. An object counts as a
// character that is not blank.
function shownNeighbour(node, offset, direction) {
    const inside = offset + direction;
    if (inside >= 0 && inside < node.data.length)
        return node.data[inside];
    const block = lineBlock(node);
    // The editor's own markers are not part of the text.
    const skipMarkers = found => found.tagName === MARK.toUpperCase() ? NodeFilter.FILTER_REJECT
                                                                      : NodeFilter.FILTER_ACCEPT;
    const walker = document.createTreeWalker(block, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
                                             { acceptNode: skipMarkers });
    walker.currentNode = node;
    const move = () => direction < 0 ? walker.previousNode() : walker.nextNode();
    for (let next = move(); next; next = move()) {
        if (next.nodeType === Node.TEXT_NODE) {
            // Looking back, the text of a block inside this one comes before
            // the block itself.
            if (lineBlock(next) !== block)
                return null;
            if (next.data.length)
                return next.data[direction < 0 ? next.data.length - 1 : 0];
        } else if (!isTransparent(next)) {
            return OBJECT_TAGS.has(next.tagName) ? 'x' : null;
        }
    }
    return null;
}

function showsAsPlainSpace(node, offset) {
    const before = shownNeighbour(node, offset, -1);
    const after = shownNeighbour(node, offset, 1);
    return before !== null && after !== null && !isBlank(before) && !isBlank(after);
}

// Called after the page put in a space the user typed, just before the caret.
function followTypedSpace() {
    const caret = caretPoint();
    if (!caret || caret[0].nodeType !== Node.TEXT_NODE || caret[1] === 0)
        return;
    const range = document.createRange();
    range.setStart(caret[0], caret[1] - 1);
    range.setEnd(caret[0], caret[1]);
    typedSpaces.push(range);
}

function stillTypedSpace(range) {
    const node = range.startContainer;
    return node.isConnected && node.nodeType === Node.TEXT_NODE && range.endContainer === node &&
           range.endOffset === range.startOffset + 1 &&
           (node.data[range.startOffset] === ' ' || node.data[range.startOffset] === NBSP);
}

// Swaps one character without letting the caret move: replacing text moves
// a caret that stands right after it.
function replaceCharacter(node, offset, character) {
    const selection = getSelection();
    const anchor = [ selection.anchorNode, selection.anchorOffset ];
    const focus = [ selection.focusNode, selection.focusOffset ];
    node.replaceData(offset, 1, character);
    if (anchor[0])
        selection.setBaseAndExtent(...anchor, ...focus);
}

function settleTypedSpaces() {
    typedSpaces = typedSpaces.filter(stillTypedSpace);
    for (const range of typedSpaces) {
        const node = range.startContainer;
        if (node.data[range.startOffset] === NBSP && showsAsPlainSpace(node, range.startOffset))
            replaceCharacter(node, range.startOffset, ' ');
    }
}

// The page evens out the blanks next to typed text, and so turns the
// non-breaking spaces there into plain ones, also those that came with the
// document. The text at the caret is noted before typing, and those put back.
let textBeforeTyping = null;

function noteTextBeforeTyping() {
    const caret = caretPoint();
    const node = caret && caret[0];
    textBeforeTyping = node && node.nodeType === Node.TEXT_NODE ? {
        node,
        data: node.data,
        caret: caret[1],
        typed: new Set(typedSpaces.filter(range => range.startContainer === node)
                           .map(range => range.startOffset)),
    } : null;
}

function keepOwnNonBreakingSpaces() {
    const before = textBeforeTyping;
    textBeforeTyping = null;
    if (!before || !before.node.isConnected)
        return;
    const node = before.node;
    const inserted = node.data.length - before.data.length;
    if (inserted <= 0)
        return;
    for (let i = 0; i < before.data.length; ++i) {
        const now = i < before.caret ? i : i + inserted;
        if (before.data[i] === NBSP && node.data[now] === ' ' && !before.typed.has(i))
            replaceCharacter(node, now, NBSP);
    }
}

// The typed spaces as positions that outlive the body's nodes, for the edit
// history, and back.
function typedSpacePoints() {
    typedSpaces = typedSpaces.filter(stillTypedSpace);
    return typedSpaces.map(range => [nodePath(range.startContainer), range.startOffset]);
}

function followTypedSpacesAt(points) {
    typedSpaces = [];
    for (const [path, offset] of points || []) {
        const node = nodeAt(path);
        if (node && node.nodeType === Node.TEXT_NODE && offset < node.data.length) {
            const range = document.createRange();
            range.setStart(node, offset);
            range.setEnd(node, offset + 1);
            typedSpaces.push(range);
        }
    }
}
