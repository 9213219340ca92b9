#include "saida.h"

#include <QBuffer>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <memory>

namespace velquora {

namespace {

const QLocale& pt() {
  static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  return local;
}

QColor qcor(Cor c) { return QColor(Vermelho(c), Verde(c), Azul(c)); }

QString maiuscula(const char* texto) {
  QString s = QString::fromUtf8(texto);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

QString nomeDaMedida(Medida m) {
  switch (m) {
    case Medida::Comprimento: return QStringLiteral("Comprimento");
    case Medida::Area: return QStringLiteral("Área");
    case Medida::Nenhuma: break;
  }
  return {};
}

QString numero(double valor, int casas) { return std::isnan(valor) ? QStringLiteral("—") : pt().toString(valor, 'f', casas); }

QString razao(const FractalDoCatalogo& f) {
  return QStringLiteral("%1 = %2").arg(QString::fromUtf8(f.razaoTexto), pt().toString(f.razao, 'f', 3));
}

// An SVG generator on a device, in pixels of the given size, declared at the
// scale.
void preparaSvg(QSvgGenerator& svg, QIODevice& destino, QSize pixels, double escala, const QString& titulo) {
  svg.setOutputDevice(&destino);
  svg.setResolution(96);
  svg.setSize((QSizeF(pixels) * escala).toSize());
  svg.setViewBox(QRect(QPoint(0, 0), pixels));
  svg.setTitle(titulo);
  svg.setDescription(QStringLiteral("Desenhado por velquora-render"));
}

// QSvgGenerator writes a square element for every point; the points go in
// as paths of their own instead (see Gravacao::svgDosPontos), after
// everything else the generator wrote.
void acrescentaPontos(QByteArray& svg, const QByteArray& pontos) {
  const qsizetype fim = svg.lastIndexOf("</svg>");
  if (!pontos.isEmpty() && fim >= 0) svg.insert(fim, pontos);
}

QByteArray emGrupo(const QByteArray& elementos, QPoint lugar) {
  if (elementos.isEmpty()) return {};
  return "<g transform=\"translate(" + QByteArray::number(lugar.x()) + ' ' + QByteArray::number(lugar.y()) + ")\">\n" +
         elementos + "</g>\n";
}

// Boxes recorded as they drew, painted on `p` where they lie in `base`, each
// cut to what its containers let through. Parents come before the boxes
// they hold, so each box covers its parent; a frame is drawn round a box of
// the window's own. The points go into *pontos as SVG, or onto the painter
// without it.
void pintaCaixas(QPainter& p, const QWidget* base, const QList<PictureBox*>& caixas,
                 const std::vector<std::unique_ptr<Gravacao>>& gravacoes, QByteArray* pontos) {
  for (int i = 0; i < caixas.size(); ++i) {
    PictureBox* caixa = caixas[i];
    const QRect lugar(caixa->mapTo(base, QPoint(0, 0)), caixa->size());
    if (base->isWindow() && caixa->parentWidget() == base && caixa->temMoldura()) {
      p.setPen(QColor(128, 128, 128));
      p.setBrush(Qt::NoBrush);
      p.drawRect(lugar.adjusted(-1, -1, 0, 0));
    }
    QRect visivel = caixa == base ? QRect(QPoint(0, 0), caixa->size()) : lugar;
    for (QWidget* pai = caixa->parentWidget(); caixa != base && pai != base; pai = pai->parentWidget()) {
      visivel &= QRect(pai->mapTo(base, QPoint(0, 0)), pai->size());
    }
    const QPoint canto = caixa == base ? QPoint(0, 0) : lugar.topLeft();
    const Gravacao& gravacao = *gravacoes[static_cast<std::size_t>(i)];
    p.save();
    p.setClipRect(visivel);
    p.fillRect(visivel, qcor(caixa->BackColor()));
    p.translate(canto);
    gravacao.pinta(p, pontos == nullptr);
    if (pontos != nullptr) *pontos += emGrupo(gravacao.svgDosPontos(), canto);
    p.restore();
  }
}

// A drawing box's figure made again without a screen: the window that draws
// it, the box that is the figure and the boxes on it, recorded as they drew.
struct FiguraRefeita {
  std::unique_ptr<SingleLevelWindow> umNivel;
  std::unique_ptr<LevelSequenceWindow> sequencia;
  PictureBox* raiz = nullptr;
  QList<PictureBox*> caixas;
  // Last, so that the recordings unhook before their boxes go.
  std::vector<std::unique_ptr<Gravacao>> gravacoes;
};

std::unique_ptr<FiguraRefeita> refaz(const FiguraExplorada& figura, double razao) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return nullptr;
  auto r = std::make_unique<FiguraRefeita>();
  const int painel = std::clamp(figura.painel, 0, 3);
  if (figura.sequencia) {
    r->sequencia = f->criaSequencia();
    PictureBox* paineis[4] = {r->sequencia->Fig1, r->sequencia->Fig2, r->sequencia->Fig3, r->sequencia->Fig4};
    r->raiz = paineis[painel];
  } else {
    r->umNivel = f->criaJanela();
    r->raiz = SuperficieDe(*r->umNivel);
  }
  if (r->raiz == nullptr) return nullptr;
  r->caixas << r->raiz << r->raiz->findChildren<PictureBox*>();
  for (PictureBox* caixa : r->caixas) {
    caixa->setRazaoFixa(razao);
    r->gravacoes.push_back(std::make_unique<Gravacao>(*caixa));
  }
  if (figura.sequencia) {
    void (LevelSequenceWindow::*cliques[4])() = {&LevelSequenceWindow::Lb1_Click, &LevelSequenceWindow::Lb2_Click,
                                                  &LevelSequenceWindow::Lb3_Click, &LevelSequenceWindow::Lb4_Click};
    (r->sequencia.get()->*cliques[painel])();
  } else {
    Gera(*r->umNivel, PedidoDaFigura(figura));
  }
  return r;
}

}  // namespace

QImage ImagemDoNivel(const FractalDoCatalogo& f, const Pedido& pedido) {
  const std::unique_ptr<SingleLevelWindow> janela = f.criaJanela();
  SuperficieDe(*janela)->setRazaoFixa(pedido.escala);
  Gera(*janela, pedido);
  return SuperficieDe(*janela)->image();
}

void SvgDoNivel(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino) {
  const std::unique_ptr<SingleLevelWindow> janela = f.criaJanela();
  PictureBox* superficie = SuperficieDe(*janela);
  Gravacao gravacao(*superficie);
  Gera(*janela, pedido);
  QSvgGenerator svg;
  const QString titulo = f.temNivel() ? QStringLiteral("%1, nível %2").arg(QString::fromUtf8(f.titulo)).arg(pedido.nivel)
                                      : QStringLiteral("%1, %2 pontos").arg(QString::fromUtf8(f.titulo), pt().toString(pedido.pontos));
  QBuffer documento;
  preparaSvg(svg, documento, superficie->tamanhoImagem(), pedido.escala, titulo);
  QPainter p(&svg);
  p.fillRect(QRect(QPoint(0, 0), superficie->tamanhoImagem()), qcor(superficie->BackColor()));
  gravacao.pinta(p, false);
  p.end();
  acrescentaPontos(documento.buffer(), gravacao.svgDosPontos());
  destino.write(documento.buffer());
}

QImage ImagemDaSequencia(const FractalDoCatalogo& f) {
  const std::unique_ptr<LevelSequenceWindow> janela = f.criaSequencia();
  ClicaRotulos(*janela);
  return janela->grab().toImage();
}

void SvgDaSequencia(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino) {
  const std::unique_ptr<LevelSequenceWindow> janela = f.criaSequencia();
  const QList<PictureBox*> caixas = janela->findChildren<PictureBox*>();
  std::vector<std::unique_ptr<Gravacao>> gravacoes;
  for (PictureBox* caixa : caixas) gravacoes.push_back(std::make_unique<Gravacao>(*caixa));
  ClicaRotulos(*janela);


  QSvgGenerator svg;
  QBuffer documento;
  QByteArray pontos;
  preparaSvg(svg, documento, janela->size(), pedido.escala, janela->windowTitle());
  QPainter p(&svg);
  p.fillRect(janela->rect(), janela->palette().color(QPalette::Window));
  pintaCaixas(p, janela.get(), caixas, gravacoes, &pontos);
  for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
    p.setFont(rotulo->font());
    p.setPen(rotulo->palette().color(QPalette::WindowText));
    p.drawText(QRect(rotulo->mapTo(janela.get(), QPoint(0, 0)), rotulo->size()), int(rotulo->alignment()), rotulo->text());
  }
  p.end();
  acrescentaPontos(documento.buffer(), pontos);
  destino.write(documento.buffer());
}

