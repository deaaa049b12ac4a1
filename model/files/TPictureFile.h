#pragma once

#include <QImage>
#include <QString>

struct TLessonStep;

// Pictures of single steps as files.
namespace TPictureFile {

// The name a saved picture gets unless the user chooses another: the
// command, its number in the session and the step, such as
// "unify-3-step-2.png".
QString DefaultName(const TLessonStep &step);

// Saves the picture as a PNG file, whole or not at all (see SaveWhole).
// Returns an empty text on success, otherwise why the file was not written.
QString SavePng(const QImage &picture, const QString &path);

} // namespace TPictureFile
