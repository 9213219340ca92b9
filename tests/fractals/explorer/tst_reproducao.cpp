// Playing the construction and its numbers in the explorer, as a teacher
// drives them by keys: time from a clock moved by hand, never by sleeping;
// traced pieces compared as recorded pieces; the numbers against the
// renderer's table.

#include <QAccessible>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <set>
#include <tuple>

#include "fractals/catalogo.h"
#include "fractals/explorer/barra_de_reproducao.h"
#include "fractals/explorer/janela_explorador.h"
#include "support/sem_avisos.h"

using namespace velquora;

namespace {

class RelogioDeTeste : public Relogio {
 public:
  qint64 agora() const override { return ms; }
  qint64 ms = 0;
};

QString Descricao(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }
QString Nome(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// The rows of `velquora-render FRACTAL --estatisticas`, each cell apart.
QList<QStringList> Tabela(const QString& fractal) {
  QProcess p;
  p.start(QStringLiteral(VELQUORA_RENDER), {fractal, QStringLiteral("--estatisticas")});
  p.waitForFinished(120000);
  QList<QStringList> linhas;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QStringList celulas = l.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    if (celulas.size() > 3) linhas << celulas;
  }
  return linhas;
}

}  // namespace

class TstReproducao : public QObject {
  Q_OBJECT

  RelogioDeTeste relogio_;

