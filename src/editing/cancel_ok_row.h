#pragma once

class QDialog;
class QWidget;

// The "&Cancel" / "&Ok" buttons at the right of a dialog's bottom row
// (`btn_cancel`, `btn_ok`, Ok the default): Cancel rejects, Ok accepts.
QWidget* makeCancelOkRow(QDialog* dialog);
