/*
 * Stacks the toolbar, the caption strip and the HTML editor from top to bottom with no margins or
 * spacing, and the editor gets all the extra height.
 */
#include "editing/editor_panel.h"

#include "editing/caption_strip.h"
#include "editing/editor_toolbar.h"
#include "editing/html_editor.h"

#include <QVBoxLayout>

EditorPanel::EditorPanel(QWidget* parent)
    : QWidget(parent)
    , ToolBar2(new EditorToolbar(this))
    , m_captionStrip(new CaptionStrip(this))
    , editor(new HtmlEditor(this))
{
    setObjectName("editorpanel");
    editor->setObjectName("editor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar2);
    layout->addWidget(m_captionStrip);
    layout->addWidget(editor, 1);
}

TitleBox* EditorPanel::title() const
{
    // The title box lives in the toolbar, not in the panel itself.
    return ToolBar2->titleBox();
}
