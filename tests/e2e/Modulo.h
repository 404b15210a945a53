#pragma once
// The module as the host loads it, on a demo database of its own, and what a person does in its
// windows: the windows and message boxes are found through the application, as they come up,
// and driven with the keyboard and the mouse.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QTabWidget;

namespace e2e {

// The library loaded with dlopen and connected (DBSyncXE, SetEmpresa) on a demo database made
// by the suite's tool in a temporary folder; LibExit and dlclose when the program ends.
class Modulo {
public:
    static Modulo& instancia();
    // Ex_F_ParametrosVenda(modal): the list form's loop runs inside the call.
    void abreTela();
    void setEmpresa(double codigo);
    const QString& banco() const { return banco_; }
    // LibExit and dlclose, when the module was loaded.
    static void encerraSeCarregado();

private:
    Modulo();
    QString pasta_;
    QString banco_;
    void* handle_ = nullptr;
    void (*setEmpresa_)(double) = nullptr;
    void (*abreTela_)(void*, bool) = nullptr;
    void (*libExit_)() = nullptr;
};

// One value of the demo database, read with a connection of its own (SQLite, read only).
QVariant consulta(const QString& sql);
// A statement on the demo database, also with a connection of its own (a fixture's change).
void executa(const QString& sql);

// Runs acao, which opens a modal window (a form, a dialog, a message box); roteiro runs while
// that window is up, from a timer of the window's own loop, and should close it. A window that
// never opens, or that roteiro leaves open (closed then), fails the test.
void comJanela(const std::function<void()>& acao, const std::function<void(QWidget&)>& roteiro);
// The same for windows that come up one after the other from one action (a question, then
// its answer's message): roteiros[i] runs on the i-th. A window beyond them fails the test.
void comJanelas(const std::function<void()>& acao, const std::vector<std::function<void(QWidget&)>>& roteiros);
// A roteiro for a message box whose text contains texto: presses its button botao (and keeps
// the box's text in *visto).
std::function<void(QWidget&)> mensagem(const QString& texto, const QString& botao = QStringLiteral("OK"),
                                       QString* visto = nullptr);
// Runs acao, which shows a message box whose text contains texto; presses the button botao.
// Returns the box's whole text.
QString comMensagem(const std::function<void()>& acao, const QString& texto, const QString& botao = QStringLiteral("OK"));

// What a person does.
void clica(QWidget* alvo);
void clicaEm(QWidget* alvo, const QPoint& ponto);
// digita replaces the control's text by typing; escreve types at the cursor (also letters
// outside ASCII).
void digita(QWidget* alvo, const QString& texto);
void escreve(QWidget* alvo, const QString& texto);
// Shows page `indice` of a page control by clicking its tab.
void mostraAba(QTabWidget* abas, int indice);
// Shows the page with this caption of the page control named `abas` within `janela`.
void mostraAba(QWidget& janela, const char* abas, const QString& titulo);

// Shows, one after the other, the pages with these captions: each in whichever page control of
// the window shows a tab of that caption ({"Pedido", "Horário Digitação"}).
void vaiPara(QWidget& janela, const QStringList& paginas);
// In the search dialog: the row `linha` of its list clicked, then "OK". Returns the text of the
// row's first column.
QString escolheNaPesquisa(QWidget& pesquisa, int linha = 0);
// Double-clicks the value of the property-grid row with this caption and clicks the button of
// the editor that opens.
void clicaBotaoDaLinha(QWidget& janela, const char* grade, const QString& legenda, const char* linha);
// Shows the pages that hold the control (clicking their tabs, outermost first) and returns it.
QWidget* mostraControle(QWidget& janela, const char* nome);
// Changes the check row of a property grid with this caption (selected, then Space).
void alternaLinha(QWidget& janela, const char* grade, const QString& legenda);
// Clicks the cell of a grid and presses Space (a check-box cell changes).
void marcaCelula(QAbstractItemView* grade, int linha, int coluna);

template <typename T = QWidget>
T* controle(QWidget& janela, const char* nome)
{
    return janela.findChild<T*>(QString::fromLatin1(nome));
}

// The toolbar button with this caption (without its "&").
QAbstractButton* botao(QWidget& janela, const QString& legenda);

// The screen opened from the host's entry point, with its list form: roteiro runs on it and
// closes it with "Sair".
void naLista(const std::function<void(QWidget& lista)>& roteiro);
// Selects a company's row in the list by clicking it.
void selecionaEmpresa(QWidget& lista, int codigo);
// From the list: the company's row clicked, "Altera", roteiro on the editor.
void alteraEmpresa(QWidget& lista, int codigo, const std::function<void(QWidget& editor)>& roteiro);

} // namespace e2e
