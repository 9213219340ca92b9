#include "catalogo.h"

#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <tuple>

#include "fractals/cantor/frm_cantor.h"
#include "fractals/cantor/frm_fig_cantor.h"
#include "fractals/koch_curve/frm_curva_koch.h"
#include "fractals/koch_curve/frm_fig_curva_koch.h"
#include "fractals/koch_snowflake/frm_fig_floco_neve.h"
#include "fractals/koch_snowflake/frm_floco_de_neve.h"
#include "fractals/shell/acessibilidade.h"
#include "fractals/peano/frm_fig_peano.h"
#include "fractals/peano/frm_peano.h"
#include "fractals/sierpinski/frm_fig_triang_sierpinski.h"
#include "fractals/sierpinski/frm_sierpinski.h"
#include "fractals/sierpinski_points/frm_fig_ponto_sierpinski.h"
#include "fractals/sierpinski_points/frm_sierpinski_pontos.h"
#include "fractals/sierpinski_points/jogo_do_caos.h"
#include "fractals/tetracirculo/frm_circulo.h"
#include "fractals/tetracirculo/frm_fig_circular.h"
#include "fractals/tree/frm_arvore.h"
#include "fractals/tree/frm_fig_arvore.h"

namespace velquora {

namespace {

// A window of the program, visible to itself (it draws the frames of its
// visible boxes) but to no screen.
template <class Janela>
Janela* semTela(Janela* janela) {
  janela->setAttribute(Qt::WA_DontShowOnScreen);
  janela->show();
  return janela;
}

template <class Um, class Seq>
FractalDoCatalogo fractal(FractalDoCatalogo f) {
  f.criaJanela = [] { return std::unique_ptr<SingleLevelWindow>(semTela(new Um)); };
  f.criaSequencia = [] { return std::unique_ptr<LevelSequenceWindow>(semTela(new Seq)); };
  return f;
}

// n^k, or the largest qint64 where it is larger.
qint64 potencia(qint64 n, int k) {
  qint64 p = 1;
  for (int i = 0; i < k; ++i) {
    if (p > std::numeric_limits<qint64>::max() / n) return std::numeric_limits<qint64>::max();
    p *= n;
  }
  return p;
}

// A polygon's area where the figure has its corners, or on its pixels where
// the generator gave only those.
double areaDoPoligono(const Gravacao& gravacao, const Peca& peca) {
  const QPoint* pixels = gravacao.cantos(peca);
  const PontoReal* exatos = gravacao.exatos(peca);
  const auto canto = [&](int i) { return exatos != nullptr ? QPointF(exatos[i].x, exatos[i].y) : QPointF(pixels[i]); };
  double dobro = 0;
  for (int i = 0; i < peca.quantos; ++i) {
    const QPointF a = canto(i);
    const QPointF b = canto((i + 1) % peca.quantos);
    dobro += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(dobro) / 2;
}

}  // namespace

double FractalDoCatalogo::dimensao() const {
  return temDimensao ? std::log(double(passos)) / std::log(1 / razao) : std::numeric_limits<double>::quiet_NaN();
}

const std::vector<FractalDoCatalogo>& Fractais() {
  // A count too large for 64 bits saturates near the largest qint64.
  static const std::vector<FractalDoCatalogo> lista{
      fractal<FrmCurvaKoch, FrmFigCurvaKoch>(
          {"curva-koch", "Curva de Koch", "Curva de Koch",
           "Curva de Koch", "segmentos", "segmento", Medida::Comprimento, "unidades", 6,
           4, 1.0 / 3, "1/3", true, "cada segmento vira 4 segmentos com 1/3 do seu comprimento",
           [](int n) { return potencia(4, n); }, {}, {}}),
      fractal<FrmFlocoDeNeve, FrmFigFlocoNeve>(
          {"floco-de-neve", "Floco de Neve de Koch", "Floco de Neve de Koch",
           "Floco de Neve de Koch", "segmentos", "segmento",
           Medida::Comprimento, "unidades", 6, 4, 1.0 / 3, "1/3", true,
           "cada lado vira 4 segmentos com 1/3 do seu comprimento",
           [](int n) { return potencia(4, n) > std::numeric_limits<qint64>::max() / 3 ? std::numeric_limits<qint64>::max()
                                                                                      : 3 * potencia(4, n); },
           {}, {}}),
      fractal<FrmSierpinski, FrmFigTriangSierpinski>(
          {"sierpinski", "Triângulo de Sierpinski", "Triângulo de Sierpinski",
           "Triângulo de Sierpinski", "buracos", "buraco", Medida::Area,
           "pixels²", 10, 3, 0.5, "1/2", true,
           "cada triângulo preto perde o triângulo do meio e deixa 3 com metade do lado",
           [](int n) { return (potencia(3, n) - 1) / 2; }, {}, {}}),
      fractal<frmSierpinski_Pontos, FrmFigPontoSierpinski>(
          {"sierpinski-pontos", "Triângulo de Sierpinski - Construção por Pontos",
           "Triângulo de Sierpinski por pontos",
           "Triângulo de Sierpinski Construção por Pontos", "pontos", "ponto", Medida::Nenhuma, "", -1, 3, 0.5,
           "1/2", true,
           "cada ponto anda metade do caminho até um canto sorteado",
           [](int pedidos) { return qint64(PontosDoLote(pedidos)); }, {}, {}, false,
           "Cada lote de N pontos pedidos marca N − 21 pontos: as 20 primeiras jogadas só trazem o ponto para "
           "dentro do triângulo e a última não é feita; um ponto que cai num pixel já marcado conta de novo, por "
           "isso a figura tem menos pixels acesos que pontos."}),
      fractal<frmCantor, FrmFigCantor>(
          {"cantor", "Conjunto de Cantor", "Conjunto de Cantor",
           "Conjunto de Cantor", "segmentos", "segmento", Medida::Comprimento, "twips",
           6, 2, 1.0 / 3, "1/3", true, "cada segmento perde o terço do meio e deixa 2 com 1/3 do seu comprimento",
           [](int n) { return potencia(2, n); }, {}, {}}),
      fractal<FrmPeano, FrmFigPeano>(
          {"peano", "Curva de Peano", "Curva de Peano",
           "Curva de Peano", "segmentos", "segmento", Medida::Comprimento, "unidades", 6, 9,
           1.0 / 3, "1/3", true, "cada segmento vira 9 segmentos com 1/3 do seu comprimento",
           [](int n) { return potencia(9, n); }, {}, {}}),
      fractal<FrmCirculo, FrmFigCircular>(
          {"tetracirculo", "Tetracírculo", "Tetracírculo",
           "Tetracírculo", "círculos", "círculo", Medida::Area, "pixels²", 5, 4,
           1 / (std::sqrt(2.0) + 1), "1/(√2 + 1)", true,
           "dentro de cada círculo novo nascem 4 círculos de raio r/(√2 + 1)",
           [](int n) { return (potencia(4, n + 1) - 1) / 3; }, {}, {}}),
      // The trunk and two branches for each branch of the level above.
      fractal<FrmArvore, FrmFigArvore>(
          {"arvore", "Árvore Bifurcada", "Árvore Bifurcada",
           "Árvore Bifurcada", "ramos", "ramo", Medida::Comprimento, "unidades", 15, 2,
           0.6, "3/5", false, "cada ramo se bifurca em 2 ramos com 0,6 do seu comprimento",
           [](int n) { return potencia(2, n + 1) - 1; }, {}, {}, true}),
  };
  return lista;
}

const FractalDoCatalogo* ProcuraFractal(const QString& nome) {
  for (const FractalDoCatalogo& f : Fractais()) {
    if (nome == QLatin1String(f.nome)) return &f;
  }
  return nullptr;
}

const FractalDoCatalogo& Catalogo(const char* nome) {
  const FractalDoCatalogo* f = ProcuraFractal(QLatin1String(nome));
  Q_ASSERT_X(f != nullptr, "Catalogo", nome);
  return f != nullptr ? *f : Fractais().front();
}

QString SeisAlgarismos(double valor, const QLocale& local) {
  if (!std::isfinite(valor)) return {};
  if (valor == 0) return QStringLiteral("0");
  const int casas = std::max(0, 5 - static_cast<int>(std::floor(std::log10(std::abs(valor)))));
  QString texto = local.toString(valor, 'f', casas);
  if (casas > 0) {
    const QChar virgula = local.decimalPoint().front();
    while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    if (texto.endsWith(virgula)) texto.chop(1);
  }
  return texto;
}

QString DescreveNivel(const FractalDoCatalogo& f, int nivel, const QString& detalhe) {
  return DescreveFigura(FiguraDoNivel(f.figura, nivel) + detalhe, f.pecasDaEtapa(nivel), f.peca, f.pecas);
}

QString DescrevePontos(const FractalDoCatalogo& f, qint64 lotes, int pedidos) {
  return DescreveFigura(QString::fromUtf8(f.figura), lotes * f.pecasDaEtapa(pedidos), f.peca, f.pecas);
}

PictureBox* SuperficieDe(SingleLevelWindow& janela) {
  if (janela.Figura != nullptr) return janela.Figura;
  // The Sierpinski triangle draws on a box of its own inside a clipping box.
  return janela.findChild<PictureBox*>(QStringLiteral("Img"));
}

void Gera(SingleLevelWindow& janela, const Pedido& pedido) {
  if (janela.BrNivel != nullptr) janela.BrNivel->setValue(pedido.nivel);
  if (auto* arvore = qobject_cast<FrmArvore*>(&janela)) arvore->BrAng->setValue(pedido.angulo);
  const int vezes = janela.BrNivel != nullptr ? 1 : pedido.pontos / PontosPorLote;
  for (int i = 0; i < vezes; ++i) janela.botGerar->click();
}

void ClicaRotulos(LevelSequenceWindow& janela) {
  janela.Lb1_Click();
  janela.Lb2_Click();
  janela.Lb3_Click();
  janela.Lb4_Click();
}

Numeros Conta(const FractalDoCatalogo& f, int valor, const Gravacao& gravacao) {
  Numeros n;
  n.pecas = f.pecasDaEtapa(valor);
  const std::vector<Peca>& pecas = gravacao.pecas();
  switch (f.medida) {
    case Medida::Comprimento: {
      // The tree draws every branch again with each fork; a branch counts once.
      std::set<std::tuple<float, float, float, float>> vistos;
      for (const Peca& p : pecas) {
        if (p.tipo != Peca::Linha) continue;
        if (f.redesenha && !vistos.emplace(p.u[0], p.u[1], p.u[2], p.u[3]).second) continue;
        n.medida += std::hypot(double(p.u[2]) - p.u[0], double(p.u[3]) - p.u[1]);
      }
      break;
    }
    case Medida::Area:
      if (!pecas.empty() && pecas.front().tipo == Peca::Poligono) {
        // A black triangle, then the white holes cut out of it.
        n.medida = areaDoPoligono(gravacao, pecas.front());
        for (std::size_t i = 1; i < pecas.size(); ++i) {
          if (pecas[i].tipo != Peca::Poligono) continue;
          n.medida -= areaDoPoligono(gravacao, pecas[i]);
        }
      } else {
        // Circles: all of them counted, the area of the newest generation,
        // the smallest ones.
        float menor = std::numeric_limits<float>::max();
        for (const Peca& p : pecas) {
          if (p.tipo != Peca::Circulo) continue;
          menor = std::min(menor, std::abs(p.u[2]));
        }
        for (const Peca& p : pecas) {
          const double r = std::abs(p.u[2]);
          if (p.tipo == Peca::Circulo && r <= menor * (1 + 1e-5)) n.medida += std::numbers::pi * r * r;
        }
      }
      break;
    case Medida::Nenhuma:
      n.medida = std::numeric_limits<double>::quiet_NaN();
      break;
  }
  return n;
}

std::vector<Etapa> ColheEtapas(const FractalDoCatalogo& f, const Pedido& pedido, bool comFiguras) {
  std::vector<Etapa> etapas;
  const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
  if (f.temNivel()) {
    const std::unique_ptr<SingleLevelWindow> janela = f.criaJanela();
    PictureBox* superficie = SuperficieDe(*janela);
    if (comFiguras) superficie->setRazaoFixa(pedido.escala);
    for (int nivel = 0; nivel <= f.nivelMaximo; ++nivel) {
      Pedido deste = pedido;
      deste.nivel = nivel;
      Gravacao gravacao(*superficie);
      Gera(*janela, deste);
      Etapa e;
      e.rotulo = QStringLiteral("Nível %1").arg(nivel);
      e.valor = nivel;
      e.numeros = Conta(f, e.valor, gravacao);
      if (comFiguras) e.figura = superficie->image();
      etapas.push_back(std::move(e));
    }
  } else {
    // The chaos game's stages are the panels of its sequence window, each
    // played once.
    const std::unique_ptr<LevelSequenceWindow> janela = f.criaSequencia();
    PictureBox* paineis[4] = {janela->Fig1, janela->Fig2, janela->Fig3, janela->Fig4};
    void (LevelSequenceWindow::*cliques[4])() = {&LevelSequenceWindow::Lb1_Click, &LevelSequenceWindow::Lb2_Click,
                                                  &LevelSequenceWindow::Lb3_Click, &LevelSequenceWindow::Lb4_Click};
    if (comFiguras) {
      for (PictureBox* caixa : janela->findChildren<PictureBox*>()) caixa->setRazaoFixa(pedido.escala);
    }
    for (int i = 0; i < 4; ++i) {
      Gravacao gravacao(*paineis[i]);
      (janela.get()->*cliques[i])();
      Etapa e;
      e.rotulo = QStringLiteral("%1 pontos").arg(pt.toString(ContagensDosPaineis[i]));
      e.valor = ContagensDosPaineis[i];
      e.numeros = Conta(f, e.valor, gravacao);
      if (comFiguras) e.figura = paineis[i]->image();
      etapas.push_back(std::move(e));
    }
  }
  for (Etapa& e : etapas) e.numeros.fracao = e.numeros.medida / etapas.front().numeros.medida;
  return etapas;
}

namespace {

const QLocale& Brasil() {
  static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  return local;
}

QString maiuscula(const char* texto) {
  QString s = QString::fromUtf8(texto);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// Six significant digits, a dash for none.
QString medido(double valor) { return std::isnan(valor) ? QStringLiteral("—") : SeisAlgarismos(valor, Brasil()); }

// The measure of level n from level 0's and the rule: each step multiplies
// a length by N·r and an area by N·r²; the tree keeps every branch it grew,
// so its length adds up the steps.
double medidaPelaRegra(const FractalDoCatalogo& f, double medida0, int n) {
  const double passo = f.passos * std::pow(f.razao, f.medida == Medida::Area ? 2 : 1);
  if (f.redesenha) return medida0 * (std::pow(passo, n + 1) - 1) / (passo - 1);
  return medida0 * std::pow(passo, n);
}

}  // namespace

Etapa EtapaDoPedido(const FractalDoCatalogo& f, const Pedido& pedido) {
  Etapa e;
  if (!f.temNivel()) {
    e.valor = pedido.pontos;
    e.rotulo = QStringLiteral("%1 pontos").arg(Brasil().toString(pedido.pontos));
    e.numeros.pecas = f.pecasDaEtapa(pedido.pontos);
    e.numeros.medida = e.numeros.fracao = std::numeric_limits<double>::quiet_NaN();
    return e;
  }
  e.valor = pedido.nivel;
  e.rotulo = QStringLiteral("Nível %1").arg(pedido.nivel);
  const std::unique_ptr<SingleLevelWindow> janela = f.criaJanela();
  PictureBox* superficie = SuperficieDe(*janela);
  Pedido zero = pedido;
  zero.nivel = 0;
  Numeros inicial;
  {
    Gravacao gravacao(*superficie);
    Gera(*janela, zero);
    inicial = Conta(f, 0, gravacao);
  }
  if (pedido.nivel <= 0) {
    e.numeros = inicial;
  } else if (pedido.nivel <= f.nivelMaximo) {
    Gravacao gravacao(*superficie);
    Gera(*janela, pedido);
    e.numeros = Conta(f, pedido.nivel, gravacao);
  } else {
    e.pelaRegra = true;
    e.numeros.pecas = f.pecasDaEtapa(pedido.nivel);
    e.numeros.medida = f.medida == Medida::Nenhuma ? std::numeric_limits<double>::quiet_NaN()
                                                   : medidaPelaRegra(f, inicial.medida, pedido.nivel);
  }
  e.numeros.fracao = e.numeros.medida / inicial.medida;
  return e;
}

QStringList TitulosDosNumeros(const FractalDoCatalogo& f) {
  QStringList t{f.temNivel() ? QStringLiteral("Nível") : QStringLiteral("Pontos pedidos"), maiuscula(f.pecas)};
  if (f.medida != Medida::Nenhuma) {
    const QString medida = f.medida == Medida::Area ? QStringLiteral("Área") : QStringLiteral("Comprimento");
    t << QStringLiteral("%1 (%2)").arg(medida, QString::fromUtf8(f.unidade)) << QStringLiteral("Fração do nível 0");
  }
  t << QStringLiteral("Razão") << QStringLiteral("Dimensão");
  return t;
}

QStringList ValoresDosNumeros(const FractalDoCatalogo& f, const Etapa& e) {
  QStringList v{f.temNivel() ? QString::number(e.valor) : Brasil().toString(e.valor), Brasil().toString(e.numeros.pecas)};
  if (f.medida != Medida::Nenhuma) v << medido(e.numeros.medida) << medido(e.numeros.fracao * 100) + QLatin1Char('%');
  v << QStringLiteral("%1 = %2").arg(QString::fromUtf8(f.razaoTexto), medido(f.razao)) << medido(f.dimensao());
  return v;
}

QString NotaDaRegra() { return QStringLiteral("Calculado pela regra: nível fundo demais para contar."); }

}  // namespace velquora
