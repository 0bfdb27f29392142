#pragma once

#include <QWebEngineView>

class PreviewPage;
class QWebEngineProfile;

// The browser of the live preview (`livepreview`): the blog's pages in the
// preview's own web profile. Its context menu holds only "Back to editor".
class PreviewBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget* parent = nullptr);
    ~PreviewBrowser() override;

    PreviewPage* previewPage() const { return m_page; }

signals:
    void backToEditorRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWebEngineProfile* m_profile;
    PreviewPage* m_page;
};
