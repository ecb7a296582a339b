#pragma once
// The picture the project wizard starts with when no project was named on the command line.

#include <QString>

// The resource path of one of the packaged pictures, drawn at random with the program's random
// generator; QImage and QFile open it.
QString RandomPackagedPicture();
