#pragma once

#include "editing/edit_command.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <memory>

class EditorDialogs;
class EditorLoader;
class EditorPage;
class EditorPrinter;
class QKeyEvent;
class QPrinter;
class QWebEngineView;
class ScriptBridge;

// The visual HTML editor: a web view holding an editable document, driven by
// operations that are synchronous for their caller (the UI thread waits for
// the page in a local event loop that leaves user input queued).
//
// The document is data, never code: its own scripts do not run, and it
// reaches no files or addresses except to show its images and styles. Local
// images (file:// addresses) show for documents set as HTML or loaded from a
// file. The dirty state is the editor's own: true once the user changed the
// document after it was last created, set, loaded or saved.
class HtmlEditor : public QWidget {
    Q_OBJECT
public:
    explicit HtmlEditor(QWidget* parent = nullptr);
    ~HtmlEditor() override;

    // The whole document, head and body; a non-breaking space reads "&nbsp;".
    QString documentHtml();
    // Replaces the document (blank text gives an empty one) and clears the
    // dirty state. Relative addresses keep resolving against the folder of the
    // file loaded last, if any.
    void setDocumentHtml(const QString& html);
    // The HTML inside the body, without one leading "<P>" and one trailing "</P>".
    QString bodyContent();
    // Replaces the title element's text, or puts a title first into the head.
    void setDocumentTitle(const QString& title);
    // Writes documentHtml() as UTF-8 and clears the dirty state.
    bool saveToFile(const QString& path);
    // Makes the file the document. A missing or unreadable file changes
    // nothing; a document not there within limit leaves an empty document and
    // reports "Timeout expired.".
    bool loadFromFile(const QString& path, std::chrono::milliseconds limit);
    // Fetches the page and makes it the document; a failure is reported.
    bool loadFromAddress(const QUrl& address);
    void newDocument();
    // The address of every image in document order; local ones as file:// addresses.
    QStringList imageSources();
    // Replaces the selection, or inserts at the caret. False, with no change,
    // when an object such as an image is selected.
    bool insertHtml(const QString& fragment);
    // Plain text of the selection; empty when an object is selected.
    QString selectedText();
    // HTML of the selection, with the tags of elements it covers whole.
    QString selectedHtml();
    // Runs the command when the page reports it available for the selection;
    // argument carries the colour ("#rrggbb"), font name or font size (1-7).
    void runCommand(EditCommand command, const QString& argument = QString());
    bool isDirty();
    void clearDirty();

    // Calls a function that another feature (spelling) added to the
    // editor's control code, and returns its value.
    QVariant control(const QString& function, const QVariantList& arguments = {});
    // Sets the dirty state as an edit by the user does.
    void markDirty();

    // Markers where the document holds HTML comments.
    void setShowComments(bool show);
    bool showsComments() const { return m_showComments; }
    // Markers for elements that are otherwise invisible (line breaks, scripts,
    // style sheets, named anchors, hidden fields).
    void setShowDetails(bool show);
    bool showsDetails() const { return m_showDetails; }

    // The system print dialog, then printing.
    void print();
    void printPreview();
    bool printTo(QPrinter* printer);

signals:
    // Content, caret or selection changed.
    void displayChanged();
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant call(const QString& function, const QVariantList& arguments = {});
    void documentShown();
    void applyMarkers();
    void watchKeys(QObject* child);
    bool windowClaims(const QKeyEvent* key) const;

    QWebEngineView* m_view;
    EditorPage* m_page;
    std::unique_ptr<ScriptBridge> m_bridge;
    std::unique_ptr<EditorLoader> m_loader;
    std::unique_ptr<EditorDialogs> m_dialogs;
    std::unique_ptr<EditorPrinter> m_printer;
    QUrl m_baseUrl;
    bool m_showComments = false;
    bool m_showDetails = false;
};
