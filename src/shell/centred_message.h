#pragma once

#include <QString>

class QTextEdit;
class QWidget;

// The read-only, frameless, centred text of the program's own questions
// (object name "message").
QTextEdit* makeCentredMessage(const QString& text, QWidget* parent);
