#pragma once
// Whether an output file may be written where the user asked: never over a file the same run
// reads, and over an existing file only when it is of the output's kind or the user insisted.

#include <QString>
#include <QStringList>

#include <optional>

enum class OutputKind { Picture, Workbook, Text };

// Why file must not be written, or nothing. inputs are the files the run reads and the folders
// it reads from (a file inside such a folder counts as read); the comparison follows links. An
// existing non-empty file must look like kind (a picture, an .xlsx workbook, a text without NUL
// bytes) unless force is given.
std::optional<QString> OutputFileProblem(const QString& file, OutputKind kind,
                                         const QStringList& inputs, bool force);
