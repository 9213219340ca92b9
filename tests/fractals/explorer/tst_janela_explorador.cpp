// The explorer as a keyboard and screen-reader user meets it: opened from a
// window by Ctrl+E, driven by keys alone, read through Qt's accessibility
// interface; one explorer per drawing box; and closes in the middle of a
// frame that leave no thread behind.

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include "fractals/explorer/barra_de_reproducao.h"
#include "fractals/explorer/janela_explorador.h"
#include "fractals/koch_curve/frm_curva_koch.h"
#include "fractals/koch_curve/frm_fig_curva_koch.h"
#include "fractals/sierpinski_points/frm_sierpinski_pontos.h"
#include "support/sem_avisos.h"
#include "support/window_checks.h"

using namespace velquora;

namespace {

QList<JanelaExplorador*> Exploradores() {
  QList<JanelaExplorador*> lista;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* e = qobject_cast<JanelaExplorador*>(w); e != nullptr && e->isVisible()) lista << e;
  }
  return lista;
}

QWidget* Foco() { return QApplication::focusWidget(); }
void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = {}) { QTest::keyClick(Foco(), tecla, mod); }
QString Texto(QWidget* w, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(w)->text(t); }
QString DescricaoDoFoco() { return Texto(Foco(), QAccessible::Description); }

// The threads of the process now.
int Linhas() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// A window shown, its figure drawn at level 3 with the keyboard, focus back on the box.
FrmCurvaKoch* KochNoNivel3() {
  auto* w = new FrmCurvaKoch;
  w->mostra();
  if (!QTest::qWaitForWindowActive(w)) return nullptr;
  Tecla(Qt::Key_Tab);
  Tecla(Qt::Key_Tab);  // the level bar
  for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Right);
  Tecla(Qt::Key_Tab);
  Tecla(Qt::Key_Space);  // "Gerar"
  for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Backtab);
  return w;
}

}  // namespace

class TstExplorador : public QObject {
  Q_OBJECT

