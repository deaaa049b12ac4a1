#include "TLessonCheckReport.h"

#include "TLessonReader.h"

#include <algorithm>

namespace {

QString Counted(std::size_t n, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

} // namespace

TLessonCheckReport TLessonCheckReport::Of(const QString &path)
{
    TLessonCheckReport report;
    TLessonScript script = TLessonReader::Check(path, MaxErrors);
    if (script.Ok() && script.Commands.empty())
        script.Errors.push_back(
            TLessonError{path, 0, QStringLiteral("the file holds no commands; a lesson needs at least one")});
    if (script.Errors.empty()) {
        const auto questions = std::size_t(std::count_if(script.Commands.begin(), script.Commands.end(),
                                                         [](const TLessonCommand &command) {
                                                             return command.Kind == TLessonCommand::TKind::Ask;
                                                         }));
        report.Ok = true;
        report.Text = QStringLiteral("%1: %2, %3, ok\n")
                          .arg(path,
                               Counted(script.Commands.size(), QStringLiteral("command"), QStringLiteral("commands")),
                               Counted(questions, QStringLiteral("question"), QStringLiteral("questions")));
        return report;
    }
    for (TLessonError error : script.Errors) {
        error.File = path;
        report.Text += error.Message() + QLatin1Char('\n');
    }
    if (script.MoreErrors)
        report.Text += TLessonError{path, 0,
                                    QStringLiteral("more faults follow; only the first %1 are listed").arg(MaxErrors)}
                           .Message()
                       + QLatin1Char('\n');
    return report;
}
