#pragma once

#include <QString>
#include <chrono>
#include <qt6keychain/keychain.h>

// What became of one keyring job.
struct KeyringJobOutcome {
    // False when the job did not finish in its time, or was not started
    // because the keyring still owes answers to jobs left behind earlier.
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    // Why it failed, for the user; empty when it did not.
    QString failure;
    QString text; // what a read job read
};

// Runs a keyring job to its end, or until the time limit, while the window
// keeps painting. The job deletes itself once it finishes; one left behind
// at the time limit may still be answered later.
KeyringJobOutcome runKeyringJob(QKeychain::Job* job, std::chrono::milliseconds timeLimit);
