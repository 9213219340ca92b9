#include "limite.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velquora::bancada {

TelaLimite::TelaLimite(QSize tamanho, double razao, QPointF origem, QPointF fator)
    : largura_px_(tamanho.width()),
      altura_px_(tamanho.height()),
      razao_(razao),
      ox_(origem.x() * razao),
      oy_(origem.y() * razao),
      fx_(fator.x() * razao),
      fy_(fator.y() * razao),
      px_(static_cast<std::size_t>(tamanho.width()) * static_cast<std::size_t>(tamanho.height()), 0xFFFFFFFFu) {}

TelaLimite TelaLimite::DaCaixa(ImageCanvas& caixa) {
  const QImage img = caixa.image();
  const QPointF o = caixa.paraPixels(0, 0);
  const QPointF um = caixa.paraPixels(1, 1);
  return TelaLimite(img.size(), img.devicePixelRatio(), o, um - o);
}

void TelaLimite::Cls() {
  std::fill(px_.begin(), px_.end(), 0xFFFFFFFFu);
  dentro(0, 0, largura_px_ - 1, altura_px_ - 1);  // all of it to be shown again
}

QImage TelaLimite::imagem() const {
  QImage img(reinterpret_cast<const uchar*>(px_.data()), largura_px_, altura_px_, QImage::Format_RGB32);
  img.setDevicePixelRatio(razao_);
  return img;
}

QRect TelaLimite::retanguloDoSegmento(double x1, double y1, double x2, double y2) const {
  const double a = (ox_ + fx_ * x1) / razao_, b = (oy_ + fy_ * y1) / razao_;
  const double c = (ox_ + fx_ * x2) / razao_, d = (oy_ + fy_ * y2) / razao_;
  const int m = largura_;
  return QRect(QPoint(static_cast<int>(std::floor(std::min(a, c))) - m, static_cast<int>(std::floor(std::min(b, d))) - m),
               QPoint(static_cast<int>(std::floor(std::max(a, c))) + m, static_cast<int>(std::floor(std::max(b, d))) + m));
}

QRect TelaLimite::tomaAlterado() {
  QRect r;
  if (minX_ <= maxX_) {
    const QRect d = QRect(QPoint(minX_, minY_), QPoint(maxX_, maxY_)).intersected(QRect(0, 0, largura_px_, altura_px_));
    r = QRect(QPoint(static_cast<int>(std::floor(d.left() / razao_)), static_cast<int>(std::floor(d.top() / razao_))),
              QPoint(static_cast<int>(std::ceil((d.right() + 1) / razao_)),
                     static_cast<int>(std::ceil((d.bottom() + 1) / razao_))));
  }
  minX_ = minY_ = 1 << 30;
  maxX_ = maxY_ = -(1 << 30);
  return r;
}

void TelaLimite::span(int y, int x0, int x1, std::uint32_t c) {
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(altura_px_)) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, largura_px_ - 1);
  if (x0 > x1) return;
  std::uint32_t* l = linha(y);
  std::fill(l + x0, l + x1 + 1, c);
}

