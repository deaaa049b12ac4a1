#pragma once

#include <QString>

// A piece of the user's text (a teacher's sentence, a file's name, a word
// quoted from a file) made ready to stand inside one of the program's own
// sentences: as bidirectional text of its own, between U+2068 FIRST STRONG
// ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that nothing in it (a
// right-to-left letter, a right-to-left override left open) can reorder the
// program's words around it, and so that its own direction is taken from its
// own first strong letter. Isolates inside it are balanced first: a stray
// U+2069 would end the isolate early and is left out, and one is added for
// each isolate it leaves open. Text without a right-to-left letter or a
// direction control lays out the same with or without isolates and is
// returned as it is.
QString Isolated(const QString &text);
