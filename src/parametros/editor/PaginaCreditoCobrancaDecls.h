#pragma once
// What the "Crédito e Cobrança" tab shows: its declared controls, page by page, and its code
// fields. The tab's behaviour is in PaginaCreditoCobranca.cpp.

#include "parametros/editor/CodeLookup.h"
#include "widgets/ControlFactory.h"

#include <QString>
#include <vector>

namespace data {
class DataSource;
}

namespace parametros::editor::credito {

inline const QString kUsuario = QStringLiteral("USUARIO");
inline const QString kIdAlcada = QStringLiteral("ID_ALCADA_LIMITE_CREDITO");
inline const QString kOperacao = QStringLiteral("OPERACAO");
inline const QString kValorInicial = QStringLiteral("VALOR_INICIAL");
inline const QString kValorFinal = QStringLiteral("VALOR_FINAL");
// The mask of the edits of a time of day.
inline const QString kHoraMask = QStringLiteral("!90:00;1;_");

// The declared controls of each page.
std::vector<widgets::ControlDecl> paginaBloqueio();
std::vector<widgets::ControlDecl> paginaMaiorAcumulo();
std::vector<widgets::ControlDecl> paginaAnaliseCredito(data::DataSource* permissoes, data::DataSource* alcadas,
                                                       data::DataSource* usuarios);
std::vector<widgets::ControlDecl> paginaCobranca(data::DataSource* usuarios);
std::vector<widgets::ControlDecl> paginaLembrete();

// The tab's code fields.
std::vector<CodeLookupDecl> codigos();

} // namespace parametros::editor::credito
