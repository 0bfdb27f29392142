#pragma once

#include <QWidget>

class CaptionStrip;
class EditorToolbar;
class HtmlEditor;
class TitleBox;

// The editing panel: the editor toolbar (with the title box), the caption
// strip and the visual editor filling the rest.
class EditorPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditorPanel(QWidget* parent = nullptr);

    EditorToolbar* toolbar() const { return ToolBar2; }
    CaptionStrip* captionStrip() const { return m_captionStrip; }
    HtmlEditor* htmlEditor() const { return editor; }
    TitleBox* title() const;

private:
    EditorToolbar* ToolBar2;
    CaptionStrip* m_captionStrip;
    HtmlEditor* editor;
};
