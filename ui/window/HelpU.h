#pragma once

#include <QByteArray>
#include <QDialog>

class QKeyEvent;
class QPlainTextEdit;

// The Help window: a fixed dialog that shows the help file "Readme.txt", or
// its built-in text when no copy of that file can be read.
class TFHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFHelp(QWidget *parent = nullptr);

    // Replaces the shown text by the lines of "Readme.txt" in the current
    // directory or, when that cannot be opened or read, of the installed copy
    // ../share/quorvel/Readme.txt, taken from the executable's folder. Throws
    // std::runtime_error("Cannot open file Readme.txt") if neither can be
    // opened or read; the built-in text then stays.
    void FormCreate();

    // The bytes of the file FormCreate would show, read without a window:
    // the program checks at start-up that the help file can be read, and
    // fills the window only when it is first opened. Throws as FormCreate
    // does.
    static QByteArray ReadHelpFile();
    // Replaces the shown text by the lines of the help file's bytes.
    void ShowHelpFile(const QByteArray &bytes);

    QPlainTextEdit *HelpText;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
