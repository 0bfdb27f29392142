#pragma once

#include <QString>

// Servers that keep a post's title inside its content keep its categories
// there too, as a run of <category>…</category> elements right after the
// title element: "<title>Hello</title><category>1</category>Welcome". The run
// is the post's data, not its text: titles and the editor leave it out, the
// body file keeps it, and an edit of the post sends it back unchanged.

// The leading category run of a content (after its title element, if any) or
// of a whole HTML document (at the start of its body), as written; empty
// when there is none. Blanks between the elements belong to the run.
QString categoryRun(const QString& content);

// The content without its leading category run.
QString withoutCategoryRun(const QString& content);

// The entry with the run put back where the server keeps it: right after a
// leading title element, or else in front.
QString withCategoryRun(const QString& entry, const QString& run);

// The category run of a body file; empty when it cannot be read.
QString storedCategoryRun(const QString& bodyFile);
