// Playing the construction at 1920 x 1080: every frame of a full play of
// each fractal's deepest level, level by level (a frame is the view at the
// next level, drawn ahead while the stage before it shows, as the explorer
// plays at its fastest speed: the time from the stage's moment to its frame
// painted; the time to draw a stage whole is printed beside it) and piece by
// piece (a
// frame is the batch of pieces its time brings, at the slowest and fastest
// speeds), against the 16 ms of one frame at 60 a second; and a figure saved
// as a 3840 x 2160 PNG, against 1 s.

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "fractals/catalogo.h"
#include "fractals/explorer/gerador_de_vistas.h"
#include "fractals/explorer/renderizador_de_vistas.h"
#include "fractals/explorer/reproducao.h"
#include "fractals/explorer/saida_da_vista.h"

using namespace velquora;

namespace {

constexpr double Quadro = 16;  // ms
constexpr double Salvar = 1000;

struct Tempos {
  double mediana = 0, p95 = 0, maximo = 0;
};

Tempos mede(std::vector<double> t) {
  if (t.empty()) return {};
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)], t.back()};
}

double ms(const QElapsedTimer& r) { return double(r.nsecsElapsed()) / 1e6; }

// Runs the events until `fim` ms on the clock `r`: asleep between them
// until the last few milliseconds, so that the moment is kept to the
// microsecond as a precise timer keeps it. Returns when the sleep ended.
double EsperaAte(const QElapsedTimer& r, double fim) {
  QEventLoop laco;
  if (fim - ms(r) > 5) {
    QTimer::singleShot(std::chrono::milliseconds(qint64(fim - ms(r) - 5)), Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
  }
  const double acordou = ms(r);
  while (ms(r) < fim) QCoreApplication::processEvents();
  return acordou;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QSize hd(1920, 1080), uhd(3840, 2160);
  const std::atomic<bool> nunca{false};
  bool dentro = true;
  std::printf("%-18s %-22s %8s %8s %8s  %s\n", "fractal", "play", "median", "p95", "max", "bar");
  for (const FractalDoCatalogo& f : Fractais()) {
    const QString nome = QLatin1String(f.nome);
    const FiguraExplorada figura = FiguraDaJanela(nome, std::max(0, f.nivelMaximo));
    const int ultimo = f.temNivel() ? MaiorNivelExplorado(figura) : 0;

    // Level by level at 0,25 s a stage: the next stage is drawn ahead on
    // the explorer's renderer while one shows, and at its moment it is
    // painted on the screen's image.
    std::vector<double> niveis, inteiros;
    const Vista vista = Vista::Encaixada(figura, hd);
    QImage imagem(hd, QImage::Format_RGB32);
    for (int n = 0; n <= ultimo && f.temNivel(); ++n) {
      QElapsedTimer r;
      r.start();
      DesenhaQuadro(figura, vista, n, 1, imagem, nunca);
      inteiros.push_back(ms(r));
    }
    QImage tela(hd, QImage::Format_RGB32);
    EtapasAntecipadas antecipadas;
    const double etapa = 1000 * Reproducao::Velocidades[std::size(Reproducao::Velocidades) - 1];
    // Play starts from level 0 shown.
    antecipadas.antecipa(figura, vista, 1, 1);
    QElapsedTimer relogio;
    relogio.start();
    for (int n = 1; n <= ultimo && f.temNivel(); ++n) {
      // From the stage's moment, or from when this thread woke if the
      // system woke it later: a frame is timed, not the machine's load.
      const double momento = std::max(etapa * n, EsperaAte(relogio, etapa * n));
      while (antecipadas.procura(vista, n, 1) == nullptr) QCoreApplication::processEvents();
      {
        QPainter p(&tela);
        p.drawImage(QPointF(0, 0), antecipadas.procura(vista, n, 1)->imagem);
      }
      niveis.push_back(ms(relogio) - momento);
      if (n < ultimo) antecipadas.antecipa(figura, vista, n + 1, 1);
    }

    // Piece by piece, the deepest level of the window: 60 frames a second
    // over 4 s and over 0,25 s.
    Tracado tracado;
    tracado.grava(nome, f.nivelMaximo, 90, PontosPorLote);
    std::vector<double> pecas;
    for (double segundos : {4.0, 0.25}) {
      const int quadros = std::max(1, int(segundos * 60));
      tracado.imagem(hd, 1, 0);
      for (int q = 1; q <= quadros; ++q) {
        QElapsedTimer r;
        r.start();
        tracado.imagem(hd, 1, tracado.total() * q / quadros);
        pecas.push_back(ms(r));
      }
    }

    const auto linha = [&](const char* o, const Tempos& m, double barra) {
      const bool ok = m.maximo <= barra;
      dentro = dentro && ok;
      std::printf("%-18s %-22s %8.2f %8.2f %8.2f  %s %.0f ms\n", f.nome, o, m.mediana, m.p95, m.maximo, ok ? "<=" : "OVER",
                  barra);
    };
    if (!niveis.empty()) {
      linha(qPrintable(QStringLiteral("levels 0-%1").arg(ultimo)), mede(niveis), Quadro);
      const Tempos t = mede(inteiros);
      std::printf("%-18s %-22s %8.2f %8.2f %8.2f  (drawn ahead)\n", f.nome, "  each level drawn", t.mediana, t.p95,
                  t.maximo);
    }
    linha(qPrintable(QStringLiteral("traced, %1 pieces").arg(tracado.total())), mede(pecas), Quadro);

    // Saved at 3840 x 2160: drawn at that size with pens at twice the
    // window's, and encoded.
    QElapsedTimer r;
    r.start();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    GravaVista(figura, Vista::Encaixada(figura, uhd), figura.nivel, false, png, 2);
    linha("PNG 3840x2160", Tempos{ms(r), ms(r), ms(r)}, Salvar);
  }
  return dentro ? 0 : 1;
}
