// Draws the PNG sizes of the program's icon from its SVG file at build time,
// so that the scalable icon and the bitmaps cannot drift apart.
//   RenderIcon <icon.svg> <output folder> <size>...
// writes <output folder>/<size>x<size>/<name of the svg>.png for every size.
//
// It reads only the small part of SVG the icon is written in: one <svg> with
// a square viewBox starting at 0 0, then <title>, <line> and <circle>
// elements with plain colours, drawn in the order they come. Anything else
// stops it with an error instead of drawing a picture that looks wrong.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using Shape = std::function<void(QPainter &)>;

struct Icon {
    double viewSize = 0;
    std::vector<Shape> shapes;
};

[[noreturn]] void Fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

double Number(const QXmlStreamAttributes &attributes, const char *name)
{
    bool ok = false;
    const double value = attributes.value(QLatin1StringView(name)).toDouble(&ok);
    if (!ok)
        Fail(QStringLiteral("attribute %1 is missing or not a number").arg(QLatin1StringView(name)));
    return value;
}

QColor Colour(const QXmlStreamAttributes &attributes, const char *name)
{
    const QString text = attributes.value(QLatin1StringView(name)).toString();
    if (text == u"none")
        return Qt::transparent;
    const QColor colour = QColor::fromString(text);
    if (!text.startsWith(u'#') || !colour.isValid())
        Fail(QStringLiteral("attribute %1 is not a #rrggbb colour: %2").arg(QLatin1StringView(name), text));
    return colour;
}

// The outline of a shape; an absent stroke draws none, as in SVG.
QPen Stroke(const QXmlStreamAttributes &attributes)
{
    if (!attributes.hasAttribute(QLatin1StringView("stroke")))
        return Qt::NoPen;
    QPen pen(Colour(attributes, "stroke"));
    pen.setWidthF(attributes.hasAttribute(QLatin1StringView("stroke-width")) ? Number(attributes, "stroke-width") : 1.0);
    // SVG's default ends: cut off square at the end points.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

Icon Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot open %1").arg(path));
    QXmlStreamReader xml(&file);
    Icon icon;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (element == u"svg" && icon.viewSize == 0) {
            const QStringList box = attributes.value(QLatin1StringView("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
            if (box.size() != 4 || box[0] != u"0" || box[1] != u"0" || box[2] != box[3] || box[2].toDouble() <= 0)
                Fail(QStringLiteral("the viewBox must be a square from 0 0"));
            icon.viewSize = box[2].toDouble();
            continue; // its children come next
        }
        if (icon.viewSize == 0)
            Fail(QStringLiteral("the file must start with <svg>"));
        if (element == u"title") {
            xml.skipCurrentElement();
        } else if (element == u"line") {
            const QLineF line(Number(attributes, "x1"), Number(attributes, "y1"), Number(attributes, "x2"),
                              Number(attributes, "y2"));
            const QPen pen = Stroke(attributes);
            icon.shapes.push_back([line, pen](QPainter &painter) {
                painter.setPen(pen);
                painter.drawLine(line);
            });
            xml.skipCurrentElement();
        } else if (element == u"circle") {
            const QPointF centre(Number(attributes, "cx"), Number(attributes, "cy"));
            const double radius = Number(attributes, "r");
            const QColor fill = Colour(attributes, "fill");
            const QPen pen = Stroke(attributes);
            icon.shapes.push_back([centre, radius, fill, pen](QPainter &painter) {
                painter.setPen(pen);
                painter.setBrush(fill);
                painter.drawEllipse(centre, radius, radius);
            });
            xml.skipCurrentElement();
        } else {
            Fail(QStringLiteral("element <%1> is not supported").arg(element));
        }
    }
    if (xml.hasError())
        Fail(QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString()));
    if (icon.shapes.empty())
        Fail(QStringLiteral("%1 holds no picture").arg(path));
    return icon;
}

QImage Render(const Icon &icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / icon.viewSize, size / icon.viewSize);
    for (const Shape &shape : icon.shapes)
        shape(painter);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <icon.svg> <output folder> <size>...\n", argv[0]);
        return 2;
    }
    try {
        const QString svg = QString::fromLocal8Bit(argv[1]);
        const Icon icon = Read(svg);
        const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
        for (int i = 3; i < argc; ++i) {
            bool ok = false;
            const int size = QString::fromLatin1(argv[i]).toInt(&ok);
            if (!ok || size < 1 || size > 1024)
                Fail(QStringLiteral("not a size: %1").arg(QString::fromLocal8Bit(argv[i])));
            const QString folder = QStringLiteral("%1/%2x%2").arg(QString::fromLocal8Bit(argv[2])).arg(size);
            if (!QDir().mkpath(folder) || !Render(icon, size).save(folder + u'/' + name, "PNG"))
                Fail(QStringLiteral("cannot write %1/%2").arg(folder, name));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
