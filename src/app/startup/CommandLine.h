#pragma once
// The project named on the program's command line.

#include <QString>
#include <QStringList>

// The first argument after the program's own name when it names an existing file, else empty.
// arguments as QCoreApplication::arguments() gives them.
QString CommandLineProject(const QStringList& arguments);
