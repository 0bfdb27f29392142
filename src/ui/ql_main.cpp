#include "ui/ql_main.h"

Tfrm_main::Tfrm_main(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("frm_main");
    setWindowTitle("Quillora");
    resize(799, 599);
}
