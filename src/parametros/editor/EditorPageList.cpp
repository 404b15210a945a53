#include "parametros/editor/EditorPage.h"
#include "parametros/editor/PaginaEstoque.h"
#include "parametros/editor/PaginaParametrosGerais.h"
#include "parametros/editor/PaginaPedido.h"

namespace parametros::editor {

// Each tab's source file adds its page here, in the order of the top-level pages.
std::vector<std::unique_ptr<EditorPage>> criaPaginas(TF_ParametrosVendaDetalhe& editor)
{
    std::vector<std::unique_ptr<EditorPage>> paginas;
    paginas.push_back(std::make_unique<PaginaParametrosGerais>(editor));
    paginas.push_back(std::make_unique<PaginaEstoque>(editor));
    paginas.push_back(std::make_unique<PaginaPedido>(editor));
    return paginas;
}

} // namespace parametros::editor
