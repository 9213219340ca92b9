#pragma once
// The raster limit of a figure: the same generator drawing through the
// Canvas interface into a bare 32-bit buffer of the backing image's size,
// as a hand rasteriser would: each primitive is checked against the buffer
// once, and one wholly inside (nearly all of them) is drawn with direct
// pointer stores and integer steps, with no call and no bounds check per
// pixel:
//  - a 1-pixel line: integer Bresenham, a pointer stepping by one pixel or
//    one row;
//  - a wider line: the same steps along its major axis, a run of the pen's
//    width across it at each;
//  - a circle: one square root per row, the fill and the outline as runs;
//  - a polygon (the convex pixel triangles): a run per row between its
//    leftmost and rightmost edge, then its outline as 1-pixel lines;
//  - a point: the stores of its square.
// Only a primitive the buffer's edge cuts is drawn pixel by pixel with
// checks. It also keeps the rectangle it has changed, for a window to
// repaint just that. Nothing here is shown; it is what drawing the figure
// costs at the least.
//
// Beside it, the bare window the limit is clicked and shown in: a window of
// the program's window's size, with a button and one child of the drawing
// box's size and place that copies the changed rectangle of the buffer to
// the screen.

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fractals/shell/form.h"
#include "surface/canvas.h"
#include "surface/image_canvas.h"

namespace velquora::bancada {

class TelaLimite : public Canvas {
 public:
  // A buffer of `tamanho` device pixels, `razao` of them to a logical pixel,
  // mapping like the box: device = (origem + fator * coordenada) * razao.
  TelaLimite(QSize tamanho, double razao, QPointF origem, QPointF fator);

  // The mapping, size and device ratio of a box as it stands.
  static TelaLimite DaCaixa(ImageCanvas& caixa);

  void Cls();
  void setFillStyle(int estilo) override { estilo_ = estilo; }
  void setFillColor(Cor cor) override { preenchimento_ = converte(cor); }
  void setDrawWidth(int largura) override { largura_ = largura < 1 ? 1 : largura; }
  void Refresh() override {}

  QSize tamanho() const { return {largura_px_, altura_px_}; }
  const std::uint32_t* dados() const { return px_.data(); }
  // The buffer as an image, sharing its memory.
  QImage imagem() const;
  // The device rectangle a segment in user coordinates covers, pen included,
  // in logical pixels.
  QRect retanguloDoSegmento(double x1, double y1, double x2, double y2) const;
  // What has changed since the last call, in logical pixels; and that
  // forgotten.
  QRect tomaAlterado();

 protected:
  void desenhaLinha(float x1, float y1, float x2, float y2, std::optional<Cor> cor) override;
  void desenhaCirculo(float x, float y, float raio, std::optional<Cor> cor) override;
  void desenhaPonto(float x, float y, Cor cor) override;
  void desenhaPoligono(const PontoPixel* pontos, int quantos) override;

 private:
  static std::uint32_t converte(Cor c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(Vermelho(c)) << 16) |
           (static_cast<std::uint32_t>(Verde(c)) << 8) | static_cast<std::uint32_t>(Azul(c));
  }
  std::uint32_t* linha(int y) { return px_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(largura_px_); }
  void poe(int x, int y, std::uint32_t c) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(largura_px_) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(altura_px_)) {
      linha(y)[x] = c;
    }
  }
  // Whether [x0, x1] x [y0, y1] lies inside the buffer; it counts as changed.
  bool dentro(int x0, int y0, int x1, int y1) {
    minX_ = std::min(minX_, x0);
    minY_ = std::min(minY_, y0);
    maxX_ = std::max(maxX_, x1);
    maxY_ = std::max(maxY_, y1);
    return x0 >= 0 && y0 >= 0 && x1 < largura_px_ && y1 < altura_px_;
  }
  void span(int y, int x0, int x1, std::uint32_t c);
  void bresenham(int x0, int y0, int x1, int y1, int largura, std::uint32_t c);

  int largura_px_;
  int altura_px_;
  double razao_;
  double ox_, oy_, fx_, fy_;  // device = o + f * coordinate
  std::vector<std::uint32_t> px_;
  int estilo_ = 1;
  std::uint32_t preenchimento_ = 0xFF000000u;
  int largura_ = 1;
  int minX_ = 1 << 30, minY_ = 1 << 30, maxX_ = -(1 << 30), maxY_ = -(1 << 30);
};

// A bare widget of a drawing box's size, in a window of its own, that shows
// a buffer: a paint copies only the rectangle asked for.
class CaixaNua : public QWidget {
 public:
  CaixaNua(QWidget* pai, QSize tamanho, const TelaLimite& tela);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  const TelaLimite& tela_;
};

// A bare window of the program's window's size: the Form of the program
// (whose yield is the real one) with a bare box where the window has its
// drawing box, and a button that runs `clique`.
class JanelaNua : public Form {
 public:
  JanelaNua(const QWidget& programa, const QWidget& caixaDoPrograma, const TelaLimite& tela);
  CaixaNua* caixa = nullptr;
  QPushButton* botao = nullptr;
};

}  // namespace velquora::bancada