int Folha(const FractalDoCatalogo& f, const Pedido& pedido, QIODevice& destino) {
  Pedido impresso = pedido;
  impresso.escala = RazaoDaFolha;
  const std::vector<Etapa> etapas = ColheEtapas(f, impresso, true);
  const QString titulo = QString::fromUtf8(f.titulo);
  QPdfWriter pdf(&destino);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  pdf.setResolution(300);
  pdf.setTitle(QStringLiteral("%1 - folha de trabalho").arg(titulo));
  pdf.setCreator(QStringLiteral("velquora-render"));

  const int paginas = (static_cast<int>(etapas.size()) + EtapasPorPagina - 1) / EtapasPorPagina;
  const double mm = 300 / 25.4;
  QPainter p(&pdf);
  // Line drawings: compressed without loss, no blur around the lines.
  p.setRenderHint(QPainter::LosslessImageRendering);
  const QRectF folha = pdf.pageLayout().paintRectPixels(300);
  QFont grande(QStringLiteral("Arial"), 18, QFont::Bold);
  QFont media(QStringLiteral("Arial"), 11, QFont::Bold);
  QFont normal(QStringLiteral("Arial"), 10);
  QFont pequena(QStringLiteral("Arial"), 8);

  for (int pagina = 0; pagina < paginas; ++pagina) {
    if (pagina > 0) pdf.newPage();
    p.setPen(Qt::black);
    p.setFont(grande);
    const QRectF cabeca(0, 0, folha.width(), 10 * mm);
    p.drawText(cabeca, Qt::AlignLeft | Qt::AlignVCenter, titulo);
    p.setFont(normal);
    QString regra = QStringLiteral("Folha de trabalho. A cada passo, %1.").arg(QString::fromUtf8(f.regra));
    if (qstrcmp(f.nome, "arvore") == 0) regra += QStringLiteral(" Ângulo de bifurcação: %1 graus.").arg(pedido.angulo);
    if (f.temDimensao) {
      // 1/r as written: "3" for a scale of 1/3 (every figure with a dimension
      // has its scale written as 1/something).
      const QString inversa = QString::fromUtf8(f.razaoTexto).mid(2);
      regra += QStringLiteral(" Dimensão de semelhança: log N / log(1/r) = log %1 / log %2 = %3.")
                   .arg(f.passos)
                   .arg(inversa)
                   .arg(numero(f.dimensao(), 3));
    }
    if (f.notaDaContagem != nullptr) regra += QLatin1Char(' ') + QString::fromUtf8(f.notaDaContagem);
    // The rule takes the lines it needs, at least the room of two.
    const int quebra = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF linhaRegra(0, 11 * mm, folha.width(), 12 * mm);
    const double fimDaRegra = std::max(linhaRegra.bottom(), p.boundingRect(linhaRegra, quebra, regra).bottom());
    p.drawText(QRectF(linhaRegra.topLeft(), QPointF(linhaRegra.right(), fimDaRegra)), quebra, regra);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(QPointF(0, fimDaRegra + 1 * mm), QPointF(folha.width(), fimDaRegra + 1 * mm));

    const double topo = fimDaRegra + 4 * mm;
    const double rodape = 8 * mm;
    const double alturaLinha = (folha.height() - topo - rodape) / EtapasPorPagina;
    for (int k = 0; k < EtapasPorPagina; ++k) {
      const std::size_t i = static_cast<std::size_t>(pagina * EtapasPorPagina + k);
      if (i >= etapas.size()) break;
      const Etapa& e = etapas[i];
      const QRectF linha(0, topo + k * alturaLinha, folha.width(), alturaLinha - 3 * mm);
      // The figure on the left, its proportions kept, in a thin frame.
      const QRectF vaga(linha.left(), linha.top(), linha.width() * 0.58, linha.height());
      QSizeF tamanho = QSizeF(e.figura.size()).scaled(vaga.size(), Qt::KeepAspectRatio);
      const QRectF figura(vaga.topLeft() + QPointF((vaga.width() - tamanho.width()) / 2, 0), tamanho);
      p.drawImage(figura, e.figura);
      p.setPen(QColor(160, 160, 160));
      p.setBrush(Qt::NoBrush);
      p.drawRect(figura);

      const QRectF texto(vaga.right() + 6 * mm, linha.top(), linha.width() - vaga.width() - 6 * mm, linha.height());
      p.setPen(Qt::black);
      p.setFont(media);
      p.drawText(texto, Qt::AlignLeft | Qt::AlignTop, e.rotulo);
      QStringList numeros;
      numeros << QStringLiteral("%1: %2").arg(maiuscula(f.pecas), pt().toString(e.numeros.pecas));
      if (f.medida != Medida::Nenhuma) {
        numeros << QStringLiteral("%1: %2 %3").arg(nomeDaMedida(f.medida), numero(e.numeros.medida, 2),
                                                  QString::fromUtf8(f.unidade));
        numeros << QStringLiteral("(%1% do nível 0)").arg(numero(e.numeros.fracao * 100, 2));
      }
      numeros << QStringLiteral("Razão de um passo: %1").arg(razao(f));
      if (f.temDimensao) numeros << QStringLiteral("Dimensão: %1").arg(numero(f.dimensao(), 3));
      p.setFont(normal);
      p.drawText(texto.adjusted(0, 7 * mm, 0, 0), Qt::AlignLeft | Qt::AlignTop, numeros.join(QLatin1Char('\n')));
    }
    p.setFont(pequena);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, folha.height() - rodape, folha.width(), rodape), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Velquora - página %1 de %2").arg(pagina + 1).arg(paginas));
  }
  return paginas;
}

