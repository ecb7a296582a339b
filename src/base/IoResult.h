#pragma once
// The outcome of reading or writing a file: ok, or a message for the user naming the problem.

#include <QString>

struct IoResult {
    bool ok = true;
    QString message;

    static IoResult failure(QString text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};
