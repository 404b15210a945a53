#pragma once

#include "data/Value.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TF_ParametrosVenda;

namespace parametros::editor {
class CatalogoConfiguracoes;
}

// "Verificar empresas": the save checks of every company the user may see, run on each stored
// row without storing anything (no job touched, no change log), each refusal listed with the
// setting it is about.
namespace parametros {

// One company whose stored row its save would refuse.
struct RecusaEmpresa {
    data::Value empresa;
    QString nomeEmpresa;
    QString mensagem;
    // The setting the refusal is about: the column whose control the check moves the focus to
    // (or that its message names), and for a row of a property grid the grid and the row.
    QString coluna;
    QString grade;
    QString linhaGrade;
    // As the editor names it (filled by descreveRecusas): the top-level page, the pages within
    // it, the caption; the control to open the editor at.
    QString aba;
    QString pagina;
    QString configuracao;
    QString controle;
};

// Runs the checks of one company's row as the save would, on the dataset's current row put in
// edit and cancelled afterwards: the refusal, or nothing when the save would pass. The
// refusal's message is taken instead of shown. The job steps are not run; their own refusals
// (an hour missing, a routine that is not a qualified name) are checked without touching a job.
// The dataset is the list's MainTable; no editor may be open.
std::optional<RecusaEmpresa> verificaEmpresaAtual(TF_ParametrosVenda& lista);

// Every company of the list in turn. `progresso(feitas, total)` is called after each company;
// returning false stops the check there. The list's dataset is opened when it is closed and its
// current row is kept.
std::vector<RecusaEmpresa> verificaEmpresas(TF_ParametrosVenda& lista,
                                            const std::function<bool(int feitas, int total)>& progresso = {});

// Fills the pages, caption and control of each refusal from the editor's settings.
void descreveRecusas(std::vector<RecusaEmpresa>& recusas, const editor::CatalogoConfiguracoes& catalogo);

// The refusals as a CSV file, as the comparison writes one: UTF-8 with its byte-order mark,
// ";" between fields, every field quoted, CRLF line ends.
QByteArray csvVerificacao(const std::vector<RecusaEmpresa>& recusas);

} // namespace parametros
