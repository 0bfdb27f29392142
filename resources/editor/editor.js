// Control code of the visual editor. It runs in an isolated script world next
// to the document being edited; the document's own scripts never run. The
// program reaches it as window.quillora (in this world only) and hears from it
// through the web channel object "host". The program wraps this file and the
// ones it uses (selection.js, markers.js, history.js, spaces.js) into one
// strict function.

let host = null;
let dirty = false;
// The input under way is a space the user typed.
let spaceTyped = false;

function notify() {
    if (host)
        host.changed();
}

function changedByUser() {
    settleTypedSpaces();
    dirty = true;
    refreshMarkers();
    notify();
}

function doctypeText(doctype) {
    let text = '<!DOCTYPE ' + doctype.name;
    if (doctype.publicId)
        text += ' PUBLIC "' + doctype.publicId + '"';
    if (doctype.systemId)
        text += (doctype.publicId ? '' : ' SYSTEM') + ' "' + doctype.systemId + '"';
    return text + '>';
}

function serialize(node) {
    switch (node.nodeType) {
    case Node.DOCUMENT_TYPE_NODE:
        return doctypeText(node);
    case Node.COMMENT_NODE:
        return '<!--' + node.data + '-->';
    case Node.ELEMENT_NODE:
        return withoutMarkers(node).outerHTML;
    default:
        return '';
    }
}

// Inserts HTML exactly as given: the page's own insertion rewrites it
// (drops embedded objects, moves comments, splits formatting).
function insertFragment(html) {
    const range = editableRange();
    if (!range)
        return false;
    remember(false);
    const template = document.createElement('template');
    template.innerHTML = html;
    const last = template.content.lastChild;
    range.deleteContents();
    range.insertNode(template.content);
    if (last) {
        const after = document.createRange();
        after.setStartAfter(last);
        selectRange(after);
    }
    changedByUser();
    return true;
}

function runPageCommand(name, value) {
    remember(false);
    const done = document.execCommand(name, false, value);
    forgetIfUnchanged();
    return done;
}

function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
               .replace(/"/g, '&quot;');
}

function prepare() {
    document.designMode = 'on';
    document.execCommand('styleWithCSS', false, false);
    // Leaving a list starts a paragraph, as the documents' own text is in
    // paragraphs.
    document.execCommand('defaultParagraphSeparator', false, 'p');
    if (!getSelection().rangeCount)
        placeCaretAtStart();
}

window.quillora = {
    html() {
        return Array.from(document.childNodes, serialize).filter(Boolean).join('\n');
    },
    body() {
        return document.body ? withoutMarkers(document.body).innerHTML : '';
    },
    replaceDocument(html) {
        const parsed = new DOMParser().parseFromString(html, 'text/html');
        while (document.firstChild)
            document.removeChild(document.firstChild);
        for (const node of Array.from(parsed.childNodes))
            document.appendChild(document.adoptNode(node));
        prepare();
        placeCaretAtStart();
        return true;
    },
    setTitle(text) {
        const head = document.head;
        if (!head)
            return;
        let title = document.querySelector('title');
        if (!title) {
            title = document.createElement('title');
            head.insertBefore(title, head.firstChild);
        }
        title.textContent = text;
    },
    images() {
        return Array.from(document.images, image => image.src);
    },
    insertHtml(fragment) {
        return !selectedObject(selectionRange()) && insertFragment(fragment);
    },
    selectedText() {
        return getSelection().toString();
    },
    selectedHtml() {
        const range = selectionRange();
        if (!range || range.collapsed)
            return '';
        const holder = document.createElement('div');
        holder.appendChild(expandToWholeElements(range).cloneContents());
        return withoutMarkers(holder).innerHTML;
    },
    command(name, value) {
        if (name === 'undo')
            return undo();
        if (name === 'redo')
            return redo();
        const range = selectionRange();
        if (name === 'delete' && (!range || range.collapsed))
            return false;
        return document.queryCommandEnabled(name) && runPageCommand(name, value);
    },
    isDirty() {
        return dirty;
    },
    clearDirty() {
        dirty = false;
    },
    markDirty() {
        dirty = true;
    },
    setMarkers(comments, details) {
        markers.comments = comments;
        markers.details = details;
        document.adoptedStyleSheets = comments || details ? [markerSheet] : [];
        refreshMarkers();
    },
    link() {
        const link = linkAtSelection();
        return link ? link.getAttribute('href') : null;
    },
    applyLink(address) {
        const link = linkAtSelection();
        const range = selectionRange();
        if (link) {
            const whole = document.createRange();
            whole.selectNodeContents(link);
            selectRange(whole);
            runPageCommand(address ? 'createLink' : 'unlink', address);
        } else if (!address) {
            return;
        } else if (!range || range.collapsed) {
            const text = escapeHtml(address);
            insertFragment('<a href="' + text + '">' + text + '</a>');
        } else {
            runPageCommand('createLink', address);
        }
    },
    image() {
        const image = selectedObject(selectionRange());
        return image && image.tagName === 'IMG'
                   ? { src: image.getAttribute('src') || '', alt: image.getAttribute('alt') || '' }
                   : null;
    },
    applyImage(source, alternate) {
        let html = '<img src="' + escapeHtml(source) + '"';
        if (alternate)
            html += ' alt="' + escapeHtml(alternate) + '"';
        insertFragment(html + '>');
    },
    find(text, matchCase) {
        return window.find(text, matchCase, false, true, false, false, false);
    },
};

document.addEventListener('keydown', event => {
    if (!event.ctrlKey || event.altKey)
        return;
    const key = event.key.toLowerCase();
    if (key === 'z' || key === 'y') {
        event.preventDefault();
        key === 'z' && !event.shiftKey ? undo() : redo();
    }
});
document.addEventListener('beforeinput', event => {
    if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
        event.preventDefault();
        event.inputType === 'historyUndo' ? undo() : redo();
        return;
    }
    remember(TYPING.has(event.inputType));
    spaceTyped = event.inputType === 'insertText' && event.data === ' ';
    if (event.inputType === 'insertText')
        noteTextBeforeTyping();
    // Enter starts a new line inside the paragraph, as in a text editor. In a
    // list the page's own Enter is kept: it starts a new item, and on an
    // empty item it leaves the list.
    if (event.inputType === 'insertParagraph' && !listItemAtSelection()) {
        event.preventDefault();
        document.execCommand('insertLineBreak');
    }
});
document.addEventListener('input', event => {
    if (TYPING.has(event.inputType))
        editHistory.caret = caretPoint();
    if (event.inputType === 'insertText')
        keepOwnNonBreakingSpaces();
    if (spaceTyped)
        followTypedSpace();
    spaceTyped = false;
    changedByUser();
});
document.addEventListener('selectionchange', notify);

prepare();
new QWebChannel(qt.webChannelTransport, channel => {
    host = channel.objects.host;
    host.ready(location.hash.substring(1));
});
