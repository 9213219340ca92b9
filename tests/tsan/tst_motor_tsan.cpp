// The explorer's worker from several threads at once, under ThreadSanitizer:
// requests replacing each other while a frame is made, stops, the chaos
// game's stream of frames, and the worker destroyed in the middle of a
// frame. Every frame handed over must be the one the generator makes for its
// request on this thread, and nothing may race.

#include <QTest>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "fractals/explorer/motor_de_vistas.h"

using namespace velquora;

namespace {

struct Recebido {
  QImage quadro;
  Vista vista;
  ResumoDoQuadro resumo;
  std::uint64_t numero;
};

class Caixa {
 public:
  MotorDeVistas::Entrega entrega() {
    return [this](const QImage& q, const Vista& v, const ResumoDoQuadro& r, std::uint64_t n) {
      std::lock_guard trava(m_);
      recebidos_.push_back({q, v, r, n});
    };
  }
  std::vector<Recebido> leva() {
    std::lock_guard trava(m_);
    return std::move(recebidos_);
  }

 private:
  std::mutex m_;
  std::vector<Recebido> recebidos_;
};

const std::atomic<bool> Nunca{false};

Vista vistaDe(const FiguraExplorada& f, int i) {
  Vista v = Vista::Encaixada(f, QSize(160, 120));
  v.amplia(std::pow(10.0, i % 7 * 4.0), QPointF(40 + i % 5, 60 - i % 3));
  return v;
}

}  // namespace

class TstMotorTsan : public QObject {
  Q_OBJECT

 private slots:
  void requestsFromManyThreadsGetTheirOwnFrames() {
    Caixa caixa;
    const char* nomes[] = {"curva-koch", "peano", "tetracirculo", "arvore", "sierpinski", "cantor"};
    std::map<std::uint64_t, std::tuple<FiguraExplorada, Vista, int>> pedidos;
    std::mutex mp;
    std::atomic<std::uint64_t> numero{0};
    {
      MotorDeVistas motor(caixa.entrega());
      std::vector<std::thread> fios;
      for (int t = 0; t < 3; ++t) {
        fios.emplace_back([&, t] {
          for (int i = 0; i < 40; ++i) {
            const FiguraExplorada f = FiguraDaJanela(QLatin1String(nomes[(t + i) % 6]), 3);
            const Vista v = vistaDe(f, i + t);
            const std::uint64_t n = ++numero;
            const int nivel = i % 2 ? NivelAtePixel : 4;
            {
              std::lock_guard trava(mp);
              pedidos[n] = {f, v, nivel};
            }
            motor.pede(f, v, nivel, 1, n);
            if (i % 9 == 0) motor.para();
            if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        });
      }
      for (auto& f : fios) f.join();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Destroyed with a frame possibly under way.
      const FiguraExplorada peano = FiguraDaJanela(QStringLiteral("peano"));
      pedidos[++numero] = {peano, vistaDe(peano, 2), NivelAtePixel};
      motor.pede(peano, vistaDe(peano, 2), NivelAtePixel, 1, numero);
    }
    const auto recebidos = caixa.leva();
    QVERIFY(!recebidos.empty());
    for (const Recebido& r : recebidos) {
      const auto& [f, v, nivel] = pedidos.at(r.numero);
      QCOMPARE(r.vista, v);
      QImage esperado(v.tamanho(), QImage::Format_RGB32);
      QVERIFY(DesenhaQuadro(f, v, nivel, 1, esperado, Nunca));
      QCOMPARE(r.quadro.convertToFormat(QImage::Format_RGB32), esperado);
    }
  }

  void theChaosGameStreamsUntilTheViewIsFull() {
    Caixa caixa;
    const FiguraExplorada f = FiguraDaJanela(QStringLiteral("sierpinski-pontos"));
    {
      MotorDeVistas motor(caixa.entrega());
      std::vector<Recebido> todos;
      const auto junta = [&] {
        for (auto& r : caixa.leva()) todos.push_back(std::move(r));
        return !todos.empty() && todos.back().resumo.completo;
      };
      // A first stream cut short by a second request for the same view.
      motor.pede(f, Vista::Encaixada(f, QSize(200, 150)), 0, 1, 1);
      QTRY_VERIFY_WITH_TIMEOUT((junta(), !todos.empty()), 20000);
      todos.clear();
      motor.pede(f, Vista::Encaixada(f, QSize(200, 150)), 0, 1, 2);
      QTRY_VERIFY_WITH_TIMEOUT(junta(), 60000);
      std::erase_if(todos, [](const Recebido& r) { return r.numero != 2; });
      QCOMPARE(todos.back().resumo.pontosNaVista, JogoNaVista::PontosParaEncher);
      for (std::size_t i = 1; i < todos.size(); ++i) {
        QVERIFY(todos[i].resumo.pontosNaVista > todos[i - 1].resumo.pontosNaVista);
      }
    }
  }
};

QTEST_GUILESS_MAIN(TstMotorTsan)
#include "tst_motor_tsan.moc"
