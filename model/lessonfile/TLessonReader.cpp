#include "TLessonReader.h"

#include "Settings.h"
#include "TLessonLine.h"
#include "TNewKeyText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cerrno>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TKind = TLessonCommand::TKind;

// A file larger than this cannot be a lesson: MaxLines lines of
// MaxLineLength characters of at most four bytes each, with their breaks.
// Reading stops just past it, so that a huge file is not read whole.
constexpr qint64 MaxBytes = qint64(TLessonReader::MaxLines) * (4 * TLessonReader::MaxLineLength + 2) + 3;

QString Number(std::int64_t n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n));
}

TLessonScript Refused(const QString &file, std::int32_t line, const QString &reason)
{
    TLessonScript script;
    script.Error = TLessonError{file, line, reason};
    return script;
}

// The lines of the bytes without their breaks, which are "\n", "\r\n" or a
// lone "\r" (as some editors still save); a break at the very end starts no
// further line.
QList<QByteArray> Lines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

std::int32_t CodePoints(const QString &text)
{
    std::int32_t count = 0;
    for (const QChar c : text) {
        // A pair of surrogates is one character.
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

// What the command needs a heap for, in the reason given before any create.
QString HeapUse(TKind kind)
{
    switch (kind) {
    case TKind::Unify:
        return QStringLiteral("to unify with");
    case TKind::Add:
        return QStringLiteral("to add to");
    case TKind::Extract:
        return QStringLiteral("to extract from");
    default:
        return QStringLiteral("to change");
    }
}

// The keys the heap holds after the lines read so far, when they are known.
using TKnownKeys = std::optional<std::multiset<std::int32_t>>;

// The reason a command cannot run after the lines before it, or empty.
// count is the heap's element count before it, or -1 before any create.
QString Check(const TLessonCommand &command, std::int32_t count, const TKnownKeys &keys)
{
    const bool decreaseOrDelete = command.Kind == TKind::Decrease || command.Kind == TKind::Delete;
    if (!TLessonReader::DecreaseAndDeleteAvailable && decreaseOrDelete)
        return QStringLiteral("%1 is not available yet").arg(TLessonCommand::Word(command.Kind));
    if (command.NeedsHeap() && count < 0)
        return QStringLiteral("there is no heap yet %1; a create line must come before this one")
            .arg(HeapUse(command.Kind));
    if (command.Kind == TKind::Decrease) {
        const QString fault = TNewKeyText::Fault(command.Key, command.NewKey);
        if (!fault.isEmpty())
            return fault;
    }
    if (decreaseOrDelete && (count == 0 || (keys && !keys->contains(command.Key))))
        return QStringLiteral("the heap holds no key %1 to %2 at this line")
            .arg(command.Key)
            .arg(TLessonCommand::Word(command.Kind));
    const std::int32_t after = command.CountAfter(count < 0 ? 0 : count);
    if (after > MaxElements)
        return QStringLiteral("the heap would hold %1 elements; at most %2").arg(after).arg(MaxElements);
    return {};
}

// The keys after a command that passed Check, as its replay leaves them.
// Random keys are unknown: they depend on the seed a session has when the
// lesson starts.
void Follow(const TLessonCommand &command, TKnownKeys &keys)
{
    switch (command.Kind) {
    case TKind::Create:
        if (command.Random && command.Count > 0)
            keys.reset();
        else
            keys = std::multiset<std::int32_t>(command.Keys.begin(), command.Keys.end());
        break;
    case TKind::Unify:
    case TKind::Add:
        if (command.Random && (command.Kind == TKind::Add || command.Count > 0))
            keys.reset();
        else if (keys && command.Kind == TKind::Add)
            keys->insert(command.Key);
        else if (keys)
            keys->insert(command.Keys.begin(), command.Keys.end());
        break;
    case TKind::Extract:
        if (keys && !keys->empty())
            keys->erase(keys->begin());
        break;
    case TKind::Decrease:
        if (keys) {
            keys->erase(keys->find(command.Key));
            keys->insert(command.NewKey);
        }
        break;
    case TKind::Delete:
        if (keys)
            keys->erase(keys->find(command.Key));
        break;
    case TKind::Seed:
    case TKind::Manual:
    case TKind::Say:
        break;
    }
}

} // namespace

TLessonScript TLessonReader::Parse(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.size() > MaxBytes) {
        return Refused(fileName, 0,
                       QStringLiteral("the file is too large for a lesson, which has at most %1 lines of at most "
                                      "%2 characters")
                           .arg(Number(MaxLines), Number(MaxLineLength)));
    }
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = Lines(text);

    // Faults of the file as a whole are named before any fault of a command,
    // so that a binary file is called one, wherever its first odd line is.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains('\0'))
            return Refused(fileName, std::int32_t(i + 1),
                           QStringLiteral("this is not a text file: the line holds a NUL byte"));
    }
    QStringList decoded;
    decoded.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line on its own, so that the fault names its line; UTF-8 never
        // spreads a character over a line break.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        decoded << decoder(lines[i]);
        if (decoder.hasError())
            return Refused(fileName, std::int32_t(i + 1),
                           QStringLiteral("the line is not UTF-8 text; save the lesson as UTF-8"));
    }
    if (lines.size() > MaxLines)
        return Refused(fileName, MaxLines + 1,
                       QStringLiteral("the file goes on past %1 lines; a lesson has at most %1")
                           .arg(Number(MaxLines)));

    TLessonScript script;
    std::int32_t count = -1;
    // Before any create there is no heap; Check refuses its commands first.
    TKnownKeys keys;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const std::int32_t lineNumber = std::int32_t(i + 1);
        const std::int32_t length = CodePoints(decoded[i]);
        if (length > MaxLineLength)
            return Refused(fileName, lineNumber,
                           QStringLiteral("the line has %1 characters; at most %2")
                               .arg(Number(length), Number(MaxLineLength)));
        const TLessonLine line = TLessonLine::Read(decoded[i]);
        if (!line.Valid())
            return Refused(fileName, lineNumber, line.Reason);
        if (!line.Command)
            continue;
        const QString fault = Check(*line.Command, count, keys);
        if (!fault.isEmpty())
            return Refused(fileName, lineNumber, fault);
        if (line.Command->Kind == TKind::Create || count >= 0) {
            count = line.Command->CountAfter(count < 0 ? 0 : count);
            Follow(*line.Command, keys);
        }
        script.Commands.push_back(*line.Command);
        script.Lines.push_back(lineNumber);
    }
    return script;
}

TLessonScript TLessonReader::Read(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    if (info.isDir())
        return Refused(name, 0, QStringLiteral("this is a folder, not a lesson file"));
    if (!info.exists())
        return Refused(name, 0, QStringLiteral("there is no such file"));
    if (!info.isFile())
        return Refused(name, 0,
                       QStringLiteral("this is not an ordinary file (it may be a pipe or a device), so it is "
                                      "not read"));
    // Opened without waiting and checked again once open, so that a pipe put
    // in the file's place after the check above cannot hold the reading.
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Refused(name, 0, QStringLiteral("the file cannot be opened: %1").arg(qt_error_string(errno)));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return Refused(name, 0,
                       QStringLiteral("this is not an ordinary file (it may be a pipe or a device), so it is "
                                      "not read"));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refused(name, 0, QStringLiteral("the file cannot be opened: %1").arg(file.errorString()));
    }
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refused(name, 0, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
    return Parse(bytes, name);
}

TLessonScript TLessonReader::ReadToRun(const QString &path)
{
    TLessonScript script = Read(path);
    if (script.Ok() && script.Commands.empty()) {
        const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
        return Refused(name, 0, QStringLiteral("the file holds no commands; a lesson needs at least one"));
    }
    return script;
}
