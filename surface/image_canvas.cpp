#include "image_canvas.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "twips.h"

namespace velquora {

namespace {

QRgb rgb(Cor c) { return qRgb(Vermelho(c), Verde(c), Azul(c)); }

// The widest pen: the toolkit's DrawWidth goes to 32767, and Qt draws no
// wider one.
constexpr int LarguraMaxima = 32767;

// A device point with no place on the image: an end that is not a number, as
// an infinite coordinate or a user scale of no size gives.
bool foraDoPlano(const QPointF& p) { return !std::isfinite(p.x()) || !std::isfinite(p.y()); }

}  // namespace

ImageCanvas::ImageCanvas(QSize tamanho, Cor fundo, qreal razao) : tamanho_(tamanho), fundo_(fundo) {
  setRazaoDePixels(razao);
  acompanhaTamanho();
  Rasteriser::encheImagem(imagem_, rgb(fundo_));
  corLimpa_ = rgb(fundo_);
  sujo_ = {};
}

QSize ImageCanvas::tamanhoNoDispositivo() const {
  const qreal r = razaoDaArea();
  const QSize t = tamanhoDaArea();
  return QSize(emDispositivo(t.width(), r), emDispositivo(t.height(), r));
}

void ImageCanvas::setRazaoDePixels(qreal razao) {
  razao_ = razao > 0 ? razao : 1;
  mapaValido_ = false;
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::setScaleMode(int modo) {
  modo_ = modo;
  mapaValido_ = false;
}

void ImageCanvas::Scale(double x1, double y1, double x2, double y2) {
  modo_ = UnidadeUsuario;
  escalaEsquerda_ = x1;
  escalaTopo_ = y1;
  escalaLargura_ = x2 - x1;
  escalaAltura_ = y2 - y1;
  mapaValido_ = false;
}

Mapeamento ImageCanvas::mapeamentoDe(QSizeF grade, double celulasPorPixel) const {
  switch (modo_) {
    case UnidadeUsuario:
      return Mapeamento::escala(escalaEsquerda_, escalaTopo_, escalaLargura_, escalaAltura_, grade, celulasPorPixel);
    case UnidadeTwips: return Mapeamento::unidades(TwipsPorPixel, celulasPorPixel);
    default: return Mapeamento::unidades(1, celulasPorPixel);
  }
}

void ImageCanvas::refazMapa() {
  if (tamanhoNoDispositivo() != imagem_.size() || razaoDaArea() != razaoImagem_) redimensiona();
  mapa_ = mapeamentoDe(imagem_.size(), razaoImagem_);
  mapaLogico_ = mapeamentoDe(tamanhoDaArea(), 1);
  usaPena();
  if (area_ != nullptr) {
    geometriaMapeada_ = area_->geometry();
  }
  mapaValido_ = true;
}

void ImageCanvas::usaPena() {
  exato_ = exatoTodo();  // with the reach of the pen they were drawn with
  formas_ = {};
  ajustePena_ = mapa_.desvioDaPena(larguraPena_);
  larguraDispositivo_ = mapa_.pena(larguraPena_);
  margem_ = Rasteriser::margemDaPena(larguraDispositivo_);
}

void ImageCanvas::Cls() {
  acompanhaTamanho();
  // Only what was drawn since the last clear: the rest is background
  // already. A new background colour takes all of it.
  const QRgb cor = rgb(fundo_);
  sujo_.junta(exatoTodo());
  const QRect area = cor == corLimpa_ ? sujo_.retangulo() : imagem_.rect();
  Rasteriser::encheArea(imagem_, area, cor);
  corLimpa_ = cor;
  // What was drawn is gone; the area cleared, which holds it, is to be shown.
  sujo_ = {};
  exato_ = {};
  formas_ = {};
  limpo_.junta(area);
  aumentaAlterado(area);
  if (!vazia_) {
    vazia_ = true;
    vaziaMudou();
  }
}

void ImageCanvas::setBackColor(Cor c) {
  fundo_ = c;
  Cls();
}

void ImageCanvas::setFillStyle(int estilo) {
  estiloPreenchimento_ = estilo;
  if (espelho_ != nullptr) espelho_->setFillStyle(estilo);
}

void ImageCanvas::setFillColor(Cor c) {
  corPreenchimento_ = c;
  if (espelho_ != nullptr) espelho_->setFillColor(c);
}

void ImageCanvas::setDrawWidth(int largura) {
  if (espelho_ != nullptr) espelho_->setDrawWidth(largura);
  const int nova = std::clamp(largura, 1, LarguraMaxima);
  if (nova != larguraPena_) {
    larguraPena_ = nova;
    usaPena();
    contido_ = {1, 1, 0, 0};  // worked out again for the new pen when it grows
  }
}

void ImageCanvas::Refresh() {
  if (espelho_ != nullptr) espelho_->Refresh();
  mostraAgora();
}

QImage ImageCanvas::image() {
  acompanhaTamanho();
  // The copy handed out shares the image's memory until either changes: the
  // rasteriser binds again, unsharing it, before it next writes.
  rasteriserLigado_ = false;
  return imagem_;
}

const QImage& ImageCanvas::imagemParaMostrar() {
  acompanhaTamanho();
  return imagem_;
}

Rasteriser& ImageCanvas::ligaRasteriser() {
  rasteriser_ = Rasteriser(imagem_);
  rasteriserLigado_ = true;
  return rasteriser_;
}

void ImageCanvas::aumentaAlterado(const QRect& area) {
  if (area.isEmpty()) return;
  if (alterado_.isEmpty()) {
    alterado_ = area;
  } else {
    // A figure drawn stroke by stroke pushes the rectangle outward a little
    // at a time: a side that moves goes an eighth of the image further than
    // needed, so that the widget hears of it a few times rather than
    // thousands (each time costs it more than a thousand short lines).
    const int Folga = std::max(16, std::max(imagem_.width(), imagem_.height()) / 8);
    QRect maior = alterado_.united(area);
    if (maior.left() < alterado_.left()) maior.setLeft(maior.left() - Folga);
    if (maior.top() < alterado_.top()) maior.setTop(maior.top() - Folga);
    if (maior.right() > alterado_.right()) maior.setRight(maior.right() + Folga);
    if (maior.bottom() > alterado_.bottom()) maior.setBottom(maior.bottom() + Folga);
    alterado_ = maior.intersected(imagem_.rect());
  }
  // A shape the rasteriser draws with no check at all must lie as far inside
  // as its pen may reach (Rasteriser::tracaDentro).
  const double m = margem_;
  contido_ = {alterado_.left() + m, alterado_.top() + m, alterado_.right() + 1 - m, alterado_.bottom() + 1 - m};
  desenhou(alterado_);
}

void ImageCanvas::redimensiona() {
  const qreal razao = razaoDaArea();
  QImage nova(tamanhoNoDispositivo(), QImage::Format_RGB32);
  Rasteriser::encheImagem(nova, rgb(fundo_));
  if (!imagem_.isNull()) {
    // What was drawn, kept as a picture: the figure itself is drawn again
    // only by its window.
    QPainter p(&nova);
    imagem_.setDevicePixelRatio(1);
    if (razao == razaoImagem_) {
      p.drawImage(0, 0, imagem_);
    } else {
      p.drawImage(QRectF(0, 0, imagem_.width() * razao / razaoImagem_, imagem_.height() * razao / razaoImagem_),
                  imagem_);
    }
  }
  razaoImagem_ = razao;
  nova.setDevicePixelRatio(razao);
  imagem_ = nova;
  rasteriserLigado_ = false;
  // What was kept may lie anywhere; what had changed is measured afresh on
  // the new image (the widget repaints all of it at a new size or screen).
  corLimpa_ = rgb(fundo_);
  sujo_ = {};
  if (!vazia_) sujo_.junta(imagem_.rect());
  exato_ = {};
  formas_ = {};
  limpo_ = {};
  alterado_ = QRect();
  contido_ = {1, 1, 0, 0};
}

void ImageCanvas::desenhaLinha(float x1, float y1, float x2, float y2, std::optional<Cor> c) {
  if (espelho_ != nullptr) {
    if (c) espelho_->Line(x1, y1, x2, y2, *c); else espelho_->Line(x1, y1, x2, y2);
  }
  desenhouAlgo();
  acompanhaTamanho();
  const QPointF a = paraDispositivo(x1, y1), b = paraDispositivo(x2, y2);
  if (foraDoPlano(a) || foraDoPlano(b)) return;
  const QRgb corLinha = rgb(c.value_or(frente_));
  if (contido(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()))) {
    rasteriser().tracaDentro(a.x(), a.y(), b.x(), b.y(), larguraDispositivo_, corLinha);
  } else {
    alterou(rasteriser().linha(a.x(), a.y(), b.x(), b.y(), larguraDispositivo_, corLinha));
  }
}

void ImageCanvas::desenhaCirculo(float x, float y, float raio, std::optional<Cor> c) {
  if (espelho_ != nullptr) {
    if (c) espelho_->Circle(x, y, raio, *c); else espelho_->Circle(x, y, raio);
  }
  desenhouAlgo();
  acompanhaTamanho();
  const QPointF centro = paraDispositivo(x, y);
  const double r = mapa_.comprimento(raio);
  if (foraDoPlano(centro) || !std::isfinite(r)) return;
  const QRgb preenchimento = rgb(corPreenchimento_);
  const QRgb* fundo = estiloPreenchimento_ == 0 ? &preenchimento : nullptr;
  // Inside what has changed already (the figures' circles within the first
  // one), as a segment of the circle's width would be.
  if (contido(centro.x() - r, centro.y() - r, centro.x() + r, centro.y() + r)) {
    rasteriser().tracaCirculo(centro.x(), centro.y(), r, fundo, rgb(c.value_or(frente_)), larguraDispositivo_);
  } else {
    alterou(rasteriser().circulo(centro.x(), centro.y(), r, fundo, rgb(c.value_or(frente_)), larguraDispositivo_));
  }
}

void ImageCanvas::desenhaPonto(float x, float y, Cor c) {
  if (espelho_ != nullptr) espelho_->PSet(x, y, c);
  desenhouAlgo();
  acompanhaTamanho();
  // The logical square of DrawWidth pixels round the pixel that holds the
  // point, as a square of whole device pixels of one size at every place.
  const QPointF p = mapaLogico_.ponto(x, y);
  if (!(std::abs(p.x()) < 1e8 && std::abs(p.y()) < 1e8)) return;  // far outside, or not a number
  const int ladoLogico = larguraPena_;
  const int lado = larguraDispositivo_;
  const auto inicio = [&](double v) {
    const double centro = (piso(v) - (ladoLogico - 1) / 2 + ladoLogico / 2.0) * razaoImagem_;
    return piso(centro - lado / 2.0 + 0.5);
  };
  const int px = inicio(p.x()), py = inicio(p.y());
  // Inside what has changed already, as nearly every point of the chaos
  // game is: no clipping and no rectangle to add.
  if (px >= alterado_.left() && py >= alterado_.top() && px + lado - 1 <= alterado_.right() &&
      py + lado - 1 <= alterado_.bottom()) {
    rasteriser().tracaQuadradoDentro(px, py, lado, rgb(c));
    exato_.junta(px, py, px + lado - 1, py + lado - 1);
    return;
  }
  alterou(rasteriser().quadrado(px, py, lado, rgb(c)));
}

void ImageCanvas::desenhaPoligonoExato(const PontoPixel* pontos, const PontoReal* exatos, int quantos) {
  // The mirror gets the exact corners; the image, the pixels.
  Canvas* espelho = std::exchange(espelho_, nullptr);
  if (espelho != nullptr) espelho->Polygon(pontos, exatos, quantos);
  desenhaPoligono(pontos, quantos);
  espelho_ = espelho;
}

void ImageCanvas::desenhaPoligono(const PontoPixel* pontos, int quantos) {
  if (espelho_ != nullptr) espelho_->Polygon(pontos, quantos);
  if (quantos < 2) return;
  desenhouAlgo();
  acompanhaTamanho();
  // The corners are logical pixels: scaled with the ratio, and moved as a
  // line's ends are, so that fill and outline keep their place.
  constexpr int NaPilha = 16;
  QPointF naPilha[NaPilha];
  std::vector<QPointF> noMonte;
  QPointF* cantos = naPilha;
  if (quantos > NaPilha) {
    noMonte.resize(static_cast<std::size_t>(quantos));
    cantos = noMonte.data();
  }
  for (int i = 0; i < quantos; ++i) {
    cantos[i] = QPointF(pontos[i].x * razaoImagem_ + ajustePena_, pontos[i].y * razaoImagem_ + ajustePena_);
  }
  const QRgb preenchimento = rgb(corPreenchimento_);
  alterou(rasteriser().poligono(cantos, quantos, estiloPreenchimento_ == 0 ? &preenchimento : nullptr, rgb(frente_),
                                larguraDispositivo_));
}

}  // namespace velquora
