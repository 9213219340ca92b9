#include "descricao.h"

namespace velquora::explorador {

namespace {

constexpr double TwipsPorPixel = 15;

void escala(Descricao& d, double x1, double y1, double x2, double y2) {
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
}

}  // namespace

std::optional<Descricao> Descreve(const FiguraExplorada& f) {
  if (f.tamanho.width() <= 0 || f.tamanho.height() <= 0) return std::nullopt;
  Descricao d;
  d.caixa = f.tamanho;
  d.nivel = f.nivel;
  d.angulo = f.sequencia ? 90 : f.angulo;
  d.pontos = f.pontos;
  const double w = f.tamanho.width(), h = f.tamanho.height();
  if (f.fractal == QLatin1String("curva-koch")) {
    d.tipo = Tipo::Koch;
    escala(d, -200, 115, 200, -155);
  } else if (f.fractal == QLatin1String("floco-de-neve")) {
    d.tipo = Tipo::Floco;
    escala(d, -200, 90, 200, -175);
  } else if (f.fractal == QLatin1String("sierpinski")) {
    d.tipo = Tipo::Sierpinski;
    escala(d, 0, 0, w, h);
    // The sequence window draws its triangles at half size.
    d.ladoSierpinski = f.sequencia ? 200 : 400;
  } else if (f.fractal == QLatin1String("sierpinski-pontos")) {
    d.tipo = Tipo::Pontos;
    escala(d, 0, 0, w, h);
  } else if (f.fractal == QLatin1String("cantor")) {
    d.tipo = Tipo::Cantor;
    escala(d, 0, 0, w * TwipsPorPixel, h * TwipsPorPixel);
    if (f.sequencia) {
      d.cantorY = 1800, d.cantorA = 2500.0 / 3, d.cantorB = 11750.0 / 3;
    } else {
      d.cantorY = 3200, d.cantorA = 500, d.cantorB = 9750;
      d.pena = 2;
    }
  } else if (f.fractal == QLatin1String("peano")) {
    d.tipo = Tipo::Peano;
    if (f.sequencia) {
      escala(d, -230, 155, 230, -195);
    } else {
      escala(d, -300, 215, 300, -255);
    }
  } else if (f.fractal == QLatin1String("tetracirculo")) {
    d.tipo = Tipo::Tetracirculo;
    escala(d, 0, 0, w, h);
  } else if (f.fractal == QLatin1String("arvore")) {
    d.tipo = Tipo::Arvore;
    escala(d, -200, 115, 200, -155);
    d.pena = 2;  // 1.5, rounded to the even neighbour
  } else {
    return std::nullopt;
  }
  return d;
}

}  // namespace velquora::explorador

namespace velquora {

FiguraExplorada FiguraDaJanela(const QString& fractal, int nivel, int angulo, qint64 pontos) {
  // The drawing boxes of the single-level windows, in logical pixels (the
  // Sierpinski triangle's as "Gerar" sizes it).
  struct Caixa {
    const char* nome;
    int largura, altura;
  };
  static constexpr Caixa Caixas[] = {
      {"curva-koch", 677, 493}, {"floco-de-neve", 689, 497}, {"sierpinski", 401, 347},
      {"sierpinski-pontos", 689, 497}, {"cantor", 685, 445}, {"peano", 709, 501},
      {"tetracirculo", 685, 469}, {"arvore", 677, 493},
  };
  FiguraExplorada f;
  for (const Caixa& c : Caixas) {
    if (fractal == QLatin1String(c.nome)) {
      f.fractal = fractal;
      f.tamanho = QSize(c.largura, c.altura);
    }
  }
  f.nivel = nivel;
  f.angulo = angulo;
  f.pontos = pontos;
  return f;
}

int MaiorNivelExplorado(const FiguraExplorada& figura) {
  const auto d = explorador::Descreve(figura);
  if (!d) return 0;
  switch (d->tipo) {
    case explorador::Tipo::Pontos: return 0;
    case explorador::Tipo::Peano: return 10;
    case explorador::Tipo::Arvore: return 30;
    case explorador::Tipo::Tetracirculo: return 12;
    default: return 16;
  }
}

}  // namespace velquora
