#pragma once
// The explorer's last frame shown scaled to the view wanted while the new one
// is made, at the pace of the wheel even on a 3840 x 2160 view: nearest
// pixels written straight into a 32-bit image (the window's backing store),
// the frame's column of every pixel worked out once, a row whose frame row
// is the previous row's copied from it, and a frame only moved copied row by
// row.

#include <QImage>
#include <QRect>

namespace velquora {

// Writes into the rectangle `alvo` of `destino` the frame `quadro` placed by
// x' = sx x + tx, y' = sy y + ty (from the frame's pixels to `destino`'s),
// each pixel the frame's pixel under its centre, and `fundo` where the frame
// does not reach. False, and nothing written, unless both images are 32-bit
// and the map keeps the axes' directions; `destino` must not be shared.
bool DesenhaQuadroEscalado(const QImage& quadro, double sx, double sy, double tx, double ty, QImage& destino,
                           const QRect& alvo, QRgb fundo);

}  // namespace velquora
