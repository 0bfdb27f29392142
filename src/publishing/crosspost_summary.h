#pragma once

#include <QString>
#include <QStringList>

// Where each blog of a crosspost run ended, each named "blog (account)".
struct CrosspostOutcome {
    QStringList took;
    // With the server's reason.
    QStringList refused;
    // With the reason where one is known.
    QStringList notTried;

    bool allTook() const { return refused.isEmpty() && notTried.isEmpty(); }
};

// How a blog is named in the outcome.
QString crosspostTarget(const QString& blogName, const QString& accountName);

// The text shown when a run ends: the blogs that took the entry, those that
// refused it and those never tried, and whether the entry stays in the
// editor.
QString crosspostSummary(const CrosspostOutcome& outcome);
