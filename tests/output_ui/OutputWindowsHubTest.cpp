// The output windows while the program runs long work of its own.

#include "OutputWindowsFixture.h"
#include "output/ui/TfPosCard.h"
#include "output/ui/TfRobotCode.h"
#include "output/ui/TfTileCount.h"
#include "output/ui/TfWorkPlan.h"

// setBusy is driven by hand with no job of the windows' own, so every action control must follow
// !busy, while every Cancel stays disabled in both states because nothing of the window's own is
// running to cancel.
TEST_F(OutputWindowsTest, WhileOtherWorkRunsNoWindowStartsAnythingNorOffersCancel) {
    struct Case {
        QWidget* window;
        std::vector<const char*> actions;
        bool hasCancel;
    };
    const Case cases[] = {
        {&windows->workPlanWindow(), {"Button_onepage", "Button_outputall"}, true},
        {&windows->tileCountWindow(),
         {"Button_render", "Button_save", "Button_excel", "RadioButton_byid", "RadioButton_bycount",
          "ListView_tiles"},
         false},
        {&windows->guideCardWindow(), {"Button_start"}, true},
        {&windows->robotCodeWindow(),
         {"Button_singlepage", "Button_multipage", "Button_savecode", "Button_defaultfeeders",
          "Table_feeders", "SpinEdit_tilesH", "SpinEdit_tilesV"},
         true},
    };
    // Checking busy and then idle catches a control that is disabled but never enabled again.
    for (const bool busy : {true, false}) {
        windows->setBusy(busy);
        for (const Case& c : cases) {
            for (const char* name : c.actions)
                EXPECT_EQ(control<QWidget>(*c.window, name)->isEnabled(), !busy) << name;
            if (c.hasCancel) {
                EXPECT_FALSE(control<QPushButton>(*c.window, "Button_cancel")->isEnabled())
                    << c.window->objectName().toStdString();
            }
        }
    }
}
