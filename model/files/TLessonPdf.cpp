#include "TLessonPdf.h"

#include "TAreaRecord.h"
#include "TCanvas.h"
#include "TCommandHeading.h"
#include "TLesson.h"
#include "TLessonParts.h"
#include "TPixelRatioScope.h"
#include "TSaveWhole.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace TLessonPdf {

namespace {

using namespace TLessonParts;

constexpr int Dpi = 300;
constexpr double MillimetresPerInch = 25.4;
constexpr double MarginMm = 15.0;

double Mm(double millimetres)
{
    return millimetres * Dpi / MillimetresPerInch;
}

QFont Font(double points, bool bold = false)
{
    QFont font = DefaultFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool White(QRgb pixel)
{
    return (pixel | 0xff000000u) == 0xffffffffu;
}

// The smallest rectangle of the picture (in its device pixels) outside of
// which every pixel is white; empty for a blank picture.
QRect UsedPart(const QImage &picture)
{
    const QImage image = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    int left = image.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && White(row[first]))
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (White(row[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Lays the handout out from the top of each page down; a step never splits
// across pages, and a command's name stays on the page of its first step.
class TPageFlow {
public:
    TPageFlow(QPdfWriter &writer, QPainter &painter, const QString &program)
        : writer_(writer)
        , painter_(painter)
        , program_(program)
        , width_(writer.width())
        , bottom_(writer.height() - Mm(8))
    {
    }

    // The height a text takes when wrapped to the page's width.
    double TextHeight(const QString &text, const QFont &font)
    {
        painter_.setFont(font);
        return painter_.boundingRect(QRectF(0, 0, width_, 1e7), Qt::TextWordWrap, text).height();
    }

    // Starts a new page unless the next height still fits on this one;
    // returns whether it did.
    bool Need(double height)
    {
        if (y_ == 0 || y_ + height <= bottom_)
            return false;
        NewPage();
        return true;
    }

    // Ends the page with its footer and starts the next.
    void NewPage()
    {
        Footer();
        writer_.newPage();
        ++page_;
        y_ = 0;
    }

    // The area above the footer, where a page's content goes.
    QSizeF Area() const { return QSizeF(width_, bottom_); }

    void Text(const QString &text, const QFont &font, double spaceAfter, QColor colour = Qt::black)
    {
        const double height = TextHeight(text, font);
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(QRectF(0, y_, width_, height), Qt::TextWordWrap, text);
        y_ += height + spaceAfter;
    }

    void Picture(const QImage &picture, double width, double height, double spaceAfter)
    {
        const QRectF target(0, y_, width, height);
        // Only the part that is not blank goes into the file: the white rest
        // looks the same on white paper and costs time to pack. A picture
        // like the one before (a command's last link and its end) goes in
        // once and is shown twice.
        if (picture != last_) {
            last_ = picture;
            used_ = UsedPart(picture);
            part_ = used_.isEmpty() ? QImage() : picture.copy(used_);
        }
        if (!part_.isNull()) {
            const double sx = width / picture.width();
            const double sy = height / picture.height();
            painter_.drawImage(QRectF(target.left() + used_.left() * sx, target.top() + used_.top() * sy,
                                      used_.width() * sx, used_.height() * sy),
                               part_);
        }
        // A hairline frame shows where the white picture ends on white paper.
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), Mm(0.2)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(target);
        y_ += height + spaceAfter;
    }

    void Footer()
    {
        painter_.setFont(Font(8));
        painter_.setPen(QColor(0x60, 0x60, 0x60));
        painter_.drawText(QRectF(0, bottom_ + Mm(3), width_, Mm(5)), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("%1 lesson, page %2").arg(program_).arg(page_));
    }

private:
    QPdfWriter &writer_;
    QPainter &painter_;
    QString program_;
    double width_;
    double bottom_;
    double y_ = 0;
    int page_ = 1;
    QImage last_;
    QRect used_;
    QImage part_;
};

} // namespace

bool Write(const TLesson &lesson, const TLessonHeading &heading, QIODevice &device, const TProgress &progress)
{
    QPdfWriter writer(&device);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
    // The lesson's own title, from its file's title line, names the handout.
    writer.setTitle(Title(lesson, heading));
    writer.setCreator(heading.Program);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Without it the pictures would go in as JPEG, which blurs thin lines
    // and small digits; lossless they stay sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    TPageFlow flow(writer, painter, heading.Program);
    flow.Text(Title(lesson, heading), Font(18, true), Mm(2));
    flow.Text(Facts(lesson, heading), Font(9), Mm(6));

    const std::deque<TLessonStep> &steps = lesson.Steps();
    const QFont headingFont = Font(11, true);
    const QFont bodyFont = Font(9);
    QFont saidFont = Font(9);
    saidFont.setItalic(true);
    const double pictureWidth = Mm(PictureWidthMm);
    const double pictureHeight = pictureWidth * AreaHeight / AreaWidth;
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (progress && !progress(i, steps.size())) {
            painter.end();
            return false;
        }
        const TLessonStep &step = steps[i];
        const bool first = step.CommandNumber != previous;
        previous = step.CommandNumber;
        const QString name = CommandHeading(step);
        const QString text = StepText(step);
        const QString said = SaidText(step.Said, step.Notes);
        const double headingHeight = flow.TextHeight(name, headingFont) + Mm(1.5);
        const double saidHeight = said.isEmpty() ? 0 : flow.TextHeight(said, saidFont) + Mm(1.5);
        const double stepHeight = pictureHeight + Mm(1.5) + flow.TextHeight(text, bodyFont) + Mm(5);
        const bool newPage = flow.Need((first ? headingHeight : 0) + saidHeight + stepHeight);
        if (first)
            flow.Text(name, headingFont, Mm(1.5));
        else if (newPage)
            flow.Text(name + QStringLiteral(", continued"), Font(8, true), Mm(1.5), QColor(0x60, 0x60, 0x60));
        if (!said.isEmpty())
            flow.Text(said, saidFont, Mm(1.5));
        std::unique_ptr<TBitmap> picture;
        {
            // Drawn again at print resolution from the step's record.
            const TPixelRatioScope print(PrintRatio);
            picture = step.Area.Draw();
        }
        flow.Picture(picture->Image(), pictureWidth, pictureHeight, Mm(1.5));
        flow.Text(text, bodyFont, Mm(5));
    }
    if (const QString said = SaidText(lesson.PendingSaid(), lesson.PendingNotes()); !said.isEmpty()) {
        flow.Need(flow.TextHeight(said, saidFont));
        flow.Text(said, saidFont, Mm(5));
    }
    for (const TLessonAppendix &appendix : heading.Appendices) {
        flow.NewPage();
        painter.save();
        const bool drawn = appendix(painter, flow.Area(), [&flow] { flow.NewPage(); });
        painter.restore();
        if (!drawn) {
            painter.end();
            return false;
        }
    }
    flow.Footer();
    return painter.end();
}

QString Save(const TLesson &lesson, const TLessonHeading &heading, const QString &path, const TProgress &progress)
{
    return SaveWhole(path, [&](QIODevice &device) { return Write(lesson, heading, device, progress); });
}

} // namespace TLessonPdf
