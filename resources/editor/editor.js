// Control code of the visual editor. It runs in an isolated script world next
// to the document being edited; the document's own scripts never run. The
// program reaches it as window.quillora (in this world only) and hears from it
// through the web channel object "host".
(function () {
    'use strict';

    const MARK = 'quillora-mark';
    // Elements that are selected as a whole object rather than as text.
    const OBJECT_TAGS = new Set(['IMG', 'EMBED', 'OBJECT', 'IFRAME', 'VIDEO', 'AUDIO', 'CANVAS',
                                 'HR', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON']);

    let host = null;
    let dirty = false;
    const markers = { comments: false, details: false };
    const markerSheet = new CSSStyleSheet();
    markerSheet.replaceSync(QUILLORA_MARKER_CSS);

    function notify() {
        if (host)
            host.changed();
    }

    function changedByUser() {
        dirty = true;
        refreshMarkers();
        notify();
    }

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

    function withoutMarkers(node) {
        if (!node.querySelector || !node.querySelector(MARK))
            return node;
        const copy = node.cloneNode(true);
        copy.querySelectorAll(MARK).forEach(marker => marker.remove());
        return copy;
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

    // Undo and redo of the editor's own. The page's history cannot follow
    // changes that the control code makes to the document directly (inserted
    // HTML), so every change is recorded here as a snapshot of the body taken
    // before it, and the page's own history is never used.
    const HISTORY_LIMIT = 50;
    const TYPING = new Set(['insertText', 'insertCompositionText', 'insertReplacementText',
                            'insertLineBreak', 'insertParagraph', 'deleteContentBackward',
                            'deleteContentForward', 'deleteWordBackward', 'deleteWordForward']);
    const history = { undo: [], redo: [], typing: false, caret: null };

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
        };
    }

    function restoreSnapshot(snapshot) {
        document.body.innerHTML = snapshot.html;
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
        const continued = typing && history.typing && caret && history.caret &&
                          caret[0] === history.caret[0] && caret[1] === history.caret[1];
        history.typing = typing;
        if (continued || !document.body)
            return;
        history.undo.push(takeSnapshot());
        if (history.undo.length > HISTORY_LIMIT)
            history.undo.shift();
        history.redo = [];
    }

    // Drops the step just recorded when the change it was taken for did nothing.
    function forgetIfUnchanged() {
        const last = history.undo[history.undo.length - 1];
        if (last && last.html === document.body.innerHTML)
            history.undo.pop();
    }

    function step(from, to) {
        while (from.length && from[from.length - 1].html === document.body.innerHTML)
            from.pop();
        if (!from.length)
            return false;
        to.push(takeSnapshot());
        restoreSnapshot(from.pop());
        history.typing = false;
        return true;
    }

    const undo = () => step(history.undo, history.redo);
    const redo = () => step(history.redo, history.undo);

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

    function linkAtSelection() {
        const range = selectionRange();
        if (!range)
            return null;
        const links = Array.from(document.querySelectorAll('a[href]'))
                          .filter(link => range.intersectsNode(link));
        return links.length === 1 ? links[0] : null;
    }

    function escapeHtml(text) {
        return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
                   .replace(/"/g, '&quot;');
    }

    function prepare() {
        document.designMode = 'on';
        document.execCommand('styleWithCSS', false, false);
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
        // Enter starts a new line inside the paragraph, as in a text editor.
        if (event.inputType === 'insertParagraph') {
            event.preventDefault();
            document.execCommand('insertLineBreak');
        }
    });
    document.addEventListener('input', event => {
        if (TYPING.has(event.inputType))
            history.caret = caretPoint();
        changedByUser();
    });
    document.addEventListener('selectionchange', notify);

    prepare();
    new QWebChannel(qt.webChannelTransport, channel => {
        host = channel.objects.host;
        host.ready(location.hash.substring(1));
    });
})();
