#pragma once

// Helpers shared by the main window's widget tests: known keys for the heaps
// the commands build, the pixels of the drawing area, and an independent
// account of where a root list puts its root circles.

#include "TBinomTree.h"
#include "TFMain.h"
#include "THeap.h"
#include "TImage.h"
#include "TRandomSource.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstdint>
#include <vector>

namespace MainWindowFixture {

inline constexpr QRgb White = 0xffffffffu;
inline constexpr QRgb Black = 0xff000000u;
inline constexpr QRgb Silver = 0xffc0c0c0u;

// The designed layout: a cell of the heap grid, a node's radius, and where a
// heap picture goes in the drawing area.
inline constexpr int Cell = 38;
inline constexpr int Radius = 15;
inline constexpr int HeapOrigin = 15;

// Replaces the random source by a known sequence of keys for as long as it
// lives; past the end of the list it keeps returning the last key.
class InjectedKeys {
public:
    explicit InjectedKeys(QList<int> keys)
        : keys_(std::move(keys))
    {
        TRandomSource::Inject([this] {
            const int key = keys_.isEmpty() ? 50 : keys_[qMin(next_, keys_.size() - 1)];
            ++next_;
            return key;
        });
    }
    ~InjectedKeys() { TRandomSource::Inject({}); }
    InjectedKeys(const InjectedKeys &) = delete;
    InjectedKeys &operator=(const InjectedKeys &) = delete;

    // How many keys have been drawn so far.
    qsizetype Drawn() const { return next_; }

private:
    QList<int> keys_;
    qsizetype next_ = 0;
};

// Keys that differ from one draw to the next but repeat from run to run.
inline QList<int> SpreadKeys(int count = 200)
{
    QList<int> keys;
    for (int i = 0; i < count; ++i)
        keys.append((i * 37 + 11) % 100);
    return keys;
}

inline QRgb AreaPixel(const TFMain &window, int x, int y)
{
    const TBitmap *picture = window.IVisual->Picture();
    return picture ? picture->Pixel(x, y) : 0u;
}

inline QString Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// The width in cells of a tree of the given degree: 1, 1, 2, 4, 8, ...
inline int TreeCells(int degree)
{
    return degree == 0 ? 1 : 1 << (degree - 1);
}

// The cells of the top row that hold a root circle, for trees of the given
// degrees laid side by side in list order: each root sits in its tree's last
// column.
inline QList<int> RootCells(const QList<int> &degrees)
{
    QList<int> cells;
    int column = 0;
    for (int degree : degrees) {
        column += TreeCells(degree);
        cells.append(column - 1);
    }
    return cells;
}

// The width in cells of a heap picture: one blank column after the trees.
inline int HeapCells(const QList<int> &degrees)
{
    int cells = 1;
    for (int degree : degrees)
        cells += TreeCells(degree);
    return cells;
}

inline QList<int> Degrees(const THeap &heap)
{
    QList<int> degrees;
    for (const auto &tree : heap.Trees())
        degrees.append(tree->Degree());
    return degrees;
}

inline QList<int> DegreesOfCount(int count)
{
    QList<int> degrees;
    for (int bit = 0; (count >> bit) != 0; ++bit) {
        if ((count >> bit) & 1)
            degrees.append(bit);
    }
    return degrees;
}

inline std::vector<const TBinomTree *> TreeIdentities(const THeap &heap)
{
    std::vector<const TBinomTree *> trees;
    for (const auto &tree : heap.Trees())
        trees.push_back(tree.get());
    return trees;
}

// Links made by consolidating a root list of `trees` trees that ends as
// a heap of `count` elements: every link removes one tree.
inline int LinksToConsolidate(int trees, int count)
{
    return trees - std::popcount(static_cast<unsigned>(count));
}

// Compares the top row of a heap picture drawn with its left edge at originX
// in the drawing area with the root list the degrees describe: in every cell
// of `cells` the upper part of the circle is silver exactly where a root is,
// a root's rim is black at its left and top, and the root-list line runs at
// the roots' height through the cells between. Returns an empty text when
// everything matches, otherwise the first difference.
inline QString CheckRootRow(const TFMain &window, int originX, const QList<int> &degrees, int cells)
{
    const QList<int> roots = RootCells(degrees);
    const int lastRoot = roots.isEmpty() ? -1 : roots.back();
    const int areaWidth = window.IVisual->width();
    for (int cell = 0; cell < cells; ++cell) {
        const int left = originX + cell * Cell;
        if (left + 2 * Radius > areaWidth)
            break;
        const bool isRoot = roots.contains(cell);
        const QRgb inside = AreaPixel(window, left + Radius, HeapOrigin + 7);
        if (inside != (isRoot ? Silver : White))
            return QStringLiteral("cell %1 at x=%2: inside %3, a root expected: %4")
                .arg(cell).arg(left).arg(Hex(inside)).arg(isRoot);
        if (isRoot) {
            const QRgb rimLeft = AreaPixel(window, left, HeapOrigin + Radius);
            const QRgb rimTop = AreaPixel(window, left + Radius, HeapOrigin);
            if (rimLeft != Black || rimTop != Black)
                return QStringLiteral("root cell %1 at x=%2: rim %3 / %4").arg(cell).arg(left).arg(Hex(rimLeft), Hex(rimTop));
        } else {
            // Between roots the line runs through the middle of the cell;
            // past the last root the row is blank.
            const QRgb line = AreaPixel(window, left + Radius, HeapOrigin + Radius);
            const QRgb expected = cell < lastRoot ? Black : White;
            if (line != expected)
                return QStringLiteral("cell %1 at x=%2: line pixel %3, expected %4")
                    .arg(cell).arg(left).arg(Hex(line), Hex(expected));
        }
    }
    return {};
}

// Runs the application's event loop, which ends when the last window closes,
// until the program ends, and returns its exit code; 99 when it has not
// ended within the given time, so that a hang fails the test instead of
// blocking it. The commands that end it are queued before the call.
inline int RunProgramToItsEnd(int milliseconds)
{
    qApp->setQuitOnLastWindowClosed(true);
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    rescue.start(milliseconds);
    const int result = QApplication::exec();
    rescue.stop();
    qApp->setQuitOnLastWindowClosed(false);
    return result;
}

inline void CreateHeap(TFMain &window, int count)
{
    window.ENodeN1->setText(QString::number(count));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
}

} // namespace MainWindowFixture
