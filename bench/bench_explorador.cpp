// The explorer's frames along a zoom into a fixed point of each figure: 200
// frames from the fitted view to 10^30 (10^12 for the tree and the
// Tetracírculo), every part down to the device pixel, at 1920 x 1080
// (ratio 1) and 3840 x 2160 (ratio 2). Prints the median and 95th percentile
// frame time and the worst frame against the fitted one; fails above the
// bars: 16 ms and 33 ms at the 95th percentile, 1.5 times the fitted frame
// at any depth. The chaos game: 100,000 points in a still view within
// 100 ms at any zoom.

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

#include "fractals/explorer/gerador_de_vistas.h"
#include "surface/rasteriser.h"

using namespace velquora;

namespace {

using Relogio = std::chrono::steady_clock;
const std::atomic<bool> Nunca{false};

struct Alvo {
  const char* fractal;
  double x, y;        // the point zoomed into, in the figure's units
  double maximo;      // the deepest zoom, a power of ten
};

// Each time the smallest of three or more, as many as 5 ms of the frame
// allow (up to 20): the machine is shared, and a frame's own cost is what is
// wanted; a frame of a third of a millisecond is otherwise lost in one time
// slice of another process.
double ms(const std::function<void()>& f) {
  double melhor = 1e300, soma = 0;
  for (int i = 0; i < 20 && (i < 3 || soma < 5); ++i) {
    const auto t0 = Relogio::now();
    f();
    const double t = std::chrono::duration<double, std::milli>(Relogio::now() - t0).count();
    melhor = std::min(melhor, t);
    soma += t;
  }
  return melhor;
}

double percentil(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)))];
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // A figure's name as the argument prints each of its frames.
  const QByteArray detalhe = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (!detalhe.isEmpty()) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Points of each figure at every depth: the Koch curve's vertex (-50,
  // -50), the snowflake's lower-left corner, the middle of the Sierpinski
  // triangle's upper edge, the chaos game's corner, a point of the Cantor
  // set a quarter along it, a vertex of the Peano curve inside its filled
  // square, the Tetracírculo's lower-left chain of circles and the tree's
  // tip reached always turning clockwise.
  const double rho = 1 / (1 + std::numbers::sqrt2);
  const double tetraX = 342.5 - (342.5 / 1.5) * rho / (1 - rho), tetraY = 234.5 + (342.5 / 1.5) * rho / (1 - rho);
  double arvoreX = 0, arvoreY = -40, dx = 0, dy = 100;
  for (int i = 0; i < 200; ++i) {
    const double c = 0.6 * std::cos(std::numbers::pi / 4), s = -0.6 * std::sin(std::numbers::pi / 4);
    const double nx = dx * c - dy * s, ny = dx * s + dy * c;
    dx = nx, dy = ny;
    arvoreX += dx, arvoreY += dy;
  }
  const Alvo alvos[] = {
      {"curva-koch", -50, -50, 30},        {"floco-de-neve", -80, -80, 30}, {"sierpinski", 200, 0, 30},
      {"cantor", 500 + 9250.0 / 4, 3200, 30}, {"peano", -50, 75, 30},         {"tetracirculo", tetraX, tetraY, 12},
      {"arvore", arvoreX, arvoreY, 12},
  };
  struct Tela {
    QSize tamanho;
    qreal razao;
    double barra;
  };
  const Tela telas[] = {{QSize(1920, 1080), 1, 16}, {QSize(3840, 2160), 2, 33}};
  bool falhou = false;
  // pior/aj: the costliest decade of zoom against the fitted view's (the
  // bar); pior/10: against the second decade's, where a figure that fills
  // the view when zoomed (the Sierpinski triangle, the Peano curve, the
  // Tetracírculo) has filled it: its frames cost what its covered pixels do.
  std::printf("%-14s %-10s %9s %9s %9s %9s %9s %8s\n", "figura", "tela", "ajuste", "mediana", "p95", "pior/aj", "pior/10",
              "");
  for (const Tela& tela : telas) {
    for (const Alvo& a : alvos) {
      if (!detalhe.isEmpty() && detalhe != a.fractal) continue;
      const FiguraExplorada figura = FiguraDaJanela(QString::fromLatin1(a.fractal));
      const Vista ajustada = Vista::Encaixada(figura, tela.tamanho);
      QImage imagem(tela.tamanho, QImage::Format_RGB32);
      // The fitted frame drawn a few times first: a new image's memory is
      // slow to write for its first few passes (its pages are still being
      // given to the process), which would cost the first decade, the one
      // the others are measured against, and not the frames of a window that
      // has drawn before.
      for (int i = 0; i < 8; ++i) DesenhaQuadro(figura, ajustada, NivelAtePixel, tela.razao, imagem, Nunca);
      // The zoom is run three times over and each frame keeps its least
      // time: a burst of another process on the shared machine, lasting a
      // few frames, then costs none of them.
      constexpr int Quadros = 200, Passadas = 3;
      std::vector<Vista> vistas;
      for (int i = 0; i < Quadros; ++i) {
        // log-uniform from 1x to 10^maximo about the target, which stays
        // where the fitted view shows it, as under a pointer at the wheel:
        // the first frame is the fitted view itself.
        const double l = a.maximo * i / (Quadros - 1.0);
        const double z = std::pow(10.0, l);
        const double meia = 0.5 / z;
        const double largura = tela.tamanho.width() / std::abs(ajustada.escalaX()) * meia;
        const double altura = tela.tamanho.height() / std::abs(ajustada.escalaY()) * meia;
        const double sy = ajustada.escalaY() < 0 ? 1 : -1;
        const PontoExato alvo{Exato::deDouble(a.x), Exato::deDouble(a.y)};
        const PontoExato c{alvo.x + (ajustada.centro().x - alvo.x).paraDouble() / z,
                           alvo.y + (ajustada.centro().y - alvo.y).paraDouble() / z};
        const auto v = Vista::DosCantos(figura, {c.x - largura, c.y + sy * altura}, {c.x + largura, c.y - sy * altura},
                                        tela.tamanho);
        if (!v) {
          std::printf("%s: no view at 10^%.1f\n", a.fractal, l);
          return 1;
        }
        vistas.push_back(*v);
      }
      std::vector<double> tempos(Quadros, 1e300);
      std::vector<ResumoDoQuadro> resumos(Quadros);
      for (int passada = 0; passada < Passadas; ++passada) {
        for (int i = 0; i < Quadros; ++i) {
          std::optional<ResumoDoQuadro> r;
          tempos[i] = std::min(tempos[i], ms([&] {
                                 r = DesenhaQuadro(figura, vistas[i], NivelAtePixel, tela.razao, imagem, Nunca);
                               }));
          if (r) resumos[i] = *r;
        }
      }
      if (detalhe == a.fractal) {
        for (int i = 0; i < Quadros; ++i) {
          std::printf("  10^%5.2f %7.2fms %9lld pieces, level %d\n", a.maximo * i / (Quadros - 1.0), tempos[i],
                      static_cast<long long>(resumos[i].pecas), resumos[i].nivel);
        }
      }
      const double ajuste = tempos.front();
      double pior = 0;
      const double p95 = percentil(tempos, 0.95);
      // A depth is a decade of zoom: within one the cost swings with where
      // the pieces fall against the pixel (a piece a third of a pixel or
      // just under one), and the frames of a decade share that swing. Its
      // median against the first decade's, the fitted view's.
      std::vector<double> decada, medianas;
      for (std::size_t i = 0; i < tempos.size(); ++i) {
        decada.push_back(tempos[i]);
        const bool fim = i + 1 == tempos.size() ||
                         std::floor(a.maximo * (i + 1) / (Quadros - 1.0)) != std::floor(a.maximo * i / (Quadros - 1.0));
        if (fim) medianas.push_back(percentil(decada, 0.5)), decada.clear();
      }
      pior = *std::max_element(medianas.begin(), medianas.end()) / medianas.front();
      const double piorDepois = *std::max_element(medianas.begin() + 1, medianas.end()) / medianas[1];
      const bool acima = p95 > tela.barra || pior > 1.5;
      falhou = falhou || acima;
      std::printf("%-14s %4dx%-5d %7.2fms %7.2fms %7.2fms %8.2fx %8.2fx %8s\n", a.fractal, tela.tamanho.width(),
                  tela.tamanho.height(), ajuste, percentil(tempos, 0.5), p95, pior, piorDepois, acima ? "ACIMA" : "ok");
    }
  }
  // The chaos game: from nothing to 100,000 points in a still view, at 1x,
  // 10^10 and 10^30, at both sizes.
  const FiguraExplorada pontos = FiguraDaJanela(QStringLiteral("sierpinski-pontos"));
  for (const Tela& tela : telas) {
    for (const double l : {0.0, 10.0, 30.0}) {
      // About the corner (0.05 a, 0.05 b), a fixed point of the first copy.
      const Vista ajustada = Vista::Encaixada(pontos, tela.tamanho);
      const double meia = tela.tamanho.width() / std::abs(ajustada.escalaX()) / 2 / std::pow(10.0, l);
      const double altura = meia * tela.tamanho.height() / tela.tamanho.width();
      const PontoExato c{Exato::deDouble(0.05 * 590), Exato::deDouble(0.05 * 426)};
      const Vista v = *Vista::DosCantos(pontos, {c.x - meia, c.y - altura}, {c.x + meia, c.y + altura}, tela.tamanho);
      QImage imagem(tela.tamanho, QImage::Format_RGB32);
      qint64 naVista = 0;
      const double t = ms([&] {
        Rasteriser::encheImagem(imagem, 0xFFFFFFFF);
        JogoNaVista jogo(pontos, v, tela.razao);
        jogo.joga(imagem, 100000, Nunca);
        naVista = jogo.pontosNaVista();
      });
      const bool acima = t > 100 || naVista < 100000;
      falhou = falhou || acima;
      std::printf("%-14s %4dx%-5d 10^%-4.0f %7.2fms for %lld points in view %8s\n", "pontos", tela.tamanho.width(),
                  tela.tamanho.height(), l, t, static_cast<long long>(naVista), acima ? "ACIMA" : "ok");
    }
  }
  return falhou ? 1 : 0;
}
