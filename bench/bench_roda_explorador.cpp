// A wheel step in the explorer, from the QWheelEvent delivered to its view to
// the last frame shown scaled in the window's backing store: the view
// 1920 x 1080 device pixels at ratio 1 and 3840 x 2160 at ratio 2 (each ratio
// in a process of its own, as Qt's scale is set before the application
// starts). Each step waits first for the frame of the view it starts from;
// the backing store is then checked against that frame scaled about the
// pointer by QPainter. Prints the median and the 95th percentile of the
// steps; fails above one frame at 60 a second, 16 ms.

#include <spawn.h>
#include <sys/wait.h>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fractals/explorer/janela_explorador.h"

extern char** environ;

using namespace velquora;

namespace {

constexpr double Barra = 16;
constexpr int Passos = 24;

double Percentil(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)))];
}

// Runs the events until the area has received a frame more than `antes`.
bool EsperaQuadro(AreaDoExplorador& area, int antes) {
  QElapsedTimer t;
  t.start();
  while (area.quadrosRecebidos() <= antes) {
    if (t.elapsed() > 20000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  return true;
}

// The pixels of the area in the window's backing store that are neither the
// reference's pixel nor one of its eight neighbours' (a nearest pixel may
// round the other way), away from the focus mark at the area's edge.
qint64 Diferentes(const QImage& loja, const QImage& referencia) {
  const int borda = 8;
  qint64 n = 0;
  for (int y = borda; y < referencia.height() - borda; ++y) {
    const auto* l = reinterpret_cast<const QRgb*>(loja.constScanLine(y));
    for (int x = borda; x < referencia.width() - borda; ++x) {
      const QRgb c = l[x] | 0xFF000000u;
      bool igual = false;
      for (int dy = -1; dy <= 1 && !igual; ++dy) {
        const auto* r = reinterpret_cast<const QRgb*>(referencia.constScanLine(y + dy));
        for (int dx = -1; dx <= 1 && !igual; ++dx) igual = (r[x + dx] | 0xFF000000u) == c;
      }
      n += !igual;
    }
  }
  return n;
}

int Mede(int razao) {
  JanelaExplorador janela(FiguraDaJanela(QStringLiteral("curva-koch"), 6));
  AreaDoExplorador& area = *janela.area();
  const QSize logico(1920, 1080);
  janela.show();
  // The area takes the window but for the bar below it.
  janela.resize(logico.width(), logico.height() + (janela.height() - area.height()));
  for (int i = 0; i < 50 && area.size() != logico; ++i) QCoreApplication::processEvents();
  if (area.size() != logico) {
    std::printf("the view is %dx%d, not %dx%d\n", area.width(), area.height(), logico.width(), logico.height());
    return 1;
  }
  if (!EsperaQuadro(area, 0)) return std::puts("no first frame"), 1;
  const QSize dispositivo = logico * razao;

  std::vector<double> tempos;
  qint64 piorDiferenca = 0;
  for (int i = 0; i < Passos; ++i) {
    // Mostly in, now and then out (past the fitted view, where the figure's
    // background shows beyond the frame), a touchpad's third of a notch
    // among them, at points all over the view.
    const int delta = i % 4 == 3 ? -240 : i % 5 == 1 ? 40 : 120;
    const QPointF ponteiro(logico.width() * (0.2 + 0.6 * ((i * 7) % 11) / 10.0),
                           logico.height() * (0.2 + 0.6 * ((i * 3) % 7) / 6.0));
    const QImage anterior = area.quadro();
    const int recebidos = area.quadrosRecebidos();
    QWheelEvent roda(ponteiro, area.mapToGlobal(ponteiro), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    const auto t0 = std::chrono::steady_clock::now();
    QApplication::sendEvent(&area, &roda);
    area.repaint();
    const auto t1 = std::chrono::steady_clock::now();
    tempos.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());

    // What the step must show: the last frame scaled about the pointer.
    QBackingStore* loja = janela.backingStore();
    if (loja == nullptr || loja->paintDevice()->devType() != QInternal::Image) return std::puts("no backing store"), 1;
    const QImage& imagem = *static_cast<const QImage*>(loja->paintDevice());
    if (imagem.size() != janela.size() * razao) return std::puts("the backing store is not the window's size"), 1;
    if (area.quadrosRecebidos() == recebidos) {
      const double s = std::pow(1.25, delta / 120.0);
      const QPointF p = ponteiro * razao;
      QImage referencia(dispositivo, QImage::Format_RGB32);
      referencia.fill(anterior.pixel(0, 0));
      QPainter pintor(&referencia);
      pintor.setTransform(QTransform::fromTranslate(p.x(), p.y()).scale(s, s).translate(-p.x(), -p.y()));
      QImage semRazao = anterior;
      semRazao.setDevicePixelRatio(1);
      pintor.drawImage(0, 0, semRazao);
      pintor.end();
      piorDiferenca = std::max(piorDiferenca, Diferentes(imagem.copy(QRect(QPoint(0, 0), dispositivo)), referencia));
    }
    if (!EsperaQuadro(area, recebidos)) return std::puts("no frame after a wheel step"), 1;
  }
  const double mediana = Percentil(tempos, 0.5), p95 = Percentil(tempos, 0.95);
  const bool acima = p95 > Barra || piorDiferenca > 0;
  std::printf("%-14s %4dx%-5d %7.2fms %7.2fms %8lld %8s\n", "roda", dispositivo.width(), dispositivo.height(), mediana,
              p95, static_cast<long long>(piorDiferenca), acima ? "ACIMA" : "ok");
  return acima ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const int razao = std::atoi(argv[1]);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(razao));
    QApplication app(argc, argv);
    // The offscreen platform's one remark on a window resized.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
      if (!texto.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%d: %s\n", tipo, qPrintable(texto));
    });
    return Mede(razao);
  }
  std::printf("%-14s %-10s %9s %9s %8s  (a wheel step to its scaled frame, %d steps; bar %.0f ms at p95)\n", "figura",
              "tela", "mediana", "p95", "pixels≠", Passos, Barra);
  std::fflush(stdout);
  int falhou = 0;
  for (const char* razao : {"1", "2"}) {
    char* args[] = {argv[0], const_cast<char*>(razao), nullptr};
    pid_t filho = 0;
    int estado = 0;
    if (posix_spawn(&filho, argv[0], nullptr, nullptr, args, environ) != 0 || waitpid(filho, &estado, 0) != filho ||
        !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      falhou = 1;
    }
  }
  return falhou;
}
