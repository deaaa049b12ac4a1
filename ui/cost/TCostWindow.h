#pragma once

#include "TCommandCost.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class ICostPlot;
class ICostPlotFactory;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TCostTableModel;

// The cost view's window, beside the main window and not modal: the unit
// and Φ with their reasons, the plot (drawn by the plugin, or a line saying
// why it could not be loaded), the table of the same figures with the row
// on display marked, and the button that adds 1 to 35 one by one. Its plot
// and table have a context menu with the exports. F3 and Escape close it,
// and so does its title bar's close button.
class TCostWindow : public QWidget {
public:
    // factory may be null: the window then shows why instead of the plot.
    TCostWindow(QWidget *mainWindow, ICostPlotFactory *factory, const QString &why);

    void Show(const std::vector<TCommandCost> &rows, std::ptrdiff_t marked);

    // Null when the plugin could not be loaded.
    ICostPlot *Plot() const { return plot_; }
    QTableView *Table() const { return table_; }
    TCostTableModel *Model() const { return model_; }
    QPushButton *AddOneByOne;
    QAction *SavePng;
    QAction *SaveSvg;
    QAction *SaveCsv;
    // The menu of the plot and the table.
    QMenu *Menu() const { return menu_; }

    // Opens the window without taking the focus: beside the main window,
    // or, given a full-screen window that covers the main window (the
    // presentation view), over that one on its screen, belonging to it so
    // that the window manager stacks the two together. Called again while
    // open, it moves the window to the place for the one it is given now.
    void Open(QWidget *over = nullptr);
    // Makes the window active with the focus in the table, on the row on
    // display, and remembers the main window's control that had the focus,
    // which gets it back when the window closes while it has the focus (or
    // the drawing area does, where that control is gone or hidden).
    void TakeFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *mainWindow_;
    QPointer<QWidget> returnFocus_;
    ICostPlot *plot_ = nullptr;
    QTableView *table_;
    TCostTableModel *model_;
    QMenu *menu_;
};
