#pragma once

#include <QString>

class QWidget;
class ScriptBridge;

// The editing commands that ask the user first: link, image and find.
class EditorDialogs {
public:
    EditorDialogs(const ScriptBridge& bridge, QWidget* parent);

    // Edits the link the selection is in, or makes one of the selection.
    void editHyperlink();
    // Inserts an image at the caret, or changes the selected image.
    void insertImage();
    void findText();

private:
    const ScriptBridge& m_bridge;
    QWidget* m_parent;
    QString m_lastSearch;
};