QString Tabela(const FractalDoCatalogo& f, const Pedido& pedido, bool csv) {
  const std::vector<Etapa> etapas = ColheEtapas(f, pedido, false);
  const bool medida = f.medida != Medida::Nenhuma;
  QString saida;
  if (csv) {
    const QLocale c = QLocale::c();
    saida += f.temNivel() ? QStringLiteral("nivel") : QStringLiteral("pontos");
    saida += QStringLiteral(",pecas,medida,fracao,razao,dimensao\n");
    for (const Etapa& e : etapas) {
      const auto real = [&](double v) { return SeisAlgarismos(v, c); };
      saida += QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                   .arg(e.valor)
                   .arg(e.numeros.pecas)
                   .arg(real(e.numeros.medida), real(medida ? e.numeros.fracao : NAN), real(f.razao), real(f.dimensao()));
    }
    return saida;
  }
  const QStringList cabeca = TitulosDosNumeros(f);
  std::vector<QStringList> linhas{cabeca};
  for (const Etapa& e : etapas) linhas.push_back(ValoresDosNumeros(f, e));
  std::vector<int> largura(static_cast<std::size_t>(cabeca.size()), 0);
  for (const QStringList& l : linhas) {
    for (int j = 0; j < l.size(); ++j) largura[std::size_t(j)] = std::max(largura[std::size_t(j)], int(l[j].size()));
  }
  saida += QStringLiteral("%1: a cada passo, %2.").arg(QString::fromUtf8(f.titulo), QString::fromUtf8(f.regra));
  if (qstrcmp(f.nome, "arvore") == 0) saida += QStringLiteral(" Ângulo de bifurcação: %1 graus.").arg(pedido.angulo);
  saida += QLatin1Char('\n');
  if (f.notaDaContagem != nullptr) saida += QString::fromUtf8(f.notaDaContagem) + QLatin1Char('\n');
  for (const QStringList& l : linhas) {
    QString texto;
    for (int j = 0; j < l.size(); ++j) {
      // The first column to the left, the numbers to the right.
      texto += j == 0 ? l[j].leftJustified(largura[0]) : QStringLiteral("  ") + l[j].rightJustified(largura[std::size_t(j)]);
    }
    saida += texto + QLatin1Char('\n');
  }
  return saida;
}

