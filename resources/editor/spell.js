// Spell check while typing. The program asks for the words of the document's
// text that it has not judged yet, judges them with its dictionary and hands
// the verdicts back; misspelt words get a dotted underline drawn in a layer
// of the editor's own, outside the body, which is never part of the document.

const SPELL_SKIPPED = new Set(['SCRIPT', 'STYLE', 'TITLE', 'TEXTAREA', MARK.toUpperCase()]);
const SPELL_WORD = /[\p{L}\p{M}]+(?:['\u2019][\p{L}\p{M}]+)*/gu;
const spelling = {
    // word -> true when misspelt; words not in it wait for a verdict.
    verdicts: new Map(),
    stale: true,
    occurrences: [],
    layer: null,
    target: null,
};

function isAddress(token) {
    return token.includes('://') || token.includes('@') || /^www\./i.test(token);
}

function textNodesToCheck() {
    const nodes = [];
    if (!document.body)
        return nodes;
    const walker = document.createTreeWalker(
        document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
            acceptNode: node => node.nodeType === Node.TEXT_NODE ? NodeFilter.FILTER_ACCEPT
                                : SPELL_SKIPPED.has(node.tagName) ? NodeFilter.FILTER_REJECT
                                                                  : NodeFilter.FILTER_SKIP,
        });
    for (let node = walker.nextNode(); node; node = walker.nextNode())
        nodes.push(node);
    return nodes;
}

// Words run into digits ("2nd", "mp3") are not offered.
function wordsOf(node, found) {
    const data = node.data;
    for (const token of data.matchAll(/\S+/g)) {
        if (isAddress(token[0]))
            continue;
        for (const word of token[0].matchAll(SPELL_WORD)) {
            const start = token.index + word.index;
            const end = start + word[0].length;
            if (!/\d/.test(data.charAt(start - 1)) && !/\d/.test(data.charAt(end)))
                found.push({ node, start, end, word: word[0] });
        }
    }
}

function stillThere(occurrence) {
    const node = occurrence.node;
    return node.isConnected &&
           node.data.substring(occurrence.start, occurrence.end) === occurrence.word;
}

function isMisspelt(occurrence) {
    return spelling.verdicts.get(occurrence.word) === true && stillThere(occurrence);
}

function occurrenceRange(occurrence) {
    const range = document.createRange();
    range.setStart(occurrence.node, occurrence.start);
    range.setEnd(occurrence.node, occurrence.end);
    return range;
}

function drawUnderlines() {
    if (spelling.layer)
        spelling.layer.remove();
    const layer = document.createElement(MARK);
    layer.setAttribute('style', 'all: initial; position: absolute; left: 0; top: 0; ' +
                                'pointer-events: none; user-select: none;');
    for (const occurrence of spelling.occurrences) {
        if (!isMisspelt(occurrence))
            continue;
        for (const rect of occurrenceRange(occurrence).getClientRects()) {
            const line = document.createElement('div');
            line.dataset.word = occurrence.word;
            line.style.cssText = `position: absolute; left: ${rect.left + scrollX}px; ` +
                                 `top: ${rect.bottom + scrollY - 2}px; width: ${rect.width}px; ` +
                                 'height: 0; border-bottom: 2px dotted #e00000;';
            layer.appendChild(line);
        }
    }
    document.documentElement.appendChild(layer);
    spelling.layer = layer;
}

// The misspelt word under the pointer when the context menu was asked for.
function noteSpellTarget(event) {
    spelling.target = null;
    const caret = document.caretRangeFromPoint(event.clientX, event.clientY);
    if (!caret)
        return;
    const node = caret.startContainer;
    const offset = caret.startOffset;
    spelling.target = spelling.occurrences.find(occurrence =>
        occurrence.node === node && occurrence.start <= offset && offset <= occurrence.end &&
        isMisspelt(occurrence)) || null;
}

Object.assign(window.quillora, {
    // Up to `limit` words of the text that have no verdict yet.
    spellPending(limit) {
        if (spelling.stale) {
            const found = [];
            for (const node of textNodesToCheck())
                wordsOf(node, found);
            spelling.occurrences = found;
            spelling.stale = false;
        }
        const pending = new Set();
        for (const occurrence of spelling.occurrences) {
            if (pending.size >= limit)
                break;
            if (!spelling.verdicts.has(occurrence.word))
                pending.add(occurrence.word);
        }
        return Array.from(pending);
    },
    // True while words of the text still wait for a verdict.
    spellVerdicts(checked, misspelt) {
        const wrong = new Set(misspelt);
        for (const word of checked)
            spelling.verdicts.set(word, wrong.has(word));
        drawUnderlines();
        return spelling.occurrences.some(occurrence => !spelling.verdicts.has(occurrence.word));
    },
    // Every word waits for a verdict again (another dictionary).
    spellRestart() {
        spelling.verdicts.clear();
        spelling.stale = true;
        drawUnderlines();
    },
    spellAccept(word) {
        spelling.verdicts.set(word, false);
        drawUnderlines();
    },
    spellTarget() {
        return spelling.target && stillThere(spelling.target) ? spelling.target.word : '';
    },
    spellReplaceTarget(text) {
        const target = spelling.target;
        spelling.target = null;
        if (!target || !stillThere(target))
            return false;
        selectRange(occurrenceRange(target));
        return insertFragment(escapeHtml(text));
    },
});

// The layer itself is added to the root element; everything else that
// changes is the document's text.
new MutationObserver(records => {
    if (records.some(record => record.target !== document.documentElement))
        spelling.stale = true;
}).observe(document, { childList: true, subtree: true, characterData: true });
document.addEventListener('contextmenu', noteSpellTarget, true);
window.addEventListener('resize', () => spelling.layer && drawUnderlines());
