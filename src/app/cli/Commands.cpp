#include "app/cli/Commands.h"

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const QStringList& arguments);
};

constexpr Command Commands[] = {
    {"create", &RunCreateCommand},     {"render", &RunRenderCommand},
    {"library", &RunLibraryCommand},   {"libraries", &RunLibrariesCommand},
    {"patterns", &RunPatternsCommand}, {"export", &RunExportCommand},
    {"content", &RunContentCommand},
};

const Command* findCommand(const QString& word) {
    for (const Command& c : Commands)
        if (word == QLatin1String(c.name)) return &c;
    return nullptr;
}

} // namespace

bool IsHeadlessCommand(const QString& word) {
    return findCommand(word) != nullptr;
}

int RunHeadlessCommand(const QStringList& arguments) {
    const Command* command = arguments.isEmpty() ? nullptr : findCommand(arguments.first());
    if (!command) {
        CommandContext context;
        return context.fail(QStringLiteral("Unknown command. Commands: create, render, export, "
                                           "library create, library add, libraries, patterns, "
                                           "content list, content install."),
                            ExitCode::BadArguments);
    }
    return command->run(arguments.mid(1));
}