Pedido PedidoDaFigura(const FiguraExplorada& figura) {
  Pedido p;
  p.nivel = figura.nivel;
  p.angulo = figura.angulo;
  if (figura.pontos > 0) p.pontos = static_cast<int>(std::min<qint64>(figura.pontos, PontosMaximos));
  return p;
}

QString TituloDaFigura(const FiguraExplorada& figura) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return figura.fractal;
  const QString nome = QString::fromUtf8(f->figura);
  if (!f->temNivel()) return QStringLiteral("%1, %2 pontos").arg(nome, pt().toString(PedidoDaFigura(figura).pontos));
  return QStringLiteral("%1, nível %2").arg(nome).arg(figura.nivel);
}

QStringList NumerosDaFigura(const FiguraExplorada& figura) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return {};
  const Etapa e = EtapaDoPedido(*f, PedidoDaFigura(figura));
  const QStringList titulos = TitulosDosNumeros(*f), valores = ValoresDosNumeros(*f, e);
  QStringList linhas{TituloDaFigura(figura)};
  for (int i = 0; i < titulos.size() && i < valores.size(); ++i) linhas << titulos[i] + QStringLiteral(": ") + valores[i];
  if (e.pelaRegra) linhas << NotaDaRegra();
  return linhas;
}

QImage ImagemDaFigura(const FiguraExplorada& figura, double razao) {
  const std::unique_ptr<FiguraRefeita> r = refaz(figura, razao);
  if (r == nullptr) return {};
  if (r->caixas.size() == 1) return r->raiz->image();
  // Boxes lie on the figure: it is taken as the window shows it, at the
  // ratio it was drawn at.
  const QImage fundo = r->raiz->image();
  QImage imagem(fundo.size(), QImage::Format_RGB32);
  imagem.setDevicePixelRatio(razao);
  r->raiz->render(&imagem);
  return imagem;
}