 private slots:
  void init() { teste::FalhaComAvisos(); }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    teste::ProcessaEventos();
  }

  void umPasseioSoPeloTeclado() {
    FrmCurvaKoch* koch = KochNoNivel3();
    QVERIFY(koch != nullptr);
    QCOMPARE(Foco(), koch->Figura);
    Tecla(Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(Exploradores().size(), 1);
    JanelaExplorador* e = Exploradores().front();
    QCOMPARE(e->windowTitle(), QStringLiteral("Explorar: Curva de Koch"));
    QCOMPARE(e->size(), QSize(1024, 720).boundedTo(e->screen()->availableGeometry().size()));
    QVERIFY(QTest::qWaitForWindowActive(e));

    // The figure has the focus first, and says what it shows.
    QCOMPARE(Foco(), e->area());
    QCOMPARE(QAccessible::queryAccessibleInterface(Foco())->role(), QAccessible::Graphic);
    QCOMPARE(Texto(Foco(), QAccessible::Name), QStringLiteral("Vista da figura"));
    QCOMPARE(DescricaoDoFoco(), QStringLiteral("Curva de Koch, nível 3, ampliação 1×"));
    QTRY_VERIFY(e->area()->quadrosRecebidos() > 0);

    // Then the level, which starts at the window's.
    Tecla(Qt::Key_Tab);
    QCOMPARE(Texto(Foco(), QAccessible::Name), QStringLiteral("Nível"));
    QCOMPARE(Texto(Foco(), QAccessible::Value), QStringLiteral("3"));
    Tecla(Qt::Key_Up);
    Tecla(Qt::Key_Backtab);
    QCOMPARE(DescricaoDoFoco(), QStringLiteral("Curva de Koch, nível 4, ampliação 1×"));

    // Zoom keys, the read-out and the description together.
    const auto leitura = [e] { return Texto(e->leituraDaAmpliacao(), QAccessible::Name); };
    Tecla(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(leitura(), QStringLiteral("Ampliação: 2×"));
    Tecla(Qt::Key_Equal, Qt::ControlModifier);
    Tecla(Qt::Key_Minus, Qt::ControlModifier);
    Tecla(Qt::Key_Minus, Qt::ControlModifier);
    Tecla(Qt::Key_Minus);
    QCOMPARE(DescricaoDoFoco(), QStringLiteral("Curva de Koch, nível 4, ampliação 0,5×"));
    Tecla(Qt::Key_0, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i) Tecla(Qt::Key_Plus);
    QCOMPARE(leitura(), QStringLiteral("Ampliação: 1.024×"));
    for (int i = 0; i < 50; ++i) Tecla(Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(leitura(), QStringLiteral("Ampliação: 10^18×"));
    Tecla(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(DescricaoDoFoco(), QStringLiteral("Curva de Koch, nível 4, ampliação 1×"));

    // The arrows move the view: a new frame comes, the zoom stays.
    const int antes = e->area()->quadrosRecebidos();
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Down);
    QTRY_VERIFY(e->area()->quadrosRecebidos() > antes);
    QCOMPARE(leitura(), QStringLiteral("Ampliação: 1×"));

    // "até o pixel" names the level the frame reached.
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_End);
    QCOMPARE(Texto(Foco(), QAccessible::Value), QStringLiteral("até o pixel"));
    Tecla(Qt::Key_Backtab);
    QTRY_VERIFY(DescricaoDoFoco().contains(QRegularExpression(QStringLiteral("^Curva de Koch, nível \\d+, "))));

    // Full screen: the figure fills it at device resolution, the controls
    // go and come back by Tab; Esc leaves it.
    Tecla(Qt::Key_F11);
    QTRY_VERIFY(e->isFullScreen());
    QTRY_COMPARE(e->area()->geometry(), e->rect());
    QTRY_COMPARE(e->area()->quadro().size(), e->size() * e->devicePixelRatio());
    QTRY_VERIFY_WITH_TIMEOUT(!e->controlesVisiveis(), 5000);
    QCOMPARE(Foco(), e->area());
    Tecla(Qt::Key_Tab);
    QVERIFY(e->controlesVisiveis());
    QCOMPARE(Texto(Foco(), QAccessible::Name), QStringLiteral("Nível"));
    // The play bar and the numbers come back with the rest when the
    // pointer moves, over the figure, not beside it.
    Tecla(Qt::Key_Backtab);
    Tecla(Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!e->controlesVisiveis() && !e->reproducao()->isVisible(), 5000);
    QVERIFY(!e->reproducao()->painel()->isVisible());
    QTest::mouseMove(e->windowHandle(), e->area()->geometry().center());
    QTRY_VERIFY(e->controlesVisiveis() && e->reproducao()->painel()->isVisible());
    QCOMPARE(e->area()->geometry(), e->rect());
    Tecla(Qt::Key_Escape);
    QTRY_VERIFY(!e->isFullScreen());
    QVERIFY(e->controlesVisiveis());
    QTRY_VERIFY(e->area()->width() < e->width());
  }

  void umExploradorPorCaixa() {
    auto* seq = new FrmFigCurvaKoch;
    seq->mostra();
    QVERIFY(QTest::qWaitForWindowExposed(seq));
    // "Explorar figura" right under "Copiar figura".
    const auto explorar = [](QWidget* caixa) {
      const QList<QAction*> a = caixa->actions();
      const bool embaixo = a.size() > 1 && a[0]->text() == QStringLiteral("Copiar figura") &&
                           a[1]->text() == QStringLiteral("Explorar figura");
      return embaixo ? a[1] : nullptr;
    };
    QAction* doPainel2 = explorar(seq->Fig2);
    QVERIFY(doPainel2 != nullptr);
    QVERIFY(!doPainel2->isEnabled());
    QTest::mouseDClick(seq->Fig2, Qt::LeftButton);
    QCOMPARE(Exploradores().size(), 0);

    teste::Clica(seq->Lb2);
    QVERIFY(doPainel2->isEnabled());
    QTest::mouseDClick(seq->Fig2, Qt::LeftButton);
    QTRY_COMPARE(Exploradores().size(), 1);
    QCOMPARE(Exploradores().front()->area()->descricao(), QStringLiteral("Curva de Koch, nível 1, ampliação 1×"));
    seq->Fig2->setFocus();
    QTest::keyClick(seq->Fig2, Qt::Key_E, Qt::ControlModifier);
    QTest::mouseDClick(seq->Fig2, Qt::LeftButton);
    teste::ProcessaEventos();
    QCOMPARE(Exploradores().size(), 1);
    teste::Clica(seq->Lb4);
    QTest::mouseDClick(seq->Fig4, Qt::LeftButton);
    QTRY_COMPARE(Exploradores().size(), 2);

    // The chaos game: points, not levels.
    auto* pontos = new frmSierpinski_Pontos;
    pontos->mostra();
    QVERIFY(QTest::qWaitForWindowExposed(pontos));
    teste::Clica(pontos->botGerar);
    QTest::mouseDClick(pontos->Figura, Qt::LeftButton);
    QTRY_COMPARE(Exploradores().size(), 3);
    const QList<JanelaExplorador*> todos = Exploradores();
    JanelaExplorador* caos = *std::find_if(todos.begin(), todos.end(), [](JanelaExplorador* e) {
      return e->windowTitle() == QStringLiteral("Explorar: Triângulo de Sierpinski Construção por Pontos");
    });
    QVERIFY(!caos->controleDeNivel()->isVisible());
    QTRY_VERIFY(caos->area()->descricao().contains(
        QRegularExpression(QStringLiteral("^Triângulo de Sierpinski por pontos: [1-9][\\d.]* pontos na vista$"))));

    // Closing the window takes its explorers with it; "Apagar" greys the way in.
    seq->close();
    QTRY_COMPARE(Exploradores().size(), 1);
    teste::Clica(pontos->botApagar);
    QVERIFY(!explorar(pontos->Figura)->isEnabled());
  }

  void fecharDuranteUmQuadro() {
    // Whatever a first explorer starts once and keeps (a pool of threads)
    // is counted in.
    FrmCurvaKoch* koch = KochNoNivel3();
    QVERIFY(koch != nullptr);
    const auto abre = [koch] {
      koch->activateWindow();
      if (!QTest::qWaitForWindowActive(koch)) return static_cast<JanelaExplorador*>(nullptr);
      QTest::keyClick(koch->Figura, Qt::Key_E, Qt::ControlModifier);
      return Exploradores().value(0);
    };
    abre()->close();
    teste::ProcessaEventos();
    const int linhas = Linhas();

    for (int vez = 0; vez < 2; ++vez) {
      const QPointer<JanelaExplorador> e = abre();
      QVERIFY(e != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(e));
      QTest::keyClick(e->controleDeNivel(), Qt::Key_End);
      const QPointF meio = QRectF(e->area()->rect()).center();
      QWheelEvent roda(meio, e->area()->mapToGlobal(meio), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(e->area(), &roda);
      QCoreApplication::processEvents();  // the request goes out
      if (vez == 0) {
        e->close();
      } else {
        koch->close();
      }
      teste::ProcessaEventos();
      QVERIFY(e.isNull());
      QTRY_VERIFY(Linhas() <= linhas);
      if (vez == 0) QVERIFY(koch->isVisible());
    }
  }
};

QTEST_MAIN(TstExplorador)
#include "tst_janela_explorador.moc"
