#pragma once

#include <QWidget>

class QToolButton;

// The row of flat buttons above the article tree. "Expand tree" and
// "Collapse tree" are a pair: exactly one of them shows pressed, "Expand
// tree" at first.
class TreeButtons : public QWidget {
    Q_OBJECT
public:
    explicit TreeButtons(QWidget* parent = nullptr);

    // "Delete post" and "Show post properties" only make sense with documents.
    void setDocumentButtonsVisible(bool visible);

signals:
    void expandClicked();
    void collapseClicked();
    void deleteClicked();
    void propertiesClicked();
    void rescanClicked();
    void refreshRemoteClicked();

private:
    QToolButton* addButton(const char* name, const char* icon, const QString& hint);

    QToolButton* m_delete;
    QToolButton* m_properties;
};
