// Draws the program's pictures into a resources folder: the three separator
// illustrations of the main window and the program icon with its mask.
// Run once through tools/make_pictures.sh; the PNG files are kept in the
// repository, so the program never needs this tool.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

enum class Separator { Tab, Space, None };

const QColor kInk(0x20, 0x20, 0x20);
const QColor kMark(0x1E, 0x6F, 0xD9);

// The tab mark: an arrow against a bar, as editors show a tab.
void drawTab(QPainter& p, double x, double baseline, double width) {
  const double y = baseline - 4.5;
  p.save();
  p.setPen(QPen(kMark, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(x + 2, y), QPointF(x + width - 3, y));
  p.drawLine(QPointF(x + width - 6, y - 3), QPointF(x + width - 3, y));
  p.drawLine(QPointF(x + width - 6, y + 3), QPointF(x + width - 3, y));
  p.drawLine(QPointF(x + width - 1.5, y - 4), QPointF(x + width - 1.5, y + 4));
  p.restore();
}

// The blank mark: the open box that stands for a space.
void drawSpace(QPainter& p, double x, double baseline, double width) {
  p.save();
  p.setPen(QPen(kMark, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  const double l = x + 1.5, r = x + width - 1.5, b = baseline + 1, t = baseline - 3;
  const QPointF box[] = {{l, t}, {l, b}, {r, b}, {r, t}};
  p.drawPolyline(box, 4);
  p.restore();
}

// One subtitle line "10:00:00:00 , 10:00:02:00 , Text" with the chosen mark
// on both sides of both commas (none: only the blank after the second comma).
QImage separatorPicture(Separator kind) {
  QImage image(346, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xFA, 0xFA, 0xFA));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(0xC8, 0xC8, 0xC8));
  p.drawRect(QRectF(0.5, 0.5, 345, 23));

  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(13);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  const double baseline = 16.5;
  double x = 10;
  auto text = [&](const QString& s) {
    p.setPen(kInk);
    p.drawText(QPointF(x, baseline), s);
    x += metrics.horizontalAdvance(s);
  };
  auto mark = [&]() {
    if (kind == Separator::Tab) {
      drawTab(p, x, baseline, 20);
      x += 20;
    } else if (kind == Separator::Space) {
      drawSpace(p, x, baseline, metrics.horizontalAdvance(u' '));
      x += metrics.horizontalAdvance(u' ');
    }
  };
  text(QStringLiteral("10:00:00:00"));
  mark();
  text(QStringLiteral(","));
  mark();
  text(QStringLiteral("10:00:02:00"));
  mark();
  text(QStringLiteral(","));
  if (kind == Separator::None)
    x += metrics.horizontalAdvance(u' ');  // the blank that always follows
  else
    mark();
  text(QStringLiteral("Text"));
  return image;
}

QPainterPath iconShape() {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(6, 6, 116, 116), 24, 24);
  return shape;
}

// A film frame with a clock: re-timing pictures.
QImage icon() {
  QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient body(0, 6, 0, 122);
  body.setColorAt(0, QColor(0x2B, 0x4C, 0x8C));
  body.setColorAt(1, QColor(0x14, 0x24, 0x4A));
  p.fillPath(iconShape(), body);

  // Perforations along the top and bottom edge.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE8, 0xEC, 0xF4));
  for (int i = 0; i < 7; ++i) {
    const double x = 19 + i * 14.5;
    p.drawRoundedRect(QRectF(x, 13, 8, 10), 2, 2);
    p.drawRoundedRect(QRectF(x, 105, 8, 10), 2, 2);
  }

  // The clock face.
  const QPointF centre(64, 64);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.setPen(QPen(QColor(0xF2, 0xA5, 0x1A), 5));
  p.drawEllipse(centre, 34, 34);
  p.setPen(QPen(QColor(0x14, 0x24, 0x4A), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    const double inner = i % 3 == 0 ? 23 : 27;
    p.drawLine(QPointF(centre.x() + inner * std::sin(a), centre.y() - inner * std::cos(a)),
               QPointF(centre.x() + 30 * std::sin(a), centre.y() - 30 * std::cos(a)));
  }
  p.setPen(QPen(QColor(0x14, 0x24, 0x4A), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, QPointF(64, 44));  // minutes at twelve
  p.drawLine(centre, QPointF(78, 64));  // hours at three
  p.setPen(QPen(QColor(0xD9, 0x3A, 0x1E), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, QPointF(64 - 26 * std::sin(M_PI / 4), 64 + 26 * std::cos(M_PI / 4)));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD9, 0x3A, 0x1E));
  p.drawEllipse(centre, 3.5, 3.5);
  return image;
}

// Black where the icon is, white around it.
QImage mask() {
  QImage image(128, 128, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(iconShape(), Qt::black);
  return image;
}

bool save(const QImage& image, const QString& folder, const QString& name) {
  const QString path = folder + u'/' + name;
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <resources folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = save(separatorPicture(Separator::Tab), folder, QStringLiteral("FormatTAB.png"));
  ok = save(separatorPicture(Separator::Space), folder, QStringLiteral("FormatSPACE.png")) && ok;
  ok = save(separatorPicture(Separator::None), folder, QStringLiteral("FormatNIX_02.png")) && ok;
  ok = save(icon(), folder, QStringLiteral("Icon_kadrello 02 icon 128.png")) && ok;
  ok = save(mask(), folder, QStringLiteral("Icon_kadrello 02 mask 128.png")) && ok;
  return ok ? 0 : 1;
}
