#include "gerador_de_vistas.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "fractals/explorer/descricao.h"
#include "surface/geometry.h"
#include "surface/rasteriser.h"

namespace velquora {

namespace {

using explorador::Descricao;
using explorador::Tipo;

struct V2 {
  double x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, double k) { return {a.x * k, a.y * k}; }
V2 operator/(V2 a, double k) { return {a.x / k, a.y / k}; }
// a turned and scaled by the complex number k.
V2 gira(V2 a, V2 k) { return {a.x * k.x - a.y * k.y, a.x * k.y + a.y * k.x}; }
// A quarter turn counter-clockwise, in the figure's own axes.
V2 quarto(V2 a) { return {-a.y, a.x}; }
double comprimento(V2 a) { return std::hypot(a.x, a.y); }

// A copy this many device pixels across or smaller is walked in the view's
// doubles (relative to the view's centre they still place a point within a
// millionth of a pixel); a larger one exactly.
constexpr double Troca = 1e10;

struct Interrompido {};

QRgb emQRgb(Cor c) { return qRgb(Vermelho(c), Verde(c), Azul(c)); }

constexpr QRgb Branco = 0xFFFFFFFF;
constexpr QRgb Preto = 0xFF000000;

// A frame under way: the view's mapping, the pen, and the primitives, each
// clipped to the image before the rasteriser sees it; or, given a painter,
// the same primitives, clipped alike, drawn as vectors in device pixels.
class Quadro {
 public:
  Quadro(QImage& imagem, const Vista& vista, qreal razao, int penaLogica, const std::atomic<bool>& parar,
         QPainter* vetores = nullptr)
      : r_(imagem),
        imagem_(imagem),
        parar_(parar),
        c_(vista.centro()),
        kx_(vista.escalaX()),
        ky_(vista.escalaY()),
        kmax_(std::max(std::abs(kx_), std::abs(ky_))),
        w_(vista.tamanho().width()),
        h_(vista.tamanho().height()),
        v_(vetores) {
    // A pen of L logical pixels is round(L x ratio) device pixels, at least
    // one, placed as the drawing boxes place it.
    pena_ = std::max(1, static_cast<int>(std::floor(penaLogica * razao + 0.5)));
    const double centro = penaLogica == 1 ? 0.5 * razao : 0.0;
    ajuste_ = (pena_ == 1 ? centro - 0.5 : centro) + (razao == 1 ? 0.0 : 1.0 / 16);
    ox_ = w_ / 2.0 + ajuste_;
    oy_ = h_ / 2.0 + ajuste_;
    margem_ = pena_ + 2.0;
  }

  double kmax() const { return kmax_; }
  double kx() const { return kx_; }
  int pena() const { return pena_; }

  V2 rel(const PontoExato& p) const { return {(p.x - c_.x).paraDouble(), (p.y - c_.y).paraDouble()}; }
  static V2 rel(V2 p) { return p; }
  QPointF dev(V2 p) const { return {p.x * kx_ + ox_, p.y * ky_ + oy_}; }

  // Whether a disc of the figure (centre relative to the view's, radius in
  // the figure's units) may reach the image.
  bool toca(V2 centro, double raio) const {
    const QPointF p = dev(centro);
    const double r = raio * kmax_ + margem_;
    return p.x() + r >= 0 && p.x() - r <= w_ && p.y() + r >= 0 && p.y() - r <= h_;
  }
  // Whether a disc of the figure covers the whole image, its outline
  // outside.
  bool cobre(V2 centro, double raio) const {
    const QPointF p = dev(centro);
    const double r = raio * std::abs(kx_) - margem_;
    if (!(r > 0)) return false;
    const double dx = std::max(std::abs(p.x()), std::abs(p.x() - w_));
    const double dy = std::max(std::abs(p.y()), std::abs(p.y() - h_));
    return dx * dx + dy * dy < r * r;
  }

  // Whether a convex polygon of the figure (corners relative to the view's
  // centre, in order) covers the whole image and its margin, by more than
  // the rounding of corners far outside it can move its edges.
  bool cobre(const V2* cantos, int n) const {
    QPointF d[4];
    for (int i = 0; i < n; ++i) d[i] = dev(cantos[i]);
    return cobreNoDispositivo(d, n, caixaDe(d, n));
  }

  // The box of corners in device pixels (corners that are not numbers left
  // out).
  struct Caixa {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  };
  static Caixa caixaDe(const QPointF* d, int n) {
    Caixa c;
    for (int i = 0; i < n; ++i) {
      c.x0 = std::min(c.x0, d[i].x()), c.x1 = std::max(c.x1, d[i].x());
      c.y0 = std::min(c.y0, d[i].y()), c.y1 = std::max(c.y1, d[i].y());
    }
    return c;
  }
  // Whether a piece within the box misses the image and its margin: it
  // draws nothing, and its fill would still walk every row of the image it
  // spans.
  bool longeDaImagem(const Caixa& c) const {
    return c.x1 < -margem_ || c.y1 < -margem_ || c.x0 > w_ + margem_ || c.y0 > h_ + margem_;
  }

