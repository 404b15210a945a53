#pragma once

#include "parametros/editor/CatalogoConfiguracoes.h"
#include "widgets/Edits.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QWidget;

namespace parametros::editor {

// Text folded for matching: without accents, in lower case ("Eletrônica" reads "eletronica").
QString dobraTexto(const QString& texto);

// Finds settings of a catalogue by the words of a typed text: every word must appear (accents
// and case aside, in any order) in the setting's caption, its groups, its pages or its column;
// the settings whose caption holds the words come first, then those whose caption starts with
// them, in the catalogue's order otherwise.
class BuscaConfiguracoes {
public:
    explicit BuscaConfiguracoes(const CatalogoConfiguracoes& catalogo);

    // The positions in the catalogue of the matching settings, best first, at most `limite`.
    // No words: none.
    std::vector<int> busca(const QString& texto, int limite = 100) const;

    // A matching setting and how well it matches (more is better).
    struct Achado {
        int posicao;
        int pontos;
    };
    // Every matching setting, in the catalogue's order.
    std::vector<Achado> achados(const QString& texto) const;

private:
    struct Entrada {
        QString legenda;  // folded
        QString resto;    // the groups, pages and column, folded
    };
    std::vector<Entrada> entradas_;
};

// "Localizar configuração": the search field of the editor and the list of matches under it.
// As the user types, the list shows the matching settings with their pages and current values
// (hidden ones marked); Down/Up move in the list, Enter or a click goes to the setting
// (selects the pages that hold it, focuses it and marks it for a moment), Escape closes the list.
class LocalizarConfiguracao : public QObject {
    Q_OBJECT
public:
    // janela: the editor; area: where the field goes (a line of the window). catalogo gives the
    // editor's catalogue as it stands (built anew when the editor asks); irPara selects the
    // pages of a control (outermost first).
    LocalizarConfiguracao(QWidget* janela, QWidget* area, std::function<const CatalogoConfiguracoes&()> catalogo,
                          std::function<void(QWidget*)> mostraPaginas);
    ~LocalizarConfiguracao() override;

    widgets::Edit* campo() const { return campo_; }
    QTreeWidget* lista() const { return lista_; }

    // Ctrl+F: the field takes the focus with its text selected.
    void ativa();
    // The list for a text, as typing it would show it.
    void pesquisa(const QString& texto);
    // Goes to a setting of the catalogue.
    void vaiPara(const Configuracao& configuracao);
    // The catalogue changed (the editor showed another company): the next search reads it anew.
    void esquece();

    // How long the mark on the setting stays (milliseconds).
    static constexpr int kDuracaoDestaque = 1500;
    // The mark shown now on a setting (null when none); for tests.
    QFrame* destaque() const { return destaque_; }

private:
    void mostraLista(bool mostra);
    void posicionaLista();
    void move(int passo);
    void escolheAtual();
    void destaca(QWidget* alvo, const QRect& area);
    const BuscaConfiguracoes& busca();

    QWidget* janela_;
    std::function<const CatalogoConfiguracoes&()> catalogo_;
    std::function<void(QWidget*)> mostraPaginas_;
    QPointer<widgets::Edit> campo_;
    QPointer<QTreeWidget> lista_;
    QPointer<QFrame> destaque_;
    std::unique_ptr<BuscaConfiguracoes> busca_;
    const CatalogoConfiguracoes* catalogoDaBusca_ = nullptr;
    std::vector<int> achados_;
};

} // namespace parametros::editor
