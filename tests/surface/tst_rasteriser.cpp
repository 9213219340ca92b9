// The surface's own rasteriser against Qt's painter, shape by shape: the two
// may differ only in pixels on a shape's edge, and only in a small share of
// the shape's pixels. And each shape's rule under every clip and store
// policy against the plain clipped one: the same pixels.

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

#include "surface/mapeamento.h"
#include "surface/rasteriser.h"

using namespace velquora;

namespace {

const QRgb Fundo = qRgb(255, 255, 255);
const QRgb Tinta = qRgb(0, 0, 0);
const QRgb Recheio = qRgb(250, 120, 200);

struct Comparacao {
  int pixels = 0;     // pixels of the painter's shapes
  int diferentes = 0; // pixels where the two differ
  int foraDaBorda = 0;  // of them, those with no edge of the painter's shape near them
};

// Draws the same shapes both ways on images of the size and compares them. A
// pixel lies on an edge when either image changes within `raio` of it (the
// corners of wide outlines, mitred by the painter, reach further; a sliver
// of fill between two wide edges is an edge on both sides), or when that
// reaches past the image, where the shape's edge is not seen.
Comparacao Compara(QSize tamanho, int raio, const std::function<void(QPainter&)>& pintor,
                   const std::function<void(Rasteriser&)>& nosso) {
  QImage deQt(tamanho, QImage::Format_RGB32);
  deQt.fill(Fundo);
  {
    QPainter p(&deQt);
    pintor(p);
  }
  QImage nossa(tamanho, QImage::Format_RGB32);
  nossa.fill(Fundo);
  Rasteriser r(nossa);
  nosso(r);
  Comparacao c;
  auto px = [&](const QImage& img, int x, int y) { return img.rect().contains(x, y) ? img.pixel(x, y) : 0u; };
  for (int y = 0; y < tamanho.height(); ++y) {
    for (int x = 0; x < tamanho.width(); ++x) {
      c.pixels += deQt.pixel(x, y) != Fundo;
      if (deQt.pixel(x, y) == nossa.pixel(x, y)) continue;
      ++c.diferentes;
      bool borda = false;
      for (int dy = -raio; dy <= raio; ++dy) {
        for (int dx = -raio; dx <= raio; ++dx) {
          borda = borda || px(deQt, x + dx, y + dy) != px(deQt, x, y) || px(nossa, x + dx, y + dy) != px(nossa, x, y);
        }
      }
      c.foraDaBorda += !borda;
    }
  }
  return c;
}

QPen Pena(int largura) {
  QPen pena(QColor::fromRgb(Tinta));
  pena.setWidth(largura <= 1 ? 0 : largura);
  pena.setCapStyle(Qt::SquareCap);
  pena.setJoinStyle(Qt::MiterJoin);
  return pena;
}

}  // namespace

class TstRasteriser : public QObject {
  Q_OBJECT