  // Whether a convex polygon with these corners in device pixels, and their
  // box, covers the whole image and its margin (as cobre).
  bool cobreNoDispositivo(const QPointF* d, int n, const Caixa& caixa) const {
    // Most pieces are far smaller than the image: their corners' box tells.
    if (caixa.x0 > -margem_ || caixa.y0 > -margem_ || caixa.x1 < w_ + margem_ || caixa.y1 < h_ + margem_) return false;
    double longe = 0;
    for (int i = 0; i < n; ++i) {
      if (!std::isfinite(d[i].x()) || !std::isfinite(d[i].y())) return false;
      longe = std::max({longe, std::abs(d[i].x()), std::abs(d[i].y())});
    }
    const double folga = margem_ + 1e-9 * longe;
    const auto vetorial = [](QPointF u, QPointF v) { return u.x() * v.y() - u.y() * v.x(); };
    const double sentido = vetorial(d[1] - d[0], d[2] - d[0]) > 0 ? 1 : -1;
    const QPointF cantosDaImagem[4] = {{0, 0}, {double(w_), 0}, {double(w_), double(h_)}, {0, double(h_)}};
    for (int i = 0; i < n; ++i) {
      const QPointF e = d[(i + 1) % n] - d[i];
      const double l = std::hypot(e.x(), e.y());
      if (!(l > 0)) return false;
      for (const QPointF& p : cantosDaImagem) {
        if (sentido * vetorial(e, p - d[i]) / l < folga) return false;
      }
    }
    return true;
  }

  // The whole image in one colour: filled when the next primitive comes,
  // so that the circles that cover the view one inside the other, and the
  // background under them, cost one fill.
  void enche(QRgb cor, bool peca = true) {
    pecas_ += peca;
    if (v_ != nullptr) {
      fechaTraco();
      v_->fillRect(QRectF(0, 0, w_, h_), QColor::fromRgb(cor));
      return;
    }
    fundo_ = cor;
    encher_ = true;
  }
  void conclui() { enchePendente(); }

