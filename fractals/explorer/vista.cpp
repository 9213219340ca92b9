#include "vista.h"

#include <algorithm>
#include <cmath>

#include "fractals/explorer/descricao.h"

namespace velquora {

struct Vista::Dados {
  PontoExato centro;
  double kx = 1, ky = 1;    // device pixels per unit of the figure
  double kxAjuste = 1;      // logical pixels of the box per unit of the figure, along x
  QSize caixa;              // the box's area, in logical pixels
  PontoExato meio;          // the centre of the box's area
  double xBox = 1, yBox = 1;  // the box's area in the figure's units
  QSize tamanho;
};

namespace {

// The fitted view's kx at an area: the box's area scaled to fit.
double kxEncaixado(const Vista::Dados& d, QSize tamanho) {
  if (d.caixa.isEmpty() || tamanho.isEmpty()) return d.kxAjuste;
  return std::min(static_cast<double>(tamanho.width()) / d.caixa.width(),
                  static_cast<double>(tamanho.height()) / d.caixa.height()) *
         d.kxAjuste;
}

}  // namespace

Vista Vista::Encaixada(const FiguraExplorada& figura, QSize tamanho) {
  auto d = std::make_shared<Dados>();
  d->tamanho = tamanho;
  const auto desc = explorador::Descreve(figura);
  if (desc) {
    const double largura = desc->x2 - desc->x1, altura = desc->y2 - desc->y1;
    d->centro = {Exato::deDouble(desc->x1 + largura / 2), Exato::deDouble(desc->y1 + altura / 2)};
    d->caixa = desc->caixa;
    d->meio = d->centro;
    d->xBox = largura;
    d->yBox = altura;
    const double f = tamanho.isEmpty() ? 1
                                       : std::min(static_cast<double>(tamanho.width()) / desc->caixa.width(),
                                                  static_cast<double>(tamanho.height()) / desc->caixa.height());
    d->kxAjuste = desc->caixa.width() / largura;
    d->kx = f * desc->caixa.width() / largura;
    d->ky = f * desc->caixa.height() / altura;
  }
  Vista v;
  v.d_ = std::move(d);
  return v;
}

std::optional<Vista> Vista::DosCantos(const FiguraExplorada& figura, const PontoExato& canto1, const PontoExato& canto2,
                                      QSize tamanho) {
  const auto desc = explorador::Descreve(figura);
  if (!desc || tamanho.isEmpty()) return std::nullopt;
  const double largura = (canto2.x - canto1.x).paraDouble(), altura = (canto2.y - canto1.y).paraDouble();
  if (!(largura != 0 && altura != 0) || !std::isfinite(largura) || !std::isfinite(altura)) return std::nullopt;
  // Corners in the order of the window's Scale: no mirror image.
  if ((largura > 0) != (desc->x2 > desc->x1) || (altura > 0) != (desc->y2 > desc->y1)) return std::nullopt;
  Vista v = Encaixada(figura, tamanho);
  auto d = std::make_shared<Dados>(*v.d_);
  d->centro = {(canto1.x + canto2.x).metade(), (canto1.y + canto2.y).metade()};
  d->kx = tamanho.width() / largura;
  d->ky = tamanho.height() / altura;
  v.d_ = std::move(d);
  const double a = v.log10Ampliacao();
  // Both axes within the range, the figure not stretched past it either.
  const double ay = std::log10(std::abs(v.d_->ky / v.d_->kx * (desc->x2 - desc->x1) / (desc->y2 - desc->y1) *
                                        desc->caixa.height() / desc->caixa.width()));
  if (!(a >= MenorLog10Ampliacao && a <= MaiorLog10Ampliacao) || !(std::abs(ay) <= 6)) return std::nullopt;
  // The centre must lie near the figure: at most a thousand boxes away.
  const double cx = (v.d_->centro.x - v.d_->meio.x).paraDouble() / v.d_->xBox;
  const double cy = (v.d_->centro.y - v.d_->meio.y).paraDouble() / v.d_->yBox;
  if (!(std::abs(cx) < 1000 && std::abs(cy) < 1000)) return std::nullopt;
  return v;
}

std::optional<Vista> Vista::DeTexto(const FiguraExplorada& figura, QStringView cantos, QSize tamanho, QString* erro) {
  const auto falha = [erro](const QString& porque) -> std::optional<Vista> {
    if (erro != nullptr) *erro = porque;
    return std::nullopt;
  };
  const auto partes = cantos.split(QLatin1Char(','));
  if (partes.size() != 4) {
    return falha(QStringLiteral("a vista são quatro números separados por vírgulas: X1,Y1,X2,Y2"));
  }
  Exato v[4];
  for (int i = 0; i < 4; ++i) {
    const QString texto = partes[i].trimmed().toString();
    int significativos = 0;
    bool comecou = false;
    for (const QChar c : texto) {
      if (c == QLatin1Char('e') || c == QLatin1Char('E')) break;
      if (c.isDigit() && (comecou || c != QLatin1Char('0'))) {
        comecou = true;
        ++significativos;
      }
    }
    const auto n = Exato::deDecimal(texto.toStdString());
    if (!n || texto.size() > 200) {
      return falha(QStringLiteral("\"%1\" não é um número decimal (na vista)").arg(texto));
    }
    if (significativos > 40) {
      return falha(QStringLiteral("\"%1\" tem mais de 40 algarismos significativos").arg(texto));
    }
    v[i] = *n;
  }
  if (v[0] == v[2] || v[1] == v[3]) return falha(QStringLiteral("a vista não tem largura ou altura"));
  auto vista = DosCantos(figura, {v[0], v[1]}, {v[2], v[3]}, tamanho);
  if (!vista) {
    const auto d = explorador::Descreve(figura);
    const bool invertida = d && (((v[2] - v[0]).paraDouble() > 0) != (d->x2 > d->x1) ||
                                 ((v[3] - v[1]).paraDouble() > 0) != (d->y2 > d->y1));
    if (invertida) {
      return falha(QStringLiteral("a vista está invertida: dê primeiro o canto superior esquerdo, depois o inferior "
                                  "direito, na ordem da escala da janela"));
    }
    return falha(QStringLiteral("a vista está fora do alcance: de 1/1000 da figura inteira até 10^100 vezes mais "
                                "perto, junto à figura"));
  }
  return vista;
}

void Vista::amplia(double fator, QPointF emPixels) {
  if (!d_ || !(fator > 0) || !std::isfinite(fator)) return;
  const double atual = log10Ampliacao();
  const double alvo = std::clamp(atual + std::log10(fator), MenorLog10Ampliacao, MaiorLog10Ampliacao);
  fator = std::pow(10.0, alvo - atual);
  if (fator == 1) return;
  auto d = std::make_shared<Dados>(*d_);
  // The point under the pointer stays: the centre moves towards it by
  // 1 - 1/fator of the way.
  const double dx = (emPixels.x() - d->tamanho.width() / 2.0) / d->kx;
  const double dy = (emPixels.y() - d->tamanho.height() / 2.0) / d->ky;
  const double f = 1 - 1 / fator;
  if (std::isfinite(dx) && std::isfinite(dy)) {
    d->centro = {d->centro.x + dx * f, d->centro.y + dy * f};
  }
  d->kx *= fator;
  d->ky *= fator;
  d_ = std::move(d);
}

void Vista::desloca(QPointF pixels) {
  if (!d_) return;
  const double dx = pixels.x() / d_->kx, dy = pixels.y() / d_->ky;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  auto d = std::make_shared<Dados>(*d_);
  d->centro = {d->centro.x - dx, d->centro.y - dy};
  // Never farther than a thousand boxes from the figure.
  if (!(std::abs((d->centro.x - d->meio.x).paraDouble() / d->xBox) < 1000 &&
        std::abs((d->centro.y - d->meio.y).paraDouble() / d->yBox) < 1000)) {
    return;
  }
  d_ = std::move(d);
}

void Vista::redimensiona(QSize tamanho) {
  if (!d_ || d_->tamanho == tamanho) return;
  auto d = std::make_shared<Dados>(*d_);
  d->tamanho = tamanho;
  d_ = std::move(d);
}

QSize Vista::tamanho() const { return d_ ? d_->tamanho : QSize(); }

double Vista::log10Ampliacao() const {
  if (!d_) return 0;
  return std::log10(std::abs(d_->kx) / kxEncaixado(*d_, d_->tamanho));
}

QTransform Vista::deQuadro(const Vista& anterior) const {
  if (!d_ || !anterior.d_) return {};
  const double sx = d_->kx / anterior.d_->kx, sy = d_->ky / anterior.d_->ky;
  // Old pixel p: figure point c0 + (p - w0/2) / k0; its new pixel follows.
  const double ox = (anterior.d_->centro.x - d_->centro.x).paraDouble() * d_->kx;
  const double oy = (anterior.d_->centro.y - d_->centro.y).paraDouble() * d_->ky;
  const double tx = std::clamp(ox - sx * anterior.d_->tamanho.width() / 2.0 + d_->tamanho.width() / 2.0, -1e9, 1e9);
  const double ty = std::clamp(oy - sy * anterior.d_->tamanho.height() / 2.0 + d_->tamanho.height() / 2.0, -1e9, 1e9);
  if (!std::isfinite(sx) || !std::isfinite(sy)) return {};
  return QTransform(std::clamp(sx, -1e9, 1e9), 0, 0, std::clamp(sy, -1e9, 1e9), tx, ty);
}

bool Vista::operator==(const Vista& outra) const {
  if (d_ == outra.d_) return true;
  if (!d_ || !outra.d_) return false;
  return d_->centro == outra.d_->centro && d_->kx == outra.d_->kx && d_->ky == outra.d_->ky &&
         d_->tamanho == outra.d_->tamanho;
}

const PontoExato& Vista::centro() const {
  static const PontoExato nenhum;
  return d_ ? d_->centro : nenhum;
}
double Vista::escalaX() const { return d_ ? d_->kx : 1; }
double Vista::escalaY() const { return d_ ? d_->ky : 1; }

}  // namespace velquora
