// genart: draws the program's own artwork (icons, toolbar pictures and the
// main window background) with QPainter and writes them as PNG files.
//
// Usage:  QT_QPA_PLATFORM=offscreen genart <output-directory>
//
// Everything is drawn from simple shapes; the only outside resource is the
// DejaVu Sans font family.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <tuple>

namespace {

// ---------------------------------------------------------------- palette
const QColor kNavy(0x1f, 0x3a, 0x5f);
// The darker partners of a colour serve mostly as outlines and as the far end of gradients.
const QColor kNavyDark(0x14, 0x27, 0x42);
const QColor kBlue(0x2f, 0x6f, 0xb0);
const QColor kBlueLight(0x5d, 0x9b, 0xd8);
const QColor kTeal(0x1f, 0x6f, 0x6b);
const QColor kTealDark(0x14, 0x4d, 0x4a);
const QColor kGold(0xe0, 0xae, 0x3c);
const QColor kGoldLight(0xf6, 0xd7, 0x7a);
const QColor kGoldDark(0xa8, 0x77, 0x1c);
const QColor kPaper(0xfd, 0xfa, 0xf2);
const QColor kPaperShade(0xec, 0xe4, 0xd2);
const QColor kRule(0xa9, 0xc4, 0xe0);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kGrey(0x6b, 0x76, 0x82);

// Read by font() at each call. main may replace it with the family name of a loaded font file,
// which has to happen before the first picture with text is drawn.
QString g_family = QStringLiteral("DejaVu Sans");

QFont font(qreal pixelSize, int weight = QFont::Normal)
{
    QFont f(g_family);
    // setPixelSize takes whole pixels, so the size is rounded: 12.5 * 1.05 = 13.125 gives 13.
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    // Without hinting the glyphs are not bent to the pixel grid, so they keep their shape when the
    // painter is scaled, as with the dollar sign on the coins.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage canvas(int w, int h, bool transparent = true)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be filled before anything is painted over
    // it.
    img.fill(transparent ? Qt::transparent : Qt::white);
    return img;
}

void setupPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    // PNG stores colour that is not multiplied by alpha, so the premultiplied canvas is converted
    // first. An image without an alpha channel, such as the background, is written as plain RGB.
    QImage out = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32
                                                            : QImage::Format_RGB32);
    // For PNG the quality value only sets the compression effort: 0 asks Qt for the smallest file,
    // and no picture quality is lost.
    if (!out.save(path, "PNG", 0)) {
        std::fprintf(stderr, "genart: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(path), out.width(), out.height());
    return true;
}

QPen pen(const QColor &c, qreal w)
{
    // Round caps reach half the pen's width past both ends of a line, so strokes come out slightly
    // longer than their coordinates.
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A stack of coins seen slightly from above.  (cx, bottom) is the centre of
// the lowest coin's bottom edge; r the coin radius; n the number of coins.
void drawCoinStack(QPainter &p, qreal cx, qreal bottom, qreal r, int n, qreal thick,
                   bool dollar)
{
    // Flattens the circle into the ellipse seen from above: r = 40 gives a half height of 16.8.
    const qreal ry = r * 0.42;
    for (int i = 0; i < n; ++i) {
        // Coins are drawn from the bottom up, each covering the face of the one below. With bottom
        // 600, r 40 and thick 12 the first face lies at 600 - 16.8 - 12 = 571.2 and the second at
        // 559.2. The lowest point of the first coin's rim is then exactly at 600.
        const qreal yTop = bottom - ry - thick - i * thick;  // centre of top face
        // rim (side band)
        QPainterPath side;
        side.moveTo(cx - r, yTop);
        side.lineTo(cx - r, yTop + thick);
        // Qt counts angles counter-clockwise from three o'clock, so sweeping 180 degrees from 180
        // runs along the front of the lower ellipse, from left to right.
        side.arcTo(QRectF(cx - r, yTop + thick - ry, 2 * r, 2 * ry), 180, 180);
        side.lineTo(cx + r, yTop);
        // The negative sweep returns along the front of the upper ellipse. The path is thus just
        // the visible band between the two front curves, and the face is painted separately.
        side.arcTo(QRectF(cx - r, yTop - ry, 2 * r, 2 * ry), 0, -180);
        side.closeSubpath();
        // Dark at both sides and bright near the middle makes the flat band look round.
        QLinearGradient sg(cx - r, 0, cx + r, 0);
        sg.setColorAt(0, kGoldDark);
        sg.setColorAt(0.45, kGold);
        sg.setColorAt(1, kGoldDark);
        // The outline grows with the coin but within limits: r = 12.5 gives about 0.89, while r =
        // 40 would give 2.86 and is held at 1.8.
        p.setPen(pen(kGoldDark.darker(130), qBound<qreal>(0.8, r / 14, 1.8)));
        p.setBrush(sg);
        p.drawPath(side);
        // top face
        QLinearGradient tg(cx - r, yTop - ry, cx + r, yTop + ry);
        tg.setColorAt(0, kGoldLight);
        tg.setColorAt(1, kGold);
        p.setBrush(tg);
        p.drawEllipse(QPointF(cx, yTop), r, ry);
        // Only the top coin gets the inner ring and the sign, since the faces of the others are
        // covered.
        if (i == n - 1) {
            p.setPen(pen(kGoldDark, qBound<qreal>(0.8, r / 16, 1.6)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(cx, yTop), r * 0.72, ry * 0.72);
            if (dollar) {
                p.save();
                // The origin moves to the centre of the face before scaling, so the sign is
                // squeezed around its own middle. The save and restore keep this transform away
                // from later drawing.
                p.translate(cx, yTop);
                p.scale(1.0, 0.62);
                p.setFont(font(r * 1.05, QFont::Bold));
                p.setPen(kGoldDark.darker(115));
                p.drawText(QRectF(-r, -r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("$"));
                p.restore();
            }
        }
    }
}

// ------------------------------------------------------------ program icon
// Designed on a 64-unit grid; `s` is the output size in pixels.
QImage makeIcon(int s)
{
    QImage img = canvas(s, s);
    QPainter p(&img);
    setupPainter(p);
    // From here on all lengths are grid units, pen widths included: at 32 pixels a pen of 1.6 is
    // drawn 0.8 pixels wide.
    p.scale(s / 64.0, s / 64.0);
    // The small icon gets thicker strokes and drops the finest lines, which would blur at half a
    // pixel or less. Of the sizes made in main, 32 is small and 64 is not.
    const bool small = s < 48;

    // Book: hard cover, page block on the right and bottom.
    const QRectF cover(7, 5, 38, 50);
    // page block
    QPainterPath pages;
    // The page block spans x 11 to 51 and y 8 to 59, the cover x 7 to 45 and y 5 to 55. Once the
    // cover is painted on top, 6 units of paper show at the right and 4 at the bottom.
    pages.addRoundedRect(QRectF(cover.left() + 4, cover.top() + 3, cover.width() + 2,
                                cover.height() + 1),
                         2, 2);
    p.setPen(pen(kPaperShade.darker(140), 1.0));
    p.setBrush(kPaper);
    p.drawPath(pages);
    if (!small) {
        // fine lines on the page edges
        p.setPen(pen(kPaperShade.darker(112), 0.6));
        for (int i = 0; i < 3; ++i) {
            // The lines fall at x 46, 47.5 and 49, inside the strip of paper between the cover's
            // edge at 45 and the end of the pages at 51.
            const qreal x = cover.right() + 1.0 + i * 1.5;
            p.drawLine(QPointF(x, cover.top() + 5), QPointF(x, cover.bottom() + 1.5 - i * 0.3));
        }
    }

    // cover
    QLinearGradient cg(cover.topLeft(), cover.bottomRight());
    cg.setColorAt(0, kTeal.lighter(115));
    cg.setColorAt(1, kTealDark);
    p.setPen(pen(kTealDark.darker(140), small ? 1.6 : 1.2));
    p.setBrush(cg);
    p.drawRoundedRect(cover, 3, 3);
    // spine band
    p.setPen(Qt::NoPen);
    // Half-transparent black darkens the cover's gradient instead of replacing it. The pale strip
    // that follows starts where this band ends, at x 13.5, and reads as the crease.
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRect(QRectF(cover.left() + 1.5, cover.top() + 0.8, 5, cover.height() - 1.6));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRect(QRectF(cover.left() + 6.5, cover.top() + 0.8, 1.2, cover.height() - 1.6));
    // gold corners
    p.setBrush(kGold);
    p.setPen(pen(kGoldDark, 0.8));
    QPolygonF c1;
    // Triangles on the two right-hand corners, away from the spine. The first joins (36, 5), (45,
    // 5) and (45, 14).
    c1 << QPointF(cover.right() - 9, cover.top()) << QPointF(cover.right(), cover.top())
       << QPointF(cover.right(), cover.top() + 9);
    QPolygonF c2;
    c2 << QPointF(cover.right() - 9, cover.bottom()) << QPointF(cover.right(), cover.bottom())
       << QPointF(cover.right(), cover.bottom() - 9);
    p.drawPolygon(c1);
    p.drawPolygon(c2);
    // label
    const QRectF label(cover.left() + 12, cover.top() + 9, 21, small ? 14 : 13);
    p.setPen(pen(kGoldDark, 1.0));
    p.setBrush(kPaper);
    p.drawRoundedRect(label, 1.5, 1.5);
    p.setPen(pen(kTeal, small ? 2.0 : 1.6));
    if (small) {
        p.drawLine(QPointF(label.left() + 4, label.top() + 5),
                   QPointF(label.right() - 4, label.top() + 5));
        p.drawLine(QPointF(label.left() + 4, label.top() + 9.5),
                   QPointF(label.right() - 7, label.top() + 9.5));
    } else {
        p.drawLine(QPointF(label.left() + 3.5, label.top() + 4.5),
                   QPointF(label.right() - 3.5, label.top() + 4.5));
        p.drawLine(QPointF(label.left() + 3.5, label.top() + 8.5),
                   QPointF(label.right() - 6.5, label.top() + 8.5));
    }
    // ribbon bookmark
    QPolygonF rib;
    // The middle point of the lower edge is 2 units higher than its neighbours, which cuts the
    // notch of the ribbon's tail. The ribbon is drawn after the pages, so it hangs in front of
    // them.
    rib << QPointF(cover.left() + 16, cover.bottom() - 1)
        << QPointF(cover.left() + 21, cover.bottom() - 1)
        << QPointF(cover.left() + 21, cover.bottom() + 6)
        << QPointF(cover.left() + 18.5, cover.bottom() + 4)
        << QPointF(cover.left() + 16, cover.bottom() + 6);
    p.setPen(pen(kRed.darker(130), 0.8));
    p.setBrush(kRed);
    p.drawPolygon(rib);

    // coin stack in front, lower right
    drawCoinStack(p, 46, 61, small ? 13 : 12.5, 3, small ? 5 : 4.5, true);
    // Ends painting before the image is returned, so no painter is still active on it at that
    // moment.
    p.end();
    return img;
}

// --------------------------------------------------------- toolbar pictures
// All designed directly on the 32x32 pixel grid.

void person(QPainter &p, qreal cx, qreal headY, qreal headR, qreal bodyW, qreal bottom,
            const QColor &fill, const QColor &edge)
{
    p.setPen(pen(edge, 1.0));
    // The gradient spans from the top of the head to the bottom of the body, so both parts share
    // one light.
    QLinearGradient g(cx, headY - headR, cx, bottom);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill);
    p.setBrush(g);
    // shoulders / body
    QPainterPath body;
    const qreal top = headY + headR + 1.2;
    // The outline rises on the left, rounds the shoulder with a curve, crosses at neck height and
    // comes down on the right. Shoulders begin 1.2 units under the head, and makeVendedores
    // repeats this sum to place the shirt and tie.
    body.moveTo(cx - bodyW / 2, bottom);
    body.lineTo(cx - bodyW / 2, top + bodyW * 0.28);
    body.quadTo(cx - bodyW / 2, top, cx - bodyW * 0.2, top);
    body.lineTo(cx + bodyW * 0.2, top);
    body.quadTo(cx + bodyW / 2, top, cx + bodyW / 2, top + bodyW * 0.28);
    body.lineTo(cx + bodyW / 2, bottom);
    body.closeSubpath();
    p.drawPath(body);
    // The head uses the same pen and brush as the body.
    p.drawEllipse(QPointF(cx, headY), headR, headR);
}

QImage makeCliente()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    setupPainter(p);
    // card
    const QRectF card(1.5, 5.5, 29, 21);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
    g.setColorAt(1, QColor(0xd9, 0xe6, 0xf4));
    p.setPen(pen(kNavy, 1.0));
    p.setBrush(g);
    // The half coordinates are deliberate: a 1-pixel outline centred on 1.5 fills pixel 1 exactly
    // instead of greying two pixels.
    p.drawRoundedRect(card, 2.5, 2.5);
    // header band
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPainterPath band;
    // The rounded bar gives the band its round upper corners, and the plain rectangle over its
    // lower half squares off the bottom ones.
    band.addRoundedRect(QRectF(2, 6, 28, 5), 2, 2);
    band.addRect(QRectF(2, 8.5, 28, 2.5));
    // Without winding fill, the default odd-even rule would leave a hole where the two shapes
    // overlap.
    band.setFillRule(Qt::WindingFill);
    p.drawPath(band.simplified());
    // photo area + person
    p.setBrush(Qt::white);
    p.setPen(pen(kRule.darker(120), 1.0));
    p.drawRect(QRectF(4.5, 12.5, 10, 11));
    p.save();
    // The figure reaches down to y 24, past the frame at 23.5. The clip cuts it off inside the
    // frame like a portrait, and the restore lifts the clip again before the text lines are drawn.
    p.setClipRect(QRectF(5, 13, 9, 10));
    person(p, 9.5, 16.2, 2.4, 7.5, 24, kNavy, kNavyDark);
    p.restore();
    // text lines
    p.setPen(pen(kNavy, 1.6));
    p.drawLine(QPointF(17.5, 15), QPointF(27, 15));
    p.setPen(pen(kGrey, 1.4));
    p.drawLine(QPointF(17.5, 19), QPointF(26, 19));
    p.drawLine(QPointF(17.5, 22.5), QPointF(23.5, 22.5));
    p.end();
    return img;
}

QImage makeVendedores()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    setupPainter(p);
    // back person
    person(p, 22.5, 8.5, 4.2, 12.5, 29.5, kBlueLight, kBlue.darker(130));
    // front person
    person(p, 12, 11.5, 5.0, 17, 30.5, kNavy, kNavyDark);
    // shirt collar + tie on the front person
    const qreal top = 11.5 + 5.0 + 1.2;
    // top is the shoulder height that person() computes for the front figure: 11.5 + 5.0 + 1.2 =
    // 17.7. Moving or resizing that figure means changing this sum as well.
    QPolygonF shirt;
    shirt << QPointF(8.8, top) << QPointF(15.2, top) << QPointF(12, top + 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(shirt);
    QPolygonF tie;
    // The tie narrows at the knot, widens and ends in a point at 17.7 + 11.5 = 29.2, still above
    // the figure's lower edge at 30.5.
    tie << QPointF(11, top + 0.3) << QPointF(13, top + 0.3) << QPointF(12.6, top + 2.2)
        << QPointF(13.6, top + 9.5) << QPointF(12, top + 11.5) << QPointF(10.4, top + 9.5)
        << QPointF(11.4, top + 2.2);
    p.setPen(pen(kRed.darker(140), 0.6));
    p.setBrush(kRed);
    p.drawPolygon(tie);
    p.end();
    return img;
}

QImage makeCCorriente()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    setupPainter(p);
    // open ledger seen from the front; hard cover behind the pages
    QPainterPath coverPath;
    coverPath.moveTo(1, 8);
    coverPath.lineTo(16, 9);
    coverPath.lineTo(31, 8);
    coverPath.lineTo(31, 27.5);
    coverPath.lineTo(16, 29.5);
    coverPath.lineTo(1, 27.5);
    coverPath.closeSubpath();
    p.setPen(pen(kTealDark.darker(120), 1.0));
    p.setBrush(kTeal);
    p.drawPath(coverPath);

    // Draws either page with the same code. The x values mirror each other around the spine at 16:
    // the outer edges lie 13.5 to each side and the curve's control points 7.
    auto page = [&](bool left) {
        const qreal o = left ? 2.5 : 29.5;  // outer x
        const qreal m = left ? 9 : 23;
        QPainterPath pg;
        pg.moveTo(16, 6.5);
        pg.quadTo(m, 3.5, o, 4.5);
        pg.lineTo(o, 25.5);
        pg.quadTo(m, 24.5, 16, 27.5);
        pg.closeSubpath();
        // Because the gradient starts at the spine and runs to the outer edge, the shade falls at
        // the fold on both pages.
        QLinearGradient g(16, 0, o, 0);
        g.setColorAt(0, kPaperShade);
        g.setColorAt(0.3, kPaper);
        g.setColorAt(1, Qt::white);
        p.setPen(pen(kGrey.lighter(110), 1.0));
        p.setBrush(g);
        p.drawPath(pg);
    };
    page(true);
    page(false);
    // ruled lines
    for (int i = 0; i < 5; ++i) {
        // Rows lie at 9.5, 12.5 and so on to 21.5. With flat caps and a 1-pixel pen each line then
        // fills a single pixel row; row 0 is the thicker blue heading.
        const qreal y = 9.5 + i * 3.0;
        p.setPen(QPen(i == 0 ? kBlue : kRule.darker(130), i == 0 ? 1.5 : 1.0, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLine(QPointF(5, y), QPointF(13.5, y));
        if (i == 0) {
            p.drawLine(QPointF(18.5, y), QPointF(27, y));
        } else {
            p.drawLine(QPointF(18.5, y), QPointF(22, y));
            // Odd rows end in green and even ones in red, so the second column alternates.
            p.setPen(QPen(i % 2 ? kGreen : kRed, 1.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(23.5, y), QPointF(27, y));
        }
    }
    // spine
    p.setPen(pen(kGrey, 1.0));
    // Drawn last to cover the seam where the two pages meet.
    p.drawLine(QPointF(16, 7), QPointF(16, 27));
    p.end();
    return img;
}

QImage makeSaldos()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    setupPainter(p);
    // sheet with folded corner
    QPainterPath sheet;
    sheet.moveTo(5.5, 1.5);
    sheet.lineTo(20.5, 1.5);
    // The slanted edge from (20.5, 1.5) to (27.5, 8.5) cuts the corner off. The triangle drawn
    // below uses the same two points, so it looks like that corner folded inward.
    sheet.lineTo(27.5, 8.5);
    sheet.lineTo(27.5, 30.5);
    sheet.lineTo(5.5, 30.5);
    sheet.closeSubpath();
    QLinearGradient g(5, 1, 27, 30);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xe8, 0xee, 0xf5));
    p.setPen(pen(kGrey.darker(120), 1.0));
    p.setBrush(g);
    p.drawPath(sheet);
    QPolygonF fold;
    fold << QPointF(20.5, 1.5) << QPointF(20.5, 8.5) << QPointF(27.5, 8.5);
    p.setBrush(QColor(0xcf, 0xd8, 0xe3));
    p.drawPolygon(fold);

    // plus (green)
    p.setPen(pen(kGreen, 2.6));
    // Both strokes of the plus are 7 units long and cross at (11, 11.5). The round caps add 1.3 at
    // each end.
    p.drawLine(QPointF(11, 8), QPointF(11, 15));
    p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
    // minus (red)
    p.setPen(pen(kRed, 2.6));
    p.drawLine(QPointF(7.5, 20), QPointF(14.5, 20));
    // value lines
    p.setPen(pen(kGrey, 1.4));
    p.drawLine(QPointF(17.5, 11.5), QPointF(24.5, 11.5));
    p.drawLine(QPointF(17.5, 20), QPointF(24.5, 20));
    // total rule + total
    p.setPen(pen(kNavy, 1.2));
    p.drawLine(QPointF(8, 24.5), QPointF(25, 24.5));
    p.setPen(pen(kNavy, 1.8));
    p.drawLine(QPointF(16.5, 27.5), QPointF(24.5, 27.5));
    p.end();
    return img;
}

QImage makeAyuda()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    setupPainter(p);
    // The bright centre lies up and to the left of the disc's centre at (16, 16), which gives the
    // button its highlight.
    QRadialGradient g(QPointF(12, 10), 20);
    g.setColorAt(0, kBlueLight.lighter(115));
    g.setColorAt(1, kBlue.darker(115));
    p.setPen(pen(kNavy, 1.2));
    p.setBrush(g);
    // The radius plus half the pen is 14.4 + 0.6 = 15, so the circle stays one pixel inside the
    // picture on each side.
    p.drawEllipse(QPointF(16, 16), 14.4, 14.4);
    // question mark drawn as strokes for a crisp result
    QPainterPath q;
    // Each curve continues from the end of the one before: over the top, around the right side and
    // back to the stem, which ends at (16.1, 19.4). With the round cap the stroke reaches 20.9 and
    // the dot starts at 22.1, leaving a small gap.
    q.moveTo(11.6, 12.2);
    q.cubicTo(11.6, 8.6, 14.0, 7.2, 16.2, 7.2);
    q.cubicTo(18.8, 7.2, 20.8, 9.0, 20.8, 11.6);
    q.cubicTo(20.8, 14.2, 18.6, 15.0, 17.2, 16.2);
    q.cubicTo(16.3, 17.0, 16.1, 17.8, 16.1, 19.4);
    QPen qp = pen(Qt::white, 3.0);
    p.setPen(qp);
    p.setBrush(Qt::NoBrush);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.1, 24.0), 1.9, 1.9);
    p.end();
    return img;
}

