#pragma once

#include <QString>

class QWidget;

// The dark heading bar with white bold text that the document dialogs share.
QWidget* makeDialogHeading(const QString& text, QWidget* parent);

// The picture on the left of the document dialogs.
QWidget* makeDialogLogo(QWidget* parent);