void TelaLimite::bresenham(int x0, int y0, int x1, int y1, int largura, std::uint32_t c) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const bool deitada = dx >= dy;
  // The pen: a run of `largura` pixels across the major axis at each step.
  const int recuo = largura / 2, avanco = largura - 1 - recuo;
  const int ax = deitada ? 0 : recuo, bx = deitada ? 0 : avanco;
  const int ay = deitada ? recuo : 0, by = deitada ? avanco : 0;
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const int maior = deitada ? dx : dy, menor = deitada ? dy : dx;
  if (!dentro(std::min(x0, x1) - ax, std::min(y0, y1) - ay, std::max(x0, x1) + bx, std::max(y0, y1) + by)) {
    // Cut by the edge: the same steps, each pixel checked.
    int x = x0, y = y0, erro = 2 * menor - maior;
    for (int i = 0; i <= maior; ++i) {
      for (int k = 0; k < largura; ++k) poe(deitada ? x : x - ax + k, deitada ? y - ay + k : y, c);
      if (erro > 0) {
        (deitada ? y : x) += deitada ? sy : sx;
        erro -= 2 * maior;
      }
      erro += 2 * menor;
      (deitada ? x : y) += deitada ? sx : sy;
    }
    return;
  }
  const std::ptrdiff_t passoLinha = largura_px_;
  // One step along the major axis, and one across it.
  const std::ptrdiff_t aoLongo = deitada ? sx : sy * passoLinha, aoLado = deitada ? sy * passoLinha : sx;
  const std::ptrdiff_t atravesDaPena = deitada ? passoLinha : 1;
  std::uint32_t* p = linha(y0 - ay) + (x0 - ax);
  int erro = 2 * menor - maior;
  if (largura == 1) {
    for (int i = 0; i <= maior; ++i) {
      *p = c;
      if (erro > 0) {
        p += aoLado;
        erro -= 2 * maior;
      }
      erro += 2 * menor;
      p += aoLongo;
    }
    return;
  }
  for (int i = 0; i <= maior; ++i) {
    for (int k = 0; k < largura; ++k) p[k * atravesDaPena] = c;
    if (erro > 0) {
      p += aoLado;
      erro -= 2 * maior;
    }
    erro += 2 * menor;
    p += aoLongo;
  }
}

void TelaLimite::desenhaLinha(float x1, float y1, float x2, float y2, std::optional<Cor> cor) {
  const std::uint32_t c = converte(cor.value_or(0));
  const double a = ox_ + fx_ * x1, b = oy_ + fy_ * y1, d = ox_ + fx_ * x2, e = oy_ + fy_ * y2;
  const int largura = std::max(1, static_cast<int>(std::lround(largura_ * razao_)));
  bresenham(static_cast<int>(std::floor(a)), static_cast<int>(std::floor(b)), static_cast<int>(std::floor(d)),
            static_cast<int>(std::floor(e)), largura, c);
}

void TelaLimite::desenhaCirculo(float x, float y, float raio, std::optional<Cor> cor) {
  const std::uint32_t contorno = converte(cor.value_or(0));
  const double cx = ox_ + fx_ * x, cy = oy_ + fy_ * y, r = std::abs(raio * fx_);
  const int borda = std::max(1, static_cast<int>(std::lround(razao_)));
  const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::floor(cy + r));
  const bool cheio = estilo_ == 0;
  if (!dentro(static_cast<int>(std::floor(cx - r)), y0, static_cast<int>(std::floor(cx + r)), y1)) {
    for (int yy = y0; yy <= y1; ++yy) {
      const double dy = yy + 0.5 - cy;
      const double meia = std::sqrt(std::max(0.0, r * r - dy * dy));
      const int a = static_cast<int>(std::floor(cx - meia)), b = static_cast<int>(std::floor(cx + meia));
      if (cheio && b - a > 2 * borda) span(yy, a + borda, b - borda, preenchimento_);
      span(yy, a, a + borda - 1, contorno);
      span(yy, b - borda + 1, b, contorno);
    }
    return;
  }
  // Each row: the outline's run at either end, the fill between.
  for (int yy = y0; yy <= y1; ++yy) {
    const double dy = yy + 0.5 - cy;
    const double meia = std::sqrt(std::max(0.0, r * r - dy * dy));
    const int a = static_cast<int>(cx - meia), b = static_cast<int>(cx + meia);
    std::uint32_t* l = linha(yy);
    const int dentroA = std::min(a + borda, b + 1), dentroB = std::max(b - borda, dentroA - 1);
    for (int i = a; i < dentroA; ++i) l[i] = contorno;
    if (cheio) {
      for (int i = dentroA; i <= dentroB; ++i) l[i] = preenchimento_;
    }
    for (int i = dentroB + 1; i <= b; ++i) l[i] = contorno;
  }
}

