#pragma once

#include <QDialog>

#include <cstdint>

class QCloseEvent;
class QKeyEvent;
class QPushButton;
class QTextEdit;

// The About window: a fixed dialog with the program's name and version and a
// few lines about it. The main window refuses input while it is shown and
// waits for EnableMain to take input again.
class TFAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFAbout(QWidget *parent = nullptr);

    // Shows the text; the user can neither select in it, edit it nor focus it.
    QTextEdit *RichEdit1;
    QPushButton *Button1;

    // Names the session's seed in the last line of the text.
    void ShowSeed(std::uint32_t seed);

    // Every way of ending a showing ends in done(), which is where the window
    // learns that it has been closed.
    void done(int result) override;

signals:
    // The main window may take input again. Emitted after every closing, at
    // least once, whichever way the window was closed.
    void EnableMain();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button1Click();
    void FormClose();
};
