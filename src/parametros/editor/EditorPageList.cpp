#include "parametros/editor/EditorPage.h"
#include "parametros/editor/PaginaCreditoCobranca.h"
#include "parametros/editor/PaginaEstoque.h"
#include "parametros/editor/PaginaExpedicao.h"
#include "parametros/editor/PaginaFaturamento.h"
#include "parametros/editor/PaginaFrete.h"
#include "parametros/editor/PaginaFundeinfra.h"
#include "parametros/editor/PaginaICMS.h"
#include "parametros/editor/PaginaInspecaoDevolucao.h"
#include "parametros/editor/PaginaIntegracao.h"
#include "parametros/editor/PaginaNotaFiscalEletronica.h"
#include "parametros/editor/PaginaParametrosGerais.h"
#include "parametros/editor/PaginaPedido.h"
#include "parametros/editor/PaginaRecepcao.h"

namespace parametros::editor {

// Each tab's source file adds its page here, in the order of the top-level pages.
std::vector<std::unique_ptr<EditorPage>> criaPaginas(TF_ParametrosVendaDetalhe& editor)
{
    std::vector<std::unique_ptr<EditorPage>> paginas;
    paginas.push_back(std::make_unique<PaginaParametrosGerais>(editor));
    paginas.push_back(std::make_unique<PaginaEstoque>(editor));
    paginas.push_back(std::make_unique<PaginaPedido>(editor));
    // "Faturamento": its own pages, then the electronic invoice and invoice freight pages, and
    // " Fundeinfra "
    paginas.push_back(std::make_unique<PaginaFaturamento>(editor));
    paginas.push_back(std::make_unique<PaginaNotaFiscalEletronica>(editor));
    paginas.push_back(std::make_unique<PaginaFundeinfra>(editor));
    paginas.push_back(std::make_unique<PaginaFrete>(editor));
    paginas.push_back(std::make_unique<PaginaExpedicao>(editor));
    paginas.push_back(std::make_unique<PaginaRecepcao>(editor));
    paginas.push_back(std::make_unique<PaginaICMS>(editor));
    paginas.push_back(std::make_unique<PaginaCreditoCobranca>(editor));
    paginas.push_back(std::make_unique<PaginaCertificadoInspecao>(editor));
    paginas.push_back(std::make_unique<PaginaDevolucaoNotaSaida>(editor));
    // "Integração": its own sub-pages, then "Integração Pré Cadastro Cliente" and "Multi CTe".
    paginas.push_back(std::make_unique<PaginaIntegracao>(editor));
    paginas.push_back(std::make_unique<PaginaPreCadastroCliente>(editor));
    paginas.push_back(std::make_unique<PaginaMultiCTe>(editor));
    return paginas;
}

} // namespace parametros::editor
