#pragma once

#include "data/Value.h"
#include "framework/TCF_Global_FormXE.h"

#include <QDate>
#include <QString>
#include <vector>

class QDateEdit;
class QLabel;
class QTableWidget;

namespace parametros::editor {
class CatalogoConfiguracoes;
}
namespace widgets {
class ComboBox;
class SpeedButton;
}

// "Histórico de alterações": who changed which setting of a company's parameters row, when,
// from what to what, newest first, read from the suite's change log (ZEBLO.PARAMETRO_LOG).
// Each entry shows the setting's caption and page and the two values as the editor shows them;
// the list is filtered by setting, user and period.
class TF_ParametrosVendaDetalheHistoricoAlteracoes : public TCF_Global_FormXE {
    Q_OBJECT
public:
    // catalogo: the editor's settings (captions, pages, value texts); it must outlive the window.
    explicit TF_ParametrosVendaDetalheHistoricoAlteracoes(const parametros::editor::CatalogoConfiguracoes& catalogo,
                                                           QWidget* parent = nullptr);

    // Reads the company's entries and shows the window modally; with a column, the list starts
    // filtered on that setting.
    void abre(const data::Value& codigoEmpresa, const QString& coluna = {});
    // Reads the company's entries (without showing the window).
    void carrega(const data::Value& codigoEmpresa);
    // Shows the entries that pass the filters.
    void filtra();

    // One entry of the log, as read.
    struct Entrada {
        double data = 0;  // day number with the time
        QString usuario;
        QString coluna;
        data::Value anterior;
        data::Value atual;
    };
    const std::vector<Entrada>& entradas() const { return entradas_; }
    // The entries shown now, in the order of the list (positions in entradas()).
    const std::vector<int>& visiveis() const { return visiveis_; }

    widgets::SpeedButton* B_Sair = nullptr;
    widgets::ComboBox* cbxConfiguracao = nullptr;  // "(todas)" then the settings that have entries
    widgets::ComboBox* cbxUsuario = nullptr;       // "(todos)" then the users that have entries
    QDateEdit* dtInicial = nullptr;                // the period; the blank first date means no limit
    QDateEdit* dtFinal = nullptr;
    QTableWidget* grdHistorico = nullptr;
    QLabel* lblTotal = nullptr;

    // Chooses a setting (its column) in the filter; an empty column chooses all.
    void filtraConfiguracao(const QString& coluna);
    void filtraUsuario(const QString& usuario);
    // The period: a null date leaves that end open.
    void filtraPeriodo(const QDate& inicial, const QDate& final);

private:
    void preencheFiltros();
    QDate dataDe(const QDateEdit* edit) const;

    const parametros::editor::CatalogoConfiguracoes& catalogo_;
    data::Value empresa_;
    std::vector<Entrada> entradas_;
    std::vector<int> visiveis_;
    bool preenchendo_ = false;
};
