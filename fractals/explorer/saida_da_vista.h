#pragma once
// A part of a figure at any zoom (--vista): drawn by the explorer's own
// renderer, with its rules, and written as PNG or SVG.

#include <QIODevice>
#include <QString>

#include "fractals/explorer/vista.h"

namespace velquora {

// Draws the view at `nivel` (or NivelAtePixel) at ratio 1 and writes it
// into `destino`; false when it could not be drawn or written.
bool GravaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, bool svg, QIODevice& destino);

}  // namespace velquora
