/*
 * Prints the editor's web view onto a QPrinter, either after the system print dialog or from a
 * print preview dialog. Both routes end in printTo, which starts the view's asynchronous print and
 * then blocks in a LocalWait until the view reports printFinished or TimeLimit runs out. A false
 * result from the wait is taken as the time running out and only logged.
 */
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

namespace {

// The page reaches the printer as pictures of its pages; this is sharp on
// paper without pictures of hundreds of megabytes.
constexpr int printDotsPerInch = 300;

} // namespace

void EditorPrinter::print(QWidget* parent)
{
    QPrinter printer;
    printer.setResolution(printDotsPerInch);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        printTo(&printer);
}

void EditorPrinter::preview(QWidget* parent)
{
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { printTo(target); });
    dialog.exec();
}

bool EditorPrinter::printTo(QPrinter* printer)
{
    bool succeeded = false;
    LocalWait wait(TimeLimit);
    // The connection has wait as its context, so it goes away with wait when printTo returns, and
    // a late printFinished cannot write to the gone locals.
    QObject::connect(m_view, &QWebEngineView::printFinished, &wait, [&](bool finished) {
        succeeded = finished;
        wait.finish();
    });
    m_view->print(printer);
    if (!wait.exec())
        qWarning("The editor page did not finish printing in time");
    return succeeded;
}
