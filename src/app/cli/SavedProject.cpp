/*
 * Opening a saved project and checking an output file both turn any problem into a failure
 * reported through CommandContext::fail, so a command can return the code it gets back. A clean
 * result gives ExitCode::Done.
 */
#include "app/cli/SavedProject.h"

#include "app/cli/CommandContext.h"
#include "app/flow/ProjectFolder.h"

int OpenProjectForCommand(CommandContext& context, Session& session, const QString& fileName) {
    // Opening comes first: the check for empty outputs reads the session that this call fills.
    if (IoResult opened = OpenSavedProject(session, fileName); !opened)
        return context.fail(opened.message);
    // A project that opens but would give empty outputs is still refused, its problem text marked
    // as a warning.
    if (const auto empty = NoCapsPlacedProblem(session, fileName))
        return context.fail(QStringLiteral("warning: ") + *empty);
    return ExitCode::Done;
}

QCommandLineOption ForceOverwriteOption() {
    return {QStringLiteral("force"),
            QStringLiteral("Write over an existing file even when it is not of the output's "
                           "kind (never over a file the command reads).")};
}

int CheckOutputFile(CommandContext& context, const QString& file, OutputKind kind,
                    const QStringList& inputs, bool force) {
    if (const auto problem = OutputFileProblem(file, kind, inputs, force))
        return context.fail(*problem);
    return ExitCode::Done;
}
