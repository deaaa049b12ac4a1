#pragma once

#include <QDate>
#include <QString>

class TLesson;

// A session's record written as a lesson file, so that opening the file
// replays the same heaps, step for step:
// - a "# Saved by Quorvel on <date>" comment first;
// - each Create heap or Create heap from keys as "create k1 ... kn" with the
//   keys of the heap it showed, in the order that rebuilds that very heap
//   (see RebuildOrder), so that a random heap comes back with its shapes;
// - each union as "unify k1 ... kn" with the second heap's keys in that
//   order, an Add element or Add key as "add k" with the key it added, and a
//   union with an empty second heap (also an Add on a full heap, which added
//   nothing) as "unify random 0", which draws nothing and pauses as it did;
// - each Extract minimum as "extract";
// - each Decrease key as "decrease k at n to k2" and each Delete node as
//   "delete k at n", n being the place of the chosen node among those of k
//   in picture order (see PicturePlacesOf; " at 1" is left out), so that
//   the replay takes the very node the session took;
// - "seed n" before the first command and wherever the seed a command began
//   with differs from the one before (only where the lesson recorded
//   seeds). No line of the file draws random keys, as it gives every heap
//   by its keys; the seed lines keep the seed each command began with,
//   which the transcript names in the command's heading;
// - "manual on" and "manual off" before the first command that began with
//   Manual switched from what the file set before (a replay starts with it
//   off), where the lesson recorded Manual (see TLesson::SetManual);
// - the teacher's sentences (TLessonStep::Said) as "say" lines before the
//   command they came before, and those said after the last one at the end;
//   the speaker notes (TLessonStep::SpeakerNotes) likewise as "note" lines,
//   before the sentences, and the lesson's title as a "title" line after
//   the header.
// When the lesson has let its oldest steps go, the file starts with a create
// of the heap at the first command that can be replayed whole, and a comment
// says so; the same is done, dropping the oldest commands, when the file
// would otherwise have more lines than a lesson file may. A decrease or a
// delete at the start, like an extraction, starts the file from the heap
// it left, as its first step does not show the heap it began with. A command still
// running is written whole, as it will have run. Every line the writer makes
// reads back without error (TLessonReader).
namespace TLessonWriter {

QString Text(const TLesson &lesson, const QDate &savedOn);

// Writes Text to the file at path whole or not at all (see SaveWhole) as
// UTF-8; returns an empty text on success, otherwise the sentence for the
// error box, naming the file and the reason.
QString Save(const TLesson &lesson, const QString &path, const QDate &savedOn = QDate::currentDate());

} // namespace TLessonWriter
