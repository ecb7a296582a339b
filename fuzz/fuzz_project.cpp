// Feeds arbitrary bytes as Mosaic.Prj and as TempMosaic.Prj to the project loaders, then lays the
// loaded project out again, as opening a project and going back to the wizard would.
#include "engine/MosaicProject.h"
#include "engine/ProjectValidation.h"

#include "FuzzFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One project object for the whole run, as the program keeps it.
    static TMosaicProject project;
    const QString file = WriteFuzzFile("Mosaic.Prj", data, size);
    TRenderOptions options = DefaultRenderOptions();
    for (const bool quickSave : {false, true}) {
        const IoResult loaded =
            quickSave ? project.LoadProjectFile(file, options) : project.LoadProject(file, options);
        if (project.cfg.Vcc < 0 || project.cfg.Vcc > GridCountMax || project.cfg.Hcc < 0 ||
            project.cfg.Hcc > GridCountMax || project.cfg.AddonTilesCount < 0 ||
            project.cfg.AddonTilesCount > AddonCountMax)
            std::abort();
        // Keep the layout's loops short: a loaded project with a sane ring spacing is laid out.
        if (loaded && !ValidateLayoutSettings(project.cfg) && project.cfg.CircleCount < 64 &&
            project.cfg.CellSpace > 1)
            project.Cell_Reset();
    }
    return 0;
}
