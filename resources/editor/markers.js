// Markers the editor shows for comments and otherwise invisible elements.
// They are elements of the editor's own, left out of everything the
// document is read as.

const MARK = 'quillora-mark';
const markers = { comments: false, details: false };
const markerSheet = new CSSStyleSheet();
markerSheet.replaceSync(QUILLORA_MARKER_CSS);

function withoutMarkers(node) {
    if (!node.querySelector || !node.querySelector(MARK))
        return node;
    const copy = node.cloneNode(true);
    copy.querySelectorAll(MARK).forEach(marker => marker.remove());
    return copy;
}

// Which marker a node gets while markers are shown, or null.
function markerKind(node) {
    if (node.nodeType === Node.COMMENT_NODE)
        return markers.comments ? 'comment' : null;
    if (node.nodeType !== Node.ELEMENT_NODE || !markers.details)
        return null;
    switch (node.tagName) {
    case 'BR':
        return 'br';
    case 'SCRIPT':
        return 'script';
    case 'STYLE':
        return 'style';
    case 'A':
        return node.hasAttribute('name') && !node.hasAttribute('href') &&
                       node.textContent === '' ? 'anchor' : null;
    case 'INPUT':
        return node.type === 'hidden' ? 'hidden' : null;
    default:
        return null;
    }
}

function hasMarker(node, kind) {
    const previous = node.previousSibling;
    return previous && previous.nodeName === 'QUILLORA-MARK' &&
           previous.getAttribute('kind') === kind;
}

// Keeps one marker element in front of every node that wants one.
function refreshMarkers() {
    if (!document.body)
        return;
    document.body.querySelectorAll(MARK).forEach(marker => {
        const next = marker.nextSibling;
        if (!next || markerKind(next) !== marker.getAttribute('kind'))
            marker.remove();
    });
    if (!markers.comments && !markers.details)
        return;
    const walker = document.createTreeWalker(document.body,
                                             NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_COMMENT);
    const missing = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const kind = markerKind(node);
        if (kind && !hasMarker(node, kind))
            missing.push([node, kind]);
    }
    for (const [node, kind] of missing) {
        const marker = document.createElement(MARK);
        marker.setAttribute('kind', kind);
        marker.setAttribute('contenteditable', 'false');
        if (kind === 'comment')
            marker.title = node.data;
        node.parentNode.insertBefore(marker, node);
    }
}
