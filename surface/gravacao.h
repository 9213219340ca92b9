#pragma once
// What a drawing surface drew, kept piece by piece: in the surface's device
// pixels, to be painted again on any painter (an SVG or a PDF page), and in
// the surface's own units, to be counted and measured. A recording hooks
// itself onto the surface as its mirror for as long as it lives.

#include <QByteArray>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <vector>

#include "surface/image_canvas.h"

namespace velquora {

struct Peca {
  enum Tipo { Linha, Circulo, Ponto, Poligono };
  Tipo tipo = Linha;
  // Device pixels: the ends of a line, the centre of a circle (b.x() its
  // radius), the spot of a point.
  QPointF a, b;
  // Surface units: x1, y1, x2, y2 of a line; x, y, radius of a circle.
  float u[4] = {0, 0, 0, 0};
  int largura = 1;    // pen width in pixels
  Cor cor = 0;        // pen (outline) colour, or the point's colour
  bool cheia = false; // filled (FillStyle 0)
  Cor preenchimento = 0;
  // A polygon's corners: cantos[primeiro .. primeiro + quantos) of the recording,
  // and, from exato on, the same where the figure has them before rounding
  // (-1 where the generator gave only pixels).
  int primeiro = 0;
  int quantos = 0;
  int exato = -1;
};

class Gravacao : public Canvas {
 public:
  explicit Gravacao(ImageCanvas& superficie);
  ~Gravacao() override;
  Gravacao(const Gravacao&) = delete;
  Gravacao& operator=(const Gravacao&) = delete;

  const std::vector<Peca>& pecas() const { return pecas_; }
  const QPoint* cantos(const Peca& p) const { return cantos_.data() + p.primeiro; }
  // nullptr where the generator gave only pixels.
  const PontoReal* exatos(const Peca& p) const { return p.exato < 0 ? nullptr : exatos_.data() + p.exato; }
  void limpa();

  // Paints every piece again, in the surface's device pixels, with the pens
  // and fills it was drawn with; the points too unless told otherwise.
  void pinta(QPainter& pintor, bool comPontos = true) const;

  // The points as SVG elements, in the surface's device pixels: one path per
  // colour, each point one square of its DrawWidth ("m3 -2h1v1h-1z", a
  // few bytes a point), in the order they were set. Empty without points.
  QByteArray svgDosPontos() const;

  void setFillStyle(int estilo) override { estilo_ = estilo; }
  void setFillColor(Cor cor) override { preenchimento_ = cor; }
  void setDrawWidth(int largura) override { largura_ = largura < 1 ? 1 : largura; }
  void Refresh() override {}

 protected:
  void desenhaLinha(float x1, float y1, float x2, float y2, std::optional<Cor> cor) override;
  void desenhaCirculo(float x, float y, float raio, std::optional<Cor> cor) override;
  void desenhaPonto(float x, float y, Cor cor) override;
  void desenhaPoligono(const PontoPixel* pontos, int quantos) override;
  void desenhaPoligonoExato(const PontoPixel* pontos, const PontoReal* exatos, int quantos) override;

 private:
  ImageCanvas& superficie_;
  std::vector<Peca> pecas_;
  std::vector<QPoint> cantos_;
  std::vector<PontoReal> exatos_;
  int estilo_ = 1;
  Cor preenchimento_ = 0;
  int largura_ = 1;
};

}  // namespace velquora
