#pragma once

#include "documents/document_record.h"

#include <QString>

// What each reader of the document store takes from a record, with that
// reader's defaults. Titles come cut at ":H:", as every list shows them.

// Article tree, grouping pass.
struct GroupingFields {
    QString server;
    QString blog;
};
GroupingFields readGroupingFields(const DocumentRecord& record);

// Article tree, document pass.
struct TreeFields {
    QString title;
    QString server;
    QString filename;
    QString blog;
    QString location;
};
TreeFields readTreeFields(const DocumentRecord& record);

// Opening a document from the tree.
struct OpenFields {
    QString location;
    QString filename;
};
OpenFields readOpenFields(const DocumentRecord& record);

// The Open files dialog.
struct OpenFilesFields {
    QString title;
    QString server;
    QString blog;
};
OpenFilesFields readOpenFilesFields(const DocumentRecord& record);

// The post properties dialog.
struct PropertyFields {
    QString filename;
    QString title;
    QString server;
    QString blog;
    QString location;
    QString retrievaldate;
    QString creationdate;
    QString edited;
};
PropertyFields readPropertyFields(const DocumentRecord& record);

// The account total of the post properties dialog.
struct TotalFields {
    QString server;
    QString filename;
};
TotalFields readTotalFields(const DocumentRecord& record);

// The drafts list and multi-entry publishing.
QString readDraftTitle(const DocumentRecord& record);
