#include "resources/PackagedResources.h"

#include <QtGlobal>

#include <mutex>

QString PackagedResource::Picture(int number) {
    return QStringLiteral(":/pngimage_%1").arg(number);
}

// Q_INIT_RESOURCE names a global function, so it must not be used inside a namespace.
static void InitPackagedContent() {
    Q_INIT_RESOURCE(packaged_content);
}

void RegisterPackagedResources() {
    static std::once_flag registered;
    std::call_once(registered, InitPackagedContent);
}
