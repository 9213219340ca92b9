#pragma once
// The eight fractals in one table: the name on the command line, the title,
// what is counted and measured, what one step of the construction does, and
// the program's own windows that draw them. The renderer, the drawing boxes'
// descriptions for screen readers and the statistics all read it; a new
// fractal is its folder and one row of this table.

#include <QImage>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "fractals/shell/level_sequence_window.h"
#include "fractals/shell/single_level_window.h"
#include "surface/gravacao.h"

namespace velquora {

enum class Medida { Comprimento, Area, Nenhuma };

struct FractalDoCatalogo {
  const char* nome;     // on the command line
  const char* titulo;   // as the program names it
  const char* figura;   // as the drawing boxes' descriptions name it
  const char* botao;    // as the main menu's button names it
  const char* pecas;    // what is counted, in the plural
  const char* peca;     // the same in the singular
  Medida medida;
  const char* unidade;  // of the measure, in the window's own units
  int nivelMaximo;      // of the single-level window; -1 where it has no level
  // One step of the construction: pieces of one piece, and their scale.
  int passos;
  double razao;
  const char* razaoTexto;  // the scale as a teacher writes it, "1/3"
  bool temDimensao;
  const char* regra;    // one step in words
  // The pieces of a stage: of a level, or, for the chaos game, of one batch
  // of that many points asked for. Each piece counts once, whatever the
  // generator draws again (the tree redraws every branch with each fork).
  qint64 (*contagem)(int valor);
  // The windows, drawn without a screen (visible to themselves, so that
  // their boxes draw, but shown nowhere).
  std::function<std::unique_ptr<SingleLevelWindow>()> criaJanela;
  std::function<std::unique_ptr<LevelSequenceWindow>()> criaSequencia;
  // Whether the generator draws a piece again later: such a piece is
  // measured once.
  bool redesenha = false;
  // What a count means where it can surprise a reader of the numbers; one
  // line under the table and on the worksheet, or nullptr.
  const char* notaDaContagem = nullptr;

  bool temNivel() const { return nivelMaximo >= 0; }
  // log N / log(1/r), the similarity dimension; NaN where it has none.
  double dimensao() const;
  // The pieces of a stage, as above; saturates at the largest qint64.
  qint64 pecasDaEtapa(int valor) const { return contagem(valor); }
};

const std::vector<FractalDoCatalogo>& Fractais();
// By its name on the command line; nullptr for a name that is none.
const FractalDoCatalogo* ProcuraFractal(const QString& nome);
// The same for a name the program itself writes: it must be in the table.
const FractalDoCatalogo& Catalogo(const char* nome);

// What a drawing box shows, for screen readers: "Curva de Koch, nível 3: 64
// segmentos", the count of pecasDaEtapa. `detalhe` follows the level
// (", ângulo de 60°").
QString DescreveNivel(const FractalDoCatalogo& f, int nivel, const QString& detalhe = {});
// A box of the chaos game after `lotes` batches of `pedidos` points each:
// "Triângulo de Sierpinski por pontos: 29.937 pontos".
QString DescrevePontos(const FractalDoCatalogo& f, qint64 lotes, int pedidos);

// A measured number to six significant digits, as the table, the CSV and the
// worksheet print it ("400", "56,25", "1,26186"); empty for NaN.
QString SeisAlgarismos(double valor, const QLocale& local);

// The figure the user asks for.
struct Pedido {
  int nivel = 0;
  int angulo = 90;      // the tree's branching angle
  int pontos = 10000;   // the chaos game's points, in batches of 10,000
  // Of the images to the window's size: the device pixel ratio the process
  // runs at; SVG only declares its size by it.
  double escala = 1;
};

inline constexpr int PontosPorLote = 10000;
inline constexpr int PontosMaximos = 1000000;

// The four point counts of the chaos game's panels.
inline constexpr int ContagensDosPaineis[4] = {2500, 5000, 25000, 50000};

// The box of a single-level window that the figure is drawn on.
PictureBox* SuperficieDe(SingleLevelWindow& janela);

// Sets the window's bars to the request and presses "Gerar", once for each
// batch of points.
void Gera(SingleLevelWindow& janela, const Pedido& pedido);

// Clicks the four labels of a level-sequence window, first to last.
void ClicaRotulos(LevelSequenceWindow& janela);

// What one stage of the construction drew: its pieces, and the length or
// area measured on what the generator drew.
struct Numeros {
  qint64 pecas = 0;
  double medida = 0;  // NaN where the figure has no measure
  double fracao = 0;  // of the first stage's measure
};
Numeros Conta(const FractalDoCatalogo& f, int valor, const Gravacao& gravacao);

// One stage of a worksheet or of the table: a level, or a panel's point count.
struct Etapa {
  QString rotulo;  // "Nível 3", "2.500 pontos"
  int valor = 0;
  QImage figura;   // empty unless asked for
  Numeros numeros;
  // Too deep to draw and count: the numbers follow from level 0 and the rule.
  bool pelaRegra = false;
};

// Every stage of a fractal: levels 0 to the window's maximum (the tree at the
// request's angle), or the four panels of the chaos game.
// With figures, they are drawn at the request's scale.
std::vector<Etapa> ColheEtapas(const FractalDoCatalogo& f, const Pedido& pedido, bool comFiguras);

// The stage the request asks for: counted and measured on what the window
// draws at that level, against its level 0; past the window's deepest level,
// computed from level 0 and the rule (pelaRegra). The chaos game's stage is
// the points asked for.
Etapa EtapaDoPedido(const FractalDoCatalogo& f, const Pedido& pedido);

// The headings of the numbers and one stage's values under them, as the
// renderer's table prints them ("Nível", "Segmentos", "Comprimento
// (unidades)", "Fração do nível 0", "Razão", "Dimensão"): the table, the
// explorer's numbers and a printed figure all read them here.
QStringList TitulosDosNumeros(const FractalDoCatalogo& f);
QStringList ValoresDosNumeros(const FractalDoCatalogo& f, const Etapa& e);
// The line that marks numbers computed from the rule.
QString NotaDaRegra();

}  // namespace velquora
