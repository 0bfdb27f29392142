#pragma once

#include <QString>

// A byte total as "<MB> MB / <KB> KB / <bytes> Bytes". Totals above 1024 give
// MB and KB to two decimals (ties to even); smaller ones show 0 MB and 1 KB.
// Numbers show in their shortest form with the user's decimal separator.
QString sizetext(qint64 total);
