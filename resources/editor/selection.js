// The selection in the edited document: where it is, what it covers.

// Elements that are selected as a whole object rather than as text.
const OBJECT_TAGS = new Set(['IMG', 'EMBED', 'OBJECT', 'IFRAME', 'VIDEO', 'AUDIO', 'CANVAS',
                             'HR', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON']);

function selectionRange() {
    const selection = getSelection();
    return selection.rangeCount ? selection.getRangeAt(0) : null;
}

function selectRange(range) {
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
}

function placeCaretAtStart() {
    if (document.body)
        getSelection().collapse(document.body, 0);
}

// The selection when it lies in the body, else a caret at its start.
function editableRange() {
    const range = selectionRange();
    if (range && document.body && document.body.contains(range.commonAncestorContainer))
        return range;
    placeCaretAtStart();
    return selectionRange();
}

// The single node a range selects, or null.
function selectedNode(range) {
    if (!range || range.startContainer !== range.endContainer ||
        range.endOffset - range.startOffset !== 1)
        return null;
    return range.startContainer.childNodes[range.startOffset] || null;
}

function selectedObject(range) {
    const node = selectedNode(range);
    return node && node.nodeType === Node.ELEMENT_NODE && OBJECT_TAGS.has(node.tagName) ? node
                                                                                       : null;
}

// True when the range holds neither text nor an object.
function holdsNothing(range) {
    if (range.toString() !== '')
        return false;
    const objects = range.cloneContents().querySelectorAll('*');
    return !Array.from(objects).some(element => OBJECT_TAGS.has(element.tagName));
}

function coversWholeElement(range, element) {
    const before = document.createRange();
    before.setStart(element, 0);
    before.setEnd(range.startContainer, range.startOffset);
    const after = document.createRange();
    after.setStart(range.endContainer, range.endOffset);
    after.setEnd(element, element.childNodes.length);
    return holdsNothing(before) && holdsNothing(after);
}

// Grows a selection to the elements whose whole content it covers, so that
// selecting the text of a link yields the link itself.
function expandToWholeElements(range) {
    const expanded = range.cloneRange();
    if (expanded.collapsed)
        return expanded;
    for (;;) {
        let element = expanded.commonAncestorContainer;
        if (element.nodeType !== Node.ELEMENT_NODE)
            element = element.parentNode;
        if (!element || element === document.body || !element.parentNode ||
            element === document.documentElement || !coversWholeElement(expanded, element))
            return expanded;
        expanded.selectNode(element);
    }
}

function linkAtSelection() {
    const range = selectionRange();
    if (!range)
        return null;
    const links = Array.from(document.querySelectorAll('a[href]'))
                      .filter(link => range.intersectsNode(link));
    return links.length === 1 ? links[0] : null;
}

function listItemAtSelection() {
    const range = selectionRange();
    for (let node = range && range.startContainer; node && node !== document.body;
         node = node.parentNode) {
        if (node.nodeName === 'LI')
            return node;
    }
    return null;
}
