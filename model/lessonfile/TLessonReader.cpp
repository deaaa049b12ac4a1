#include "TLessonReader.h"

#include "Settings.h"
#include "TLessonLine.h"
#include "TNewKeyText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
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
// count is the heap's element count before it, or -1 before any create;
// unsure when a faulty line before it may have changed the heap, which only
// a check that goes on past faults meets: the count and the keys are then
// not checked, so that one fault is not named again at every later line.
QString Fault(const TLessonCommand &command, std::int32_t count, const TKnownKeys &keys, bool unsure)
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
    if (unsure)
        return {};
    if (decreaseOrDelete && (count == 0 || (keys && !keys->contains(command.Key))))
        return QStringLiteral("the heap holds no key %1 to %2 at this line")
            .arg(command.Key)
            .arg(TLessonCommand::Word(command.Kind));
    if (decreaseOrDelete && keys && std::int32_t(keys->count(command.Key)) < command.Place) {
        const auto places = std::int32_t(keys->count(command.Key));
        return QStringLiteral("the heap holds the key %1 in %2 at this line, so at %3 names none; places are "
                              "counted from 1 as the picture shows them")
            .arg(command.Key)
            .arg(places == 1 ? QStringLiteral("one place") : QStringLiteral("%1 places").arg(places))
            .arg(command.Place);
    }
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
    case TKind::Pause:
    case TKind::Ask:
    case TKind::Note:
    case TKind::Title:
    case TKind::Speed:
    case TKind::Predict:
    case TKind::Diy:
        break;
    }
}

// Whether a line that could not be read would have changed the heap, judged
// by its first word alone.
bool ChangesHeap(const QString &text, bool &creates)
{
    const QString first = text.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
    creates = first == QLatin1String("create");
    return creates || first == QLatin1String("unify") || first == QLatin1String("add")
           || first == QLatin1String("extract") || first == QLatin1String("decrease")
           || first == QLatin1String("delete");
}

// Reads the bytes of a lesson into script, with the faults found in
// script.Errors, in line order, until maxErrors of them are found. A fault
// of the file as a whole (too large, a NUL byte, not UTF-8, too many lines)
// ends the reading; a fault of a command is passed over, so that the lines
// after it are read too.
void Scan(const QByteArray &bytes, const QString &fileName, std::size_t maxErrors, TLessonScript &script)
{
    // Returns false once enough faults are found.
    const auto refuse = [&](std::int32_t line, const QString &reason) {
        script.Errors.push_back(TLessonError{fileName, line, reason});
        return script.Errors.size() < maxErrors;
    };
    if (bytes.size() > MaxBytes) {
        refuse(0, QStringLiteral("the file is too large for a lesson, which has at most %1 lines of at most "
                                 "%2 characters")
                      .arg(Number(TLessonReader::MaxLines), Number(TLessonReader::MaxLineLength)));
        return;
    }
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QList<QByteArray> lines = Lines(text);

    // Faults of the file as a whole are named before any fault of a command,
    // so that a binary file is called one, wherever its first odd line is.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains('\0')
            && !refuse(std::int32_t(i + 1), QStringLiteral("this is not a text file: the line holds a NUL byte")))
            break;
    }
    if (!script.Errors.empty())
        return;
    QStringList decoded;
    decoded.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line on its own, so that the fault names its line; UTF-8 never
        // spreads a character over a line break.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        decoded << decoder(lines[i]);
        if (decoder.hasError()
            && !refuse(std::int32_t(i + 1), QStringLiteral("the line is not UTF-8 text; save the lesson as UTF-8")))
            break;
    }
    if (!script.Errors.empty())
        return;
    if (lines.size() > TLessonReader::MaxLines) {
        refuse(TLessonReader::MaxLines + 1, QStringLiteral("the file goes on past %1 lines; a lesson has at most %1")
                                                .arg(Number(TLessonReader::MaxLines)));
        return;
    }

    std::int32_t count = -1;
    // Before any create there is no heap; Fault refuses its commands first.
    TKnownKeys keys;
    bool unsure = false;
    std::int32_t titleLine = 0;
    // After a faulty line that would have changed the heap, the heap is
    // unknown until the next create.
    const auto lose = [&](bool creates) {
        unsure = true;
        keys.reset();
        if (creates && count < 0)
            count = 0;
    };
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const std::int32_t lineNumber = std::int32_t(i + 1);
        const std::int32_t length = CodePoints(decoded[i]);
        bool creates = false;
        QString fault;
        std::optional<TLessonCommand> command;
        if (length > TLessonReader::MaxLineLength) {
            fault = QStringLiteral("the line has %1 characters; at most %2")
                        .arg(Number(length), Number(TLessonReader::MaxLineLength));
        } else {
            TLessonLine line = TLessonLine::Read(decoded[i]);
            fault = line.Reason;
            command = std::move(line.Command);
        }
        if (fault.isEmpty() && command) {
            if (command->Kind == TKind::Title && titleLine > 0)
                fault = QStringLiteral("the lesson has its title already, on line %1; a lesson has one title")
                            .arg(titleLine);
            else
                fault = Fault(*command, count, keys, unsure);
        }
        if (!fault.isEmpty()) {
            if (!refuse(lineNumber, fault))
                return;
            if (ChangesHeap(decoded[i], creates))
                lose(creates);
            continue;
        }
        if (!command)
            continue;
        if (command->Kind == TKind::Title)
            titleLine = lineNumber;
        if (command->Kind == TKind::Create)
            unsure = false;
        if (command->Kind == TKind::Create || count >= 0) {
            count = command->CountAfter(count < 0 ? 0 : count);
            if (!unsure)
                Follow(*command, keys);
        }
        script.Commands.push_back(*command);
        script.Lines.push_back(lineNumber);
    }
}

} // namespace

TLessonScript TLessonReader::Parse(const QByteArray &bytes, const QString &fileName)
{
    TLessonScript script;
    Scan(bytes, fileName, 1, script);
    if (script.Errors.empty())
        return script;
    return Refused(fileName, script.Errors.front().Line, script.Errors.front().Reason);
}

TLessonScript TLessonReader::CheckBytes(const QByteArray &bytes, const QString &fileName, std::size_t maxErrors)
{
    TLessonScript script;
    // One fault past the most kept tells that there are more.
    maxErrors = std::max<std::size_t>(maxErrors, 1);
    Scan(bytes, fileName, maxErrors + 1, script);
    if (script.Errors.size() > maxErrors) {
        script.Errors.resize(maxErrors);
        script.MoreErrors = true;
    }
    if (!script.Errors.empty()) {
        script.Error = script.Errors.front();
        script.Commands.clear();
        script.Lines.clear();
    }
    return script;
}

namespace {

// The bytes of the file at path, or the fault of the file as a whole;
// name is the file's name without its folder, for the error.
TLessonScript Load(const QString &path, const QString &name, QByteArray &bytes)
{
    const QFileInfo info(path);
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
    bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Refused(name, 0, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
    return {};
}

QString NameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace

TLessonScript TLessonReader::Read(const QString &path)
{
    QByteArray bytes;
    const QString name = NameOf(path);
    TLessonScript loaded = Load(path, name, bytes);
    return loaded.Ok() ? Parse(bytes, name) : loaded;
}

TLessonScript TLessonReader::Check(const QString &path, std::size_t maxErrors)
{
    QByteArray bytes;
    const QString name = NameOf(path);
    TLessonScript loaded = Load(path, name, bytes);
    if (!loaded.Ok()) {
        loaded.Errors.push_back(*loaded.Error);
        return loaded;
    }
    return CheckBytes(bytes, name, maxErrors);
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
