#pragma once

#include <chrono>

class QPrinter;
class QWebEngineView;
class QWidget;

// Prints what the editor shows, through the system print dialog or a preview.
class EditorPrinter {
public:
    // Long enough for any document; only guards against a page that never answers.
    static constexpr std::chrono::milliseconds TimeLimit{300000};

    explicit EditorPrinter(QWebEngineView* view);

    void print(QWidget* parent);
    void preview(QWidget* parent);
    // Prints onto printer and returns once the pages are there.
    bool printTo(QPrinter* printer);

private:
    QWebEngineView* m_view;
};
