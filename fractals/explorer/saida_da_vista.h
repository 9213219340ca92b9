#pragma once
// A part of a figure at any zoom: drawn by the explorer's own renderer, with
// its rules, and written as PNG or SVG, for the renderer's --vista and the
// explorer's "Salvar figura…".

#include <QIODevice>
#include <QImage>
#include <QString>

#include "fractals/explorer/vista.h"

namespace velquora {

// The view at `nivel` (or NivelAtePixel) with pens of `razao` device pixels
// a logical pixel; a null image when it could not be drawn.
QImage ImagemDaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, qreal razao = 1);

// Draws the view as above and writes it into `destino`; false when it could
// not be drawn or written.
bool GravaVista(const FiguraExplorada& figura, const Vista& vista, int nivel, bool svg, QIODevice& destino,
                qreal razao = 1);

}  // namespace velquora
