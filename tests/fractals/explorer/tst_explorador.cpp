// The explorer's frames against what they must equal: the window's own
// figure at the fit zoom, plain generation of the whole figure where that is
// still possible, the figure's self-similarity at 10^30, and the chaos
// game's density at any zoom.

#include <QTest>
#include <atomic>
#include <cmath>

#include "fractals/explorer/gerador_de_vistas.h"
#include "fractals/koch_curve/koch.h"
#include "fractals/peano/peano.h"
#include "fractals/tree/arvore.h"
#include "surface/rasteriser.h"
#include "fractals/catalogo.h"

using namespace velquora;

namespace {

const std::atomic<bool> Nunca{false};

QImage quadro(const FiguraExplorada& f, const Vista& v, int nivel, ResumoDoQuadro* resumo = nullptr, qreal razao = 1) {
  QImage imagem(v.tamanho(), QImage::Format_RGB32);
  const auto r = DesenhaQuadro(f, v, nivel, razao, imagem, Nunca);
  if (resumo != nullptr && r) *resumo = *r;
  return r ? imagem : QImage();
}

// Pixels that differ beyond the rasteriser's edge tolerance: a pixel may
// differ where the other image has its colour one pixel away, both ways.
int diferencas(QImage a, QImage b) {
  a = a.convertToFormat(QImage::Format_RGB32);
  b = b.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size()) return -1;
  const auto perto = [](const QImage& img, int x, int y, QRgb cor) {
    for (int j = std::max(0, y - 1); j <= std::min(img.height() - 1, y + 1); ++j) {
      for (int i = std::max(0, x - 1); i <= std::min(img.width() - 1, x + 1); ++i) {
        if (img.pixel(i, j) == cor) return true;
      }
    }
    return false;
  };
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (p != q && (!perto(b, x, y, p) || !perto(a, x, y, q))) ++n;
    }
  }
  return n;
}

PontoExato ponto(double x, double y) { return {Exato::deDouble(x), Exato::deDouble(y)}; }

// A view of half-width w (x) and half-height h (y) about an exact point, on
// a square image, the corners in the order of the figure's Scale.
Vista vistaEm(const FiguraExplorada& f, const PontoExato& c, double w, double h, int lado) {
  const auto v = Vista::DosCantos(f, {c.x - w, c.y + h}, {c.x + w, c.y - h}, QSize(lado, lado));
  return v ? *v : Vista();
}

int pretos(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != 0xFFFFFFFF;
  return n;
}

}  // namespace

class TstExplorador : public QObject {
  Q_OBJECT

 private slots:
  void fitViewIsTheWindowsFigure_data() {
    QTest::addColumn<QString>("fractal");
    QTest::addColumn<int>("nivel");
    for (const auto& f : Fractais()) {
      if (!f.temNivel()) continue;
      for (int nivel : {1, std::min(f.nivelMaximo, 4)}) {
        QTest::addRow("%s %d", f.nome, nivel) << QString::fromLatin1(f.nome) << nivel;
      }
    }
    // Holes a few pixels across, inside black copies.
    QTest::addRow("sierpinski 5") << QStringLiteral("sierpinski") << 5;
  }
  // At the fit zoom and the window's level, on an area of the box's size,
  // the frame is the box's own figure.
  void fitViewIsTheWindowsFigure() {
    QFETCH(QString, fractal);
    QFETCH(int, nivel);
    const FractalDoCatalogo& f = *ProcuraFractal(fractal);
    const auto janela = f.criaJanela();
    Pedido pedido;
    pedido.nivel = nivel;
    pedido.angulo = 70;
    Gera(*janela, pedido);
    const QImage daJanela = SuperficieDe(*janela)->image();
    // At the screen's ratio (the test runs at 1 and at 2): device pixels.
    const qreal razao = daJanela.devicePixelRatio();
    FiguraExplorada figura = FiguraDaJanela(fractal, nivel, 70);
    QCOMPARE(figura.tamanho * razao, daJanela.size());
    const QImage explorada = quadro(figura, Vista::Encaixada(figura, daJanela.size()), nivel, nullptr, razao);
    QCOMPARE(diferencas(explorada, daJanela), 0);
    QVERIFY(pretos(explorada) > 300);
  }

