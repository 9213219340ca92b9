// velquora-render: the program's figures, drawn by its own windows without
// showing them, written to a PNG or SVG file, a PDF worksheet or a table.
// Needs no display. Every message is in Portuguese; a bad request gets one
// line on stderr, a non-zero exit and no file.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>

#include "fractals/catalogo.h"
#include "fractals/shell/escrita.h"
#include "fractals/explorer/saida_da_vista.h"
#include "fractals/saida.h"

using namespace velquora;

namespace {

constexpr int ErroDeUso = 2;
constexpr int ErroDeEscrita = 1;

const char* const Ajuda =
    "Uso: velquora-render FRACTAL [--nivel N] [--angulo A] [--pontos N] [--escala S] -o ARQUIVO\n"
    "     velquora-render FRACTAL --sequencia [--escala S] -o ARQUIVO\n"
    "     velquora-render FRACTAL --folha [--angulo A] -o ARQUIVO.pdf\n"
    "     velquora-render FRACTAL --estatisticas [--angulo A] [--formato tabela|csv] [-o ARQUIVO]\n"
    "     velquora-render FRACTAL --vista X1,Y1,X2,Y2 [--nivel N|pixel] --tamanho LxA -o ARQUIVO\n"
    "\n"
    "Desenha a figura que a janela de um nível do Velquora desenha ao apertar \"Gerar\",\n"
    "sem mostrar janela alguma, e a grava em PNG ou SVG (pela terminação do arquivo).\n"
    "\n"
    "FRACTAL: %1\n"
    "\n"
    "Opções:\n"
    "  --nivel N        o nível, de 0 ao máximo da janela (padrão 0)\n"
    "  --angulo A       o ângulo de bifurcação da árvore, de 0 a 360 graus (padrão 90)\n"
    "  --pontos N       os pontos do triângulo por pontos, em lotes de 10000, até 1000000\n"
    "                   (padrão 10000)\n"
    "  --escala S       o tamanho da imagem em relação à janela, de 0,25 a 8 (padrão 1)\n"
    "  --sequencia      os quatro painéis da janela de seqüência de níveis, clicados\n"
    "  --folha          uma folha de trabalho em PDF (A4): cada nível com os seus números\n"
    "  --estatisticas   os números de cada nível (na saída padrão, sem -o)\n"
    "  --formato F      tabela (padrão) ou csv, com --estatisticas; png (padrão) ou svg\n"
    "                   para uma figura com -o -\n"
    "  --vista X1,Y1,X2,Y2\n"
    "                   só a parte da figura de X1 a X2 e de Y1 a Y2, nas unidades da janela\n"
    "                   (canto superior esquerdo, depois inferior direito), com até 40\n"
    "                   algarismos significativos: um zoom tão fundo quanto se queira, com o\n"
    "                   nível até 16 (depende do fractal) ou \"pixel\" (o padrão): cada parte\n"
    "                   desenhada até o detalhe de um pixel\n"
    "  --tamanho LxA    o tamanho da imagem da vista, em pixels (até 16384 x 16384)\n"
    "  -o ARQUIVO       o arquivo a gravar: .png, .svg, ou .pdf com --folha; - é a saída\n"
    "                   padrão. Um arquivo que já existe é substituído só se for um\n"
    "                   arquivo comum; o que não pôde ser gravado por inteiro não fica.\n"
    "  -h, --help       mostra esta ajuda\n"
    "\n"
    "Os números de cada nível são contados no que o gerador desenhou: as peças (segmentos,\n"
    "buracos, círculos, ramos ou pontos), o comprimento ou a área nas unidades da janela e\n"
    "a sua fração do nível 0, a razão de um passo e a dimensão de semelhança log N / log(1/r).\n"
    "\n"
    "Exemplos:\n"
    "  velquora-render curva-koch --nivel 4 --escala 2 -o koch.png\n"
    "  velquora-render arvore --nivel 10 --angulo 60 -o arvore.svg\n"
    "  velquora-render sierpinski --folha -o sierpinski.pdf\n"
    "  velquora-render curva-koch --vista -50.001,-49.999,-49.999,-50.001 --tamanho 3840x2160 -o zoom.png\n";

// A bad request: its message, for one line on stderr.
struct Recusa {
  QString mensagem;
};

enum class Modo { Figura, Sequencia, Folha, Estatisticas, Vista };

struct Linha {
  const FractalDoCatalogo* fractal = nullptr;
  Pedido pedido;
  Modo modo = Modo::Figura;
  bool csv = false;
  bool svg = false;
  QString arquivo;
  bool ajuda = false;
  // --vista: the corners as given, the image's size, and the level
  // (NivelAtePixel unless a number is given).
  QString vista;
  QSize tamanho;
  int nivelDaVista = NivelAtePixel;
};

QSize tamanhoDaVista(const QString& valor) {
  const auto partes = valor.toLower().split(QLatin1Char('x'));
  bool ok1 = false, ok2 = false;
  const int l = partes.size() == 2 ? partes[0].toInt(&ok1) : 0, a = partes.size() == 2 ? partes[1].toInt(&ok2) : 0;
  if (!ok1 || !ok2) throw Recusa{QStringLiteral("\"%1\" não é um tamanho LxA em pixels (--tamanho)").arg(valor)};
  if (l < 1 || a < 1 || l > 16384 || a > 16384) {
    throw Recusa{QStringLiteral("tamanho %1x%2 fora do intervalo: de 1x1 a 16384x16384 pixels").arg(l).arg(a)};
  }
  return QSize(l, a);
}

// The fractals' names, "a, b e c", broken into lines of the help's width
// after `recuo` characters.
QString nomesDosFractais(int recuo = 0) {
  QString texto;
  int coluna = recuo;
  const std::vector<FractalDoCatalogo>& fractais = Fractais();
  for (std::size_t i = 0; i < fractais.size(); ++i) {
    QString nome = QString::fromLatin1(fractais[i].nome);
    if (i + 1 < fractais.size()) nome += i + 2 == fractais.size() ? QStringLiteral(" e") : QStringLiteral(",");
    if (recuo > 0 && coluna + nome.size() + 1 > 86) {
      texto += QLatin1Char('\n') + QString(recuo, QLatin1Char(' '));
      coluna = recuo;
    } else if (i > 0) {
      texto += QLatin1Char(' ');
      ++coluna;
    }
    texto += nome;
    coluna += int(nome.size());
  }
  return texto;
}

QString aspas(const QString& s) { return QStringLiteral("\"%1\"").arg(s); }

int inteiro(const QString& opcao, const QString& valor) {
  bool ok = false;
  const int n = valor.toInt(&ok);
  if (!ok) throw Recusa{QStringLiteral("%1 não é um número inteiro (%2)").arg(aspas(valor), opcao)};
  return n;
}

double real(const QString& opcao, const QString& valor) {
  bool ok = false;
  QString texto = valor;
  const double x = texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || !std::isfinite(x)) throw Recusa{QStringLiteral("%1 não é um número (%2)").arg(aspas(valor), opcao)};
  return x;
}

