#pragma once
// How the explorer draws each fractal: the figure's units and the part of
// them the drawing box shows, the pen, and the figure's own constants, read
// from what the box showed. The generators of the windows draw the same
// figures; here the figures are described by their exact geometry (true pi,
// exact thirds and square roots), which the windows' drawings match to well
// under a pixel.

#include <QRectF>
#include <optional>

#include "fractals/explorer/vista.h"

namespace velquora::explorador {

enum class Tipo { Koch, Floco, Sierpinski, Pontos, Cantor, Peano, Tetracirculo, Arvore };

struct Descricao {
  Tipo tipo = Tipo::Koch;
  // The box's drawing area in the figure's units: the corners of its Scale
  // (x1, y1 upper left; x2, y2 lower right), or its pixels or twips from the
  // upper-left corner, y down.
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  QSize caixa;        // the box's area, in logical pixels
  int pena = 1;       // the pen, in logical pixels
  int nivel = 0;      // the level the box showed
  int angulo = 90;    // the tree's
  qint64 pontos = 0;  // the chaos game's
  // Cantor set: the line and its ends, in twips. Sierpinski: the side of
  // the level-0 triangle, in pixels.
  double cantorY = 0, cantorA = 0, cantorB = 0;
  double ladoSierpinski = 400;
};

// Nothing for a name the catalogue does not have or a box of no size.
std::optional<Descricao> Descreve(const FiguraExplorada& figura);

}  // namespace velquora::explorador