  // Culling and the exact walk above the view against every piece of the
  // window's generator drawn through the view's mapping: the same pixels,
  // from a view where the copies are larger than the exact walk's threshold
  // to one inside the figure.
  void cullingAndExactWalkMatchPlainGeneration_data() {
    QTest::addColumn<QString>("fractal");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("meiaLargura");
    // Points the curves pass through: a vertex of the level-1 Koch curve, of
    // the level-1 Peano curve, and the tree's first fork to the right.
    QTest::addRow("koch, 10^5") << "curva-koch" << -100.0 / 3 << -50 + 50 / std::sqrt(3.0) << 3e-4;
    QTest::addRow("koch, 30x") << "curva-koch" << 10.0 << 20.0 << 6.0;
    QTest::addRow("peano, 10^4") << "peano" << -50.01 << 75.0 << 0.02;
    QTest::addRow("arvore, 200x") << "arvore" << 30 * std::sqrt(2.0) << -40 + 30 * std::sqrt(2.0) << 1.0;
  }
  void cullingAndExactWalkMatchPlainGeneration() {
    QFETCH(QString, fractal);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, meiaLargura);
    constexpr int Nivel = 7, Lado = 300;
    const FiguraExplorada figura = FiguraDaJanela(fractal, Nivel, 90);
    const Vista v = vistaEm(figura, ponto(x, y), meiaLargura, meiaLargura, Lado);
    QVERIFY(v.tamanho() == QSize(Lado, Lado));
    QImage plano(v.tamanho(), QImage::Format_RGB32);
    plano.fill(Qt::white);
    Rasteriser r(plano);
    const int pena = fractal == QLatin1String("arvore") ? 2 : 1;
    const auto traca = [&](double x1, double y1, double x2, double y2, QRgb cor) {
      const auto px = [&](double a, double c) { return (a - c) * v.escalaX() + Lado / 2.0; };
      const auto py = [&](double a, double c) { return (a - c) * v.escalaY() + Lado / 2.0; };
      r.linha(px(x1, x), py(y1, y), px(x2, x), py(y2, y), pena, cor);
    };
    const auto preto = [&](double x1, double y1, double x2, double y2) { traca(x1, y1, x2, y2, 0xFF000000); };
    if (fractal == QLatin1String("curva-koch")) DesenhaKoch(-150, -50, 150, -50, 0, Nivel, preto);
    if (fractal == QLatin1String("peano")) DesenhaPeano(-150, -25, 150, -25, 0, Nivel, preto);
    if (fractal == QLatin1String("arvore")) {
      DesenhaArvore(0, -140, 0, -40, 0, Nivel, [] { return 90.0; },
                    [&](double x1, double y1, double x2, double y2, const CorDaProfundidade& c) {
                      traca(x1, y1, x2, y2, qRgb(Vermelho(c.cor()), Verde(c.cor()), Azul(c.cor())));
                    });
    }
    const QImage explorada = quadro(figura, v, Nivel);
    QVERIFY(pretos(plano) > 200);
    QCOMPARE(diferencas(explorada, plano), 0);
  }

  // The exact numbers: a double comes back as itself, and the difference of
  // two close points is that of their doubles, whatever their signs.
  void exactNumbersKeepDoublesAndDifferences() {
    const double valores[] = {0.0, 1.0, -1.0, 342.5, -9250.25, 1e-30, -3e-120, 4e15, 0.1, -0.7071067811865476};
    for (const double a : valores) {
      QCOMPARE(Exato::deDouble(a).paraDouble(), a);
      for (const double b : valores) {
        const double d = (Exato::deDouble(a) - Exato::deDouble(b)).paraDouble();
        QVERIFY2(std::abs(d - (a - b)) <= 1e-15 * std::abs(a - b), qPrintable(QString::number(a) + " " + QString::number(b)));
        QCOMPARE((Exato::deDouble(a) + Exato::deDouble(b) - Exato::deDouble(b)), Exato::deDouble(a));
      }
    }
    const Exato perto = Exato::deDouble(-50) + Exato::deDecimal("1e-40").value();
    QCOMPARE((perto - Exato::deDouble(-50)).paraDouble(), 1e-40 * (1 + 0.0));
  }

  // Self-similarity: about a point that a copy of ratio r fixes, the view of
  // width w and that of width w r^60 (10^-29 across) are the same picture.
  void deepViewIsTheCopyAtOneX_data() {
    QTest::addColumn<QString>("fractal");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    // The Koch curve's vertex (-50, -50), where its first copy ends and its
    // second begins.
    QTest::addRow("koch") << "curva-koch" << -50.0 << -50.0 << 10.0 << 10.0;
    // The Cantor set's left end, in twips of the box.
    QTest::addRow("cantor") << "cantor" << 500.0 << 3200.0 << 900.0 << 60.0;
  }
  void deepViewIsTheCopyAtOneX() {
    QFETCH(QString, fractal);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, w);
    QFETCH(double, h);
    const FiguraExplorada figura = FiguraDaJanela(fractal);
    const bool ySobe = fractal == QLatin1String("curva-koch");
    const PontoExato c = ponto(x, y);
    const auto vista = [&](double k) {
      const auto v = Vista::DosCantos(figura, {c.x - w * k, c.y + (ySobe ? h : -h) * k},
                                      {c.x + w * k, c.y - (ySobe ? h : -h) * k}, QSize(400, 400));
      return v ? *v : Vista();
    };
    const double r60 = std::pow(3.0, -60);
    const Vista perto = vista(1), fundo = vista(r60);
    QVERIFY(fundo.log10Ampliacao() > 28);
    const QImage a = quadro(figura, perto, NivelAtePixel), b = quadro(figura, fundo, NivelAtePixel);
    QVERIFY(pretos(a) > 100);
    QCOMPARE(diferencas(a, b), 0);
  }

  // The chaos game: about the corner its first copy fixes, the first frame
  // at 2^30 holds as many points as at 1x (the whole figure's density), and
  // the game then fills the view.
  void chaosGameKeepsTheDensityAtAnyZoom() {
    FiguraExplorada figura = FiguraDaJanela(QStringLiteral("sierpinski-pontos"), 0, 90, 200000);
    // The triangle's corner (0.05 a, 0.05 b), a = 590, b = 426.
    const PontoExato canto = ponto(0.05 * 590, 0.05 * 426);
    const auto contagem = [&](double meia) {
      ResumoDoQuadro r;
      quadro(figura, vistaEm(figura, canto, meia, -meia * 0.7, 300), 0, &r);
      return r.pontosNaVista;
    };
    const qint64 umX = contagem(300), fundo = contagem(300 * std::pow(2.0, -30));
    QVERIFY2(umX > 20000, qPrintable(QString::number(umX)));
    QVERIFY2(std::abs(fundo - umX) < umX / 20, qPrintable(QStringLiteral("%1 against %2").arg(fundo).arg(umX)));

    const Vista v = vistaEm(figura, canto, 300 * std::pow(2.0, -40), -210 * std::pow(2.0, -40), 300);
    QImage imagem(v.tamanho(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    JogoNaVista jogo(figura, v, 1);
    QVERIFY(jogo.profundidade() >= 38);
    QVERIFY(jogo.comeca(imagem, Nunca));
    QVERIFY(jogo.joga(imagem, JogoNaVista::PontosParaEncher, Nunca));
    QCOMPARE(jogo.pontosNaVista(), JogoNaVista::PontosParaEncher);
    QVERIFY(jogo.terminado());
  }
};

QTEST_MAIN(TstExplorador)
#include "tst_explorador.moc"
