#include "editing/editor_printer.h"

#include "editing/local_wait.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineView>

EditorPrinter::EditorPrinter(QWebEngineView* view)
    : m_view(view)
{
}

void EditorPrinter::print(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        printTo(&printer);
}

void EditorPrinter::preview(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { printTo(target); });
    dialog.exec();
}

bool EditorPrinter::printTo(QPrinter* printer)
{
    bool succeeded = false;
    LocalWait wait(TimeLimit);
    QObject::connect(m_view, &QWebEngineView::printFinished, &wait, [&](bool finished) {
        succeeded = finished;
        wait.finish();
    });
    m_view->print(printer);
    if (!wait.exec())
        qWarning("The editor page did not finish printing in time");
    return succeeded;
}
