// The end-to-end tests' main: a QApplication on the offscreen platform with one screen of
// 1366 by 768 (the common office screen, as zeblo-host renders without a display), a watch on
// modal windows that nothing closes, and the module released at the end.
#include "e2e/Modulo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryFile tela(QDir::tempPath() + QStringLiteral("/zeblo-e2e-tela-XXXXXX.json"));
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if ((plataforma.isEmpty() || plataforma == "offscreen") && tela.open()) {
        tela.write(R"({"screens": [{"name": "Tela", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        tela.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // A modal window that stays up for minutes means a step of a test waits on a window it did
    // not plan for: say which and stop, rather than hang until the runner's timeout.
    QTimer vigia;
    QWidget* ultima = nullptr;
    int segundos = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        segundos = janela && janela == ultima ? segundos + 1 : 0;
        ultima = janela;
        if (segundos >= 600) {
            std::fprintf(stderr, "janela modal parada: %s \"%s\"\n", qPrintable(janela->objectName()),
                         qPrintable(janela->windowTitle()));
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
    vigia.start(1000);

    const int resultado = RUN_ALL_TESTS();
    e2e::Modulo::encerraSeCarregado();
    return resultado;
}
