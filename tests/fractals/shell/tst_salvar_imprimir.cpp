// "Salvar figura…", "Imprimir…" and "Salvar folha de trabalho…" as a user
// runs them: the box's and the explorer's actions, Qt's dialogs answered
// through their own widgets, the files read back against the renderer's.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "fractals/catalogo.h"
#include "fractals/explorer/acesso_ao_explorador.h"
#include "fractals/explorer/saida_da_vista.h"
#include "fractals/explorer/saida_do_explorador.h"
#include "fractals/shell/salvar_imprimir.h"
#include "support/sem_avisos.h"

using namespace velquora;

namespace {

QByteArray renderiza(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(VELQUORA_RENDER), args);
  p.waitForFinished(120000);
  return p.readAllStandardError();
}

QString programa(const char* nome) { return QStandardPaths::findExecutable(QLatin1String(nome)); }

QString textoDoPdf(const QString& pdf) {
  QProcess p;
  p.start(programa("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the next modal dialog of type T, once it shows, with `responde`;
// the action that opens it runs meanwhile.
template <class T>
void Responde(std::function<void(T*)> responde) {
  auto* espera = new QTimer;
  espera->setInterval(10);
  QObject::connect(espera, &QTimer::timeout, [espera, responde] {
    if (auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget())) {
      espera->stop();
      espera->deleteLater();
      responde(dialogo);
    }
  });
  espera->start();
}

// Types a full path into Qt's own file dialog with the file type chosen,
// and presses Enter.
void DigitaArquivo(const QString& caminho, const QString& tipo = {}) {
  Responde<QFileDialog>([=](QFileDialog* d) {
    QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(d->windowTitle().startsWith(QStringLiteral("Salvar ")));
    if (!tipo.isEmpty()) {
      auto* tipos = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      const int i = tipos->findText(tipo, Qt::MatchStartsWith);
      QVERIFY2(i >= 0, qPrintable(tipo));
      tipos->setCurrentIndex(i);
      emit tipos->activated(i);
    }
    // The whole path at once, as pasted: typing it letter by letter opens
    // the completer's list, which takes the Enter.
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    nome->setText(caminho);
    QTest::keyClick(nome, Qt::Key_Return);
  });
}

FiguraExplorada Koch(int nivel) {
  FiguraExplorada f = FiguraDaJanela(QStringLiteral("curva-koch"), nivel);
  return f;
}

}  // namespace

class TstSalvarImprimir : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  QString arquivo(const QString& nome) const { return pasta_.filePath(nome); }

 private slots:
  void init() { teste::FalhaComAvisos(); }

  // The box's menu saves what it shows as the renderer draws it: a PNG at
  // twice the window drawn at that ratio, an SVG with the same pieces; a
  // write that fails is told and leaves nothing.
  void boxSavesTheRenderersFilesAndAFailureLeavesNothing() {
    const std::unique_ptr<SingleLevelWindow> janela = Catalogo("curva-koch").criaJanela();
    Gera(*janela, Pedido{3});
    auto* acesso = janela->findChild<AcessoAoExplorador*>();
    QVERIFY(acesso != nullptr);
    QAction* salvar = acesso->acoesDaFigura()->salvar();
    QVERIFY(salvar->isEnabled());
    QCOMPARE(salvar->text(), QStringLiteral("Salvar figura…"));
    QCOMPARE(salvar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    DigitaArquivo(arquivo("koch.png"), QStringLiteral("Imagem PNG, duas vezes"));
    salvar->trigger();
    renderiza({"curva-koch", "--nivel", "3", "--escala", "2", "-o", arquivo("ref.png")});
    const QImage salva(arquivo("koch.png")), referencia(arquivo("ref.png"));
    QCOMPARE(salva.size(), referencia.size());
    QCOMPARE(salva.convertToFormat(QImage::Format_RGB32), referencia.convertToFormat(QImage::Format_RGB32));

    // A name ending in .svg is an SVG, whatever type was left chosen.
    DigitaArquivo(arquivo("koch.svg"));
    salvar->trigger();
    renderiza({"curva-koch", "--nivel", "3", "-o", arquivo("ref.svg")});
    QFile a(arquivo("koch.svg")), b(arquivo("ref.svg"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray svg = a.readAll();
    QCOMPARE(svg, b.readAll());
    QCOMPARE(svg.count("<polyline"), 64);

    // The disk fills up half-way through a four-times PNG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    const rlimit pouco{4096, antes.rlim_max};
    setrlimit(RLIMIT_FSIZE, &pouco);
    QString aviso;
    DigitaArquivo(arquivo("cheio.png"), QStringLiteral("Imagem PNG, quatro vezes"));
    // Then the message box, read and closed.
    QTimer::singleShot(0, [&] {
      Responde<QMessageBox>([&](QMessageBox* m) {
        aviso = m->windowTitle() + QLatin1Char('|') + m->text() + QLatin1Char('|') + m->informativeText();
        m->accept();
      });
    });
    salvar->trigger();
    setrlimit(RLIMIT_FSIZE, &antes);
    QVERIFY2(aviso.startsWith(QStringLiteral("Salvar figura|O arquivo não foi salvo.|Não é possível escrever")), qPrintable(aviso));
    QVERIFY(!QFile::exists(arquivo("cheio.png")));
    QCOMPARE(QDir(pasta_.path()).entryList(QDir::Files).size(), 4);
  }

  // Printing to a PDF file: one page, the figure and its numbers under it.
  void printingToAPdfFileGivesOnePageWithTheFigure() {
    QVERIFY2(!programa("pdftotext").isEmpty() && !programa("pdftoppm").isEmpty(), "poppler-utils is needed");
    const QString pdf = arquivo("impressa.pdf");
    Responde<QPrintDialog>([&](QPrintDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Imprimir"));
      // Without a printer the dialog offers a PDF file; its name is typed.
      auto* nome = d->findChild<QLineEdit*>(QStringLiteral("filename"));
      QVERIFY(nome != nullptr);
      nome->setText(pdf);
      d->accept();
    });
    QVERIFY(ImprimeFiguraDaCaixa(nullptr, Koch(2)));
    const QString texto = textoDoPdf(pdf);
    QCOMPARE(texto.count(QLatin1Char('\f')), 1);
    for (const char* t : {"Curva de Koch, nível 2", "Segmentos: 16", "Comprimento (unidades): 533,333",
                          "Fração do nível 0: 177,778%", "Dimensão: 1,26186"}) {
      QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    }
    // The figure's line crosses the page's upper half.
    QProcess ppm;
    ppm.start(programa("pdftoppm"), {"-r", "30", "-png", "-singlefile", pdf, arquivo("pagina")});
    QVERIFY(ppm.waitForFinished());
    const QImage pagina(arquivo("pagina.png"));
    int escuros = 0;
    for (int y = 0; y < pagina.height() / 2; ++y) {
      for (int x = 0; x < pagina.width(); ++x) escuros += qGray(pagina.pixel(x, y)) < 100;
    }
    QVERIFY2(escuros > pagina.width() / 2, qPrintable(QString::number(escuros)));
  }

  // The chaos game's SVG holds its points as vectors on the pixels they
  // landed on: drawn again, the very frame.
  void chaosGameSvgIsItsFrameInVectors() {
    const FiguraExplorada figura = FiguraDaJanela(QStringLiteral("sierpinski-pontos"));
    const Vista vista = Vista::Encaixada(figura, QSize(320, 240));
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QVERIFY(GravaVista(figura, vista, 0, true, svg, 1));
    QVERIFY(!svg.data().contains("<image"));
    const QImage quadro = ImagemDaVista(figura, vista, 0);
    QImage vetores(quadro.size(), QImage::Format_RGB32);
    QPainter pintor(&vetores);
    QSvgRenderer(svg.data()).render(&pintor, QRectF(QPointF(0, 0), QSizeF(quadro.size())));
    pintor.end();
    QCOMPARE(vetores, quadro);
  }

  // The explorer saves its view at 3840 × 2160 and the worksheet the
  // renderer writes.
  void explorerSavesItsViewAndTheWorksheet() {
    JanelaExplorador janela(Koch(4));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QTRY_VERIFY(janela.area()->quadrosRecebidos() > 0);
    DigitaArquivo(arquivo("vista.png"), QStringLiteral("Imagem PNG, 4K"));
    QVERIFY(janela.saida()->salvaFigura().has_value());
    QCOMPARE(QImage(arquivo("vista.png")).size(), QSize(3840, 2160));

    // The SVG holds the view's segments as vectors, drawn where the frame
    // draws them: each ink pixel of one has ink within a pixel in the other.
    DigitaArquivo(arquivo("vista.svg"));
    QVERIFY(janela.saida()->salvaFigura().has_value());
    QFile svg(arquivo("vista.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray texto = svg.readAll();
    QVERIFY(!texto.contains("<image") && texto.contains("<polyline"));
    const QImage quadro = janela.area()->quadro().convertToFormat(QImage::Format_RGB32);
    QImage vetores(quadro.size(), QImage::Format_RGB32);
    vetores.fill(Qt::white);
    QPainter pintor(&vetores);
    QSvgRenderer(texto).render(&pintor, QRectF(QPointF(0, 0), QSizeF(quadro.size())));
    pintor.end();
    const auto tinta = [](const QImage& i, int x, int y) { return qGray(i.pixel(x, y)) < 128; };
    const auto perto = [&](const QImage& i, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (i.rect().contains(x + dx, y + dy) && tinta(i, x + dx, y + dy)) return true;
        }
      }
      return false;
    };
    int comTinta = 0;
    for (int y = 0; y < quadro.height(); ++y) {
      for (int x = 0; x < quadro.width(); ++x) {
        if (tinta(quadro, x, y)) ++comTinta;
        QVERIFY2(!tinta(quadro, x, y) || perto(vetores, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QVERIFY2(!tinta(vetores, x, y) || perto(quadro, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY(comTinta > quadro.width());

    DigitaArquivo(arquivo("folha.pdf"));
    QCOMPARE(janela.saida()->salvaFolha(), std::optional<QString>(arquivo("folha.pdf")));
    renderiza({"curva-koch", "--folha", "-o", arquivo("ref.pdf")});
    QCOMPARE(textoDoPdf(arquivo("folha.pdf")), textoDoPdf(arquivo("ref.pdf")));
  }
};

QTEST_MAIN(TstSalvarImprimir)
#include "tst_salvar_imprimir.moc"
