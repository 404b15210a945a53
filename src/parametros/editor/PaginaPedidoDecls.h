#pragma once
// What the "Pedido" tab shows: its declared controls and code fields, and the statements of its
// child lists. The tab's behaviour is in PaginaPedido.cpp.

#include "parametros/editor/CodeLookup.h"
#include "widgets/ControlFactory.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class DataSource;
}

namespace parametros::editor::pedido {

inline const QString kUsuario = QStringLiteral("USUARIO");
// The mask of the edits of a time of day.
inline const QString kMascaraHora = QStringLiteral("!90:00;1;_");

// The declared controls of the upper panel and of each page.
std::vector<widgets::ControlDecl> painelSuperior();
std::vector<widgets::ControlDecl> paginaPedidoWeb();
std::vector<widgets::ControlDecl> paginaTabelaPrecoGeral();
std::vector<widgets::ControlDecl> paginaAtualizacaoTabelaFilha();
std::vector<widgets::ControlDecl> paginaCustoProduto();
std::vector<widgets::ControlDecl> paginaSintegra();
std::vector<widgets::ControlDecl> paginaCancelamento(data::DataSource* agentes);
std::vector<widgets::ControlDecl> paginaValidarDataEntrega();
std::vector<widgets::ControlDecl> paginaDiasMaximoEntrega();
std::vector<widgets::ControlDecl> paginaExcecoesDataEntrega(data::DataSource* usuarios);
std::vector<widgets::ControlDecl> paginaCampanhaVenda();
std::vector<widgets::ControlDecl> paginaHorarioDigitacao(data::DataSource* excecoes);
std::vector<widgets::ControlDecl> paginaFechamentoPedido();
std::vector<widgets::ControlDecl> paginaFormaExpedicao(data::DataSource* usuarios);

// The tab's code fields.
std::vector<CodeLookupDecl> codigos();

// The child lists' statements: the delivery-time table, the names of the delivery-date tabs,
// and the inserts of the general delivery dates and of a delivery-date exception.
QStringList sqlTabelaHorarios();
QStringList sqlDescricaoAbas();
QStringList sqlInserirDataEntregaGeral();
QStringList sqlInserirExcecaoDataEntrega();

} // namespace parametros::editor::pedido
