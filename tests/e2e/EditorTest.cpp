// The editor as a person meets it on a 1366 by 768 screen: every tab and sub-page shown by a
// click on its tab, no text cut at the size it opens with nor at the smallest size the user can
// give it, and a window that still fits the screen once every page has been shown; also when it
// opens as a copy ("Novo a partir de...").
#include "e2e/Aparencia.h"
#include "e2e/Modulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The screen less a taskbar of 40 pixels.
const QSize kAreaUtil(1366, 728);

// The page controls placed on this page itself (not inside a deeper page control).
QList<QTabWidget*> abasDaPagina(QWidget* pagina, QTabWidget* dona)
{
    QList<QTabWidget*> abas;
    for (QTabWidget* a : pagina->findChildren<QTabWidget*>()) {
        QWidget* p = a->parentWidget();
        while (p && !qobject_cast<QTabWidget*>(p))
            p = p->parentWidget();
        if (p == dona && a->isVisible())
            abas << a;
    }
    return abas;
}

struct Visita {
    QWidget& editor;
    QSize abertura;
    QStringList paginas;
    QStringList cortes;

    // Shows each page of abas in turn (and, in each, the pages of its own page controls); on
    // every page shown, at the opening size and at the smallest, looks for texts cut.
    void percorre(QTabWidget* abas, const QString& caminho)
    {
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->tabBar()->isTabVisible(i) || !abas->isTabEnabled(i))
                continue;
            mostraAba(abas, i);
            const QString aqui = caminho + QStringLiteral(" > ") + abas->tabText(i).remove(u'&');
            paginas << aqui;
            // At the size it opens with, and at the smallest the user can make it.
            for (const QSize& tamanho : {abertura, QSize(1, 1)}) {
                editor.resize(tamanho);
                QApplication::processEvents();
                for (const QString& corte : textosCortados(*abas->widget(i)))
                    cortes << aqui + QStringLiteral(": ") + corte;
            }
            editor.resize(abertura);
            for (QTabWidget* dentro : abasDaPagina(abas->widget(i), abas))
                percorre(dentro, aqui);
        }
    }
};

QString linhas(const QStringList& itens)
{
    QStringList unicos = itens;
    unicos.removeDuplicates();
    return unicos.join(u'\n');
}

} // namespace

TEST(Editor, CadaPaginaSemTextoCortadoEAJanelaCabeNaTela)
{
    naLista([&](QWidget& lista) {
        esperaSemCortes(lista);
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            Visita visita{editor, editor.size(), {}, {}};
            EXPECT_LE(visita.abertura.width(), kAreaUtil.width());
            EXPECT_LE(visita.abertura.height(), kAreaUtil.height());
            for (const QString& corte : textosCortados(editor))
                visita.cortes << QStringLiteral("janela: ") + corte;
            visita.percorre(controle<QTabWidget>(editor, "PageControl1"), QString());
            // Some 80 pages and sub-pages: each was shown.
            EXPECT_GE(visita.paginas.size(), 70) << linhas(visita.paginas).toStdString();
            EXPECT_TRUE(visita.cortes.isEmpty()) << visita.cortes.size() << " textos cortados:\n"
                                                 << linhas(visita.cortes).toStdString();
            const QSize minimo = editor.minimumSizeHint().expandedTo(editor.minimumSize());
            EXPECT_LE(minimo.width(), kAreaUtil.width()) << minimo.width() << "x" << minimo.height();
            EXPECT_LE(minimo.height(), kAreaUtil.height()) << minimo.width() << "x" << minimo.height();
            clica(botao(editor, s("Sair")));
        });
    });
}

TEST(Editor, NovoAPartirDeAbreNaLarguraDaTela)
{
    naLista([&](QWidget& lista) {
        comJanelas([&] { clica(botao(lista, s("Novo a partir de..."))); },
                   {[&](QWidget& escolha) {
                        EXPECT_EQ(escolha.objectName(), s("F_ParametrosVendaEscolhaEmpresa"));
                        esperaSemCortes(escolha);
                        auto* empresas = controle<QComboBox>(escolha, "cbxEmpresa");
                        ASSERT_NE(empresas, nullptr);
                        ASSERT_GT(empresas->count(), 0);
                        clica(controle(escolha, "btnOk"));
                    },
                    [&](QWidget& editor) {
                        EXPECT_EQ(editor.objectName(), s("F_ParametrosVendaDetalhe"));
                        auto* aviso = controle(editor, "lblCopia");
                        ASSERT_NE(aviso, nullptr);
                        EXPECT_TRUE(aviso->isVisible());
                        EXPECT_LE(editor.width(), kAreaUtil.width());
                        EXPECT_LE(editor.frameGeometry().right(), 1366) << "past the screen's right edge";
                        const QStringList cortes = textosCortados(editor);
                        EXPECT_TRUE(cortes.isEmpty()) << linhas(cortes).toStdString();
                        // "Localizar configuração" and the right-hand columns are on the screen.
                        for (QWidget* w : editor.findChildren<QWidget*>())
                            if (w->isVisible() && !w->objectName().isEmpty()) {
                                const QRect naTela(w->mapToGlobal(QPoint(0, 0)), w->size());
                                EXPECT_LE(naTela.right(), 1366) << w->objectName().toStdString();
                            }
                        comMensagem([&] { clica(botao(editor, s("Sair"))); }, s("Deseja gravar o registro?"), s("Não"));
                    }});
    });
}
