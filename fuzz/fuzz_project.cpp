// Feeds arbitrary bytes as Mosaic.Prj and as TempMosaic.Prj to the project loaders and lays every
// loaded project out again, as going back to the wizard would; then opens the bytes as the project
// file of a small project folder, as the open flow and the render command do, and draws it.
#include "engine/MosaicProject.h"
#include "engine/ProjectValidation.h"

#include "FuzzFile.h"
#include "FuzzProjectFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One project object for the whole run, as the program keeps it.
    static TMosaicProject project;
    static FuzzProjectFolder folder;
    static auto session = std::make_unique<Session>();
    const QString file = WriteFuzzFile("Mosaic.Prj", data, size);
    TRenderOptions options = DefaultRenderOptions();
    for (const bool quickSave : {false, true}) {
        const IoResult loaded =
            quickSave ? project.LoadProjectFile(file, options) : project.LoadProject(file, options);
        if (project.cfg.Vcc < 0 || project.cfg.Vcc > GridCountMax || project.cfg.Hcc < 0 ||
            project.cfg.Hcc > GridCountMax || project.cfg.AddonTilesCount < 0 ||
            project.cfg.AddonTilesCount > AddonCountMax)
            std::abort();
        if (loaded && !ValidateLayoutSettings(project.cfg)) {
            project.Cell_Reset();
            if (project.cfg.AddonTilesCount > AddonCountMax) std::abort();
        }
    }

    folder.write("Mosaic.Prj", data, size);
    FuzzProjectFolder::OpenAndDraw(*session, folder.file("Mosaic.Prj"));
    return 0;
}