  // Ends the vectors' polyline under way.
  void fechaTraco() {
    if (v_ == nullptr || traco_.isEmpty()) return;
    if (traco_.back() != fimDoTraco_) traco_ << fimDoTraco_;
    v_->setPen(QPen(QColor::fromRgb(corDoTraco_), pena_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    v_->setBrush(Qt::NoBrush);
    v_->drawPolyline(traco_);
    traco_.clear();
  }

  void verifica() {
    if ((++passos_ & 1023) == 0 && parar_.load(std::memory_order_relaxed)) throw Interrompido{};
  }

  void linha(V2 a, V2 b, QRgb cor) {
    ++pecas_;
    enchePendente();
    QPointF p = dev(a), q = dev(b);
    if (!recortaSegmento(p, q)) return;
    if (v_ != nullptr) return tracaVetor(p, q, cor);
    r_.traca(p.x(), p.y(), q.x(), q.y(), pena_, cor);
  }

  // A circle; `buracos` are up to four discs inside it (centre and
  // radius, in the figure) that will be drawn over it at once, whose inside
  // a large circle leaves unfilled rather than fill twice.
  void circulo(V2 centro, double raio, const QRgb* preenchimento, QRgb contorno, const V2* buracos = nullptr,
               double raioDosBuracos = 0) {
    ++pecas_;
    enchePendente();
    const QPointF p = dev(centro);
    const double r = raio * std::abs(kx_);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(r)) return;
    if (v_ != nullptr) {
      // The circles drawn over it after cover its holes.
      fechaTraco();
      pincel(preenchimento, contorno);
      if (r < 1e4) {
        v_->drawEllipse(p, r, r);
        return;
      }
      // A file keeps six digits of a number: a large circle is the polygon
      // of its arc near the view, closed through its centre, whose sides
      // miss the view; a tenth of a pixel from the true arc.
      const double diagonal = std::hypot(w_, h_);
      const double meio = std::min(std::numbers::pi, 4 * diagonal / r);
      const double angulo = std::atan2(h_ / 2.0 - p.y(), w_ / 2.0 - p.x());
      const int n = std::clamp(static_cast<int>(std::ceil(2 * meio / std::sqrt(0.8 / r))), 16, 4000);
      QPolygonF arco;
      arco.reserve(n + 2);
      for (int i = 0; i <= n; ++i) {
        const double t = angulo - meio + 2 * meio * i / n;
        arco << QPointF(p.x() + r * std::cos(t), p.y() + r * std::sin(t));
      }
      if (meio < std::numbers::pi) arco << p;
      v_->drawPolygon(arco);
      return;
    }
    if ((r < 24 || (buracos == nullptr && r < 1e5)) && std::abs(p.x()) < 1e6 && std::abs(p.y()) < 1e6) {
      r_.tracaCirculo(p.x(), p.y(), r, preenchimento, contorno, pena_);
      return;
    }
    Buraco b[4]{};
    int n = 0;
    if (buracos != nullptr) {
      for (int i = 0; i < 4; ++i) {
        const QPointF q = dev(buracos[i]);
        b[n++] = {q.x(), q.y(), raioDosBuracos * std::abs(kx_) - pena_ - 1};
      }
    }
    // The outline of a circle of a reasonable size is the rasteriser's, as
    // in the windows; the fill, holes left out, is ours.
    const bool contornoDoRasteriser = r < 1e5 && std::abs(p.x()) < 1e6 && std::abs(p.y()) < 1e6;
    circuloGrande(p.x(), p.y(), r, preenchimento, contorno, b, n, !contornoDoRasteriser);
    if (contornoDoRasteriser) r_.tracaCirculo(p.x(), p.y(), r, nullptr, contorno, pena_);
  }

  void poligono(const V2* cantos, int n, const QRgb* preenchimento, QRgb contorno) {
    QPointF d[8];
    bool dentro = true;
    for (int i = 0; i < n; ++i) {
      d[i] = dev(cantos[i]);
      dentro = dentro && std::abs(d[i].x()) < 1e6 && std::abs(d[i].y()) < 1e6;
    }
    const Caixa caixa = caixaDe(d, n);
    // One that covers the view, its outline outside, hides all drawn before
    // it: the image in its colour, filled once.
    if (preenchimento != nullptr && n <= 4 && cobreNoDispositivo(d, n, caixa)) return enche(*preenchimento);
    if (longeDaImagem(caixa)) return;
    ++pecas_;
    enchePendente();
    if (v_ != nullptr) {
      fechaTraco();
      // Cut to the view's margin, so the file's six digits stay within a
      // hundredth of a pixel.
      QPointF cortado[24];
      const int m = recortaPoligono(d, n, cortado);
      if (m < 3) return;
      pincel(preenchimento, contorno);
      v_->drawPolygon(cortado, m);
      return;
    }
    if (dentro) {
      r_.poligono(d, n, preenchimento, contorno, pena_);
      return;
    }
    // A large polygon: its fill cut to the image's margin, its edges drawn
    // as segments.
    if (preenchimento != nullptr) {
      QPointF cortado[24];
      const int m = recortaPoligono(d, n, cortado);
      if (m >= 3) r_.poligono(cortado, m, preenchimento, *preenchimento, 1);
    }
    for (int i = 0; i < n; ++i) {
      QPointF p = d[i], q = d[(i + 1) % n];
      if (recortaSegmento(p, q)) r_.traca(p.x(), p.y(), q.x(), q.y(), pena_, contorno);
    }
  }

  // A triangle's fill alone, for a copy whose edges other outlines draw.
  void preenche(const V2* cantos, QRgb cor) {
    if (v_ != nullptr) return poligono(cantos, 3, &cor, cor);
    QPointF d[3];
    for (int i = 0; i < 3; ++i) d[i] = dev(cantos[i]);
    for (const QPointF& p : d) {
      if (!(std::abs(p.x()) < 1e6 && std::abs(p.y()) < 1e6)) return poligono(cantos, 3, &cor, cor);
    }
    ++pecas_;
    enchePendente();
    r_.preenche(d, 3, cor);
  }

  // A triangular hole a few pixels across, drawn in `dentro` with an
  // outline of the pen in `contorno` over a background of the outline's
  // colour: what shows of it is the inside of its outline, the triangle with
  // its sides moved in by half the pen, which is filled alone. Moving the
  // sides of a triangle in by the same distance shrinks it about its
  // incentre, by (r - d) / r for an inradius r. The outline's pixels
  // outside the hole are already of its colour, but for the few its square
  // ends reach past the edge of the black around it (a pixel beside black,
  // at some of the corners where copies meet).
  void buracoNoContorno(const V2* cantos, QRgb dentro, QRgb contorno) {
    if (v_ != nullptr) return poligono(cantos, 3, &dentro, contorno);
    QPointF d[3];
    for (int i = 0; i < 3; ++i) d[i] = dev(cantos[i]);
    if (longeDaImagem(caixaDe(d, 3))) return;
    ++pecas_;
    enchePendente();
    const auto distancia = [](QPointF u, QPointF v) {
      return std::sqrt((u.x() - v.x()) * (u.x() - v.x()) + (u.y() - v.y()) * (u.y() - v.y()));
    };
    const double a = distancia(d[1], d[2]), b = distancia(d[2], d[0]), c = distancia(d[0], d[1]);
    const double perimetro = a + b + c;
    const double dobroDaArea =
        std::abs((d[1].x() - d[0].x()) * (d[2].y() - d[0].y()) - (d[1].y() - d[0].y()) * (d[2].x() - d[0].x()));
    const double raio = dobroDaArea / perimetro;
    const double f = (raio - pena_ / 2.0) / raio;
    if (!(f > 0)) return;
    const QPointF incentro = (d[0] * a + d[1] * b + d[2] * c) / perimetro;
    for (QPointF& p : d) p = incentro + (p - incentro) * f;
    r_.preenche(d, 3, dentro);
  }

  qint64 pecas() const { return pecas_; }

 private:
  void enchePendente() {
    if (!encher_) return;
    Rasteriser::encheImagem(imagem_, fundo_);
    encher_ = false;
  }

  void pincel(const QRgb* preenchimento, QRgb contorno) {
    v_->setPen(QPen(QColor::fromRgb(contorno), pena_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    v_->setBrush(preenchimento != nullptr ? QBrush(QColor::fromRgb(*preenchimento)) : QBrush(Qt::NoBrush));
  }

  // Segments that follow on from one another in one colour join one
  // polyline; a point within half a device pixel of the last one written
  // is left out, as the rasteriser would draw it over the same pixel.
  void tracaVetor(QPointF p, QPointF q, QRgb cor) {
    const bool segue = !traco_.isEmpty() && cor == corDoTraco_ && std::abs(p.x() - fimDoTraco_.x()) < 1e-6 &&
                       std::abs(p.y() - fimDoTraco_.y()) < 1e-6;
    if (!segue) {
      fechaTraco();
      traco_ << p;
      corDoTraco_ = cor;
    }
    const QPointF ultimo = traco_.back();
    if (std::abs(q.x() - ultimo.x()) >= 0.5 || std::abs(q.y() - ultimo.y()) >= 0.5) traco_ << q;
    fimDoTraco_ = q;
  }

  // Cuts the segment to the image and its margin (Liang-Barsky); false when
  // nothing of it is left or it is not a number.
  bool recortaSegmento(QPointF& p, QPointF& q) const {
    const double x0 = -margem_, y0 = -margem_, x1 = w_ + margem_, y1 = h_ + margem_;
    if (!std::isfinite(p.x() + p.y() + q.x() + q.y())) return false;
    if (p.x() >= x0 && p.x() <= x1 && p.y() >= y0 && p.y() <= y1 && q.x() >= x0 && q.x() <= x1 && q.y() >= y0 &&
        q.y() <= y1) {
      return true;
    }
    double t0 = 0, t1 = 1;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const auto corta = [&](double den, double num) {
      if (den == 0) return num >= 0;
      const double t = num / den;
      if (den < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
      return true;
    };
    if (!corta(-dx, p.x() - x0) || !corta(dx, x1 - p.x()) || !corta(-dy, p.y() - y0) || !corta(dy, y1 - p.y())) {
      return false;
    }
    if (t0 > t1) return false;
    const QPointF a = p;
    p = QPointF(a.x() + t0 * dx, a.y() + t0 * dy);
    q = QPointF(a.x() + t1 * dx, a.y() + t1 * dy);
    return true;
  }

  // Sutherland-Hodgman against the image and its margin; up to n + 4 corners.
  int recortaPoligono(const QPointF* d, int n, QPointF* saida) const {
    QPointF a[24], b[24];
    int m = n;
    std::copy(d, d + n, a);
    const double lim[4] = {-margem_, w_ + margem_, -margem_, h_ + margem_};
    for (int lado = 0; lado < 4 && m > 0; ++lado) {
      const auto dentro = [&](const QPointF& p) {
        switch (lado) {
          case 0: return p.x() >= lim[0];
          case 1: return p.x() <= lim[1];
          case 2: return p.y() >= lim[2];
          default: return p.y() <= lim[3];
        }
      };
      const auto cruza = [&](const QPointF& p, const QPointF& q) {
        const double t = lado < 2 ? (lim[lado] - p.x()) / (q.x() - p.x()) : (lim[lado] - p.y()) / (q.y() - p.y());
        return QPointF(p.x() + t * (q.x() - p.x()), p.y() + t * (q.y() - p.y()));
      };
      int k = 0;
      for (int i = 0; i < m && k < 22; ++i) {
        const QPointF& p = a[i];
        const QPointF& q = a[(i + 1) % m];
        if (dentro(q)) {
          if (!dentro(p)) b[k++] = cruza(p, q);
          b[k++] = q;
        } else if (dentro(p)) {
          b[k++] = cruza(p, q);
        }
      }
      m = k;
      std::copy(b, b + m, a);
    }
    std::copy(a, a + m, saida);
    return m;
  }

  struct Buraco {
    double x, y, r;
  };

  // A large circle: filled row by row within the image, its outline a ring
  // of the pen's width, the insides of the holes left out of the fill.
  void circuloGrande(double cx, double cy, double r, const QRgb* preenchimento, QRgb contorno, const Buraco* buracos,
                     int nBuracos, bool comContorno = true) {
    const double h = pena_ / 2.0;
    const double fora = comContorno ? r + h : r, dentro = comContorno ? std::max(0.0, r - h) : r;
    const auto meiaCorda = [](double raio, double d) {
      const double a = raio - std::abs(d);
      return a <= 0 ? -1.0 : std::sqrt(a * (raio + std::abs(d)));
    };
    uchar* const base = imagem_.bits();
    const qsizetype porLinha = imagem_.bytesPerLine();
    // Only the rows whose centres the outer circle can reach.
    const int primeira = static_cast<int>(std::clamp(std::floor(cy - fora - 0.5), 0.0, static_cast<double>(h_)));
    const int ultima = static_cast<int>(std::clamp(std::ceil(cy + fora + 0.5), 0.0, static_cast<double>(h_)));
    for (int j = primeira; j < ultima; ++j) {
      const double dy = j + 0.5 - cy;
      const double so = meiaCorda(fora, dy);
      if (so < 0) continue;
      const double si = meiaCorda(dentro, dy);
      // The pixels of row j whose centres lie in [a, b], written as one run.
      QRgb* linha = reinterpret_cast<QRgb*>(base + static_cast<qsizetype>(j) * porLinha);
      const auto corre = [&](double a, double b, QRgb cor) {
        // Nothing of it in the image: the runs of a large circle beside the
        // view (its far side, the far sides of its holes).
        if (!(a <= b) || b < 0.5 || a > w_ - 0.5) return;
        const int i0 = static_cast<int>(std::clamp(std::ceil(a - 0.5), 0.0, static_cast<double>(w_)));
        const int i1 = static_cast<int>(std::clamp(std::floor(b - 0.5), -1.0, w_ - 1.0));
        formas::Rapida::corre(linha + i0, i1 - i0 + 1, cor);
      };
      if (si < 0) {
        corre(cx - so, cx + so, contorno);
        continue;
      }
      corre(cx - so, cx - si, contorno);
      corre(cx + si, cx + so, contorno);
      if (preenchimento == nullptr) continue;
      // The fill, between the holes this row crosses.
      std::pair<double, double> vaos[4];
      int n = 0;
      for (int k = 0; k < nBuracos; ++k) {
        const double sb = meiaCorda(buracos[k].r, j + 0.5 - buracos[k].y);
        if (sb > 0) vaos[n++] = {buracos[k].x - sb, buracos[k].x + sb};
      }
      for (int k = 1; k < n; ++k) {
        for (int i = k; i > 0 && vaos[i].first < vaos[i - 1].first; --i) std::swap(vaos[i], vaos[i - 1]);
      }
      double de = cx - si;
      for (int k = 0; k < n; ++k) {
        corre(de, std::min(vaos[k].first, cx + si), *preenchimento);
        de = std::max(de, vaos[k].second);
      }
      corre(de, cx + si, *preenchimento);
    }
  }

  Rasteriser r_;
  QImage& imagem_;
  const std::atomic<bool>& parar_;
  PontoExato c_;
  double kx_, ky_, kmax_;
  int w_, h_;
  int pena_ = 1;
  double ajuste_ = 0, ox_ = 0, oy_ = 0, margem_ = 3;
  std::uint64_t passos_ = 0;
  qint64 pecas_ = 0;
  QRgb fundo_ = Branco;
  bool encher_ = false;
  QPainter* v_ = nullptr;
  QPolygonF traco_;
  QPointF fimDoTraco_;
  QRgb corDoTraco_ = 0;
};

// The two kinds of point a walk goes through: exact while copies are large,
// doubles relative to the view's centre below.
template <class P>
constexpr bool Exata = std::is_same_v<P, PontoExato>;

V2 diferenca(const PontoExato& a, const PontoExato& b) { return {(b.x - a.x).paraDouble(), (b.y - a.y).paraDouble()}; }
V2 diferenca(V2 a, V2 b) { return b - a; }
PontoExato mais(const PontoExato& a, V2 d) { return {a.x + d.x, a.y + d.y}; }
V2 mais(V2 a, V2 d) { return a + d; }
PontoExato meio(const PontoExato& a, const PontoExato& b) { return {(a.x + b.x).metade(), (a.y + b.y).metade()}; }

class Gerador {
 public:
  Gerador(Quadro& q, const Descricao& d, int nivel) : q_(q), d_(d), n_(nivel == NivelAtePixel ? INT_MAX : nivel) {}

  void desenha() {
    switch (d_.tipo) {
      case Tipo::Koch: {
        const PontoExato a = ponto(-150, -50), b = ponto(150, -50);
        if (n_ == 0) {
          linha(a, b, Preto);
        } else {
          koch(a, b, 0);
        }
        break;
      }
      case Tipo::Floco: {
        const double topo = -80 + 80 * std::numbers::sqrt3;
        const PontoExato t[4] = {ponto(-80, -80), ponto(0, topo), ponto(80, -80), ponto(-80, -80)};
        for (int i = 0; i < 3; ++i) {
          if (n_ == 0) {
            linha(t[i], t[i + 1], Preto);
          } else {
            koch(t[i], t[i + 1], 0);
          }
        }
        break;
      }
      case Tipo::Peano: {
        const PontoExato a = ponto(-150, -25), b = ponto(150, -25);
        if (n_ == 0) {
          linha(a, b, Preto);
        } else {
          peano(a, b, 0);
        }
        break;
      }
      case Tipo::Cantor: {
        const PontoExato a = ponto(d_.cantorA, d_.cantorY), b = ponto(d_.cantorB, d_.cantorY);
        cantor(a, b, 0);
        break;
      }
      case Tipo::Sierpinski: {
        const double s = d_.ladoSierpinski;
        const PontoExato c = ponto(0, 0);
        const PontoExato cantos[3] = {mais(c, {s, 0}), mais(c, {s / 2, s * std::numbers::sqrt3 / 2}), c};
        // The outline first, as the window draws it under the holes; the
        // black comes with the copies.
        for (int i = 0; i < 3; ++i) linha(cantos[i], cantos[(i + 1) % 3], Preto);
        sierpinski(c, s, 0, false);
        break;
      }
      case Tipo::Tetracirculo: {
        const double cx = d_.caixa.width() / 2.0, cy = d_.caixa.height() / 2.0, r = cx / 1.5;
        if (n_ == INT_MAX) {
          // Down to circles of a device pixel: every circle of a generation
          // is of one size, so that is one level for the whole view.
          const double px = r * std::abs(q_.kx());
          n_ = px <= 1 ? 0 : static_cast<int>(std::ceil(std::log(px) / std::log(1 + std::numbers::sqrt2)));
        }
        const PontoExato c = ponto(cx, cy);
        if (q_.cobre(q_.rel(c), r)) {
          q_.enche(emQRgb(RGB(255, 120, 60)));
        } else {
          circulo(c, r, emQRgb(RGB(255, 120, 60)), Preto, n_ > 0);
        }
        if (n_ > 0) circulos(c, r, 0);
        break;
      }
      case Tipo::Arvore: {
        const PontoExato a = ponto(0, -140), b = ponto(0, -40);
        linha(a, b, emQRgb(CorDaProfundidade(0)));
        garfo(a, b, 0);
        break;
      }
      case Tipo::Pontos: break;
    }
  }

  int nivelAlcancado() const { return nivel_; }

 private:
  static PontoExato ponto(double x, double y) { return {Exato::deDouble(x), Exato::deDouble(y)}; }
  static QRgb CorDaProfundidade(int n) {
    return emQRgb(n == 0 ? RGB(65, 65, 33) : RGB(0, 20 * n + 70, 0));
  }

  void alcanca(int j) { nivel_ = std::max(nivel_, j); }

  // A segment of any size: a large one is halved exactly until its halves
  // near the view can be drawn in doubles.
  template <class P>
  void linha(const P& a, const P& b, QRgb cor) {
    if constexpr (Exata<P>) {
      const V2 d = diferenca(a, b);
      const double l = comprimento(d);
      if (!q_.toca(q_.rel(a) + d * 0.5, l * 0.5)) return;
      if (l * q_.kmax() < Troca) {
        q_.linha(q_.rel(a), q_.rel(b), cor);
        return;
      }
      q_.verifica();
      const PontoExato m = meio(a, b);
      linha(a, m, cor);
      linha(m, b, cor);
    } else {
      q_.linha(a, b, cor);
    }
  }

  // A triangle of any size: a large one is cut into its four halves exactly
  // for the fill, its edges drawn as segments.
  template <class P>
  void triangulo(const P* t, QRgb fundo, QRgb contorno) {
    if constexpr (Exata<P>) {
      const V2 e1 = diferenca(t[0], t[1]), e2 = diferenca(t[0], t[2]);
      const double l = std::max({comprimento(e1), comprimento(e2), comprimento(e2 - e1)});
      if (l * q_.kmax() < Troca) {
        const V2 r[3] = {q_.rel(t[0]), q_.rel(t[1]), q_.rel(t[2])};
        q_.poligono(r, 3, &fundo, contorno);
        return;
      }
      preencheExato(t, fundo);
      for (int i = 0; i < 3; ++i) linha(t[i], t[(i + 1) % 3], contorno);
    } else {
      q_.poligono(t, 3, &fundo, contorno);
    }
  }

  void preencheExato(const PontoExato* t, QRgb fundo) {
    q_.verifica();
    const V2 e1 = diferenca(t[0], t[1]), e2 = diferenca(t[0], t[2]);
    const double l = std::max({comprimento(e1), comprimento(e2), comprimento(e2 - e1)});
    const V2 r0 = q_.rel(t[0]);
    // The disc about the centroid through the farthest corner.
    const V2 g = (e1 + e2) / 3;
    if (!q_.toca(r0 + g, std::max({comprimento(g), comprimento(e1 - g), comprimento(e2 - g)}))) return;
    if (l * q_.kmax() < Troca) {
      const V2 r[3] = {r0, q_.rel(t[1]), q_.rel(t[2])};
      q_.poligono(r, 3, &fundo, fundo);
      return;
    }
    const PontoExato m01 = meio(t[0], t[1]), m12 = meio(t[1], t[2]), m20 = meio(t[2], t[0]);
    const PontoExato partes[4][3] = {{t[0], m01, m20}, {m01, t[1], m12}, {m20, m12, t[2]}, {m01, m12, m20}};
    for (const auto& p : partes) preencheExato(p, fundo);
  }

  // A circle of the Tetracírculo; with `comFilhos` its four circles come
  // next, over it.
  template <class P>
  void circulo(const P& c, double r, QRgb fundo, QRgb contorno, bool comFilhos = false) {
    const V2 rc = q_.rel(c);
    if (!comFilhos) return q_.circulo(rc, r, &fundo, contorno);
    const double d = r / (std::numbers::sqrt2 + 1);
    const V2 filhos[4] = {rc + V2{-d, d}, rc + V2{d, d}, rc + V2{d, -d}, rc + V2{-d, -d}};
    q_.circulo(rc, r, &fundo, contorno, filhos, d);
  }

  // The Koch curve on a -> b at depth j: four copies of a third, the second
  // and third raised on the left into the two sides of an equilateral
  // triangle. The copy lies in the disc on its segment's middle.
  template <class P>
  void koch(const P& a, const P& b, int j) {
    q_.verifica();
    const V2 d = diferenca(a, b);
    const double l = comprimento(d);
    if (!q_.toca(q_.rel(a) + d * 0.5, l * 0.5)) return;
    if constexpr (Exata<P>) {
      if (l * q_.kmax() < Troca) return koch(q_.rel(a), q_.rel(b), j);
    }
    if (j >= n_ || l * q_.kmax() < q_.pena()) {
      alcanca(j);
      linha(a, b, Preto);
      return;
    }
    const P p1 = mais(a, d / 3);
    const P p2 = mais(a, gira(d, {0.5, std::numbers::sqrt3 / 6}));
    const P p3 = mais(a, d * 2.0 / 3);
    koch(a, p1, j + 1);
    koch(p1, p2, j + 1);
    koch(p2, p3, j + 1);
    koch(p3, b, j + 1);
  }

  // The Peano curve on a -> b: nine segments of a third, a square detour
  // above the middle third and one below. It stays in the square whose
  // diagonal is a -> b, inside the disc on the middle.
  template <class P>
  void peano(const P& a, const P& b, int j) {
    q_.verifica();
    const V2 d = diferenca(a, b);
    const double l = comprimento(d);
    if (!q_.toca(q_.rel(a) + d * 0.5, l * 0.5)) return;
    if constexpr (Exata<P>) {
      if (l * q_.kmax() < Troca) return peano(q_.rel(a), q_.rel(b), j);
    }
    if (j >= n_ || l * q_.kmax() < q_.pena()) {
      alcanca(j);
      linha(a, b, Preto);
      return;
    }
    // Where its pieces would fall under half a pixel the curve fills its
    // square, whose diagonal is a -> b: every pixel of it is covered, as a
    // space-filling curve's is. "Até o pixel" is the filled square itself.
    const double px = l * q_.kmax();
    if (n_ == INT_MAX || px * std::pow(3.0, j - n_) < 0.5) {
      alcanca(std::min(n_, j + static_cast<int>(std::ceil(std::log(std::max(2 * px, 1.0)) / std::log(3.0)))));
      // A square that covers the view, deep inside the curve, is the view
      // in black: one fill, instead of its pieces' fills over the white.
      const V2 ra = q_.rel(a);
      const V2 quadrado[4] = {ra, ra + (d - quarto(d)) * 0.5, ra + d, ra + (d + quarto(d)) * 0.5};
      if (q_.cobre(quadrado, 4)) return q_.enche(Preto);
      const P acima = mais(a, (d + quarto(d)) * 0.5), abaixo = mais(a, (d - quarto(d)) * 0.5);
      const P metades[2][3] = {{a, acima, b}, {a, b, abaixo}};
      for (const auto& t : metades) triangulo(t, Preto, Preto);
      return;
    }
    const V2 t = d / 3, n = quarto(t);
    const P p1 = mais(a, t), p2 = mais(a, t + n), p3 = mais(a, t * 2 + n), p4 = mais(a, t * 2);
    const P p5 = mais(a, t * 2 - n), p6 = mais(a, t - n);
    const P* pontos[10] = {&a, &p1, &p2, &p3, &p4, &p5, &p6, &p1, &p4, &b};
    for (int i = 0; i < 9; ++i) peano(*pontos[i], *pontos[i + 1], j + 1);
  }

  // The Cantor set: the two outer thirds of a segment.
  template <class P>
  void cantor(const P& a, const P& b, int j) {
    q_.verifica();
    const V2 d = diferenca(a, b);
    const double l = comprimento(d);
    if (!q_.toca(q_.rel(a) + d * 0.5, l * 0.5)) return;
    if constexpr (Exata<P>) {
      if (l * q_.kmax() < Troca) return cantor(q_.rel(a), q_.rel(b), j);
    }
    if (j >= n_ || l * q_.kmax() < q_.pena()) {
      alcanca(j);
      linha(a, b, Preto);
      return;
    }
    cantor(a, mais(a, d / 3), j + 1);
    cantor(mais(b, d / -3), b, j + 1);
  }

  // A black triangle of the Sierpinski figure, apex down (y down), upper-left
  // corner c and side s: its middle cut out as a white triangle, then its
  // three corner triangles. A large triangle is not filled black under its
  // holes, to be whitened again: its hole is only outlined on the white
  // background, and black is filled in from the copies small enough for
  // their holes to be a few pixels (`preto` once an enclosing copy is
  // black). Every edge of a copy lies on the outline of a hole or of the
  // whole triangle, so the pixels are those of the black triangle with its
  // holes drawn over it, at a third of the writes once the view is full of
  // figure. A hole in black is drawn as what shows of it, the white inside
  // its outline, in one fill (the same picture but for a pixel beside black
  // at some corners where copies meet): most of a zoomed frame's holes are a
  // few pixels across, and their outlines cost three times their fill.
  template <class P>
  void sierpinski(const P& c, double s, int j, bool preto) {
    q_.verifica();
    constexpr double h = std::numbers::sqrt3 / 2;
    if (!q_.toca(q_.rel(c) + V2{s / 2, s * h / 3}, s / std::numbers::sqrt3)) return;
    if constexpr (Exata<P>) {
      if (s * q_.kmax() < Troca) return sierpinski(q_.rel(c), s, j, preto);
    }
    // A hole whose side is under twice the pen and a pixel is all outline,
    // black on black: the triangle stays as it is.
    const bool para = j >= n_ || s / 2 * q_.kmax() < 2 * q_.pena() + 1;
    if (!preto && (para || s * q_.kmax() < 8 * (2 * q_.pena() + 1))) {
      // Its edges are outlines already drawn: the fill alone.
      const P cantos[3] = {mais(c, {s, 0}), mais(c, {s / 2, s * h}), c};
      if constexpr (Exata<P>) {
        triangulo(cantos, Preto, Preto);
      } else {
        q_.preenche(cantos, Preto);
      }
      preto = true;
    }
    if (para) {
      alcanca(j);
      return;
    }
    const P buraco[3] = {mais(c, {s * 3 / 4, s * h / 2}), mais(c, {s / 4, s * h / 2}), mais(c, {s / 2, 0})};
    if (preto) {
      // A copy this small is never walked exactly.
      if constexpr (Exata<P>) {
        triangulo(buraco, Branco, Preto);
      } else {
        q_.buracoNoContorno(buraco, Branco, Preto);
      }
    } else if constexpr (Exata<P>) {
      for (int i = 0; i < 3; ++i) linha(buraco[i], buraco[(i + 1) % 3], Preto);
    } else {
      q_.poligono(buraco, 3, nullptr, Preto);
    }
    sierpinski(c, s / 2, j + 1, preto);
    sierpinski(buraco[2], s / 2, j + 1, preto);
    sierpinski(buraco[1], s / 2, j + 1, preto);
  }

  // The four circles inside a circle of generation g, lower left, lower
  // right, upper right, upper left (y down), each filled in the colour of
  // the generations still to come and then its own four.
  template <class P>
  void circulos(const P& c, double r, int g) {
    q_.verifica();
    const double d = r / (std::numbers::sqrt2 + 1);
    const int n = n_ - g - 1;
    const Cor fundo = n == 1   ? RGB(100, 180, 80)
                      : n == 2 ? RGB(250, 120, 200)
                      : n == 3 ? RGB(250, 220, 0)
                      : n == 4 ? RGB(80, 200, 200)
                      : n == 5 ? RGB(120, 240, 0)
                      : n <= 0 ? RGB(240, 200, 160)
                               : RGB(0, 20, 160);
    const QRgb contorno = n <= 0 ? Preto : qRgb(std::min(n, 255), 0, 0);
    const V2 desvios[4] = {{-d, d}, {d, d}, {d, -d}, {-d, -d}};
    alcanca(g + 1);
    for (const V2& desvio : desvios) {
      const P filho = mais(c, desvio);
      if (!q_.toca(q_.rel(filho), d)) continue;
      // A circle that covers the view hides all drawn before it, and its
      // sisters, which only touch it, lie outside the view.
      const bool comFilhos = n > 0 && d * std::abs(q_.kx()) >= 2 * q_.pena() + 1;
      if (q_.cobre(q_.rel(filho), d)) {
        q_.enche(emQRgb(fundo));
      } else {
        circulo(filho, d, emQRgb(fundo), contorno, comFilhos);
      }
      // Inside a circle under twice the pen and a pixel, the four are all
      // outline, black on black.
      if (!comFilhos) continue;
      if constexpr (Exata<P>) {
        if (d * q_.kmax() < Troca) {
          circulos(q_.rel(filho), d, g + 1);
          continue;
        }
      }
      circulos(filho, d, g + 1);
    }
  }

  // A fork of the tree at the end b of the branch a -> b of depth n: the
  // subtrees of the clockwise and the counter-clockwise branch, then the
  // branch and its two in the colour of depth n, as the window draws them.
  // Everything past b lies within 1.5 times the branch's length of b.
  template <class P>
  void garfo(const P& a, const P& b, int n) {
    if (n + 1 > n_) return;
    q_.verifica();
    const V2 d = diferenca(a, b);
    const double l = comprimento(d);
    if (!q_.toca(q_.rel(b), 1.5 * l)) return;
    if constexpr (Exata<P>) {
      if (l * q_.kmax() < Troca) return garfo(q_.rel(a), q_.rel(b), n);
    }
    const double meio = d_.angulo * std::numbers::pi / 360;
    const P b1 = mais(b, gira(d, {0.6 * std::cos(meio), -0.6 * std::sin(meio)}));
    const P b2 = mais(b, gira(d, {0.6 * std::cos(meio), 0.6 * std::sin(meio)}));
    alcanca(n + 1);
    // A subtree within the pen's reach is a blob of the pen: its own
    // three segments draw it.
    if (3 * l * q_.kmax() >= 2 * q_.pena() + 1) {
      garfo(b, b1, n + 1);
      garfo(b, b2, n + 1);
    }
    const QRgb cor = CorDaProfundidade(n);
    linha(a, b, cor);
    linha(b, b1, cor);
    linha(b, b2, cor);
  }

  Quadro& q_;
  const Descricao& d_;
  int n_;
  int nivel_ = 0;
};

}  // namespace

bool EJogoDoCaos(const FiguraExplorada& figura) { return figura.fractal == QLatin1String("sierpinski-pontos"); }

std::optional<ResumoDoQuadro> DesenhaQuadro(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao,
                                            QImage& imagem, const std::atomic<bool>& parar) {
  const auto d = explorador::Descreve(figura);
  if (!d || imagem.size() != vista.tamanho() || imagem.depth() != 32 || !(razao > 0)) return std::nullopt;
  if (d->tipo == Tipo::Pontos) {
    Rasteriser::encheImagem(imagem, Branco);
    JogoNaVista jogo(figura, vista, razao);
    if (!jogo.comeca(imagem, parar)) return std::nullopt;
    ResumoDoQuadro r;
    r.fundo = Branco;
    r.pontosNaVista = jogo.pontosNaVista();
    r.pecas = r.pontosNaVista;
    r.completo = jogo.terminado();
    return r;
  }
  Quadro q(imagem, vista, razao, d->pena, parar);
  q.enche(Branco, false);
  Gerador g(q, *d, nivel);
  try {
    g.desenha();
  } catch (const Interrompido&) {
    return std::nullopt;
  }
  q.conclui();
  ResumoDoQuadro r;
  r.fundo = Branco;
  r.nivel = g.nivelAlcancado();
  r.pecas = q.pecas();
  return r;
}

std::optional<ResumoDoQuadro> DesenhaVetores(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao,
                                             QPainter& pintor) {
  const auto d = explorador::Descreve(figura);
  if (!d || d->tipo == Tipo::Pontos || vista.tamanho().isEmpty() || !(razao > 0)) return std::nullopt;
  const std::atomic<bool> nunca{false};
  // The rasteriser gets no pixel to draw: every piece goes to the painter.
  QImage nada(1, 1, QImage::Format_RGB32);
  pintor.save();
  pintor.setClipRect(QRect(QPoint(0, 0), vista.tamanho()));
  pintor.fillRect(QRect(QPoint(0, 0), vista.tamanho()), Qt::white);
  Quadro q(nada, vista, razao, d->pena, nunca, &pintor);
  Gerador g(q, *d, nivel);
  g.desenha();
  q.fechaTraco();
  pintor.restore();
  ResumoDoQuadro r;
  r.nivel = g.nivelAlcancado();
  r.pecas = q.pecas();
  return r;
}

}  // namespace velquora