  struct Aberta {
    std::unique_ptr<JanelaExplorador> janela;
    BarraDeReproducao* barra = nullptr;
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(janela->area(), k, m); }
  };
  Aberta abre(const FiguraExplorada& figura) {
    Aberta a{std::make_unique<JanelaExplorador>(figura), nullptr};
    a.janela->show();
    a.janela->activateWindow();
    if (!QTest::qWaitForWindowActive(a.janela.get())) qWarning("the explorer did not become active");
    a.janela->area()->setFocus();
    a.barra = a.janela->reproducao();
    a.barra->reproducao().setRelogio(&relogio_);
    return a;
  }
  // The clock moves by `ms` and play catches up, as at a frame.
  void passa(Aberta& a, qint64 ms) {
    relogio_.ms += ms;
    a.barra->reproducao().atualiza();
  }

 private slots:
  void init() { teste::FalhaComAvisos(); }

  // Play steps from the level shown up to the control's last, one level a
  // stage, and stops there; "Repetir" goes round; Space always pauses;
  // nothing plays by itself.
  void playStepsThroughTheLevelsAndStopsOrLoops() {
    Aberta a = abre(FiguraDaJanela(QStringLiteral("curva-koch"), 2));
    Reproducao& r = a.barra->reproducao();
    ControleDeNivel* nivel = a.janela->controleDeNivel();
    const int ultimo = nivel->maximum() - 1;
    QVERIFY(ultimo >= 6);
    passa(a, 60000);
    QVERIFY(!r.tocando());
    QCOMPARE(nivel->value(), 2);
    QCOMPARE(Nome(a.barra->botaoReproduzir()), QStringLiteral("Reproduzir"));

    a.barra->velocidade()->setCurrentIndex(3);  // 0,5 s a stage
    QCOMPARE(a.barra->velocidade()->currentText(), QStringLiteral("0,5 s"));
    a.tecla(Qt::Key_Space);
    QVERIFY(r.tocando());
    QCOMPARE(Nome(a.barra->botaoReproduzir()), QStringLiteral("Pausar"));
    // The next stage is drawn ahead: its frame shows the moment it comes.
    QTRY_VERIFY(a.janela->area()->quadrosRecebidos() > 0 && a.janela->area()->antecipado(3));
    const int quadros = a.janela->area()->quadrosRecebidos();
    QList<int> vistos{nivel->value()};
    for (int i = 0; i < 3 * ultimo; ++i) {
      passa(a, 250);
      if (nivel->value() == 3 && vistos.last() == 2) QCOMPARE(a.janela->area()->quadrosRecebidos(), quadros + 1);
      if (nivel->value() != vistos.last()) vistos << nivel->value();
      if (nivel->value() == 3) {
        QTRY_COMPARE(Descricao(a.janela->area()), QStringLiteral("Curva de Koch, nível 3, ampliação 1×"));
      }
    }
    QList<int> esperados;
    for (int n = 2; n <= ultimo; ++n) esperados << n;
    QCOMPARE(vistos, esperados);
    QVERIFY(!r.tocando());
    QCOMPARE(Nome(a.barra->botaoReproduzir()), QStringLiteral("Reproduzir"));

    // The keys step and restart; play is paused by Space wherever the focus is.
    a.tecla(Qt::Key_Home);
    QCOMPARE(nivel->value(), 0);
    a.tecla(Qt::Key_PageDown);
    a.tecla(Qt::Key_BracketRight);
    QCOMPARE(nivel->value(), 2);
    a.tecla(Qt::Key_PageUp);
    a.tecla(Qt::Key_BracketLeft);
    QCOMPARE(nivel->value(), 0);
    a.barra->repetir()->setChecked(true);
    a.tecla(Qt::Key_Space);
    QList<int> voltas;
    for (int i = 0; i < 2 * (ultimo + 1); ++i) {
      passa(a, 500);
      voltas << nivel->value();
    }
    QCOMPARE(voltas.mid(ultimo - 1, 4), (QList<int>{ultimo, 0, 1, 2}));
    nivel->setFocus();
    QTest::keyClick(nivel, Qt::Key_Space);
    QVERIFY(!r.tocando());
  }

  // Tracing shows the first k pieces the window's generator draws, in its
  // order, each once, and ends with the whole figure.
  void tracingShowsTheFirstPiecesAndEndsWithTheWholeFigure_data() {
    QTest::addColumn<QString>("fractal");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("pecas");
    QTest::newRow("Koch curve, level 4") << "curva-koch" << 4 << "256 segmentos";
    QTest::newRow("tree, level 5: each branch once") << "arvore" << 5 << "63 ramos";
    QTest::newRow("Sierpinski, level 4: the holes") << "sierpinski" << 4 << "40 buracos";
  }
  void tracingShowsTheFirstPiecesAndEndsWithTheWholeFigure() {
    QFETCH(QString, fractal);
    QFETCH(int, nivel);
    QFETCH(QString, pecas);
    Aberta a = abre(FiguraDaJanela(fractal, nivel));
    Reproducao& r = a.barra->reproducao();
    a.barra->modo()->setCurrentIndex(1);
    QCOMPARE(a.barra->modo()->currentText(), QStringLiteral("Traçado"));
    const Tracado& t = a.barra->tracado();
    QCOMPARE(a.barra->contador()->text(), QStringLiteral("0 de ") + pecas);

    // The window's own pieces, each once.
    const FractalDoCatalogo& f = *ProcuraFractal(fractal);
    const std::unique_ptr<SingleLevelWindow> janela = f.criaJanela();
    Gravacao gravacao(*SuperficieDe(*janela));
    Gera(*janela, Pedido{nivel});
    std::vector<Peca> unicas;
    std::set<std::tuple<float, float, float, float>> vistas;
    for (const Peca& p : gravacao.pecas()) {
      if (!f.redesenha || vistas.emplace(p.u[0], p.u[1], p.u[2], p.u[3]).second) unicas.push_back(p);
    }
    QCOMPARE(qint64(unicas.size()), t.base() + t.total());
    QCOMPARE(t.total(), f.pecasDaEtapa(nivel));
    const auto iguais = [](const Peca& x, const Peca& y) {
      return x.tipo == y.tipo && x.a == y.a && x.b == y.b && x.cor == y.cor && x.largura == y.largura;
    };

    // Played for a third of its stage (1 s), then stepped by the keys.
    a.tecla(Qt::Key_Space);
    passa(a, 333);
    a.tecla(Qt::Key_Space);
    const qint64 k = r.pecas();
    QCOMPARE(k, qint64(std::floor(0.333 * double(t.total()))));
    a.tecla(Qt::Key_Right);
    a.tecla(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(r.pecas(), k + 11);
    QVERIFY(a.barra->contador()->text().startsWith(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(k + 11) + " de"));
    for (qint64 i = 0; i < t.base() + r.pecas(); ++i) QVERIFY(iguais(t.pecas()[std::size_t(i)], unicas[std::size_t(i)]));

    // To the end: everything, and the image drawn piece by piece is the one
    // drawn at once.
    const QImage pelaMetade = a.barra->imagemDoTracado();
    a.tecla(Qt::Key_Space);
    passa(a, 2000);
    QVERIFY(!r.tocando());
    QCOMPARE(r.pecas(), t.total());
    QCOMPARE(a.barra->contador()->text(), pecas.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" de ") + pecas);
    Tracado deUmaVez;
    deUmaVez.grava(fractal, nivel, 90, 0);
    const QImage inteira = a.barra->imagemDoTracado();
    QCOMPARE(inteira, deUmaVez.imagem(inteira.size(), a.janela->area()->devicePixelRatioF(), deUmaVez.total()));
    QVERIFY(inteira != pelaMetade);
  }

  // Past the window's deepest level, tracing draws that level and the level
  // control, the view and the counter say so: never a number not drawn.
  void tracingPastTheWindowsLevelsShowsTheLevelTraced() {
    const FractalDoCatalogo& f = *ProcuraFractal(QStringLiteral("curva-koch"));
    Aberta a = abre(FiguraDaJanela(QStringLiteral("curva-koch"), f.nivelMaximo));
    ControleDeNivel* nivel = a.janela->controleDeNivel();
    nivel->setNivel(NivelAtePixel);
    a.barra->modo()->setCurrentIndex(1);
    QCOMPARE(nivel->nivel(), f.nivelMaximo);
    QCOMPARE(a.barra->tracado().total(), f.pecasDaEtapa(f.nivelMaximo));
    QVERIFY2(a.barra->contador()->text().contains(QStringLiteral("nível %1, o mais fundo").arg(f.nivelMaximo)), qPrintable(a.barra->contador()->text()));
    QVERIFY(Descricao(a.janela->area()).contains(QStringLiteral("nível %1,").arg(f.nivelMaximo)));
    nivel->setNivel(f.nivelMaximo + 3);
    QCOMPARE(nivel->nivel(), f.nivelMaximo);
    a.tecla(Qt::Key_PageDown);
    QCOMPARE(nivel->nivel(), f.nivelMaximo);
    // Back to levels, the control goes as deep as before.
    a.barra->modo()->setCurrentIndex(0);
    nivel->setNivel(f.nivelMaximo + 3);
    QCOMPARE(nivel->nivel(), f.nivelMaximo + 3);
  }

  // The numbers panel says what --estatisticas prints, level by level, and
  // past the window's levels what the rule gives.
  void numbersPanelEqualsTheStatistics() {
    for (const FractalDoCatalogo& f : Fractais()) {
      const QList<QStringList> tabela = Tabela(QLatin1String(f.nome));
      QVERIFY2(tabela.size() > 2, f.nome);
      const QStringList titulos = tabela.front();
      for (int i = 1; i < tabela.size(); ++i) {
        FiguraExplorada figura = f.temNivel() ? FiguraDaJanela(QLatin1String(f.nome), 0)
                                              : FiguraDaJanela(QLatin1String(f.nome), 0, 90, ContagensDosPaineis[i - 1]);
        Aberta a = abre(figura);
        a.janela->controleDeNivel()->setValue(f.temNivel() ? i - 1 : 0);
        QTest::keyClick(a.janela->area(), Qt::Key_N, Qt::ControlModifier);
        PainelDeNumeros* painel = a.barra->painel();
        QTRY_VERIFY(painel->isVisible());
        QStringList esperadas;
        for (int c = 0; c < titulos.size(); ++c) esperadas << titulos[c] + ": " + tabela[i][c];
        QCOMPARE(painel->linhas().mid(0, esperadas.size()), esperadas);
        QVERIFY(painel->texto()->text().contains(esperadas.join('\n')));
        if (!f.temNivel()) continue;
        // Past the window's deepest level: from the rule, and said so.
        if (i == tabela.size() - 1) {
          a.janela->controleDeNivel()->setValue(f.nivelMaximo + 2);
          QTRY_VERIFY(painel->linhas().contains(NotaDaRegra()));
          QCOMPARE(painel->linhas()[1], titulos[1] + ": " +
                                            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.pecasDaEtapa(f.nivelMaximo + 2)));
        }
      }
    }
  }
};

QTEST_MAIN(TstReproducao)
#include "tst_reproducao.moc"
