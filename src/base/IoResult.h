#pragma once
// The outcome of reading or writing a file: ok (perhaps with a warning), or a message for the user
// naming the problem.

#include <QString>

struct IoResult {
    bool ok = true;
    QString message;        // with ok: a warning, the work is done but the user should hear of it
    bool cancelled = false; // the user stopped the work; message says so

    static IoResult failure(QString text) { return {false, std::move(text)}; }
    static IoResult warning(QString text) { return {true, std::move(text)}; }
    static IoResult cancel() { return {false, QStringLiteral("Cancelled."), true}; }
    explicit operator bool() const { return ok; }
};
