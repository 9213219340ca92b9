#pragma once
// What the program writes of a figure: an image or SVG of a window's figure,
// of a drawing box's or of the four panels of a level-sequence window, a
// printed page, the worksheet and the table of numbers. The renderer's
// command line and the windows' "Salvar figura…", "Imprimir…" and "Salvar
// folha de trabalho…" all come here. Each paints into a device the caller
// commits only once everything went well (fractals/shell/escrita.h).

#include <QIODevice>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

#include "fractals/catalogo.h"
#include "fractals/explorer/vista.h"

namespace velquora {

// The single-level window's backing image after "Gerar" for the request,
// drawn at its scale.
QImage ImagemDoNivel(const FractalDoCatalogo& f, const Pedido& pedido);
// The same figure as SVG: lines, circles, polygons and point squares, in the
// box's pixels, declared at the request's scale.
void SvgDoNivel(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino);

// The level-sequence window's client area with all four labels clicked, at
// the device pixel ratio the process runs at.
QImage ImagemDaSequencia(const FractalDoCatalogo& f);
void SvgDaSequencia(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino);

// What a drawing box shows, made again by its window without a screen: as
// an image drawn at `razao` device pixels per logical pixel (never an
// enlarged bitmap), and as SVG in the box's logical pixels. A single-level
// window's figure is exactly ImagemDoNivel's and SvgDoNivel's. An empty
// image, or false, for a figure of no known fractal.
QImage ImagemDaFigura(const FiguraExplorada& figura, double razao);
bool SvgDaFigura(const FiguraExplorada& figura, QIODevice& destino);
// "Curva de Koch, nível 3", "Triângulo de Sierpinski por pontos, 10.000 pontos".
QString TituloDaFigura(const FiguraExplorada& figura);
// The request that draws the figure in its single-level window.
Pedido PedidoDaFigura(const FiguraExplorada& figura);
// The title and the numbers of the figure, "Segmentos: 64", one a line, as
// a page prints them under the figure.
QStringList NumerosDaFigura(const FiguraExplorada& figura);

// One page: a figure of `tamanho` logical pixels fitted to the page, its
// proportions kept, and `linhas` under it (the first as a heading).
// `pinta` paints the figure into the rectangle it is given, in the page's
// device pixels. False when the page could not be printed.
bool ImprimePagina(QPagedPaintDevice& pagina, QSizeF tamanho, const std::function<void(QPainter&, const QRectF&)>& pinta,
                   const QStringList& linhas);
// A drawing box's figure on a page, in vectors, with its numbers.
bool ImprimeFigura(const FiguraExplorada& figura, QPagedPaintDevice& pagina);

// The A4 worksheet: the fractal's name and its rule, and for every stage its
// figure with its numbers beside it, four stages a page, the figures drawn
// at RazaoDaFolha. Returns the pages.
int Folha(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino);
inline constexpr int EtapasPorPagina = 4;
inline constexpr double RazaoDaFolha = 2;

// The numbers of every stage as a table for people or as CSV.
QString Tabela(const FractalDoCatalogo& f, const Pedido& pedido, bool csv);

}  // namespace velquora