Linha interpreta(const QStringList& args) {
  Linha l;
  std::optional<int> nivel, angulo, pontos;
  bool nivelPixel = false;
  std::optional<double> escala;
  std::optional<QString> formato;
  int modos = 0;
  QString nomeFractal;
  for (int i = 0; i < args.size(); ++i) {
    QString a = args[i];
    std::optional<QString> junto;
    if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
      junto = a.section(QLatin1Char('='), 1);
      a = a.section(QLatin1Char('='), 0, 0);
    }
    const auto valor = [&]() -> QString {
      if (junto) return *junto;
      if (i + 1 >= args.size()) throw Recusa{QStringLiteral("falta o valor de %1").arg(a)};
      return args[++i];
    };
    if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("--ajuda")) {
      l.ajuda = true;
    } else if (a == QLatin1String("--nivel")) {
      const QString v = valor();
      if (v == QLatin1String("pixel")) {
        nivelPixel = true;
      } else {
        nivel = inteiro(a, v);
      }
    } else if (a == QLatin1String("--vista")) {
      l.vista = valor(), l.modo = Modo::Vista, ++modos;
    } else if (a == QLatin1String("--tamanho")) {
      l.tamanho = tamanhoDaVista(valor());
    } else if (a == QLatin1String("--angulo")) {
      angulo = inteiro(a, valor());
    } else if (a == QLatin1String("--pontos")) {
      pontos = inteiro(a, valor());
    } else if (a == QLatin1String("--escala")) {
      escala = real(a, valor());
    } else if (a == QLatin1String("--formato")) {
      formato = valor();
    } else if (a == QLatin1String("-o") || a == QLatin1String("--saida")) {
      l.arquivo = valor();
    } else if (a == QLatin1String("--sequencia")) {
      l.modo = Modo::Sequencia, ++modos;
    } else if (a == QLatin1String("--folha")) {
      l.modo = Modo::Folha, ++modos;
    } else if (a == QLatin1String("--estatisticas")) {
      l.modo = Modo::Estatisticas, ++modos;
    } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
      throw Recusa{QStringLiteral("opção desconhecida: %1 (veja velquora-render --help)").arg(a)};
    } else if (nomeFractal.isEmpty()) {
      nomeFractal = a;
    } else {
      throw Recusa{QStringLiteral("argumento a mais: %1").arg(aspas(a))};
    }
  }
  if (l.ajuda) return l;

  if (nomeFractal.isEmpty()) throw Recusa{QStringLiteral("falta o fractal (veja velquora-render --help)")};
  l.fractal = ProcuraFractal(nomeFractal);
  if (l.fractal == nullptr) {
    throw Recusa{QStringLiteral("fractal desconhecido: %1; os fractais são %2").arg(aspas(nomeFractal), nomesDosFractais())};
  }
  const FractalDoCatalogo& f = *l.fractal;
  const QString nome = QString::fromLatin1(f.nome);
  if (modos > 1) throw Recusa{QStringLiteral("escolha só uma de --sequencia, --folha, --estatisticas e --vista")};
  if (l.modo == Modo::Vista) {
    if (l.tamanho.isEmpty()) throw Recusa{QStringLiteral("falta o tamanho da vista: --tamanho LxA")};
    if (escala) throw Recusa{QStringLiteral("a vista tem o tamanho de --tamanho; tire --escala")};
    if ((nivel || nivelPixel) && !f.temNivel()) throw Recusa{QStringLiteral("%1 não tem nível; use --pontos").arg(nome)};
    if (nivel) {
      const int maximo = MaiorNivelExplorado(FiguraDaJanela(nome));
      if (*nivel < 0 || *nivel > maximo) {
        throw Recusa{QStringLiteral("nível %1 fora do intervalo da vista de %2: de 0 a %3, ou pixel").arg(*nivel).arg(nome).arg(maximo)};
      }
      l.nivelDaVista = *nivel;
      nivel.reset();
    }
  } else if (nivelPixel) {
    throw Recusa{QStringLiteral("--nivel pixel vale só com --vista")};
  } else if (!l.tamanho.isEmpty()) {
    throw Recusa{QStringLiteral("--tamanho vale só com --vista")};
  }

  if (nivel) {
    if (!f.temNivel()) throw Recusa{QStringLiteral("%1 não tem nível; use --pontos").arg(nome)};
    if (l.modo != Modo::Figura) throw Recusa{QStringLiteral("--nivel vale só para a figura de um nível")};
    if (*nivel < 0 || *nivel > f.nivelMaximo) {
      throw Recusa{QStringLiteral("nível %1 fora do intervalo de %2: de 0 a %3").arg(*nivel).arg(nome).arg(f.nivelMaximo)};
    }
    l.pedido.nivel = *nivel;
  }
  if (angulo) {
    if (nome != QLatin1String("arvore")) throw Recusa{QStringLiteral("--angulo vale só para arvore")};
    if (l.modo == Modo::Sequencia) throw Recusa{QStringLiteral("a janela de seqüência da árvore tem o ângulo fixo de 90 graus")};
    if (*angulo < 0 || *angulo > 360) throw Recusa{QStringLiteral("ângulo %1 fora do intervalo de 0 a 360").arg(*angulo)};
    l.pedido.angulo = *angulo;
  }
  if (pontos) {
    if (nome != QLatin1String("sierpinski-pontos")) throw Recusa{QStringLiteral("--pontos vale só para sierpinski-pontos")};
    if (l.modo != Modo::Figura && l.modo != Modo::Vista) {
      throw Recusa{QStringLiteral("--pontos vale só para a figura de uma janela")};
    }
    if (*pontos < PontosPorLote || *pontos > PontosMaximos || *pontos % PontosPorLote != 0) {
      throw Recusa{QStringLiteral("%1 pontos não é um número de lotes da janela: de 10000 a 1000000, de 10000 em 10000")
                       .arg(*pontos)};
    }
    l.pedido.pontos = *pontos;
  }
  if (escala) {
    if (l.modo == Modo::Folha || l.modo == Modo::Estatisticas) {
      throw Recusa{QStringLiteral("--escala vale só para figuras")};
    }
    if (!(*escala >= 0.25 && *escala <= 8)) {
      throw Recusa{QStringLiteral("escala %1 fora do intervalo de 0,25 a 8").arg(QLocale(QLocale::Portuguese).toString(*escala))};
    }
    l.pedido.escala = *escala;
  }
  const bool saidaPadrao = l.arquivo == QLatin1String(SaidaPadrao);
  if (formato) {
    if (l.modo == Modo::Estatisticas) {
      if (*formato == QLatin1String("csv")) {
        l.csv = true;
      } else if (*formato != QLatin1String("tabela")) {
        throw Recusa{QStringLiteral("formato desconhecido: %1; use tabela ou csv").arg(aspas(*formato))};
      }
    } else if (l.modo != Modo::Folha && saidaPadrao) {
      if (*formato == QLatin1String("svg")) {
        l.svg = true;
      } else if (*formato != QLatin1String("png")) {
        throw Recusa{QStringLiteral("formato desconhecido: %1; use png ou svg").arg(aspas(*formato))};
      }
    } else {
      throw Recusa{QStringLiteral("--formato vale só com --estatisticas ou com -o - (a saída padrão)")};
    }
  }

  if (l.modo == Modo::Estatisticas) {
    if (l.arquivo.isEmpty()) l.arquivo = QLatin1String(SaidaPadrao);
    return l;
  }
  if (l.arquivo.isEmpty()) throw Recusa{QStringLiteral("falta o arquivo de saída: -o ARQUIVO")};
  if (l.modo == Modo::Vista) {
    QString erro;
    const FiguraExplorada figura = FiguraDaJanela(nome, 0, l.pedido.angulo, l.pedido.pontos);
    if (!Vista::DeTexto(figura, l.vista, l.tamanho, &erro)) throw Recusa{erro};
  }
  if (saidaPadrao) return l;
  const QString terminacao = QFileInfo(l.arquivo).suffix().toLower();
  if (l.modo == Modo::Folha) {
    if (terminacao != QLatin1String("pdf")) throw Recusa{QStringLiteral("a folha de trabalho é um PDF: o arquivo deve terminar em .pdf")};
  } else if (terminacao != QLatin1String("png") && terminacao != QLatin1String("svg")) {
    throw Recusa{QStringLiteral("formato de arquivo desconhecido: %1; use .png ou .svg").arg(aspas(l.arquivo))};
  }
  l.svg = terminacao == QLatin1String("svg");
  return l;
}