bool SvgDaFigura(const FiguraExplorada& figura, QIODevice& destino) {
  const FractalDoCatalogo* f = ProcuraFractal(figura.fractal);
  if (f == nullptr) return false;
  if (!figura.sequencia) {
    SvgDoNivel(*f, PedidoDaFigura(figura), destino);
    return true;
  }
  const std::unique_ptr<FiguraRefeita> r = refaz(figura, 1);
  if (r == nullptr) return false;
  QSvgGenerator svg;
  QBuffer documento;
  QByteArray pontos;
  preparaSvg(svg, documento, r->raiz->size(), 1, TituloDaFigura(figura));
  QPainter p(&svg);
  pintaCaixas(p, r->raiz, r->caixas, r->gravacoes, &pontos);
  p.end();
  acrescentaPontos(documento.buffer(), pontos);
  return destino.write(documento.buffer()) == documento.buffer().size();
}

bool ImprimePagina(QPagedPaintDevice& pagina, QSizeF tamanho, const std::function<void(QPainter&, const QRectF&)>& pinta,
                   const QStringList& linhas) {
  QPainter p;
  if (!p.begin(&pagina)) return false;
  const QRectF area(QPointF(0, 0), pagina.pageLayout().paintRectPixels(pagina.logicalDpiX()).size());
  const QFont titulo(QStringLiteral("Arial"), 14, QFont::Bold);
  const QFont normal(QStringLiteral("Arial"), 11);
  const QFontMetricsF grande(titulo, &pagina), comum(normal, &pagina);
  const double alturaDoTexto = grande.lineSpacing() * 1.5 + comum.lineSpacing() * (linhas.size() - 1);
  const double espaco = comum.lineSpacing();
  const QRectF vaga(area.left(), area.top(), area.width(), std::max(1.0, area.height() - alturaDoTexto - espaco));
  const QSizeF medida = tamanho.scaled(vaga.size(), Qt::KeepAspectRatio);
  const QRectF figura(vaga.left() + (vaga.width() - medida.width()) / 2, vaga.top(), medida.width(), medida.height());
  p.save();
  p.setClipRect(figura);
  pinta(p, figura);
  p.restore();
  double y = figura.bottom() + espaco;
  for (int i = 0; i < linhas.size(); ++i) {
    p.setFont(i == 0 ? titulo : normal);
    p.setPen(Qt::black);
    const double altura = (i == 0 ? grande.lineSpacing() * 1.5 : comum.lineSpacing());
    p.drawText(QRectF(area.left(), y, area.width(), altura), Qt::AlignLeft | Qt::AlignTop, linhas[i]);
    y += altura;
  }
  return p.end();
}

bool ImprimeFigura(const FiguraExplorada& figura, QPagedPaintDevice& pagina) {
  const std::unique_ptr<FiguraRefeita> r = refaz(figura, 1);
  if (r == nullptr) return false;
  const QSizeF tamanho = r->raiz->size();
  return ImprimePagina(
      pagina, tamanho,
      [&](QPainter& p, const QRectF& alvo) {
        // In vectors, so that the lines are as sharp as the printer prints.
        p.translate(alvo.topLeft());
        p.scale(alvo.width() / tamanho.width(), alvo.height() / tamanho.height());
        pintaCaixas(p, r->raiz, r->caixas, r->gravacoes, nullptr);
      },
      NumerosDaFigura(figura));
}

}  // namespace velquora
