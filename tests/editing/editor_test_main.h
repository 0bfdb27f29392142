#pragma once

#include <QApplication>
#include <QtTest>

// Web views need shared OpenGL contexts, which must be asked for before the
// application object exists; QTEST_MAIN cannot do that.
#define QUILLORA_EDITOR_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
