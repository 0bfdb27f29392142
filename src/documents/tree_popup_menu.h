#pragma once

#include <QMenu>

// The article tree's pop-up menu.
class TreePopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TreePopupMenu(QWidget* parent = nullptr);

signals:
    void deleteTriggered();
    void propertiesTriggered();
    void rescanTriggered();
};
