#pragma once
// The outcome of reading or writing a file: ok, or a message for the user naming the problem.

#include <QString>

struct IoResult {
    bool ok = true;
    QString message;
    bool cancelled = false; // the user stopped the work; message says so

    static IoResult failure(QString text) { return {false, std::move(text)}; }
    static IoResult cancel() { return {false, QStringLiteral("Cancelled."), true}; }
    explicit operator bool() const { return ok; }
};