// ---------------------------------------------------------------- fondo
qreal quadAt(qreal t, qreal a, qreal b, qreal c)
{
    // One coordinate of a quadratic Bezier curve, the same kind that quadTo draws. At t = 0 it
    // gives a, at t = 1 it gives c, and halfway a/4 + b/2 + c/4.
    return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c;
}

void drawBigLedger(QPainter &p, const QRectF &r)
{
    // r: bounding box of the open book (covers included)
    const qreal cx = r.center().x();
    // Scales every bend of the pages: a book 390 high gets 11.7.
    const qreal sag = r.height() * 0.03;  // page curvature

    // soft shadow on the "desk"
    {
        p.save();
        p.translate(cx + 8, r.bottom() - 6);
        // Squeezes a round gradient into a flat ellipse on the desk. The gradient is fully
        // transparent at its rim, so the shadow shows no edge.
        p.scale(1.0, 0.16);
        const qreal rad = r.width() * 0.56;
        QRadialGradient sh(QPointF(0, 0), rad);
        sh.setColorAt(0, QColor(20, 39, 66, 70));
        sh.setColorAt(0.7, QColor(20, 39, 66, 25));
        sh.setColorAt(1, QColor(20, 39, 66, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(QPointF(0, 0), rad, rad);
        p.restore();
    }

    // pages
    const qreal inset = r.width() * 0.022;
    // Insets the pages from the cover equally at left and right, which keeps their middle at cx.
    // yAt and pageShape both depend on that.
    const QRectF pr = r.adjusted(inset, inset * 1.2, -inset, -inset * 1.8);
    const qreal pageW = pr.width() / 2;
    // control values of the page edges (outer, middle, spine)
    const qreal tA = pr.top() + sag * 0.6, tB = pr.top() - sag * 0.8, tC = pr.top() + sag * 2.2;
    // y grows downward, so the smaller middle values lift the middle of the page and the larger
    // spine values let it dip into the fold, along the top as well as the bottom.
    const qreal bA = pr.bottom() - sag * 2.0, bB = pr.bottom() - sag * 3.0,
                bC = pr.bottom() - sag * 0.2;
    auto outerX = [&](bool left) { return left ? pr.left() : pr.right(); };
    // t: 0 at the outer edge .. 1 at the spine
    auto tOf = [&](bool left, qreal x) {
        // The right page is measured from its right edge, so t grows toward the spine on both
        // sides and one set of control values fits both.
        return left ? (x - pr.left()) / pageW : (pr.right() - x) / pageW;
    };
    // y of a point at horizontal x and vertical fraction v (0 top edge .. 1 bottom edge)
    auto yAt = [&](bool left, qreal x, qreal v) {
        const qreal t = tOf(left, x);
        // Finds the top and bottom edge at this x and blends between them. It matches the curves
        // of pageShape because their control point is halfway across, which makes x advance evenly
        // with t. Lines drawn through yAt therefore follow the paper.
        return quadAt(t, tA, tB, tC) * (1 - v) + quadAt(t, bA, bB, bC) * v;
    };
    auto pageShape = [&](bool left, qreal grow, qreal drop) {
        // grow moves only the outer edge outward, while drop lowers the whole sheet. Both are 0
        // for the top page.
        const qreal o = outerX(left) + (left ? -grow : grow);
        const qreal midx = (o + cx) / 2;
        QPainterPath pg;
        pg.moveTo(cx, tC + drop);
        pg.quadTo(midx, tB + drop, o, tA + drop);
        pg.lineTo(o, bA + drop);
        pg.quadTo(midx, bB + drop, cx, bC + drop);
        pg.closeSubpath();
        return pg;
    };

    // hard cover, following the page curves with a margin
    {
        const qreal m = inset;
        QPainterPath cover;
        // Uses the page curves but reaches out to r's left and right edges, so a rim of cover
        // stays visible around the paper.
        cover.moveTo(r.left(), tA - m * 0.5);
        cover.quadTo((r.left() + cx) / 2, tB - m * 0.5, cx, tC - m * 0.3);
        cover.quadTo((r.right() + cx) / 2, tB - m * 0.5, r.right(), tA - m * 0.5);
        cover.lineTo(r.right(), bA + m * 1.4);
        cover.quadTo((r.right() + cx) / 2, bB + m * 1.4, cx, bC + m * 1.4);
        cover.quadTo((r.left() + cx) / 2, bB + m * 1.4, r.left(), bA + m * 1.4);
        cover.closeSubpath();
        QLinearGradient cg(r.topLeft(), r.bottomRight());
        cg.setColorAt(0, kTeal);
        cg.setColorAt(1, kTealDark);
        p.setPen(pen(kTealDark.darker(130), 2));
        p.setBrush(cg);
        p.drawPath(cover);
    }

    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // The farthest sheet is painted first and each nearer one covers it except for a thin rim.
        // Sheet 4 is 4 pixels further out and 8 lower than the top page, sheet 1 only 1 and 2.
        for (int k = 4; k >= 1; --k) {  // edges of the page stack
            p.setPen(pen(kPaperShade.darker(120), 1));
            p.setBrush(kPaper.darker(100 + k * 2));
            p.drawPath(pageShape(left, k * 1.0, k * 2.0));
        }
        QLinearGradient g(cx, 0, outerX(left), 0);
        g.setColorAt(0, kPaperShade);
        g.setColorAt(0.12, kPaper);
        g.setColorAt(1, QColor(0xff, 0xfe, 0xfa));
        p.setPen(pen(kPaperShade.darker(130), 1.2));
        p.setBrush(g);
        p.drawPath(pageShape(left, 0, 0));
    }

    // hline draws open paths, and with a brush still set Qt would fill them as if they were
    // closed.
    p.setBrush(Qt::NoBrush);
    auto hline = [&](bool left, qreal x0, qreal x1, qreal v) {
        QPainterPath ln;
        // The line is made of 32 short straight pieces, each end placed by yAt, so that it bends
        // with the page.
        const int steps = 32;
        for (int i = 0; i <= steps; ++i) {
            const qreal x = x0 + (x1 - x0) * i / steps;
            const QPointF pt(x, yAt(left, x, v));
            if (i == 0)
                ln.moveTo(pt);
            else
                ln.lineTo(pt);
        }
        p.drawPath(ln);
    };

    const int rows = 15;
    // Fifteen equal rows fill the page from 7 to 95 percent of its height.
    const qreal v0 = 0.07, dv = (0.95 - v0) / rows;
    // Row height in pixels, measured at the outer edge; about 19 for the book in makeFondo. Text
    // size and stroke widths are derived from it, so they scale with the book.
    const qreal lineH = dv * (bA - tA);
    const QStringList headL = {QStringLiteral("Fecha"), QStringLiteral("Concepto")};
    const QStringList headR = {QStringLiteral("Debe"), QStringLiteral("Haber"),
                               QStringLiteral("Saldo")};
    const qreal margin = pageW * 0.07;
    const QColor ink(0x4a, 0x5a, 0x70, 150);
    const QColor inkGreen(0x2e, 0x8b, 0x57, 180);
    const QColor inkRed(0xc0, 0x39, 0x2b, 170);
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // The margin beside the spine is 0.7 of the outer one.
        const qreal x0 = left ? pr.left() + margin : cx + margin * 0.7;
        const qreal x1 = left ? cx - margin * 0.7 : pr.right() - margin;
        for (int i = 1; i <= rows; ++i) {
            p.setPen(i == 1 ? pen(kBlue, 1.6) : pen(kRule, 1.0));
            hline(left, x0, x1, v0 + i * dv);
        }
        // Column borders from left to right, one more than the page has headings: three on the
        // left page, four on the right. The indexes used below for the balance column, edges[2]
        // and edges[3], exist on the right page only.
        QList<qreal> edges = {x0};
        if (left)
            edges << x0 + (x1 - x0) * 0.28;
        else
            edges << x0 + (x1 - x0) * 0.333 << x0 + (x1 - x0) * 0.666;
        edges << x1;
        // red column rules
        p.setPen(pen(QColor(0xd9, 0x7b, 0x6f), 1.1));
        // Skips the first and last border, so rules stand only between columns.
        for (int c = 1; c + 1 < edges.size(); ++c) {
            QPainterPath v;
            v.moveTo(edges[c], yAt(left, edges[c], v0 + dv * 0.1));
            v.lineTo(edges[c], yAt(left, edges[c], v0 + rows * dv));
            p.drawPath(v);
        }
        // headers
        p.setFont(font(lineH * 0.56, QFont::Bold));
        p.setPen(kNavy);
        const QStringList &heads = left ? headL : headR;
        for (int i = 0; i < heads.size(); ++i) {
            const qreal a = edges[i], b = edges[i + 1];
            // Height of the heading rule at the column's middle. The text box ends there and is
            // one row high, which keeps each heading on its line although the page is curved.
            const qreal yb = yAt(left, (a + b) / 2, v0 + dv);
            p.drawText(QRectF(a, yb - lineH, b - a, lineH), Qt::AlignCenter, heads[i]);
        }
        // entries: soft strokes suggesting handwriting
        const qreal inkW = lineH * 0.17;
        const qreal pad = pageW * 0.025;
        for (int i = 1; i < 12; ++i) {
            // A little below the middle of the row. The loop fills eleven rows and leaves the
            // later ones for the total.
            const qreal v = v0 + i * dv + dv * 0.55;
            // Fixed arithmetic takes the place of random numbers, so every run draws the same
            // strokes.
            const unsigned seed = unsigned(i * 7 + side * 13);
            if (left) {
                p.setPen(pen(ink, inkW));
                hline(left, edges[0] + pad, edges[1] - pad * 1.6, v);
                const qreal d0 = edges[1] + pad;
                // The length varies between 45 and 95 percent of the space. For the first row the
                // seed is 7, 7 * 37 % 11 is 6, and the result is 0.45 + 0.3 = 75 percent.
                const qreal len = (edges[2] - d0 - pad) * (0.45 + 0.5 * ((seed * 37) % 11) / 10.0);
                hline(left, d0, d0 + len, v);
            } else {
                // On this page the test fails for rows 2, 5, 8 and 11, which go to the second
                // column in red. The others go to the first in green.
                const bool debe = ((seed * 5) % 3) != 0;
                const int col = debe ? 0 : 1;
                const qreal b = edges[col + 1] - pad;
                // Lengths run from 35 to 65 percent of the column. The strokes are drawn back from
                // b, so they line up at the right like figures.
                const qreal len = (edges[col + 1] - edges[col]) * (0.35 + 0.3 * ((seed * 11) % 7) / 6.0);
                p.setPen(pen(debe ? inkGreen : inkRed, inkW));
                hline(left, b - len, b, v);
                p.setPen(pen(ink, inkW));
                const qreal sb = edges[3] - pad;
                const qreal slen = (edges[3] - edges[2]) * (0.45 + 0.25 * ((seed * 3) % 5) / 4.0);
                hline(left, sb - slen, sb, v);
            }
        }
        if (!left) {  // double rule closing the balance, and the total
            p.setPen(pen(kNavy, 1.3));
            // The two rules sit in the row after the last entry, at 0.05 and 0.3 of its height,
            // and the total is drawn at 0.75 of the same row.
            hline(left, edges[2] + pad, edges[3] - pad * 0.5, v0 + 12 * dv + dv * 0.05);
            hline(left, edges[2] + pad, edges[3] - pad * 0.5, v0 + 12 * dv + dv * 0.3);
            p.setPen(pen(kNavy, lineH * 0.2));
            const qreal sb = edges[3] - pad;
            hline(left, sb - (edges[3] - edges[2]) * 0.7, sb, v0 + 13 * dv - dv * 0.25);
        }
    }

    // spine shading
    QLinearGradient sg(cx - 18, 0, cx + 18, 0);
    sg.setColorAt(0, QColor(60, 50, 30, 0));
    sg.setColorAt(0.5, QColor(60, 50, 30, 45));
    sg.setColorAt(1, QColor(60, 50, 30, 0));
    p.save();
    // The outline of both pages together limits the shading, so it does not darken the cover or
    // the background. The rectangle can then be taller than the pages without harm.
    QPainterPath both = pageShape(true, 0, 0).united(pageShape(false, 0, 0));
    p.setClipPath(both);
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawRect(QRectF(cx - 18, pr.top() - sag * 2, 36, pr.height() + sag * 4));
    p.restore();
    p.setPen(pen(QColor(120, 105, 80, 120), 1.2));
    p.drawLine(QPointF(cx, tC), QPointF(cx, bC));

    // ribbon bookmark hanging out of the bottom of the right page
    const qreal rx = cx + pageW * 0.55;
    // Takes the bottom edge under the ribbon's centre, as the ribbon is 16 wide. It starts 6
    // pixels above that edge and hangs 44 below it.
    const qreal ry = yAt(false, rx + 8, 1.0);
    QPolygonF rib;
    rib << QPointF(rx, ry - 6) << QPointF(rx + 16, ry - 6) << QPointF(rx + 16, ry + 44)
        << QPointF(rx + 8, ry + 35) << QPointF(rx, ry + 44);
    p.setPen(pen(kRed.darker(130), 1));
    p.setBrush(kRed);
    p.drawPolygon(rib);
}

