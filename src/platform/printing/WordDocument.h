// Pages of a PageDocument as a word-processor document (".docx", Office Open
// XML) written directly: one picture per page, filling a page without
// margins, the paper turned as the document's. Nothing else is started; the
// file is complete or not there.
#pragma once
#include <QString>

namespace Printing {

class PageDocument;

// Resolution of the page pictures in the document.
constexpr double WordPictureDpi = 150;

// Every page into path; false with the reason (and the system's code of a
// failed write, else 0) when nothing was written.
bool writeWordDoc(const PageDocument &doc, const QString &path, QString *why = nullptr, int *systemError = nullptr);

} // namespace Printing