void escreveLinha(std::FILE* onde, const QString& texto) {
  std::fputs(texto.toUtf8().constData(), onde);
  std::fputc('\n', onde);
}

int recusa(const QString& mensagem, int codigo) {
  escreveLinha(stderr, QStringLiteral("velquora-render: ") + mensagem);
  return codigo;
}

}  // namespace

int main(int argc, char* argv[]) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

  // Everything a request can get wrong is found before any window exists.
  Linha linha;
  try {
    linha = interpreta(args);
  } catch (const Recusa& r) {
    return recusa(r.mensagem, ErroDeUso);
  }
  if (linha.ajuda) {
    std::fputs(QString::fromUtf8(Ajuda).arg(nomesDosFractais(9)).toUtf8().constData(), stdout);
    return 0;
  }

  // Where the output goes is checked before any window exists: what is not a
  // regular file is never replaced (a link to a device stays a link to it).
  if (const std::optional<FalhaDeEscrita> f = ConfereDestino(linha.arquivo)) {
    return recusa(f->mensagem, f->tipo == FalhaDeEscrita::NaoEArquivo ? ErroDeUso : ErroDeEscrita);
  }
  // A file that grows beyond the size the system allows fails its write
  // and is reported, rather than the signal ending the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);

  // The windows draw without a display unless one is asked for, and at the
  // scale asked for whatever the desktop's own: the scale is the device
  // pixel ratio of the windows, whose boxes draw at that resolution.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  // A worksheet is printed: its figures are drawn at twice the screen's
  // resolution, the same figures with sharper edges.
  const double razao = linha.modo == Modo::Folha ? RazaoDaFolha : linha.pedido.escala;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(razao, 'g', 6));
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));

  const FractalDoCatalogo& f = *linha.fractal;
  // Every output takes the one writing path: made in memory, written whole
  // or not at all.
  const std::optional<FalhaDeEscrita> falha = GravaArquivo(linha.arquivo, [&](QIODevice& destino) {
    switch (linha.modo) {
      case Modo::Estatisticas:
        return destino.write(Tabela(f, linha.pedido, linha.csv).toUtf8()) >= 0;
      case Modo::Figura:
        if (linha.svg) {
          SvgDoNivel(f, linha.pedido, destino);
          return true;
        }
        return ImagemDoNivel(f, linha.pedido).save(&destino, "PNG");
      case Modo::Sequencia:
        if (linha.svg) {
          SvgDaSequencia(f, linha.pedido, destino);
          return true;
        }
        return ImagemDaSequencia(f).save(&destino, "PNG");
      case Modo::Folha:
        return Folha(f, linha.pedido, destino) > 0;
      case Modo::Vista: {
        const FiguraExplorada figura =
            FiguraDaJanela(QString::fromLatin1(f.nome), 0, linha.pedido.angulo, linha.pedido.pontos);
        const auto vista = Vista::DeTexto(figura, linha.vista, linha.tamanho);
        return vista && GravaVista(figura, *vista, linha.nivelDaVista, linha.svg, destino);
      }
    }
    return false;
  });
  if (falha) return recusa(falha->mensagem, ErroDeEscrita);
  return 0;
}
