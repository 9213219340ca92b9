#pragma once
// The canvas of a drawing surface, realised on an image: the persistent
// drawing of a picture box. It owns the coordinate system (ScaleMode and
// Scale), the pen and fill state, and is the one place where pixels are made.
//
// Sizes, positions and pen widths are in logical pixels (1/96 inch at 100 %);
// the image behind them has the device pixel ratio of its screen, so on a
// screen of ratio 2 a 400 x 300 area is a 800 x 600 image and a 1-pixel line
// two device pixels wide. Everything is drawn at device resolution, by the
// surface's own rasteriser at every ratio, fractional ones included: the
// same figure in the same place, only sharper. At ratio 1 the two coincide.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "mapeamento.h"
#include "rasteriser.h"

class QWidget;

namespace velquora {

class ImageCanvas : public Canvas {
 public:
  // Units of the coordinate system.
  enum Unidade { UnidadeUsuario = 0, UnidadeTwips = 1, UnidadePixels = 3 };

  // `tamanho` in logical pixels; the image is `tamanho` x `razao` device
  // pixels, rounded.
  explicit ImageCanvas(QSize tamanho = QSize(0, 0), Cor fundo = RGB(255, 255, 255), qreal razao = 1);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  // 1 (twips, the start value) or 3 (pixels) take the origin at the
  // upper-left corner with y down; 0 keeps the system last set by Scale.
  void setScaleMode(int modo);
  int ScaleMode() const { return modo_; }

  // The upper-left corner of the drawing area becomes (x1, y1) and the
  // lower-right corner (x2, y2); with y2 < y1, y grows upward. Sets
  // ScaleMode to 0.
  void Scale(double x1, double y1, double x2, double y2);

  // Clears the drawing to the background colour.
  void Cls();
  // Nothing drawn since the last Cls, or ever.
  bool vazia() const { return vazia_; }

  void setFillStyle(int estilo) override;
  void setFillColor(Cor cor) override;
  void setDrawWidth(int largura) override;
  void Refresh() override;

  int FillStyle() const { return estiloPreenchimento_; }
  Cor FillColor() const { return corPreenchimento_; }
  int DrawWidth() const { return larguraPena_; }
  Cor BackColor() const { return fundo_; }
  Cor ForeColor() const { return frente_; }

  // Logical position of a point in the current coordinate system: the pixel
  // that holds it is (floor(x), floor(y)). In a user scale the right and
  // bottom edges fall in the last column and row.
  QPointF paraPixels(double x, double y) const { return mapeamentoDe(tamanhoDaArea(), 1).ponto(x, y); }

  // The mapping of the current coordinate system onto a grid of `grade`
  // cells, `celulasPorPixel` to a logical pixel: a view of this surface
  // drawn at another size or ratio maps through it.
  Mapeamento mapeamentoDe(QSizeF grade, double celulasPorPixel) const;

  // The device pixel ratio the drawing is made at. A picture box takes its
  // screen's and ignores the one set here.
  void setRazaoDePixels(qreal razao);
  qreal razaoDePixels() const { return razaoDaArea(); }

  // The drawing as it stands, in device pixels, carrying its ratio.
  QImage image();

  // Every operation drawn here is handed on to this canvas as well, so that
  // tests can record what a window draws. Null (the start value) for none.
  void setEspelho(Canvas* espelho) { espelho_ = espelho; }
  QSize tamanhoImagem() const { return tamanhoDaArea(); }

  // Device pixels of a logical length at a ratio: a logical edge at `v` falls
  // on the device edge nearest v x razao, a half going up, as the window
  // system places widgets.
  static int emDispositivo(double v, qreal razao) { return Mapeamento::celulas(v, razao); }