QImage makeFondo()
{
    const int W = 1384, H = 710;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    setupPainter(p);

    // background: soft diagonal gradient
    QLinearGradient bg(0, 0, W, H);
    bg.setColorAt(0, QColor(0xf5, 0xf8, 0xfb));
    bg.setColorAt(0.55, QColor(0xe6, 0xee, 0xf6));
    bg.setColorAt(1, QColor(0xd3, 0xe0, 0xee));
    // Covers every pixel, which is needed because the image was created without being filled.
    p.fillRect(img.rect(), bg);

    // faint ledger grid across the whole picture
    p.setPen(QPen(QColor(0x9f, 0xb6, 0xce, 40), 1));
    // The extra 0.5 used below puts each 1-pixel line on the centre of a pixel row, where it stays
    // sharp.
    for (int y = 30; y < H; y += 30)
        p.drawLine(QPointF(0, y + 0.5), QPointF(W, y + 0.5));
    p.setPen(QPen(QColor(0xc0, 0x39, 0x2b, 28), 1));
    p.drawLine(QPointF(60.5, 0), QPointF(60.5, H));
    p.drawLine(QPointF(64.5, 0), QPointF(64.5, H));

    // large soft circles for depth
    p.setPen(Qt::NoPen);
    // Gradient and circle share centre and radius, so the white has faded to nothing at the rim
    // and no edge can be seen.
    QRadialGradient c1(QPointF(1040, 360), 520);
    c1.setColorAt(0, QColor(255, 255, 255, 150));
    c1.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(c1);
    p.drawEllipse(QPointF(1040, 360), 520, 520);

    // bottom band
    QLinearGradient band(0, H - 70, 0, H);
    // Only the alpha changes, from 0 to 40, so the band grows out of the background without a
    // visible upper line.
    band.setColorAt(0, QColor(0x1f, 0x3a, 0x5f, 0));
    band.setColorAt(1, QColor(0x1f, 0x3a, 0x5f, 40));
    p.setBrush(band);
    p.drawRect(QRectF(0, H - 70, W, 70));

    // the ledger
    drawBigLedger(p, QRectF(770, 140, 540, 390));

    // a coin stack beside the ledger
    for (const auto &[x, y, rad] : {std::tuple{748.0, 602.0, 58.0}, std::tuple{834.0, 614.0, 46.0}}) {
        // Both shadows are painted before either stack, so no shadow falls over a coin. They lie a
        // few pixels right of and below the stacks and are wider than the coins, so their soft
        // edge shows.
        p.save();
        p.translate(x, y);
        p.scale(1.0, 0.25);
        QRadialGradient sh(QPointF(0, 0), rad);
        sh.setColorAt(0, QColor(20, 39, 66, 60));
        sh.setColorAt(1, QColor(20, 39, 66, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(QPointF(0, 0), rad, rad);
        p.restore();
    }
    drawCoinStack(p, 742, 600, 40, 4, 12, true);
    drawCoinStack(p, 830, 612, 32, 2, 10, false);

    // title block
    const qreal tx = 90;
    p.setFont(font(64, QFont::Bold));
    // Taken from the painter after the title font is set, so the measured width is that of the
    // title as drawn.
    QFontMetricsF fm(p.font());
    const QString title = QStringLiteral("Cuenta Corriente");
    const qreal baseline = 320;
    // subtle text shadow
    p.setPen(QColor(255, 255, 255, 200));
    // The pale copy goes down first, slightly offset, and the navy title then covers most of it.
    p.drawText(QPointF(tx + 1.5, baseline + 2), title);
    p.setPen(kNavy);
    p.drawText(QPointF(tx, baseline), title);
    const qreal titleW = fm.horizontalAdvance(title);

    // accent rule
    QLinearGradient acc(tx, 0, tx + titleW, 0);
    acc.setColorAt(0, kGold);
    // The same gold with alpha 0, so the rule fades out toward the right. The fade ends at the
    // title's full width, a little beyond the end of the rule.
    acc.setColorAt(1, QColor(kGold.red(), kGold.green(), kGold.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(acc);
    p.drawRoundedRect(QRectF(tx + 2, baseline + 22, titleW * 0.9, 5), 2.5, 2.5);

    p.setFont(font(25));
    p.setPen(QColor(0x3d, 0x55, 0x73));
    p.drawText(QPointF(tx + 3, baseline + 66),
               QStringLiteral("Clientes \u00b7 Vendedores \u00b7 Cuenta Corriente"));

    p.end();
    return img;
}

}  // namespace

int main(int argc, char **argv)
{
    // Must exist before fonts are loaded or text is painted, as Qt's font handling depends on it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-directory>\n", argv[0]);
        // Exit code 2 means wrong usage, 1 a folder or file that could not be written, and 0
        // success.
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "genart: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const char *f : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
        // The id is -1 when the file cannot be loaded. g_family then keeps its former value and Qt
        // looks for that family among the installed fonts. The bold file is loaded too, so that
        // bold text can use its own face.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            g_family = QFontDatabase::applicationFontFamilies(id).first();
    }

    bool ok = true;
    // The &= operator does not short-circuit, so after a failed write the remaining pictures are
    // still drawn and saved. A single failure is enough to make the exit code 1.
    ok &= save(makeIcon(64), dir, QStringLiteral("icon.png"));
    ok &= save(makeIcon(32), dir, QStringLiteral("icon32.png"));
    ok &= save(makeFondo(), dir, QStringLiteral("fondo.png"));
    ok &= save(makeCliente(), dir, QStringLiteral("tb_cliente.png"));
    ok &= save(makeVendedores(), dir, QStringLiteral("tb_vendedores.png"));
    ok &= save(makeCCorriente(), dir, QStringLiteral("tb_ccorriente.png"));
    ok &= save(makeSaldos(), dir, QStringLiteral("tb_saldos.png"));
    ok &= save(makeAyuda(), dir, QStringLiteral("tb_ayuda.png"));
    return ok ? 0 : 1;
}
