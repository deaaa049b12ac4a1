#pragma once

#include <QObject>

class QWidget;

// Keeps the dialogs that open while the presentation view is shown above
// it. A dialog belongs to the main window, so a window manager stacks it
// with the main window and raises that window with it, over the view it
// was asked from, and gives the focus back to the main window when it
// closes. While this watches, every dialog (or tool window) that opens for
// the main window is made the view's own for as long as it is shown, and
// when it closes the view is active again. It watches only while the view
// is open, so that the application's events pay nothing otherwise.
class TDialogsOverView : public QObject {
public:
    TDialogsOverView(QWidget &mainWindow, QWidget &view);

    void Start();
    void Stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A dialog or a tool window of the main window's, or of none.
    bool Owned(const QWidget &widget) const;
    void Shown(QWidget &dialog);
    void Hidden(QWidget &dialog);

    QWidget &mainWindow_;
    QWidget &view_;
    bool watching_ = false;
};
