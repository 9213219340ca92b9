#include <algorithm>
#include <cmath>
#include <numbers>

#include "fractals/explorer/descricao.h"
#include "fractals/explorer/gerador_de_vistas.h"
#include "surface/geometry.h"
#include "surface/rasteriser.h"

namespace velquora {

namespace {

// As many points as any view is given: one that shows a sliver of the
// figure stops there rather than play for ever.
constexpr qint64 JogadasMaximas = 60000000;
// The copies the game descends through at most: as deep as the view's
// exact centre reaches.
constexpr int ProfundidadeMaxima = 400;

}  // namespace

struct JogoNaVista::Estado {
  // The view.
  double kx = 1, ky = 1, ox = 0, oy = 0;
  int lado = 1;          // a point, in device pixels
  double log10Ampliacao = 0;
  // The game's triangle in the figure's units and the copy it plays in:
  // point x of the whole triangle lands at escala * x + (origem - centro).
  double cantos[3][2] = {};
  double origemX = 0, origemY = 0;  // relative to the view's centre
  double escala = 1;
  int profundidade = 0;
  int primeiro = -1;  // the copy of the whole triangle it lies in, or -1
  qint64 alvoInicial = 0;
  // The game itself.
  double x = 0, y = 0;
  std::uint64_t sorte = 0x9E3779B97F4A7C15ull;
  qint64 jogadas = 0;
  qint64 naVista = 0;
  bool vazia = false;  // the view holds no part of the figure

