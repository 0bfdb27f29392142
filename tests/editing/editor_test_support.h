#pragma once

#include "editing/html_editor.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

// Looks into the editor's page from the side, the way a user would see it:
// runs a script in the control world and waits for its value.
inline QVariant pageValue(HtmlEditor& editor, const QString& script)
{
    QWebEnginePage* page = editor.findChild<QWebEngineView*>()->page();
    QVariant result;
    bool answered = false;
    QEventLoop loop;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
        result = value;
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (!answered)
        loop.exec();
    return result;
}

inline QString jsString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Selects the first occurrence of text in the body, across element
// boundaries, as a user dragging over it.
inline bool selectText(HtmlEditor& editor, const QString& text)
{
    return pageValue(editor, QStringLiteral(R"((function (needle) {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        const pieces = [];
        let all = '';
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            pieces.push([node, all.length]);
            all += node.data;
        }
        const at = all.indexOf(needle);
        if (at < 0 || needle === '') return false;
        const locate = offset => {
            let found = pieces[0];
            for (const piece of pieces) if (piece[1] <= offset) found = piece;
            return [found[0], offset - found[1]];
        };
        const range = document.createRange();
        range.setStart(...locate(at));
        range.setEnd(...locate(at + needle.length - 1));
        range.setEnd(range.endContainer, range.endOffset + 1);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        return true;
    })(%1))")
                                 .arg(jsString(text)))
        .toBool();
}

// Selects the first element matching a CSS selector as an object (as a click
// on an image does).
inline bool selectElement(HtmlEditor& editor, const QString& selector)
{
    return pageValue(editor, QStringLiteral(R"((function (selector) {
        const element = document.querySelector(selector);
        if (!element) return false;
        const range = document.createRange();
        range.selectNode(element);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        return true;
    })(%1))")
                                 .arg(jsString(selector)))
        .toBool();
}

// Puts the caret after the last character of the body, as a click there does.
inline void caretAtEnd(HtmlEditor& editor)
{
    pageValue(editor, QStringLiteral(R"((function () {
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        let last = null;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) last = node;
        if (last) getSelection().collapse(last, last.data.length);
        else getSelection().collapse(document.body, 0);
        return true;
    })())"));
}

inline QWidget* keyTarget(HtmlEditor& editor)
{
    QWidget* view = editor.findChild<QWebEngineView*>();
    return view->focusProxy() ? view->focusProxy() : view;
}