 private slots:
  void agreesWithThePainter_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<int>("largura");
    QTest::addColumn<double>("razao");
    // Lines between arbitrary points, short and long, at the widths the
    // figures use, on screens of every ratio: logical pens of 1 and 2
    // pixels become device pens of round(width x ratio) pixels, and the
    // corners of the pixel polygons fall between device pixels.
    for (double razao : {1.0, 2.0, 1.25, 1.5, 0.85}) {
      for (int largura : {1, 2}) {
        const QString a = QStringLiteral(" %1 at %2").arg(largura).arg(razao);
        QTest::newRow(qPrintable("lines" + a)) << "linha" << largura << razao;
        QTest::newRow(qPrintable("circles" + a)) << "circulo" << largura << razao;
        QTest::newRow(qPrintable("triangles" + a)) << "poligono" << largura << razao;
      }
    }
    QTest::newRow("lines 4 at 1") << "linha" << 4 << 1.0;
  }

  void agreesWithThePainter() {
    QFETCH(QString, forma);
    QFETCH(int, largura);
    QFETCH(double, razao);
    QRandomGenerator aleatorio(12345);
    auto real = [&](double a, double b) { return a + (b - a) * aleatorio.generateDouble(); };
    // Where the surface puts a logical point of this pen on the device.
    const Mapeamento mapa = Mapeamento::unidades(1, razao);
    const double desvio = mapa.desvioDaPena(largura);
    auto dispositivo = [&](double v) { return v * razao + desvio; };
    largura = mapa.pena(largura);
    const double parteMaxima = largura == 1 && forma != "circulo" ? 0.01 : 0.02;
    const int vizinhanca = std::max(1, largura / 2 + 1);
    Comparacao total;
    for (int k = 0; k < 300; ++k) {
      Comparacao c;
      if (forma == "linha") {
        // Half of them short, as the deep levels draw them; some reach
        // outside the image.
        const double x1 = real(-20, 220), y1 = real(-20, 170);
        const double alcance = (k % 2 == 0 ? 3 : 150) * razao;
        const double x2 = x1 + real(-alcance, alcance), y2 = y1 + real(-alcance, alcance);
        c = Compara(
            QSize(200, 150), vizinhanca,
            [&](QPainter& p) {
              p.setPen(Pena(largura));
              p.drawLine(QLineF(x1, y1, x2, y2));
            },
            [&](Rasteriser& r) { r.linha(x1, y1, x2, y2, largura, Tinta); });
      } else if (forma == "circulo") {
        const double cx = real(0, 200), cy = real(0, 150), raio = real(0.5, k % 2 == 0 ? 8 : 90) * razao;
        c = Compara(
            QSize(200, 150), vizinhanca,
            [&](QPainter& p) {
              p.setPen(Pena(largura));
              p.setBrush(QColor::fromRgb(Recheio));
              p.drawEllipse(QPointF(cx, cy), raio, raio);
            },
            [&](Rasteriser& r) { r.circulo(cx, cy, raio, &Recheio, Tinta, largura); });
      } else {
        // Integer logical corners, as the pixel polygons of the program have.
        QPointF cantos[3];
        for (int i = 0; i < 3; ++i) {
          cantos[i] = QPointF(dispositivo(aleatorio.bounded(-10, 210) / razao),
                              dispositivo(aleatorio.bounded(-10, 160) / razao));
        }
        c = Compara(
            QSize(200, 150), vizinhanca,
            [&](QPainter& p) {
              p.setPen(Pena(largura));
              p.setBrush(QColor::fromRgb(Recheio));
              p.drawPolygon(cantos, 3);
            },
            [&](Rasteriser& r) { r.poligono(cantos, 3, &Recheio, Tinta, largura); });
      }
      total.pixels += c.pixels;
      total.diferentes += c.diferentes;
      total.foraDaBorda += c.foraDaBorda;
    }
    const double parte = double(total.diferentes) / total.pixels;
    qInfo("%s, device width %d at %g: %d of %d pixels differ (%.2f%%), %d off an edge", qPrintable(forma), largura,
          razao, total.diferentes, total.pixels, 100 * parte, total.foraDaBorda);
    QCOMPARE(total.foraDaBorda, 0);
    QVERIFY2(parte <= parteMaxima, qPrintable(QString::number(parte)));
  }

  void everyPolicyDrawsTheSamePixels_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<double>("razao");
    for (const char* forma : {"linha", "circulo", "anel", "poligono", "triangulo", "quadrado"}) {
      for (double razao : {1.0, 1.25, 1.5, 2.0, 0.85}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(forma).arg(razao))) << QString(forma) << razao;
      }
    }
  }

  // Random shapes of the figures' kinds and sizes at a ratio, short and
  // long, small and large, some wholly inside the image (where every policy
  // may draw them) and some cut by its edge (where the clipped ones may).
  void everyPolicyDrawsTheSamePixels() {
    QFETCH(QString, forma);
    QFETCH(double, razao);
    using namespace formas;
    QRandomGenerator aleatorio(2468);
    auto real = [&](double a, double b) { return a + (b - a) * aleatorio.generateDouble(); };
    const QSize tamanho(qRound(120 * razao), qRound(90 * razao));
    for (int k = 0; k < 400; ++k) {
      const bool dentro = k % 2 == 0;
      // Inside by a margin wide enough for every pen, or anywhere around.
      const double m = dentro ? 6 * razao : -20 * razao;
      const double x0 = m, x1 = tamanho.width() - m, y0 = m, y1 = tamanho.height() - m;
      const int pena = Mapeamento::unidades(1, razao).pena(1 + k % 3 / 2);
      const double px = real(x0, x1), sorteado = real(y0, y1);
      const double py = k % 11 == 5 ? std::floor(sorteado) + 0.5 : sorteado;  // a corner on a row's centre
      const double alcance = (k % 4 < 2 ? 2 : 60) * razao;
      double qx = std::clamp(px + real(-alcance, alcance), x0, x1), qy = std::clamp(py + real(-alcance, alcance), y0, y1);
      if (k % 5 == 1) qy = py;  // level and upright ones take their own way
      if (k % 5 == 2) qx = px;
      const double raio = std::min({real(0.2, alcance), px - x0 + 1, x1 - px + 1, py - y0 + 1, y1 - py + 1});
      // Some with a corner twice, as the smallest holes come.
      const QPointF terceiro(real(x0, x1), real(y0, y1));
      const QPointF cantos[] = {{px, py}, {qx, qy}, k % 7 == 3 ? QPointF(px, py) : terceiro};
      const QRgb* recheio = k % 3 == 0 ? nullptr : &Recheio;
      auto desenha = [&]<class Corte, class Grava>(QImage& img) {
        const Alvo alvo{img.bits(), img.bytesPerLine(), img.width(), img.height()};
        if (forma == "linha" && pena == 1) linhaFina<Corte>(alvo, px, py, qx, qy, Tinta);
        if (forma == "linha" && pena > 1) linhaLarga<Corte, Grava>(alvo, px, py, qx, qy, pena, Tinta);
        if (forma == "circulo") circuloFino<Corte, Grava>(alvo, px, py, raio, recheio, Tinta);
        if (forma == "anel") anel<Corte, Grava>(alvo, px, py, raio, (pena + 1) / 2.0, recheio, Tinta);
        const double topo = std::min({py, qy, cantos[2].y()}), base = std::max({py, qy, cantos[2].y()});
        if (forma == "poligono") preenchePoligono<Corte, Grava>(alvo, cantos, 3, topo, base, Recheio);
        // The triangle's own rule against the polygon's.
        if (forma == "triangulo" && std::is_same_v<Corte, Recortado> && std::is_same_v<Grava, Simples>) {
          preenchePoligono<Corte, Grava>(alvo, cantos, 3, topo, base, Recheio);
        } else if (forma == "triangulo") {
          preencheTriangulo<Corte, Grava>(alvo, cantos, topo, base, Recheio);
        }
        if (forma == "quadrado") quadrado<Corte, Grava>(alvo, piso(px), piso(py), 1 + k % 4, Tinta);
      };
      auto imagem = [&](auto&& pinta) {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Fundo);
        pinta(img);
        return img;
      };
      const QImage geral = imagem([&](QImage& i) { desenha.operator()<Recortado, Simples>(i); });
      QCOMPARE(imagem([&](QImage& i) { desenha.operator()<Recortado, Rapida>(i); }), geral);
      if (!dentro) continue;
      QCOMPARE(imagem([&](QImage& i) { desenha.operator()<Dentro, Simples>(i); }), geral);
      QCOMPARE(imagem([&](QImage& i) { desenha.operator()<Dentro, Rapida>(i); }), geral);
    }
  }

  // Every call's rectangle holds every pixel it changed, at any pen and
  // slope: what a window repaints and a clear wipes goes by it.
  void everyCallReportsWhatItChanged() {
    QRandomGenerator aleatorio(1357);
    auto real = [&](double a, double b) { return a + (b - a) * aleatorio.generateDouble(); };
    QImage img(80, 60, QImage::Format_RGB32);
    for (int k = 0; k < 3000; ++k) {
      img.fill(Fundo);
      Rasteriser r(img);
      const int largura = 1 + k % 12;
      const double x = real(-10, 90), y = real(-10, 70), d = real(0, 30);
      const QPointF cantos[] = {{x, y}, {x + real(-d, d), y + real(-d, d)}, {x + real(-d, d), y + real(-d, d)}};
      QRect rect;
      switch (k % 4) {
        case 0: rect = r.linha(x, y, cantos[1].x(), cantos[1].y(), largura, Tinta); break;
        case 1: rect = r.poligono(cantos, 3, &Recheio, Tinta, largura); break;
        case 2: rect = r.circulo(x, y, d, &Recheio, Tinta, largura); break;
        default: rect = r.quadrado(static_cast<int>(x), static_cast<int>(y), largura, Tinta); break;
      }
      for (int py = 0; py < img.height(); ++py) {
        for (int px = 0; px < img.width(); ++px) {
          if (img.pixel(px, py) != Fundo && !rect.contains(px, py)) QFAIL(qPrintable(QString("call %1").arg(k)));
        }
      }
    }
  }

  // A wide segment's pixels do not depend on its direction: a polygon draws
  // a side that goes back along the one before only once.
  void aWideSegmentIsTheSameBothWays() {
    QRandomGenerator aleatorio(8642);
    auto real = [&](double a, double b) { return a + (b - a) * aleatorio.generateDouble(); };
    for (int k = 0; k < 2000; ++k) {
      const double x1 = real(-5, 45), y1 = real(-5, 45), alcance = k % 2 == 0 ? 2 : 30;
      const double x2 = x1 + real(-alcance, alcance), y2 = k % 7 == 0 ? y1 : y1 + real(-alcance, alcance);
      QImage ida(40, 40, QImage::Format_RGB32), volta(40, 40, QImage::Format_RGB32);
      ida.fill(Fundo);
      volta.fill(Fundo);
      Rasteriser(ida).linha(x1, y1, x2, y2, 2 + k % 5, Tinta);
      Rasteriser(volta).linha(x2, y2, x1, y1, 2 + k % 5, Tinta);
      QCOMPARE(volta, ida);
    }
  }

  // The public calls choose the policies themselves: a shape drawn on a
  // large image (wholly inside) and on one its edge cuts gives the same
  // pixels where the two overlap.
  void insideAndAtTheEdgeAgree() {
    QRandomGenerator aleatorio(54321);
    for (int k = 0; k < 800; ++k) {
      const int largura = 1 + k % 3;
      const double raio = 0.3 + 7.5 * aleatorio.generateDouble();
      const double cx = 20 + aleatorio.generateDouble(), cy = 20 + aleatorio.generateDouble();
      // A segment the edge cuts no more than the pen's reach, not cut short
      // before it is drawn.
      const double dx = 5 * aleatorio.generateDouble() - 2.5, dy = 15 * aleatorio.generateDouble() - 7;
      QImage inteira(40, 40, QImage::Format_RGB32), cortada(int(cx) + 1, 40, QImage::Format_RGB32);
      inteira.fill(Fundo);
      cortada.fill(Fundo);
      for (QImage* img : {&inteira, &cortada}) {
        Rasteriser r(*img);
        r.circulo(cx, cy, raio, &Recheio, Tinta, largura);
        r.linha(cx - dx, cy - dy, cx + dx, cy + dy, largura, Tinta);
      }
      QCOMPARE(inteira.copy(cortada.rect()), cortada);
    }
  }
};

QTEST_MAIN(TstRasteriser)
#include "tst_rasteriser.moc"
