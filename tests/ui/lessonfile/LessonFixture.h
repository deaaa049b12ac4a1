#pragma once

// Helpers of the lesson tests: a lesson file in a folder of its own, a
// reader of the modal windows shown, the drawing area and the heap after a
// command, holds let go as a user would, the heaps the model's replay
// builds, and a file dropped on the drawing area.

#include "MainWindowFixture.h"
#include "RecordText.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TImage.h"
#include "TLessonReplay.h"
#include "TLessonScript.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace LessonFixture {

using MainWindowFixture::Hex;
using TKind = TLessonCommand::TKind;

// A lesson file in a folder of its own.
class LessonFile {
public:
    explicit LessonFile(const QByteArray &text, const QString &name = QStringLiteral("lesson.quorvel"))
        : path_(dir_.filePath(name))
    {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    const QString &Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Reads and closes every modal window shown while it lives: error boxes by
// their text, anything else by its class, so that a dialog a refused
// command would open is seen and does not hold the test.
class ModalReader {
public:
    ModalReader()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxes.append(box->text());
                box->accept();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                others.append(QString::fromLatin1(dialog->metaObject()->className()));
                dialog->reject();
            }
        });
        poll_.start();
    }
    QStringList boxes;
    QStringList others;

private:
    QTimer poll_;
};

// The drawing area's pixels as they stand now.
inline QImage AreaPicture(const TFMain &window)
{
    const TBitmap *picture = window.IVisual->Picture();
    return picture ? picture->Image().copy() : QImage();
}

inline QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x).arg(y).arg(Hex(actual.pixel(x, y)), Hex(expected.pixel(x, y)));
        }
    }
    return {};
}

inline QString HeapText(const TFMain &window)
{
    return window.CurrentHeap ? RecordText(THeapRecord::Of(*window.CurrentHeap)) : QStringLiteral("(no heap)");
}

inline bool IsHeapCommand(const TLessonCommand &command)
{
    return command.Kind == TKind::Create || command.Kind == TKind::Unify || command.Kind == TKind::Add
           || command.Kind == TKind::Extract || command.Kind == TKind::Decrease || command.Kind == TKind::Delete;
}

// Lets every hold go, as a user pressing "Next step" would, once the hold
// has begun; the handler of each gate entered may first do something there.
class HoldReleaser {
public:
    explicit HoldReleaser(TFMain &window, std::function<void()> atGate = {})
        : window_(window)
        , atGate_(std::move(atGate))
    {
        connection_ = QObject::connect(window.Gate, &TStepGate::Entered, &window, [this] {
            if (atGate_)
                atGate_();
            if (!release)
                return;
            QTimer::singleShot(0, &window_, [this] {
                if (release && window_.CBManual->isChecked() && window_.Gate->AwaitingStep)
                    window_.BName->click();
            });
        });
    }
    ~HoldReleaser() { QObject::disconnect(connection_); }
    HoldReleaser(const HoldReleaser &) = delete;
    HoldReleaser &operator=(const HoldReleaser &) = delete;

    bool release = true;

private:
    TFMain &window_;
    std::function<void()> atGate_;
    QMetaObject::Connection connection_;
};

// The heap the model's replay holds after each heap command of the script.
inline QStringList Replayed(const TLessonScript &script)
{
    QStringList heaps;
    TLessonReplay replay;
    for (const TLessonCommand &command : script.Commands) {
        replay.Apply(command);
        if (IsHeapCommand(command))
            heaps << (replay.Heap() ? RecordText(THeapRecord::Of(*replay.Heap())) : QStringLiteral("(no heap)"));
    }
    return heaps;
}

inline QMimeData *FileData(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// Sends a drag onto the drawing area and, when it was taken, the drop;
// returns whether the drop was accepted.
inline bool Drop(TFMain &window, const QList<QUrl> &urls)
{
    const std::unique_ptr<QMimeData> data(FileData(urls));
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.IVisual, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.IVisual, &drop);
    return drop.isAccepted();
}

} // namespace LessonFixture
