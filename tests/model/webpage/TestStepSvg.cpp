// Each step's SVG against the program's own picture of the step, without a
// browser: the SVG, with the page's own rules for how its lines, circles
// and keys look, is drawn by the toolkit's SVG renderer at the drawing
// area's size and compared with TAreaRecord::Draw, both slightly blurred so
// that antialiasing and an edge a pixel off do not count, and a wrong key
// does. A table of sessions covers every
// kind of picture: trees of every order up to 5, the second heap of a
// union, a key being decreased and the "−∞" of a node being deleted. The
// browser's picture is compared the same way by browser/check-page.mjs.

#include "KeyText.h"
#include "TLesson.h"
#include "TLessonLine.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"
#include "TStepSvg.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The page's rules for how the picture's elements look ("svg.pic circle {
// fill: ...; }"), as attributes of each element of the SVG, which the
// toolkit's renderer reads where it passes over a style sheet.
QString Styled(QString svg)
{
    QFile file(QStringLiteral(":/webpage/page.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression rule(QStringLiteral("^svg\\.pic (\\w+) \\{(.*)\\}$"));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = rule.match(line);
        if (!match.hasMatch())
            continue;
        QString attributes;
        for (const QString &declaration : match.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
            if (name == u"font") {
                // "11px "Liberation Sans", ...": the size, then the first family.
                attributes += QStringLiteral(" font-size=\"%1\" font-family=\"%2\"")
                                  .arg(value.section(QLatin1Char(' '), 0, 0),
                                       value.section(QLatin1Char('"'), 1, 1));
            } else if (!name.isEmpty()) {
                attributes += QStringLiteral(" %1=\"%2\"").arg(name, value);
            }
        }
        svg.replace(QStringLiteral("<%1").arg(match.captured(1)), QStringLiteral("<%1%2").arg(match.captured(1), attributes));
    }
    return svg.replace(QStringLiteral("<svg "), QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "));
}

QImage Rendered(const QString &svg)
{
    QSvgRenderer renderer(Styled(svg).toUtf8());
    QImage image(737, 281, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, 737, 281));
    return image;
}

// The picture in grey, each pixel the mean of the 3 x 3 around it: an edge
// drawn one pixel off, or spread over two by antialiasing, keeps its ink in
// the same place, and a wrong key or a missing edge does not.
std::vector<int> Blurred(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<int> grey(std::size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            grey[std::size_t(y * width + x)] = qGray(image.pixel(x, y));
    }
    std::vector<int> blurred(grey.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height)
                        continue;
                    sum += grey[std::size_t((y + dy) * width + x + dx)];
                    ++count;
                }
            }
            blurred[std::size_t(y * width + x)] = sum / count;
        }
    }
    return blurred;
}

// How two pictures of the same size differ once blurred: a pixel differs
// where the two means are more than 40 of 255 apart, as a line of a key's
// digit on the silver of its circle is, blurred. Besides the share of
// all pixels, the most in any one cell of the layout's grid, where a wrong
// key or a missing edge would show however small the rest.
struct TDifference {
    double Share = 0;
    int MostInACell = 0;
};

TDifference Compare(const QImage &a, const QImage &b)
{
    const std::vector<int> one = Blurred(a);
    const std::vector<int> two = Blurred(b);
    const int columns = a.width() / 38 + 1;
    std::vector<int> cells(std::size_t(columns * (a.height() / 38 + 1)));
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::size_t i = std::size_t(y * a.width() + x);
            if (std::abs(one[i] - two[i]) > 40) {
                ++different;
                ++cells[std::size_t(y / 38 * columns + x / 38)];
            }
        }
    }
    TDifference difference;
    difference.Share = double(different) / (double(a.width()) * a.height());
    difference.MostInACell = *std::max_element(cells.begin(), cells.end());
    return difference;
}

} // namespace

// A cell with this many differing pixels holds a real difference: a wrong
// key differs in a dozen or more of its cell's pixels once blurred, where
// antialiasing and an edge a pixel off leave at most a few.
constexpr int MostInACell = 6;

class TestStepSvg : public QObject {
    Q_OBJECT

private slots:
    void everyPictureMatchesTheProgramsDrawing_data();
    void everyPictureMatchesTheProgramsDrawing();
};

void TestStepSvg::everyPictureMatchesTheProgramsDrawing_data()
{
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("the worked union") << QStringList{"create 17 58 42", "unify 12 20 30 40 8"};
    QTest::newRow("35 elements, trees of orders 0, 1 and 5, and an extraction")
        << QStringList{"seed 5", "create random 35", "extract"};
    QTest::newRow("a union of two large heaps") << QStringList{"seed 9", "create random 17", "unify random 18"};
    QTest::newRow("a key decreased and risen") << QStringList{"create 5 9 7 3 8 6 4 2", "decrease 8 to 1"};
    QTest::newRow("a node deleted through minus infinity") << QStringList{"create 5 9 7 3 8 6 4 2", "delete 9"};
    QTest::newRow("an empty heap") << QStringList{"create"};
}

void TestStepSvg::everyPictureMatchesTheProgramsDrawing()
{
    QFETCH(QStringList, lines);

    TRandomSource::Seed(1);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    for (const QString &line : lines) {
        const TLessonLine read = TLessonLine::Read(line);
        QVERIFY2(read.Command, qPrintable(line));
        replay.Apply(*read.Command);
    }
    QVERIFY(!lesson.Steps().empty());
    double worst = 0;
    int most = 0;
    for (const TLessonStep &step : lesson.Steps()) {
        const QImage svg = Rendered(TStepSvg::Picture(step.Area, QStringLiteral("picture")));
        QVERIFY(!svg.isNull());
        const QImage drawn = step.Area.Draw()->Image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), svg.size());
        const TDifference difference = Compare(svg, drawn);
        worst = std::max(worst, difference.Share);
        most = std::max(most, difference.MostInACell);
        QVERIFY2(difference.Share < 0.001 && difference.MostInACell < MostInACell,
                 qPrintable(QStringLiteral("step %1 of command %2: %3 of the pixels differ, %4 in one cell")
                                .arg(step.Number)
                                .arg(step.CommandNumber)
                                .arg(difference.Share)
                                .arg(difference.MostInACell)));
    }
    qInfo("worst share of differing pixels %.5f, most in a cell %d", worst, most);
    // The deleted node's key is drawn as the program draws it, "−∞".
    if (lines.last().startsWith(QStringLiteral("delete"))) {
        QVERIFY(std::any_of(lesson.Steps().begin(), lesson.Steps().end(), [](const TLessonStep &step) {
            return TStepSvg::Picture(step.Area, QString()).contains(KeyText(MinusInfinity));
        }));
    }
    // The comparison sees a wrong key: the last step with its first tree's
    // root key changed (88 for 17, 11 for 58) differs in that node's cell.
    TAreaRecord wrong = lesson.Steps().back().Area;
    if (!wrong.Heap.Trees.empty()) {
        std::int32_t &key = wrong.Heap.Trees.front().Keys.front();
        key = QString::number(key).contains(u'8') ? 11 : 88;
        const QImage drawn = lesson.Steps().back().Area.Draw()->Image().convertToFormat(QImage::Format_RGB32);
        const TDifference difference = Compare(Rendered(TStepSvg::Picture(wrong, QString())), drawn);
        qInfo("with a wrong key, most in a cell %d", difference.MostInACell);
        QVERIFY(difference.MostInACell >= MostInACell);
    }
}

QTEST_MAIN(TestStepSvg)
#include "TestStepSvg.moc"
