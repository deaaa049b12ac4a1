#pragma once

#include <cstdint>

class QLineEdit;
class QString;

// Corrects the text of an element count field so that it only ever holds an
// empty text or one or two digits worth 0..MaxElements. Each step reads the
// field's text afresh, and a correction set into the field runs the field's
// change handler (and so this check) again at once.
void CheckCountText(QLineEdit *field);

// The count a command reads from a field's text; an empty or unreadable text
// counts as 0.
std::int32_t CountValue(const QString &text);
