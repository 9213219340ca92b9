// The explorer's views from any text and any sequence of zooms, pans and
// resizes: corners as velquora-render --vista reads them (huge, tiny,
// inverted, not numbers, too many digits), then frames drawn at every depth
// the view reaches, on images from 1 x 1 pixel up. A view is refused with a
// reason or drawn; nothing may crash, hang, write outside the image or make
// a sanitizer or Qt report, and the image keeps its size.

#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>
#include <QString>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fractals/explorer/gerador_de_vistas.h"
#include "aviso_fatal.h"

using namespace velquora;

namespace {

const char* const Fractais[] = {"curva-koch", "floco-de-neve", "sierpinski", "sierpinski-pontos",
                                "cantor",     "peano",         "tetracirculo", "arvore"};

double real(FuzzedDataProvider& dados) {
  constexpr double Extremos[] = {0, -1, 1e-300, 1e300, NAN, INFINITY, -INFINITY, 1e-30, 1e30, 0.5};
  if (dados.ConsumeBool()) return Extremos[dados.ConsumeIntegralInRange<std::size_t>(0, std::size(Extremos) - 1)];
  return dados.ConsumeFloatingPoint<double>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamanho) {
  FuzzedDataProvider dados(bytes, tamanho);
  const char* nome = Fractais[dados.ConsumeIntegralInRange(0, 7)];
  const FiguraExplorada figura = FiguraDaJanela(QLatin1String(nome), dados.ConsumeIntegralInRange(0, 6),
                                                dados.ConsumeIntegralInRange(0, 360), dados.ConsumeIntegralInRange(0, 100000));
  const QSize area(dados.ConsumeIntegralInRange(1, 96), dados.ConsumeIntegralInRange(1, 96));
  const int nivel = dados.ConsumeBool() ? NivelAtePixel : dados.ConsumeIntegralInRange(0, MaiorNivelExplorado(figura));
  const qreal razao = dados.ConsumeIntegralInRange(1, 3);
  Vista vista = Vista::Encaixada(figura, area);
  if (dados.ConsumeBool()) {
    QString erro;
    const auto lida = Vista::DeTexto(figura, QString::fromStdString(dados.ConsumeRandomLengthString(300)), area, &erro);
    if (!lida && erro.isEmpty()) std::abort();  // a refusal always says why
    if (lida) vista = *lida;
  }
  for (int operacoes = 0; dados.remaining_bytes() > 0 && operacoes < 12; ++operacoes) {
    switch (dados.ConsumeIntegralInRange(0, 3)) {
      case 0: vista.amplia(real(dados), QPointF(real(dados), real(dados))); break;
      case 1: vista.desloca(QPointF(real(dados), real(dados))); break;
      case 2: vista.redimensiona(QSize(dados.ConsumeIntegralInRange(1, 96), dados.ConsumeIntegralInRange(1, 96))); break;
      default: {
        const Vista anterior = vista;
        (void)vista.deQuadro(anterior).map(QPointF(1, 1));
        break;
      }
    }
    // Zooms keep within the range; a resize moves the fitted view, and with
    // it the magnification, by at most the sizes' ratio (under 10^2 here).
    const double a = vista.log10Ampliacao();
    if (!(a >= Vista::MenorLog10Ampliacao - 4 && a <= Vista::MaiorLog10Ampliacao + 4)) std::abort();
  }
  QImage imagem(vista.tamanho(), QImage::Format_RGB32);
  const std::atomic<bool> nunca{false};
  if (!DesenhaQuadro(figura, vista, nivel, razao, imagem, nunca)) std::abort();
  if (imagem.size() != vista.tamanho()) std::abort();
  return 0;
}