void TelaLimite::desenhaPonto(float x, float y, Cor cor) {
  const std::uint32_t c = converte(cor);
  const int lado = std::max(1, static_cast<int>(std::lround(largura_ * razao_)));
  const int x0 = static_cast<int>(std::floor(ox_ + fx_ * x)), y0 = static_cast<int>(std::floor(oy_ + fy_ * y));
  if (!dentro(x0, y0, x0 + lado - 1, y0 + lado - 1)) {
    for (int yy = y0; yy < y0 + lado; ++yy) {
      for (int xx = x0; xx < x0 + lado; ++xx) poe(xx, yy, c);
    }
    return;
  }
  std::uint32_t* p = linha(y0) + x0;
  for (int yy = 0; yy < lado; ++yy, p += largura_px_) {
    for (int xx = 0; xx < lado; ++xx) p[xx] = c;
  }
}

void TelaLimite::desenhaPoligono(const PontoPixel* pontos, int quantos) {
  if (quantos < 2) return;
  const int largura = std::max(1, static_cast<int>(std::lround(razao_)));
  // Device corners, whole pixels.
  constexpr int Maximo = 16;
  int xs[Maximo], ys[Maximo];
  quantos = std::min(quantos, Maximo);
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (int i = 0; i < quantos; ++i) {
    xs[i] = static_cast<int>(std::lround(pontos[i].x * razao_));
    ys[i] = static_cast<int>(std::lround(pontos[i].y * razao_));
    x0 = std::min(x0, xs[i]);
    x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]);
    y1 = std::max(y1, ys[i]);
  }
  if (estilo_ == 0) {
    // Scanline fill: on each row, from the leftmost to the rightmost crossing
    // of an edge (the polygons drawn are convex).
    const bool inteiro = dentro(x0, y0, x1, y1);
    for (int y = std::max(y0, 0); y <= std::min(y1, altura_px_ - 1); ++y) {
      int esq = 1 << 30, dir = -(1 << 30);
      for (int i = 0; i < quantos; ++i) {
        const int j = i + 1 == quantos ? 0 : i + 1;
        const int py = ys[i], qy = ys[j];
        if ((y < py && y < qy) || (y > py && y > qy)) continue;
        if (py == qy) {
          esq = std::min({esq, xs[i], xs[j]});
          dir = std::max({dir, xs[i], xs[j]});
        } else {
          const int x = xs[i] + (y - py) * (xs[j] - xs[i]) / (qy - py);
          esq = std::min(esq, x);
          dir = std::max(dir, x);
        }
      }
      if (esq > dir) continue;
      if (inteiro) {
        std::uint32_t* l = linha(y);
        for (int x = esq; x <= dir; ++x) l[x] = preenchimento_;
      } else {
        span(y, esq, dir, preenchimento_);
      }
    }
  }
  const std::uint32_t contorno = converte(0);
  for (int i = 0; i < quantos; ++i) {
    const int j = i + 1 == quantos ? 0 : i + 1;
    bresenham(xs[i], ys[i], xs[j], ys[j], largura, contorno);
  }
}

CaixaNua::CaixaNua(QWidget* pai, QSize tamanho, const TelaLimite& tela) : QWidget(pai), tela_(tela) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(QRect(QPoint(0, 0), tamanho));
}

void CaixaNua::paintEvent(QPaintEvent* evento) {
  QPainter p(this);
  const QImage img = tela_.imagem();
  const QRect r = evento->rect();
  const qreal k = img.devicePixelRatio();
  p.drawImage(QRectF(r), img, QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
}

JanelaNua::JanelaNua(const QWidget& programa, const QWidget& caixaDoPrograma, const TelaLimite& tela)
    : Form(QStringLiteral("limite"), TamanhoTwips{programa.width() * TwipsPorPixel, programa.height() * TwipsPorPixel}) {
  setFixedSize(programa.size());
  caixa = new CaixaNua(this, caixaDoPrograma.size(), tela);
  caixa->move(caixaDoPrograma.mapTo(&programa, QPoint(0, 0)));
  botao = new QPushButton(QStringLiteral("Gerar"), this);
  botao->setGeometry(programa.width() - 100, programa.height() - 40, 90, 30);
}

}  // namespace velquora::bancada