  int sorteia() {
    sorte ^= sorte << 13;
    sorte ^= sorte >> 7;
    sorte ^= sorte << 17;
    return static_cast<int>((sorte >> 11) % 3);
  }
};

JogoNaVista::JogoNaVista(const FiguraExplorada& figura, const Vista& vista, qreal razao)
    : e_(std::make_unique<Estado>()) {
  Estado& e = *e_;
  const auto d = explorador::Descreve(figura);
  if (!d) return;
  e.kx = vista.escalaX();
  e.ky = vista.escalaY();
  e.ox = vista.tamanho().width() / 2.0;
  e.oy = vista.tamanho().height() / 2.0;
  e.lado = std::max(1, static_cast<int>(std::floor(razao + 0.5)));
  e.log10Ampliacao = vista.log10Ampliacao();
  // The window's triangle: base a and height b from the box's size in
  // twips over 3.5, corners (0, 0), (a, 0), (a / 2, b) shifted by 5 %.
  const double largura = static_cast<double>(ArredondaPar(d->caixa.width() * 15 / 3.5));
  const double altura = static_cast<double>(ArredondaPar(d->caixa.height() * 15 / 3.5));
  const double a = std::floor(0.2 * largura), b = std::floor(0.2 * altura);
  const double cantos[3][2] = {{0.05 * a, 0.05 * b}, {1.05 * a, 0.05 * b}, {0.55 * a, 1.05 * b}};
  std::copy(&cantos[0][0], &cantos[0][0] + 6, &e.cantos[0][0]);

  // Down the copies while only one of them reaches the view: copy k of a
  // copy F is F((x + K_k) / 2), its origin F's plus K_k times F's scale / 2.
  const PontoExato& centro = vista.centro();
  PontoExato origem;  // of the copy, exactly
  double escala = 1;
  const auto relativo = [&](const PontoExato& p) {
    return std::pair((p.x - centro.x).paraDouble(), (p.y - centro.y).paraDouble());
  };
  const auto toca = [&](const PontoExato& o, double s) {
    const auto [rx, ry] = relativo(o);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const auto& k : e.cantos) {
      const double px = (rx + s * k[0]) * e.kx + e.ox, py = (ry + s * k[1]) * e.ky + e.oy;
      x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    const double m = e.lado + 1;
    return x1 >= -m && x0 <= 2 * e.ox + m && y1 >= -m && y0 <= 2 * e.oy + m;
  };
  while (e.profundidade < ProfundidadeMaxima) {
    int unico = -1, quantos = 0;
    PontoExato filho;
    for (int k = 0; k < 3; ++k) {
      const PontoExato o = {origem.x + e.cantos[k][0] * escala / 2, origem.y + e.cantos[k][1] * escala / 2};
      if (toca(o, escala / 2)) {
        ++quantos;
        unico = k;
        filho = o;
      }
    }
    if (quantos == 0) {
      // The view lies outside the triangle or in one of its holes: no
      // point of the game ever lands there.
      e.vazia = true;
      break;
    }
    if (quantos != 1) break;
    if (e.profundidade == 0) e.primeiro = unico;
    origem = filho;
    escala /= 2;
    ++e.profundidade;
  }
  std::tie(e.origemX, e.origemY) = relativo(origem);
  e.escala = escala;
  // The whole figure's density: the window's points over the whole
  // triangle, so a copy shown s times the size of the fitted whole gets
  // points x s^(log 3 / log 2): at s = 1 it looks as the whole did.
  const double lado = std::log10(escala) + e.log10Ampliacao;
  const double pontos = static_cast<double>(d->pontos) * std::pow(10.0, std::log2(3.0) * lado);
  e.alvoInicial = static_cast<qint64>(std::min(pontos, static_cast<double>(JogadasMaximas)));
  // Start on the figure: a corner is on it.
  e.x = e.cantos[0][0];
  e.y = e.cantos[0][1];
}

JogoNaVista::~JogoNaVista() = default;

qint64 JogoNaVista::alvoInicial() const { return e_->alvoInicial; }
qint64 JogoNaVista::pontosNaVista() const { return e_->naVista; }
int JogoNaVista::profundidade() const { return e_->profundidade; }
bool JogoNaVista::terminado() const {
  return e_->vazia || e_->naVista >= PontosParaEncher || e_->jogadas >= JogadasMaximas;
}

bool JogoNaVista::comeca(QImage& imagem, const std::atomic<bool>& parar) {
  return joga(imagem, PontosParaEncher, e_->alvoInicial, parar);
}

bool JogoNaVista::joga(QImage& imagem, qint64 alvo, const std::atomic<bool>& parar) {
  return joga(imagem, alvo, JogadasMaximas, parar);
}

bool JogoNaVista::joga(QImage& imagem, qint64 alvo, qint64 jogadas, const std::atomic<bool>& parar) {
  Estado& e = *e_;
  if (e.vazia) return !parar.load(std::memory_order_relaxed);
  jogadas = std::min(e.jogadas + jogadas, JogadasMaximas);
  Rasteriser r(imagem);
  static constexpr QRgb Cores[3] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)};
  const double sx = e.escala * e.kx, sy = e.escala * e.ky;
  const double bx = e.origemX * e.kx + e.ox, by = e.origemY * e.ky + e.oy;
  const int w = imagem.width(), h = imagem.height();
  const double meioLado = (e.lado - 1) / 2.0;
  alvo = std::min(alvo, PontosParaEncher);
  while (e.naVista < alvo && e.jogadas < jogadas) {
    if (parar.load(std::memory_order_relaxed)) return false;
    for (int i = 0; i < 4096 && e.naVista < alvo && e.jogadas < jogadas; ++i) {
      const int k = e.sorteia();
      e.x = (e.x + e.cantos[k][0]) / 2;
      e.y = (e.y + e.cantos[k][1]) / 2;
      ++e.jogadas;
      const double px = bx + sx * e.x, py = by + sy * e.y;
      if (px >= 0 && py >= 0 && px < w && py < h) {
        ++e.naVista;
        const QRgb cor = Cores[e.primeiro >= 0 ? e.primeiro : k];
        r.quadrado(static_cast<int>(px - meioLado), static_cast<int>(py - meioLado), e.lado, cor);
      }
    }
  }
  return true;
}

}  // namespace velquora
