#include "TSaidLines.h"

#include "Isolated.h"
#include "TLesson.h"

QStringList SaidLines(const QStringList &said, const std::vector<TLessonNote> &notes)
{
    QStringList lines;
    std::size_t note = 0;
    for (qsizetype i = 0; i <= said.size(); ++i) {
        for (; note < notes.size() && notes[note].AfterSaid <= i; ++note)
            lines << notes[note].Text;
        if (i < said.size())
            lines << QStringLiteral("Said: ") + Isolated(said[i]);
    }
    // A note placed past the sentences given still comes, last.
    for (; note < notes.size(); ++note)
        lines << notes[note].Text;
    return lines;
}
