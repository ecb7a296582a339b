/*
 * Registers the packaged resources, then picks a picture number one above the value the random
 * generator returns.
 */
#include "app/startup/FirstPicture.h"

#include "engine/Random.h"
#include "resources/PackagedResources.h"

QString RandomPackagedPicture() {
    RegisterPackagedResources();
    return PackagedResource::Picture(1 + Random(PackagedResource::PictureCount));
}