 private:
  // Rectangles of device pixels by their edges, inclusive: cheap to widen
  // at every primitive.
  struct Caixa {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    bool vazia() const { return x0 > x1; }
    void junta(int a, int b, int c, int d) {
      x0 = std::min(x0, a);
      y0 = std::min(y0, b);
      x1 = std::max(x1, c);
      y1 = std::max(y1, d);
    }
    void junta(const QRect& r) {
      if (!r.isEmpty()) junta(r.left(), r.top(), r.right(), r.bottom());
    }
    void junta(const Caixa& c) { junta(c.x0, c.y0, c.x1, c.y1); }
    Caixa unido(const Caixa& c) const {
      Caixa u = *this;
      u.junta(c);
      return u;
    }
    QRect retangulo() const { return vazia() ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1)); }
  };

 protected:
  void setBackColor(Cor cor);

  // The size the drawing area should have, in logical pixels; a widget
  // answers its own size. The image follows it before anything is drawn or
  // read.
  virtual QSize tamanhoDaArea() const { return tamanho_; }
  // Its ratio and its size in device pixels: by default the logical size
  // times the ratio, rounded.
  virtual qreal razaoDaArea() const { return razao_; }
  virtual QSize tamanhoNoDispositivo() const;

  // Called when what has changed since the widget last showed the image
  // grows (with all of it, in device pixels of the image), and by Refresh; a
  // widget uses them to schedule or force a repaint of what changed.
  virtual void desenhou(const QRect& alterado) { (void)alterado; }
  // Called when vazia() changes.
  virtual void vaziaMudou() {}
  virtual void mostraAgora() {}

  // The image as it stands, without copying it: for a widget to show while
  // drawing goes on.
  const QImage& imagemParaMostrar();

  // What has changed since the widget last showed the image, in device
  // pixels, to the pixel; and the widget saying it has shown everything.
  QRect alterado() const { return exatoTodo().unido(limpo_).retangulo(); }
  void mostrouTudo() {
    sujo_.junta(exatoTodo());
    exato_ = {};
    formas_ = {};
    limpo_ = {};
    alterado_ = QRect();
    contido_ = {1, 1, 0, 0};
  }

  // A widget hands itself over so that its size and place are read directly
  // before every primitive, not through the virtual size functions; it calls
  // remede() when its ratio may have changed.
  void setArea(const QWidget* area) { area_ = area; }
  void remede() { mapaValido_ = false; }

  void desenhaLinha(float x1, float y1, float x2, float y2, std::optional<Cor> cor) override;
  void desenhaCirculo(float x, float y, float raio, std::optional<Cor> cor) override;
  void desenhaPonto(float x, float y, Cor cor) override;
  void desenhaPoligono(const PontoPixel* pontos, int quantos) override;
  void desenhaPoligonoExato(const PontoPixel* pontos, const PontoReal* exatos, int quantos) override;

 private:
  // Brings the image to the area's size and the mapping up to date: once per
  // primitive, a size and a place compared and nothing more when neither
  // changed.
  void acompanhaTamanho() {
    if (mapaValido_ && (area_ == nullptr || area_->geometry() == geometriaMapeada_)) return;
    refazMapa();
  }
  void refazMapa();
  // Brings the image to the area's device size and ratio. What is drawn is
  // kept: at the same ratio as it stands, in the part that remains; at a new
  // ratio rescaled. New area takes the background colour.
  void redimensiona();

  // Where the rasteriser is to put a point so that the pen in use covers the
  // same logical pixels as at ratio 1, by the mapping worked out for the
  // image as it stands.
  QPointF paraDispositivo(double x, double y) const {
    return mapa_.ponto(x, y) + QPointF(ajustePena_, ajustePena_);
  }
  Rasteriser& rasteriser() { return rasteriserLigado_ ? rasteriser_ : ligaRasteriser(); }
  Rasteriser& ligaRasteriser();
  // Adds a primitive's rectangle to what has changed; the widget hears of it
  // only when it reaches outside what it was already told.
  void alterou(const QRect& area) {
    exato_.junta(area);
    if (area.left() >= alterado_.left() && area.right() <= alterado_.right() && area.top() >= alterado_.top() &&
        area.bottom() <= alterado_.bottom()) {
      return;
    }
    aumentaAlterado(area);
  }
  void aumentaAlterado(const QRect& area);
  // Whether a shape spanning these device coordinates, widened by the pen,
  // lies inside what has changed already; if so, the pixels it may cover are
  // added to what has changed, to the pixel.
  bool contido(double xMin, double yMin, double xMax, double yMax) {
    if (!(xMin >= contido_.x0 && xMax < contido_.x1 && yMin >= contido_.y0 && yMax < contido_.y1)) return false;
    formas_.x0 = std::min(formas_.x0, xMin);
    formas_.y0 = std::min(formas_.y0, yMin);
    formas_.x1 = std::max(formas_.x1, xMax);
    formas_.y1 = std::max(formas_.y1, yMax);
    return true;
  }
  // exato_ with the shapes of formas_ and their pen's reach.
  Caixa exatoTodo() const {
    Caixa c = exato_;
    if (formas_.x0 <= formas_.x1) {
      c.junta(piso(formas_.x0 - margem_), piso(formas_.y0 - margem_), piso(formas_.x1 + margem_),
              piso(formas_.y1 + margem_));
    }
    return c;
  }
  // The pen of DrawWidth on the image as it stands.
  void usaPena();

  QSize tamanho_;
  qreal razao_ = 1;
  qreal razaoImagem_ = 1;
  QImage imagem_;
  Cor fundo_;
  Cor frente_ = RGB(0, 0, 0);

  int modo_ = UnidadeTwips;
  double escalaEsquerda_ = 0;
  double escalaTopo_ = 0;
  double escalaLargura_ = 1;
  double escalaAltura_ = 1;

  int estiloPreenchimento_ = 1;
  Cor corPreenchimento_ = RGB(0, 0, 0);
  int larguraPena_ = 1;

  Canvas* espelho_ = nullptr;
  bool vazia_ = true;
  void desenhouAlgo() {
    if (!vazia_) return;
    vazia_ = false;
    vaziaMudou();
  }

  double ajustePena_ = 0;

  const QWidget* area_ = nullptr;
  bool mapaValido_ = false;
  QRect geometriaMapeada_;  // the widget's size and place the mapping was worked out for
  Mapeamento mapa_;        // to device pixels of the image
  Mapeamento mapaLogico_;  // to logical pixels
  int larguraDispositivo_ = 1;  // the pen in whole device pixels
  Rasteriser rasteriser_;
  bool rasteriserLigado_ = false;
  // What primitives changed since the widget last showed the image, to the
  // pixel (alterado_ runs ahead of it, for the widget to hear of growth
  // seldom); what Cls cleared since; and what may differ from the
  // background, drawn before the last time the image was shown and since
  // the last Cls: all Cls has to clear.
  Caixa exato_;
  // The bounds of the shapes drawn inside alterado_ since, as their device
  // coordinates: exato_ adds the pen's reach (the pen of margem_; a new pen
  // adds them first).
  struct Extensao {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  } formas_;
  Caixa limpo_;
  Caixa sujo_;
  QRgb corLimpa_ = 0;  // the colour all of the image had at the last full clear
  double margem_ = 2;  // Rasteriser::margemDaPena of the pen in use
  QRect alterado_;
  // alterado_ as the bounds a segment's ends must keep within, the pen's
  // reach included, for it to fall inside: x0, y0, x1, y1 (empty: none).
  struct Limites {
    double x0, y0, x1, y1;
  } contido_{1, 1, 0, 0};
};

}  // namespace velquora
