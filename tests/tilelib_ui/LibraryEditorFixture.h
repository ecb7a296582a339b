#pragma once
// The library editor in a test: a library made in the user library folder, chosen in the browser
// and opened with "Manage", and photographs of caps to add to it.

#include "LibraryWindowsFixture.h"

class LibraryEditorTest : public LibraryWindowsFixture {
protected:
    // Makes a library, lists it in the browser, clicks it and presses "Manage".
    void manageLibrary(const QString& name) {
        folder = makeLibrary(name);
        lib->emptytilelib(); // the click loads it
        windows->openBrowser();
        auto* list = child<QListWidget>(&windows->browser(), "ListBox_libs");
        ASSERT_EQ(list->count(), 1);
        clickRow(list, 0);
        action(&windows->browser(), "Button_manage")->trigger();
        editor = &windows->editor();
        tiles = child<QListWidget>(editor, "ListBox_tiles");
    }

    QStringList photos(int count, QSize size = {240, 240}) {
        QStringList files;
        const QString folder = home.filePath("photos");
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i)
            files << photo(folder, QStringLiteral("cap%1.jpg").arg(i),
                           QColor::fromHsv(i * 40 % 360, 200, 200), size);
        return files;
    }

    QString folder;
    TfLibraryEditor* editor = nullptr;
    QListWidget* tiles = nullptr;
};
