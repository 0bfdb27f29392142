#pragma once

#include <QPlainTextEdit>
#include <functional>

// The template editor `tedit`: the template's HTML source as plain text in a
// fixed-width font, coloured as HTML. It changes nothing the user did not
// touch, so an unedited template goes back exactly as it came.
class TemplateSourceEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TemplateSourceEdit(QWidget* parent = nullptr);

    // Shows `source` as loaded; it counts as unedited from now on.
    void showSource(const QString& source);
    // Empties the editor; there is then no template in it.
    void clearSource();
    // The source as the editor now holds it, lines joined by "\n".
    QString sourceText() const;
    // The source as it was when shown.
    const QString& loadedSource() const { return m_loaded; }
    bool hasSource() const { return m_hasSource; }
    bool hasEdits() const;

    // Replaces the selection by `wrap` applied to it (lines joined by "\n").
    void wrapSelection(const std::function<QString(const QString&)>& wrap);

private:
    QString m_loaded;
    bool m_hasSource = false;
};
